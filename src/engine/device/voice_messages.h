#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"

namespace engine {

/// The platform's voice-message service: it records the microphone into a file, keeps recordings on its
/// servers under file ids, turns their speech into text, and downloads and plays them. A call answers 0 once
/// it has started and a failure code otherwise; what it started ends with a completion event, raised only
/// from inside Poll, on the main thread.
class VoiceMessages {
public:
    enum class Mode { RealTime = 0, Messages = 1, Translation = 2 };

    // Completion codes of success; any other code is a failure.
    static constexpr int kMessageKeyApplied = 7;
    static constexpr int kUploadDone = 11;
    static constexpr int kDownloadDone = 13;
    static constexpr int kSpeechToTextDone = 15;
    static constexpr int kPlayDone = 21;
    /// The speech language of Chinese.
    static constexpr int kChinese = 0;

    virtual ~VoiceMessages() = default;

    virtual int SetAppInfo(std::string_view app_id, std::string_view app_key, std::string_view open_id) = 0;
    virtual int Init() = 0;
    virtual int SetMode(Mode mode) = 0;
    virtual int ApplyMessageKey(int timeout_ms) = 0;
    virtual int StartRecording(const std::string& path) = 0;
    virtual int StopRecording() = 0;
    virtual int UploadRecordedFile(const std::string& path, int timeout_ms) = 0;
    virtual int SpeechToText(const std::string& file_id, int language, int timeout_ms) = 0;
    virtual int DownloadRecordedFile(const std::string& file_id, const std::string& path, int timeout_ms) = 0;
    virtual int PlayRecordedFile(const std::string& path) = 0;
    virtual int StopPlayFile() = 0;
    /// Raises the completions that are due.
    virtual int Poll() = 0;
    virtual int Pause() = 0;
    virtual int Resume() = 0;

    /// (code)
    Event<int> MessageKeyApplied;
    /// (code, path, file id)
    Event<int, const std::string&, const std::string&> RecordUploaded;
    /// (code, file id, text)
    Event<int, const std::string&, const std::string&> SpeechToTextDone;
    /// (code, path, file id)
    Event<int, const std::string&, const std::string&> RecordDownloaded;
    /// (code, path)
    Event<int, const std::string&> RecordPlayed;
};

}  // namespace engine
