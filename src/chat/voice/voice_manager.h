#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/handle.h"

namespace engine {
class AudioClip;
}

namespace GameLogic {

/// Records the device's microphone, keeps the last recording as a WAV file, and stores and reads such
/// files in a player's voice folder.
class VoiceManager {
public:
    enum class ErrorType { None = 0, 没有找到录音设备 = 1 };

    static inline std::string _dirType = "Voice";
    /// In seconds.
    static inline std::int32_t MaxRecordTime = 30;
    static inline std::int32_t SamplingRate = 22050;

    /// False, with `errType` 没有找到录音设备, when the device has no microphone.
    bool StartRecord(ErrorType& errType);
    /// Whole seconds recorded; 0, keeping the last recording, when nothing was.
    std::int32_t StopRecord();
    /// The last recording as a WAV file; none without one.
    std::optional<engine::Bytes> GetData();
    /// Stores the last recording under a new name in the voice folder of the actor, and of the target
    /// when one is given. None without a recording.
    std::optional<std::string> SaveVoiceFile(const std::string& actorId, const std::string& targetActorId);
    /// None when the file does not exist. A name that leads out of the folder raises IoError.
    static std::optional<engine::Bytes> ReadVoiceFile(const std::string& fileName, const std::string& actorId,
                                                      const std::string& targetActorId);
    static engine::Shared<engine::AudioClip> ReadVoiceFileToAudioClicp(const std::string& fileName,
                                                                       const std::string& actorId,
                                                                       const std::string& targetActorId);
    /// Once, on the sound manager's voice source.
    static void PlayVoice(const engine::Shared<engine::AudioClip>& clip);

    const engine::Shared<engine::AudioClip>& Clip() const { return _clip; }

private:
    engine::Shared<engine::AudioClip> _clip;
    /// The clip's own samples are handed to the mixer when it plays.
    std::vector<std::int16_t> m_samples;
    std::optional<engine::Bytes> _data;
};

/// Changes a WAV recording's tempo and pitch with the host's sound-stretch library, where there is one.
class PonticelloHelper {
public:
    /// The host's class of the library.
    static constexpr const char* kSoundTouchClass = "SoundTouch";

    /// On Android the changed recording, none when the library fails; elsewhere `buff` as it is.
    static std::optional<engine::Bytes> Ponticello(const engine::Bytes& buff, float tempo, float pitch);
};

}  // namespace GameLogic
