#include "engine/device/local_voice_messages.h"

#include <utility>

#include "engine/base/error.h"
#include "engine/base/log.h"

namespace engine {
namespace {

/// What the service answers for a call it cannot carry out.
constexpr int kFailed = 1;

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

LocalVoiceMessages::LocalVoiceMessages(Options options) : m_options(std::move(options)) {}

void LocalVoiceMessages::FailCall(const std::string& call, int code) {
    m_call_codes[call] = code;
}

void LocalVoiceMessages::FailCompletion(const std::string& event, int code) {
    m_completion_codes[event] = code;
}

int LocalVoiceMessages::CallCode(const std::string& call) const {
    const auto found = m_call_codes.find(call);
    return found == m_call_codes.end() ? 0 : found->second;
}

int LocalVoiceMessages::CompletionCode(const std::string& event, int success) const {
    const auto found = m_completion_codes.find(event);
    return found == m_completion_codes.end() || found->second == 0 ? success : found->second;
}

void LocalVoiceMessages::Later(std::function<void()> completion) {
    m_due.push_back(std::move(completion));
}

Path LocalVoiceMessages::StorePath(const std::string& file_id) const {
    return m_options.store / file_id;
}

int LocalVoiceMessages::SetAppInfo(std::string_view app_id, std::string_view /*app_key*/,
                                   std::string_view open_id) {
    m_app_id = app_id;
    m_open_id = open_id;
    return CallCode("SetAppInfo");
}

int LocalVoiceMessages::Init() {
    const int code = CallCode("Init");
    m_initialised = code == 0;
    return code;
}

int LocalVoiceMessages::SetMode(Mode mode) {
    m_mode = mode;
    return CallCode("SetMode");
}

int LocalVoiceMessages::ApplyMessageKey(int /*timeout_ms*/) {
    if (const int code = CallCode("ApplyMessageKey"); code != 0 || !m_initialised) {
        return code != 0 ? code : kFailed;
    }
    Later([this] { MessageKeyApplied.Raise(CompletionCode("MessageKeyApplied", kMessageKeyApplied)); });
    return 0;
}

int LocalVoiceMessages::StartRecording(const std::string& path) {
    if (const int code = CallCode("StartRecording"); code != 0 || !m_initialised) {
        return code != 0 ? code : kFailed;
    }
    m_recording = path;
    return 0;
}

int LocalVoiceMessages::StopRecording() {
    if (const int code = CallCode("StopRecording"); code != 0 || m_recording.empty()) {
        return code != 0 ? code : kFailed;
    }
    const std::string path = std::exchange(m_recording, {});
    try {
        ReplaceFile(path, ReadFile(m_options.microphone));
    } catch (const IoError& error) {
        LogWarning("[voice] nothing was recorded: {0}", error.what());
        return kFailed;
    }
    return 0;
}

int LocalVoiceMessages::UploadRecordedFile(const std::string& path, int /*timeout_ms*/) {
    if (const int code = CallCode("UploadRecordedFile"); code != 0) {
        return code;
    }
    const std::string file_id = "voice" + std::to_string(m_next_id++);
    Later([this, path, file_id] {
        int code = CompletionCode("RecordUploaded", kUploadDone);
        if (code == kUploadDone) {
            try {
                CreateFolder(m_options.store);
                ReplaceFile(StorePath(file_id), ReadFile(path));
            } catch (const IoError& error) {
                LogWarning("[voice] upload failed: {0}", error.what());
                code = kFailed;
            }
        }
        RecordUploaded.Raise(code, path, code == kUploadDone ? file_id : std::string());
    });
    return 0;
}

int LocalVoiceMessages::SpeechToText(const std::string& file_id, int /*language*/, int /*timeout_ms*/) {
    if (const int code = CallCode("SpeechToText"); code != 0) {
        return code;
    }
    Later([this, file_id] {
        int code = CompletionCode("SpeechToTextDone", kSpeechToTextDone);
        std::string text;
        if (code == kSpeechToTextDone) {
            const Path transcript = StorePath(file_id + ".txt");
            if (!IsPlainName(file_id) || !FileExists(StorePath(file_id))) {
                code = kFailed;
            } else if (FileExists(transcript)) {
                text = ReadTextFile(transcript);
            }
        }
        SpeechToTextDone.Raise(code, file_id, text);
    });
    return 0;
}

int LocalVoiceMessages::DownloadRecordedFile(const std::string& file_id, const std::string& path,
                                             int /*timeout_ms*/) {
    if (const int code = CallCode("DownloadRecordedFile"); code != 0) {
        return code;
    }
    Later([this, file_id, path] {
        int code = CompletionCode("RecordDownloaded", kDownloadDone);
        if (code == kDownloadDone) {
            try {
                if (!IsPlainName(file_id)) {
                    throw IoError("'{0}' is no file id", file_id);
                }
                ReplaceFile(path, ReadFile(StorePath(file_id)));
            } catch (const IoError& error) {
                LogWarning("[voice] download failed: {0}", error.what());
                code = kFailed;
            }
        }
        RecordDownloaded.Raise(code, path, file_id);
    });
    return 0;
}

int LocalVoiceMessages::PlayRecordedFile(const std::string& path) {
    if (const int code = CallCode("PlayRecordedFile"); code != 0) {
        return code;
    }
    if (!FileExists(path)) {
        return kFailed;
    }
    m_playing = path;
    if (m_options.play) {
        m_options.play(path);
    }
    return 0;
}

void LocalVoiceMessages::FinishPlaying() {
    if (m_playing.empty()) {
        return;
    }
    const std::string path = std::exchange(m_playing, {});
    Later([this, path] { RecordPlayed.Raise(CompletionCode("RecordPlayed", kPlayDone), path); });
}

int LocalVoiceMessages::StopPlayFile() {
    m_playing.clear();
    return CallCode("StopPlayFile");
}

int LocalVoiceMessages::Poll() {
    ++m_polls;
    // Completions that these raise wait for the next poll.
    std::deque<std::function<void()>> due = std::exchange(m_due, {});
    while (!due.empty()) {
        const std::function<void()> completion = std::move(due.front());
        due.pop_front();
        completion();
    }
    return 0;
}

int LocalVoiceMessages::Pause() {
    m_paused = true;
    return CallCode("Pause");
}

int LocalVoiceMessages::Resume() {
    m_paused = false;
    return CallCode("Resume");
}

}  // namespace engine
