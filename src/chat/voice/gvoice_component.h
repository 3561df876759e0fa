#pragma once

#include <functional>
#include <string>

#include "chat/voice/voice_state.h"
#include "engine/scene/component.h"

namespace GameLogic {

class ChatActorInfo;

/// Voice messages through the platform's voice-message service: it records into one file, uploads the
/// recording, has its speech turned into text and hands both to the chat; it downloads and plays the
/// recordings of others. Its state is the chat's, so callers need no instance; one instance on a scene
/// object sets the service up and drives it each frame.
class GVoiceCompoment final : public engine::Component {
public:
    static void Describe(engine::Type<GVoiceCompoment>& type);

    /// False with the reason in `msg`.
    static bool StartRecord(std::string& msg);
    static bool StopRecord(std::string& msg);
    /// Uploads the last recording and has it recognised; `chatActorInfo` is copied.
    static void StartHand(int len, bool isPublic, int channel,
                          const engine::Shared<ChatActorInfo>& chatActorInfo);
    static void StartPlay(const std::string& filePath);
    static void StopPlay();
    /// Plays the file once it is there.
    static void StartDownload(const std::string& fileId, const std::string& downloadPath);
    static void SetGVoiceErrorHandler(std::function<void(const std::string&)> handler);
    static void SetGVoiceTranslatorCompleteHandler(GVoiceTranslatorCompleteHandler handler);
    static const std::string& RecordFilePath();
    static bool IsPlaying();

private:
    void DidWake() override;
    void FrameStep() override;
    void DidPause(bool paused) override;
    void WillDestroy() override;

    static std::string OpenId();
    static void RaiseError(const std::string& text);
    static void OnMessageKeyApplied(int code);
    static void OnUploaded(int code, const std::string& path, const std::string& fileId);
    static void OnSpeechToText(int code, const std::string& fileId, const std::string& text);
    static void OnDownloaded(int code, const std::string& path, const std::string& fileId);
    static void OnPlayed(int code, const std::string& path);
};

/// Writes "GVOICE_DBG:" and the text to the log.
void DBG(const std::string& text);

}  // namespace GameLogic
