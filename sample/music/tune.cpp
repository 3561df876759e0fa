// Writes the sample's music: a short loop of plucked notes as a 16-bit mono WAV file.
//
//     tolvane-sample-tune OUTPUT

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr float kBeat = 0.25f;
constexpr float kVolume = 0.3f;
/// Semitones above A3, one note a beat; a negative one rests.
constexpr int kTune[] = {3, 7, 10, 15, 10, 7, 3, -1, 5, 8, 12, 17, 12, 8, 5, -1};

// Low byte first, as WAV wants, whatever the machine's own order: 22050 (0x5622) in 4 bytes goes
// out as 22 56 00 00.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) {
        out.put(static_cast<char>((value >> (8 * k)) & 0xFF));
    }
}

std::vector<std::int16_t> Samples() {
    // 5512.5 is cut to 5512, so the 16 beats make 88192 samples.
    const int per_note = static_cast<int>(kRate * kBeat);
    std::vector<std::int16_t> samples;
    for (const int note : kTune) {
        // Twelve semitones double the frequency: note 12 gives 440 Hz.
        const float frequency = 220 * std::pow(2.0f, static_cast<float>(note) / 12);
        for (int k = 0; k < per_note; ++k) {
            const float t = static_cast<float>(k) / kRate;
            // A note fades from 1 to about 0.22 by the end of its beat. A rest still adds its
            // samples, as zeros, which keeps the time.
            const float envelope = note < 0 ? 0 : std::exp(-6 * t);
            const float wave = std::sin(2 * std::numbers::pi_v<float> * frequency * t);
            samples.push_back(static_cast<std::int16_t>(32767 * kVolume * envelope * wave));
        }
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tolvane-sample-tune OUTPUT\n";
        return 2;
    }
    const std::vector<std::int16_t> samples = Samples();
    const auto data_size = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::ofstream out(argv[1], std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put(out, 36 + data_size, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data_size, 4);
    for (const std::int16_t sample : samples) {
        Put(out, static_cast<std::uint16_t>(sample), 2);
    }
    // Stream errors stick, so a file that could not be opened shows here as well.
    return out ? 0 : 1;
}
