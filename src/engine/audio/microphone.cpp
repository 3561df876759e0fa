/*
 * Records from the default capture device through OpenAL, and keeps one replaceable microphone for
 * the whole program. While a recording runs, OpenAL gathers the samples in its own buffer; they
 * move into m_samples only when Position or End asks, so nothing has to poll in between. An open
 * device is what marks a recording as running.
 */
#include "engine/audio/microphone.h"

#include <algorithm>
#include <utility>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/base/immortal.h"
#include "engine/base/log.h"

namespace engine {
namespace {

/// The capture device of the sound library, opened for each recording.
class CaptureMicrophone final : public Microphone {
public:
    ~CaptureMicrophone() override { Close(); }

    bool Start(int seconds, int rate) override {
        Close();
        if (seconds <= 0 || rate <= 0) {
            return false;
        }
        // Widened before the multiplication, which could overflow an int. Ten seconds at 16000 Hz
        // make 160,000 samples, and OpenAL's buffer gets the same size, so it can hold the whole
        // recording unread.
        m_capacity = static_cast<std::size_t>(seconds) * static_cast<std::size_t>(rate);
        m_device = alcCaptureOpenDevice(nullptr, static_cast<ALCuint>(rate), AL_FORMAT_MONO16,
                                        static_cast<ALCsizei>(m_capacity));
        if (!m_device) {
            LogWarning("[audio] the microphone cannot be opened");
            return false;
        }
        m_samples.clear();
        alcCaptureStart(m_device);
        return true;
    }

    int Position() override {
        Drain();
        return static_cast<int>(m_samples.size());
    }

    std::vector<std::int16_t> End() override {
        // Has to come before Close, since closing the device loses whatever was not fetched.
        Drain();
        Close();
        return std::exchange(m_samples, {});
    }

    // Stays true when the buffer is full; only End, a new Start or the destructor closes the
    // device.
    bool IsRecording() const override { return m_device != nullptr; }

private:
    void Drain() {
        if (!m_device) {
            return;
        }
        ALCint ready = 0;
        alcGetIntegerv(m_device, ALC_CAPTURE_SAMPLES, 1, &ready);
        // Never goes beyond the capacity: with 150,000 of 160,000 samples taken and 20,000 ready,
        // it fetches 10,000, and the position then stands still.
        const std::size_t wanted =
            std::min(static_cast<std::size_t>(std::max(ready, 0)), m_capacity - m_samples.size());
        if (wanted > 0) {
            const std::size_t at = m_samples.size();
            m_samples.resize(at + wanted);
            alcCaptureSamples(m_device, m_samples.data() + at, static_cast<ALCsizei>(wanted));
        }
    }

    void Close() {
        if (m_device) {
            alcCaptureStop(m_device);
            alcCaptureCloseDevice(std::exchange(m_device, nullptr));
        }
    }

    ALCdevice* m_device = nullptr;
    std::size_t m_capacity = 0;
    std::vector<std::int16_t> m_samples;
};

struct Installed {
    bool chosen = false;
    std::unique_ptr<Microphone> microphone;
};

}  // namespace

Microphone* Microphone::Default() {
    Installed& installed = Immortal<Installed>();
    // The flag remembers the answer even when it is "none", so the machine is asked once at most,
    // and not at all after Install.
    if (!installed.chosen) {
        installed.chosen = true;
        const ALCchar* name = alcGetString(nullptr, ALC_CAPTURE_DEFAULT_DEVICE_SPECIFIER);
        if (name && *name) {
            installed.microphone = std::make_unique<CaptureMicrophone>();
        }
    }
    return installed.microphone.get();
}

void Microphone::Install(std::unique_ptr<Microphone> microphone) {
    Installed& installed = Immortal<Installed>();
    installed.chosen = true;
    // Destroys the microphone before it, so a pointer that Default() gave earlier must not be used
    // any more.
    installed.microphone = std::move(microphone);
}

}  // namespace engine
