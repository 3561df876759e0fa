#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/handle.h"

namespace engine {
class VoiceMessages;
}

namespace GameLogic {

class ChatActorInfo;
class XunFeiCompoment;

/// A voice preset: the tempo and the pitch, in semitones, that a recording is changed by before upload.
struct Ponticello {
    std::int32_t Index = 0;
    float Tmpo = 0;
    float Pitch = 0;
};

/// (file id, recognised text, length in seconds, public, channel, private partner or null)
using GVoiceTranslatorCompleteHandler =
    std::function<void(const std::string& fileId, const std::string& result, int len, bool isPublic,
                       int channel, const engine::Shared<ChatActorInfo>& info)>;

/// What the voice-message component keeps between its calls: one recording in hand and one file playing.
struct GVoiceState {
    std::string appid;
    std::string appkey;
    /// The platform's service, once it accepted the application.
    engine::VoiceMessages* m_voiceengine = nullptr;
    bool InitSuccess = false;
    bool ApplyKeySuccess = false;
    /// A recording is being uploaded or recognised.
    bool HasHanding = false;
    /// A file is being downloaded to be played, or plays.
    bool IsPlaying = false;
    std::function<void(const std::string&)> _errHandler;
    GVoiceTranslatorCompleteHandler _translatorCompleteHandler;
    std::int32_t _len = 0;
    bool _isPublic = false;
    std::int32_t _channel = 0;
    engine::Shared<ChatActorInfo> _chatActorInfo;
    std::string recordFilePath;
};

/// One recording waiting for speech recognition.
struct XunFeiPerHandModel {
    /// A WAV file.
    engine::Bytes Buff;
    /// In seconds.
    std::int32_t VoiceLength = 0;
    bool IsPublic = false;
    std::int32_t Channel = 0;
    /// The private partner, or null.
    engine::Shared<::GameLogic::ChatActorInfo> ChatActorInfo;
};

/// What the speech-recognition path keeps. The recogniser's answers may come from another thread: the
/// flags are atomic, and the texts are read and written under the lock.
struct XunFeiState {
    static constexpr float kAnswerSeconds = 3;

    std::string androidappid;
    std::string voiceUploadUrl;
    std::string voiceDownloadUrl;
    /// Seconds left for the recogniser's answer once the speech has ended.
    std::atomic<float> timeout = kAnswerSeconds;
    engine::Handle<XunFeiCompoment> Instance;
    std::optional<XunFeiPerHandModel> _currModel;
    std::atomic<bool> _canHandNext = true;
    std::atomic<bool> _handComplete = false;
    std::atomic<bool> _handing = false;
    std::atomic<bool> update = false;
    std::mutex lock;
    std::string _res;
    std::string txt;
};

}  // namespace GameLogic
