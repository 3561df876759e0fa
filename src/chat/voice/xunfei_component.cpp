#include "chat/voice/xunfei_component.h"

#include <utility>

#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "chat/service/main_player.h"
#include "chat/voice/voice_manager.h"
#include "chat/voice/voice_tag.h"
#include "chat/voice/voice_toast.h"
#include "chat/voice/xunfei_listeners.h"
#include "core/settings/app_data_model.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/device/device.h"
#include "engine/device/host.h"
#include "engine/io/web_request.h"
#include "engine/scene/types/type.h"

namespace GameLogic {
namespace {

constexpr float kQueueInterval = 1;
constexpr int kVoiceMessageType = 1;
constexpr const char* kTimeoutToast = "语音识别超时";
constexpr const char* kRefusedToast = "语音上传被服务器拒绝";

XunFeiState& State() {
    return Chat().xunfei;
}

}  // namespace

REGISTER_CLASS(XunFeiCompoment, engine::Component);

void XunFeiCompoment::Describe(engine::Type<XunFeiCompoment>& /*type*/) {}

XunFeiCompoment::XunFeiCompoment() = default;

XunFeiCompoment::~XunFeiCompoment() = default;

XunFeiCompoment::XF::XF(const std::string& appId, engine::Shared<engine::HostObject> activity)
    : m_activity(std::move(activity)) {
    _jo = engine::Device::Current().CreateHostObject(kGlueClass, {appId, m_activity});
}

XunFeiCompoment::XF::~XF() = default;

int XunFeiCompoment::XF::Talk(const std::string& text) {
    const engine::Value code = _jo->Call("startSpeak", {text});
    return code.IsNumber() ? engine::Truncate<int>(code.ToDouble()) : 0;
}

void XunFeiCompoment::XF::Listen() {
    _jo->Call("startListen");
}

void XunFeiCompoment::XF::StartTran(const engine::Bytes& bytes) {
    _jo->Call("startTran", {std::string(bytes.begin(), bytes.end())});
}

void XunFeiCompoment::SetErr(const std::string& t) {
    XunFeiState& state = State();
    {
        const std::scoped_lock lock(state.lock);
        state.txt = t;
    }
    state.update = true;
}

void XunFeiCompoment::DidStart() {
    XunFeiState& state = State();
    state.Instance = this;
    state.androidappid = GameCore::AppDataModel::AppConfig_GetString("xunfei_appid", "").value_or("");
    state.voiceUploadUrl = GameCore::AppDataModel::AppConfig_GetString("voice_upload_url", "").value_or("");
    state.voiceDownloadUrl = state.voiceUploadUrl.empty() ? "" : state.voiceUploadUrl + "/upload";
    const engine::Platform platform = engine::Device::Current().GetPlatform();
    const engine::Handle<XunFeiCompoment> self = this;
    if (platform == engine::Platform::Windows) {
        _hander = [self](const engine::Bytes& buff) { self->UnderstandForPC(buff); };
    } else if (platform == engine::Platform::Android) {
        _hander = [self](const engine::Bytes& buff) { self->UnderstandForAndroid(buff); };
        SetUpAndroid();
    } else {
        _hander = [self](const engine::Bytes& buff) { self->UnderstandForOthers(buff); };
    }
    _cb = [self](std::string x) {
        SetErr("start ---------------");
        self->StartRoutine(self->UploadRoutine(std::move(x)));
    };
    StartRoutine(QueueRoutine());
}

void XunFeiCompoment::SetUpAndroid() {
    engine::Device& device = engine::Device::Current();
    _xfAndroid = std::make_unique<XF>(State().androidappid, device.Activity());
    XF& xf = *_xfAndroid;
    xf._l1 =
        std::make_unique<XFInitListener>([](int code) { VoiceToast("init code: " + std::to_string(code)); });
    xf._i2 = std::make_unique<XFSynthesizerListener>();
    xf._i3 = std::make_unique<XFCommonRecognizerListener>();
    xf._i4 = std::make_unique<XFCommonRecognizerListener>(XFCommonRecognizerListener::Callbacks{
        .onEndOfSpeech =
            [] {
                SetErr("onEndOfSpeech");
                XunFeiState& state = State();
                state._handing = true;
                state.timeout = XunFeiState::kAnswerSeconds;
            },
        .onResult =
            [](const std::string& text) {
                XunFeiState& state = State();
                {
                    const std::scoped_lock lock(state.lock);
                    state._res = text;
                }
                state._handComplete = true;
            },
        // Without an answer the queue would wait for good: an error ends the recording as a time-out does.
        .onError =
            [](const engine::Value& error) {
                SetErr("error " + error.ToString());
                DropCurrent();
            }});
    xf._jo->Call("setInitListener", {xf._l1->Proxy()});
    xf._jo->Call("setTtsListener", {xf._i2->Proxy()});
    xf._jo->Call("setRecRecognizerListener", {xf._i3->Proxy()});
    xf._jo->Call("setFileRecognizerListener", {xf._i4->Proxy()});
    xf._jo->Call("initVoice");
}

void XunFeiCompoment::WillDestroy() {
    _xfAndroid.reset();
    if (State().Instance == engine::Handle<XunFeiCompoment>(this)) {
        State().Instance = nullptr;
    }
}

void XunFeiCompoment::UnderStand(engine::Bytes buff, int channel, bool isPublic,
                                 const engine::Shared<ChatActorInfo>& chatActorInfo, int len) {
    try {
        XunFeiPerHandModel model{
            .Buff = std::move(buff), .VoiceLength = len, .IsPublic = isPublic, .Channel = channel};
        if (chatActorInfo) {
            model.ChatActorInfo = ChatActorInfo::CopyOf(*chatActorInfo);
        }
        PerHand.push_back(std::move(model));
    } catch (const std::exception& error) {
        SetErr(error.what());
    }
}

engine::Routine XunFeiCompoment::QueueRoutine() {
    XunFeiState& state = State();
    while (true) {
        co_await engine::Seconds(kQueueInterval);
        if (PerHand.empty() || !state._canHandNext) {
            continue;
        }
        state._canHandNext = false;
        state._currModel = std::move(PerHand.front());
        PerHand.pop_front();
        state._handComplete = false;
        const engine::Bytes bytes = state._currModel->Buff;
        _hander(bytes);
    }
}

void XunFeiCompoment::UnderstandForAndroid(const engine::Bytes& buff) {
    _xfAndroid->StartTran(buff);
}

void XunFeiCompoment::UnderstandForPC(const engine::Bytes& /*buff*/) {
    XunFeiState& state = State();
    {
        const std::scoped_lock lock(state.lock);
        state._res = "没有接入windows平台";
    }
    state._handComplete = true;
}

void XunFeiCompoment::UnderstandForOthers(const engine::Bytes& /*buff*/) {
    _cb("没有接入其他平台");
}

void XunFeiCompoment::DropCurrent() {
    XunFeiState& state = State();
    state._canHandNext = true;
    state._currModel.reset();
    state._handComplete = false;
    state._handing = false;
}

void XunFeiCompoment::FrameStep() {
    XunFeiState& state = State();
    if (state.update.exchange(false) && GameCore::AppDataModel::AppConfig_GetBool("showXunFeiLog", false)) {
        std::string text;
        {
            const std::scoped_lock lock(state.lock);
            text = state.txt;
        }
        VoiceToast(text);
    }
    if (state._handComplete.exchange(false)) {
        std::string result;
        {
            const std::scoped_lock lock(state.lock);
            result = state._res;
        }
        // An answer after the time-out belongs to a recording that was dropped.
        if (state._currModel) {
            _cb(std::move(result));
        }
        state._handing = false;
    }
    if (state._handing) {
        state.timeout = state.timeout - engine::Time::Delta();
        if (state.timeout < 0) {
            VoiceToast(kTimeoutToast);
            DropCurrent();
            SetErr("timeout");
        }
    }
}

engine::Routine XunFeiCompoment::UploadRoutine(std::string x) {
    XunFeiState& state = State();
    if (!state._currModel) {
        co_return;
    }
    const XunFeiPerHandModel model = *state._currModel;
    engine::Bytes bytes = model.Buff;
    if (const Ponticello& preset = Chat().CurrentPonticello; preset.Index != 1) {
        // A recording that cannot be changed goes as it was recorded.
        try {
            if (std::optional<engine::Bytes> changed =
                    PonticelloHelper::Ponticello(bytes, preset.Tmpo, preset.Pitch)) {
                bytes = std::move(*changed);
            }
        } catch (const engine::Error& error) {
            engine::LogWarning("[voice] the recording goes unchanged: {0}", error.what());
        }
    }
    SetErr("start upload");
    const engine::Shared<engine::WebRequest> request =
        engine::WebRequest::Send({.url = state.voiceUploadUrl,
                                  .method = engine::RequestMethod::PostMultipart,
                                  .fields = {{.name = "voice",
                                              .value = std::string(bytes.begin(), bytes.end()),
                                              .file_name = "voice.wav",
                                              .content_type = "audio/wav"},
                                             {.name = "actorId", .value = std::to_string(MainPlayerId())}}});
    co_await request;
    const std::string file_id = request->Succeeded() ? request->Text() : std::string();
    if (file_id.empty()) {
        VoiceToast(kRefusedToast);
    } else if (const engine::Handle<ChatInterface> chat = ChatInterface::Instance()) {
        const std::string text = MakeVoiceText(model.VoiceLength, file_id, x);
        SetErr("end upload");
        if (model.IsPublic) {
            chat->Req_SendPublicMsg(model.Channel, text, false, kVoiceMessageType);
        } else {
            chat->Req_SendPrivateMsg(text, model.ChatActorInfo, kVoiceMessageType);
        }
    }
    state._canHandNext = true;
    state._currModel.reset();
}

}  // namespace GameLogic
