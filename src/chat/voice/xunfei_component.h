#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "chat/voice/voice_state.h"
#include "engine/base/bytes.h"
#include "engine/scene/component.h"

namespace engine {
class HostObject;
}

namespace GameLogic {

class ChatActorInfo;
class XFInitListener;
class XFSynthesizerListener;
class XFCommonRecognizerListener;

/// Voice messages through the host's speech library and the game's own voice server: recordings are
/// recognised one at a time, at most one start a second, uploaded, and sent as voice messages.
class XunFeiCompoment final : public engine::Component {
public:
    static constexpr const char* kGlueClass = "j1.JF4";

    /// The host's speech glue and its listeners, on Android.
    class XF {
    public:
        XF(const std::string& appId, engine::Shared<engine::HostObject> activity);
        ~XF();
        XF(const XF&) = delete;
        XF& operator=(const XF&) = delete;

        /// Speaks the text; nothing calls it.
        int Talk(const std::string& text);
        /// Listens to the microphone; nothing calls it.
        void Listen();
        void StartTran(const engine::Bytes& bytes);

    private:
        friend class XunFeiCompoment;

        engine::Shared<engine::HostObject> _jo;
        engine::Shared<engine::HostObject> m_activity;
        std::unique_ptr<XFInitListener> _l1;
        std::unique_ptr<XFSynthesizerListener> _i2;
        std::unique_ptr<XFCommonRecognizerListener> _i3;
        std::unique_ptr<XFCommonRecognizerListener> _i4;
    };

    static void Describe(engine::Type<XunFeiCompoment>& type);

    XunFeiCompoment();
    ~XunFeiCompoment() override;

    /// Queues a recording, a WAV file; the partner is copied.
    void UnderStand(engine::Bytes buff, int channel, bool isPublic,
                    const engine::Shared<ChatActorInfo>& chatActorInfo, int len);
    /// Shows the text as a debug toast at the next frame, when the configuration asks for them.
    static void SetErr(const std::string& t);

    std::size_t Waiting() const { return PerHand.size(); }

private:
    void DidStart() override;
    void FrameStep() override;
    void WillDestroy() override;

    void SetUpAndroid();
    engine::Routine QueueRoutine();
    engine::Routine UploadRoutine(std::string x);
    void UnderstandForAndroid(const engine::Bytes& buff);
    void UnderstandForPC(const engine::Bytes& buff);
    void UnderstandForOthers(const engine::Bytes& buff);
    /// The current recording is dropped and the next may start.
    static void DropCurrent();

    std::unique_ptr<XF> _xfAndroid;
    std::function<void(std::string)> _cb;
    std::function<void(const engine::Bytes&)> _hander;
    std::deque<XunFeiPerHandModel> PerHand;
};

}  // namespace GameLogic
