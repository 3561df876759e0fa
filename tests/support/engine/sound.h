#pragma once

#include <string>

namespace support {

/// A 16-bit mono WAV file of a 441 Hz tone. `level` is its peak, from 0 to 1.
std::string ToneWav(float seconds, float level);

/// Runs a tenth of a second of frames, and gives the level of a single tone in the last of them.
float Listen();

}  // namespace support
