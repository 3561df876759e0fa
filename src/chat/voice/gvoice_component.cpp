#include "chat/voice/gvoice_component.h"

#include <chrono>
#include <utility>

#include "chat/records/chat_context.h"
#include "core/device/phone_native_helper_manager.h"
#include "core/io/game_path.h"
#include "core/settings/app_data_model.h"
#include "core/timing/date_time.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text/format.h"
#include "engine/device/device.h"
#include "engine/device/voice_messages.h"
#include "engine/scene/types/type.h"
#include "sound/sound_manager.h"

namespace GameLogic {
namespace {

using engine::VoiceMessages;

constexpr int kMessageKeyTimeoutMs = 10000;
constexpr int kUploadTimeoutMs = 8000;
constexpr int kSpeechToTextTimeoutMs = 6000;
constexpr int kDownloadTimeoutMs = 60000;
constexpr float kMusicWhilePlaying = 0.2f;
constexpr const char* kRecordFile = "record.data";

GVoiceState& State() {
    return Chat().gvoice;
}

void SetMusicVolume(float volume) {
    if (const engine::Handle<GameEffects::SoundManager> sound = GameEffects::SoundManager::Instance()) {
        sound->SetVolume(GameEffects::SoundGroupType::eMusic, volume);
    }
}

}  // namespace

REGISTER_CLASS(GVoiceCompoment, engine::Component);

void GVoiceCompoment::Describe(engine::Type<GVoiceCompoment>& /*type*/) {}

void DBG(const std::string& text) {
    engine::Log("GVOICE_DBG:{0}", text);
}

std::string GVoiceCompoment::OpenId() {
    std::string id;
    try {
        id = Helpers::PhoneNativeHelperManager::Instance().GetIMEI();
    } catch (const engine::Error& error) {
        DBG(std::string("the device id is not to be had: ") + error.what());
    }
    if (!id.empty()) {
        return id;
    }
    const auto now = GameCore::LocalNow();
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(now - day);
    return engine::Format("{0:0000}{1:00}{2:00}{3:00}{4:00}{5:00}{6}", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                          time.hours().count(), time.minutes().count(), time.seconds().count(),
                          engine::Random::Range(1, 999));
}

void GVoiceCompoment::DidWake() {
    engine::Device& device = engine::Device::Current();
    if (!device.IsAndroid() && !device.IsIos()) {
        return;
    }
    VoiceMessages* engine = device.VoiceMessageService();
    if (!engine) {
        DBG("this device has no voice-message service");
        return;
    }
    GVoiceState& state = State();
    state.appid = GameCore::AppDataModel::AppConfig_GetString("gvoice_appid", "").value_or("");
    state.appkey = GameCore::AppDataModel::AppConfig_GetString("gvoice_appkey", "").value_or("");
    const std::string open_id = OpenId();
    state.m_voiceengine = engine;
    DBG("open id: " + open_id);
    engine->SetAppInfo(state.appid, state.appkey, open_id);
    if (const int code = engine->Init(); code != 0) {
        DBG("初始化失败:" + std::to_string(code));
        return;
    }
    state.InitSuccess = true;
    engine->MessageKeyApplied.Add(&OnMessageKeyApplied);
    engine->RecordUploaded.Add(&OnUploaded);
    engine->SpeechToTextDone.Add(&OnSpeechToText);
    engine->RecordDownloaded.Add(&OnDownloaded);
    engine->RecordPlayed.Add(&OnPlayed);
    engine->SetMode(VoiceMessages::Mode::Translation);
    engine->ApplyMessageKey(kMessageKeyTimeoutMs);
}

void GVoiceCompoment::WillDestroy() {
    GVoiceState& state = State();
    if (VoiceMessages* engine = state.m_voiceengine) {
        engine->MessageKeyApplied.Remove(&OnMessageKeyApplied);
        engine->RecordUploaded.Remove(&OnUploaded);
        engine->SpeechToTextDone.Remove(&OnSpeechToText);
        engine->RecordDownloaded.Remove(&OnDownloaded);
        engine->RecordPlayed.Remove(&OnPlayed);
        state.m_voiceengine = nullptr;
    }
}

void GVoiceCompoment::FrameStep() {
    if (VoiceMessages* engine = State().m_voiceengine) {
        engine->Poll();
    }
}

void GVoiceCompoment::DidPause(bool paused) {
    if (VoiceMessages* engine = State().m_voiceengine) {
        paused ? engine->Pause() : engine->Resume();
    }
}

const std::string& GVoiceCompoment::RecordFilePath() {
    std::string& path = State().recordFilePath;
    if (path.empty()) {
        path = GameCore::GamePath::WritablePath() + "/" + kRecordFile;
    }
    return path;
}

bool GVoiceCompoment::IsPlaying() {
    return State().IsPlaying;
}

bool GVoiceCompoment::StartRecord(std::string& msg) {
    const GVoiceState& state = State();
    if (!state.InitSuccess || !state.m_voiceengine) {
        msg = "语音功能初始化失败";
    } else if (!state.ApplyKeySuccess) {
        msg = "语音功能Apply Key申请失败";
    } else if (state.HasHanding) {
        msg = "上一个语音还在处理中，请稍后再试";
    } else if (state.m_voiceengine->StartRecording(RecordFilePath()) != 0) {
        msg = "开始录音失败，请重新开始";
    } else {
        msg.clear();
        return true;
    }
    return false;
}

bool GVoiceCompoment::StopRecord(std::string& msg) {
    const GVoiceState& state = State();
    if (!state.InitSuccess || !state.m_voiceengine) {
        msg = "语音功能初始化失败";
    } else if (!state.ApplyKeySuccess) {
        msg = "语音功能Apply Key申请失败";
    } else if (state.m_voiceengine->StopRecording() != 0) {
        msg = "语音录制失败";
    } else {
        msg.clear();
        return true;
    }
    return false;
}

void GVoiceCompoment::StartHand(int len, bool isPublic, int channel,
                                const engine::Shared<ChatActorInfo>& chatActorInfo) {
    GVoiceState& state = State();
    state._len = len;
    state._isPublic = isPublic;
    state._channel = channel;
    state._chatActorInfo = nullptr;
    if (chatActorInfo) {
        state._chatActorInfo = ChatActorInfo::CopyOf(*chatActorInfo);
    }
    state.HasHanding = true;
    if (!state.m_voiceengine ||
        state.m_voiceengine->UploadRecordedFile(RecordFilePath(), kUploadTimeoutMs) != 0) {
        RaiseError("语音文件开始上传失败");
    }
}

void GVoiceCompoment::StartDownload(const std::string& fileId, const std::string& downloadPath) {
    GVoiceState& state = State();
    if (!state.m_voiceengine ||
        state.m_voiceengine->DownloadRecordedFile(fileId, downloadPath, kDownloadTimeoutMs) != 0) {
        RaiseError("语音开始下载失败");
        return;
    }
    state.IsPlaying = true;
}

void GVoiceCompoment::StartPlay(const std::string& filePath) {
    GVoiceState& state = State();
    if (state.IsPlaying) {
        StopPlay();
    }
    state.IsPlaying = true;
    SetMusicVolume(kMusicWhilePlaying);
    if (!state.m_voiceengine || state.m_voiceengine->PlayRecordedFile(filePath) != 0) {
        // Nothing plays, so nothing will end it: undo what playing set.
        state.IsPlaying = false;
        SetMusicVolume(1);
        RaiseError("语音播放失败");
    }
}

void GVoiceCompoment::StopPlay() {
    GVoiceState& state = State();
    if (state.m_voiceengine) {
        state.m_voiceengine->StopPlayFile();
    }
    state.IsPlaying = false;
    SetMusicVolume(1);
}

void GVoiceCompoment::SetGVoiceErrorHandler(std::function<void(const std::string&)> handler) {
    State()._errHandler = [handler = std::move(handler)](const std::string& text) {
        State().HasHanding = false;
        if (handler) {
            handler(text);
        }
    };
}

void GVoiceCompoment::SetGVoiceTranslatorCompleteHandler(GVoiceTranslatorCompleteHandler handler) {
    DBG(std::string("设置GVOICE COMPLETE HANDLER : is NULL=") + (handler ? "False" : "True"));
    if (!handler) {
        State()._translatorCompleteHandler = nullptr;
        return;
    }
    State()._translatorCompleteHandler = [handler = std::move(handler)](
                                             const std::string& fileId, const std::string& result, int, bool,
                                             int, const engine::Shared<ChatActorInfo>&) {
        GVoiceState& state = State();
        state.HasHanding = false;
        DBG("进入 _translatorCompleteHandler");
        // Copies: the handler may start the next recording.
        const engine::Shared<ChatActorInfo> info = state._chatActorInfo;
        handler(fileId, result, state._len, state._isPublic, state._channel, info);
    };
}

void GVoiceCompoment::RaiseError(const std::string& text) {
    GVoiceState& state = State();
    if (state._errHandler) {
        const auto handler = state._errHandler;
        handler(text);
    } else {
        state.HasHanding = false;
    }
}

void GVoiceCompoment::OnMessageKeyApplied(int code) {
    State().ApplyKeySuccess = code == VoiceMessages::kMessageKeyApplied;
}

void GVoiceCompoment::OnUploaded(int code, const std::string& /*path*/, const std::string& fileId) {
    if (code != VoiceMessages::kUploadDone) {
        RaiseError("语音文件上传失败");
        return;
    }
    VoiceMessages* engine = State().m_voiceengine;
    if (!engine || engine->SpeechToText(fileId, VoiceMessages::kChinese, kSpeechToTextTimeoutMs) != 0) {
        RaiseError("语音文件翻译失败");
    }
}

void GVoiceCompoment::OnSpeechToText(int code, const std::string& fileId, const std::string& text) {
    if (code != VoiceMessages::kSpeechToTextDone) {
        RaiseError("语音文件翻译失败");
        return;
    }
    DBG(engine::Format("翻译成功，翻译结果:{0}；文件id：{1}", text, fileId));
    GVoiceState& state = State();
    if (!state._translatorCompleteHandler) {
        // The chat took its handler away on leaving the game: the message is over all the same, and the
        // next recording must not wait for it.
        state.HasHanding = false;
        DBG("_translatorCompleteHandler 为 null");
        return;
    }
    const auto handler = state._translatorCompleteHandler;
    handler(fileId, text, state._len, state._isPublic, state._channel, state._chatActorInfo);
}

void GVoiceCompoment::OnDownloaded(int code, const std::string& path, const std::string& /*fileId*/) {
    if (code != VoiceMessages::kDownloadDone) {
        // Nothing will play, so automatic playback must not wait for it.
        State().IsPlaying = false;
        RaiseError("音频文件下载失败");
        return;
    }
    StartPlay(path);
}

void GVoiceCompoment::OnPlayed(int code, const std::string& /*path*/) {
    State().IsPlaying = false;
    SetMusicVolume(1);
    if (code != VoiceMessages::kPlayDone) {
        RaiseError("播放结束错误");
    }
}

}  // namespace GameLogic
