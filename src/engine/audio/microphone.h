#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// The device's default microphone, recording mono 16-bit samples into a buffer of a fixed length that
/// does not wrap. Main thread only.
class Microphone {
public:
    virtual ~Microphone() = default;

    /// The machine's default microphone; none when the machine has no capture device.
    static Microphone* Default();
    /// Replaces the default microphone; none stands for a machine without one.
    static void Install(std::unique_ptr<Microphone> microphone);

    /// Ends a recording that runs, and starts one of at most `seconds` at `rate` samples a second. False
    /// when the device cannot record.
    virtual bool Start(int seconds, int rate) = 0;
    /// The samples recorded so far.
    virtual int Position() = 0;
    /// Ends the recording and gives what it took, the first Position() samples.
    virtual std::vector<std::int16_t> End() = 0;
    virtual bool IsRecording() const = 0;
};

}  // namespace engine
