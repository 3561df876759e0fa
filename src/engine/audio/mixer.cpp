/*
 * Owns the program's one OpenAL output and implements the voices that play through it. The first
 * Voice opens the output: the sound card if that was preferred and is there, else a loopback
 * device that renders into memory. A card plays by itself, while the loopback is advanced once a
 * frame by MixFrame, which passes the samples to the listeners of Mixed. Voices and buffers check
 * that the output is open before they touch OpenAL, so without one they do nothing.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/frame/frame_loop.h"

namespace engine {
namespace {

// In seconds. After a longer pause only this much is mixed, which bounds the size of m_mix.
constexpr float kLongestMix = 10;

void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

/// The OpenAL device, opened for the first sound and closed at the shutdown, after which the next sound
/// opens it again.
class Output {
public:
    bool IsOpen() const { return m_context != nullptr; }

    bool EnsureOpen() {
        // One attempt only, whether or not it succeeds, so a machine without sound does not search
        // again for each voice. Close allows another.
        if (std::exchange(m_tried, true)) {
            return IsOpen();
        }
        if (prefers_card && !OpenCard()) {
            Log("there is no sound device: the sound is mixed but not heard");
        }
        if (!IsOpen() && !OpenLoopback()) {
            LogWarning("there is no sound: OpenAL offers no device");
        }
        return IsOpen();
    }

    void MixFrame() {
        if (!m_is_loopback || !IsOpen()) {
            return;
        }
        // The fraction of a frame is carried over, so that rounding does not make the sound lag
        // behind: of 735.5 frames due, 735 are mixed now and 0.5 waits.
        m_frames_due += static_cast<double>(std::min(Time::UnscaledDelta(), kLongestMix)) * Mixer::kRate;
        const int frames = static_cast<int>(m_frames_due);
        m_frames_due -= frames;
        if (frames > 0) {
            m_mix.resize(static_cast<std::size_t>(frames) * 2);
            alcRenderSamplesSOFT(m_device, m_mix.data(), frames);
            // The listeners see m_mix itself, which the next mix overwrites, so they must copy
            // what they want to keep.
            mixed.Raise(m_mix);
        }
    }

    void Close() {
        m_tried = false;
        m_is_loopback = false;
        m_frames_due = 0;
        if (IsOpen()) {
            // OpenAL demands this order: a context must not be current when it is destroyed, and a
            // device cannot close while it has a context.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(std::exchange(m_context, nullptr));
            alcCloseDevice(m_device);
        }
    }

    // Read only when the output opens, so it must be set before the first sound.
    bool prefers_card = false;
    Event<std::span<const float>> mixed;

private:
    bool OpenCard() {
        // Must come before alcOpenDevice, which is what starts the search.
        QuietenTheSearch();
        return Open(alcOpenDevice(nullptr), nullptr);
    }

    /// Where there is no card, ALSA prints a page of errors while OpenAL looks for one, and the line that the
    /// caller logs says it all.
    static void QuietenTheSearch() {
        using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetErrorHandler = int (*)(ErrorHandler);
        // Left loaded: OpenAL opens this same copy.
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
            if (auto* set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
                set(&IgnoreAlsaError);
            }
        }
    }

    bool OpenLoopback() {
        // Pairs of a key and a value, ended by 0. Stereo floats are what MixFrame makes room for,
        // at two to a frame, so the two must change together.
        constexpr ALCint kFormat[] = {ALC_FREQUENCY,
                                      Mixer::kRate,
                                      ALC_FORMAT_CHANNELS_SOFT,
                                      ALC_STEREO_SOFT,
                                      ALC_FORMAT_TYPE_SOFT,
                                      ALC_FLOAT_SOFT,
                                      0};
        m_is_loopback = true;
        return Open(alcLoopbackOpenDeviceSOFT(nullptr), kFormat);
    }

    // Takes ownership of the device, which may be null. A device that yields no context is closed
    // again, so m_context alone tells whether the output is open.
    bool Open(ALCdevice* device, const ALCint* attributes) {
        m_device = device;
        m_context = device ? alcCreateContext(device, attributes) : nullptr;
        if (m_context) {
            alcMakeContextCurrent(m_context);
        } else if (device) {
            alcCloseDevice(device);
        }
        return IsOpen();
    }

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    std::vector<float> m_mix;
    double m_frames_due = 0;
    bool m_tried = false;
    bool m_is_loopback = false;
};

Output& GetOutput() {
    return Immortal<Output>();
}

// At the start of a frame, for the time that has just passed.
[[maybe_unused]] const bool kScheduled = AddFrameSystem(Stage::Platform, [] { GetOutput().MixFrame(); }) &&
                                         AddFrameSystem(Stage::Shutdown, [] { GetOutput().Close(); });

}  // namespace

void Mixer::PreferSoundCard() {
    // OpenAL reads its log level once, at its first call, and prints its own errors about a missing card.
    // Set before any thread starts; a level that the user set stands.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    GetOutput().prefers_card = true;
}

Event<std::span<const float>>& Mixer::Mixed() {
    return GetOutput().mixed;
}

Voice::Voice(Shared<AudioClip> clip, float gain, bool loop) : m_clip(std::move(clip)) {
    AudioClip& sound = *m_clip;
    // Leaves a voice without a source, on which the other methods have no effect. An empty clip
    // ends here too, before a buffer is made for it.
    if (!GetOutput().EnsureOpen() || sound.Length() == 0) {
        return;
    }
    if (sound.m_buffer == 0) {
        // The first voice of a clip uploads its samples, and later ones share the buffer.
        // alBufferData copies them, so the local vector can free the memory at the end of this
        // block.
        const std::vector<std::int16_t> samples = std::move(sound.m_samples);
        alGenBuffers(1, &sound.m_buffer);
        alBufferData(sound.m_buffer, sound.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     samples.data(), static_cast<ALsizei>(std::span(samples).size_bytes()), sound.Rate());
    }
    alGenSources(1, &m_source);
    if (IsUsable()) {
        alSourcei(m_source, AL_BUFFER, static_cast<ALint>(sound.m_buffer));
        // Gain and loop are set before the start, so that no sound is heard at the wrong volume.
        SetGain(gain);
        SetLoop(loop);
        alSourcePlay(m_source);
    }
}

Voice::~Voice() {
    if (IsUsable()) {
        // m_clip is released only after this body. The source is thus gone before the clip can
        // delete its buffer, which OpenAL refuses while a source uses it.
        alDeleteSources(1, &m_source);
    }
}

bool Voice::IsUsable() const {
    return m_source != 0 && GetOutput().IsOpen();
}

bool Voice::IsPlaying() const {
    // A voice that cannot be used counts as stopped, so AudioSource clears it away with the
    // finished one-shots.
    ALint state = AL_STOPPED;
    if (IsUsable()) {
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    }
    return state == AL_PLAYING;
}

void Voice::SetGain(float gain) {
    if (IsUsable()) {
        alSourcef(m_source, AL_GAIN, gain);
    }
}

void Voice::SetLoop(bool loop) {
    if (IsUsable()) {
        alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void Voice::ReleaseBuffer(unsigned buffer) {
    // 0 means that the clip never reached OpenAL. Once the output is closed, there is no context
    // in which to delete anything.
    if (buffer != 0 && GetOutput().IsOpen()) {
        alDeleteBuffers(1, &buffer);
    }
}

}  // namespace engine
