#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/delegate.h"
#include "engine/device/voice_messages.h"
#include "engine/io/files.h"

namespace engine {

/// A voice-message service that keeps its recordings in a local folder: what a desktop has in place of the
/// platform's. A recording copies the file that stands for the microphone; an upload copies the recording
/// into the store under a new file id; the text of a recording is the file id's ".txt" beside it in the
/// store; a download copies it back out; playing reads the file as WAV.
///
/// Any call, and any completion by the name of its event, can be told to fail with a code.
class LocalVoiceMessages : public VoiceMessages {
public:
    struct Options {
        /// The recordings, each under its file id, with their texts.
        Path store;
        /// The WAV file that a recording takes in, as if spoken into the microphone.
        Path microphone;
        /// Where played files sound; none plays them silently.
        Delegate<void(const std::string& path)> play;
    };

    explicit LocalVoiceMessages(Options options);

    /// `call` is a method's name ("Init", "UploadRecordedFile"); 0 makes it succeed again.
    void FailCall(const std::string& call, int code);
    /// `event` is an event's name ("RecordUploaded"); the completion comes with this code.
    void FailCompletion(const std::string& event, int code);
    /// Calls of Poll so far.
    int Polls() const { return m_polls; }
    bool IsPaused() const { return m_paused; }
    bool IsRecording() const { return !m_recording.empty(); }
    const std::string& AppId() const { return m_app_id; }
    const std::string& OpenId() const { return m_open_id; }
    Mode CurrentMode() const { return m_mode; }
    /// The file that plays, or empty.
    const std::string& Playing() const { return m_playing; }
    /// Ends the playing file, as its end would; its completion comes with the next poll.
    void FinishPlaying();

    int SetAppInfo(std::string_view app_id, std::string_view app_key, std::string_view open_id) override;
    int Init() override;
    int SetMode(Mode mode) override;
    int ApplyMessageKey(int timeout_ms) override;
    int StartRecording(const std::string& path) override;
    int StopRecording() override;
    int UploadRecordedFile(const std::string& path, int timeout_ms) override;
    int SpeechToText(const std::string& file_id, int language, int timeout_ms) override;
    int DownloadRecordedFile(const std::string& file_id, const std::string& path, int timeout_ms) override;
    int PlayRecordedFile(const std::string& path) override;
    int StopPlayFile() override;
    int Poll() override;
    int Pause() override;
    int Resume() override;

private:
    int CallCode(const std::string& call) const;
    int CompletionCode(const std::string& event, int success) const;
    /// Queues a completion for the next poll.
    void Later(std::function<void()> completion);
    /// Ids are file names in the store: nothing else is read or written there.
    Path StorePath(const std::string& file_id) const;

    Options m_options;
    std::map<std::string, int> m_call_codes;
    std::map<std::string, int> m_completion_codes;
    std::deque<std::function<void()>> m_due;
    std::string m_app_id;
    std::string m_open_id;
    std::string m_recording;
    std::string m_playing;
    Mode m_mode = Mode::RealTime;
    int m_next_id = 1;
    int m_polls = 0;
    bool m_initialised = false;
    bool m_paused = false;
};

}  // namespace engine
