/*
 * Drives the looper, the message bus, the application states and the camera registry frame by
 * frame. The Loop fixture puts the bus into the looper first, so a queued event is delivered
 * before members that join later are updated. Witness turns every event, update, state change and
 * destruction it receives into a line of text, and the tests compare that list, which makes the
 * order of calls part of each check. Some listeners throw, block on another thread or change the
 * looper during a pass, to show what the rest of the pass then does.
 */
#include <thread>

#include <gmock/gmock.h>

#include "core/loop/application_state_controller.h"
#include "core/loop/game_frame.h"
#include "core/loop/looper.h"
#include "core/loop/manager_root.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/types/type.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/listening.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

using support::RunFrames;
using testing::ElementsAre;

constexpr int kEvent = 500;

/// Notes whatever reaches it.
struct Witness : engine::Object, ILoopAble, IAppliactionStateEvent {
    // Joins the arguments to one line: {1} gives "event 1", and no arguments give "event".
    void Hear(const engine::Values& args) {
        std::string note = "event";
        for (const engine::Value& arg : args) {
            note += ' ' + arg.ToString();
        }
        notes.push_back(note);
    }
    void OnUpdate() override { notes.push_back("update"); }
    void OnDestroy() override { notes.push_back("destroy"); }
    void OnApplicationStateChange(eApplicationState from, eApplicationState to) override {
        notes.push_back(engine::Format("state {0}>{1}", from, to));
    }

    void Listen(EventId id) { MsgDispatcher::AddEventListener(id, {this, &Witness::Hear}); }
    // Builds a new delegate from the same object and method; that pair identifies the listener, so
    // the earlier registration is found.
    void StopListening(EventId id) { MsgDispatcher::RemoveEventListener(id, {this, &Witness::Hear}); }

    std::vector<std::string> notes;
};

class Loop : public support::GameFixture {
protected:
    Loop() { m_looper->AddLoopAble(MsgDispatcher::Instance()); }

    engine::Handle<Looper> m_looper = Looper::Create();
    Witness m_witness;
};

TEST_F(Loop, DeliversOneQueuedEventAFrameBeforeTheNextMember) {
    m_looper->AddLoopAble(m_witness);
    m_witness.Listen(kEvent);
    // Queues from another thread, as a network worker would. The join ensures that all three
    // events wait before the first frame, so the notes have a fixed order.
    std::thread([] {
        for (int i = 1; i <= 3; ++i) {
            MsgDispatcher::SendMessageDelay(kEvent, {i});
        }
    }).join();

    // Three frames deliver one event each before the update, and the fourth has an update alone.
    // The shutdown then destroys the members and clears the bus of its listeners.
    RunFrames(4);
    engine::ShutDown();
    EXPECT_THAT(m_witness.notes, ElementsAre("event 1", "update", "event 2", "update", "event 3", "update",
                                             "update", "destroy"));
    EXPECT_FALSE(MsgDispatcher::HasEventListener(kEvent));
}

TEST_F(Loop, DropsAQueuedEventThatIsNoLongerCurrentAndDeliversTheNextInItsPlace) {
    m_witness.Listen(kEvent);
    bool current = true;
    // The condition is asked at delivery, not at sending: it is still true here and turns false
    // before the frame. The dropped event does not use up the frame's one delivery.
    MsgDispatcher::SendMessageDelay(kEvent, {1}, [&] { return current; });
    MsgDispatcher::SendMessageDelay(kEvent, {2});
    current = false;
    RunFrames();
    EXPECT_THAT(m_witness.notes, ElementsAre("event 2"));
}

TEST_F(Loop, CountsListenersByObjectAndMethod) {
    m_witness.Listen(kEvent);
    m_witness.Listen(kEvent);
    MsgDispatcher::SendMessage(kEvent, {"a"});
    // Takes away one of the two registrations, so "b" arrives once after "a" arrived twice.
    m_witness.StopListening(kEvent);
    MsgDispatcher::SendMessage(kEvent, {"b"});
    m_witness.StopListening(kEvent);

    EXPECT_THAT(m_witness.notes, ElementsAre("event a", "event a", "event b"));
    EXPECT_FALSE(MsgDispatcher::HasEventListener(kEvent));
}

TEST_F(Loop, LetsAListenerWaitForAWorkerAndClearTheBus) {
    MsgDispatcher::AddEventListener(kEvent, [](const engine::Values&) {
        // Waits inside the listener for a thread that queues an event. If the bus held its queue
        // lock during delivery, this join would never return.
        std::thread([] { MsgDispatcher::SendMessageDelay(kEvent, {"dropped"}); }).join();
        // Clears listeners and queue in the middle of a delivery. The witness, registered second,
        // still gets "first", since that delivery goes on with the listeners it began with, while
        // "dropped" is gone.
        MsgDispatcher::Instance().OnDestroy();
    });
    m_witness.Listen(kEvent);
    MsgDispatcher::SendMessageDelay(kEvent, {"first"});
    RunFrames();
    // The clearing removed the earlier registration; without a new one, the next frame could not
    // show that the queue is empty.
    m_witness.Listen(kEvent);
    RunFrames();
    EXPECT_THAT(m_witness.notes, ElementsAre("event first"));
}

TEST_F(Loop, AnErrorLosesItsEventAndTheRestOfThePass) {
    const support::LogCapture log;
    m_looper->AddLoopAble(m_witness);
    MsgDispatcher::AddEventListener(kEvent, [](const engine::Values&) { throw engine::Error("boom"); });
    MsgDispatcher::SendMessageDelay(kEvent);
    // The error ends the first pass before the witness's turn, so two frames give one update. The
    // event is not tried again, hence a single "boom".
    RunFrames(2);
    EXPECT_THAT(m_witness.notes, ElementsAre("update"));
    EXPECT_EQ(log.Count("boom"), 1);
}

TEST_F(Loop, CallsMembersThatJoinDuringAPass) {
    MsgDispatcher::AddEventListener(kEvent, [this](const engine::Values&) {
        // Joins during the bus's own turn and is still called in the same pass. Adding it twice is
        // not filtered, so one frame brings two updates.
        m_looper->AddLoopAble(m_witness);
        m_looper->AddLoopAble(m_witness);
    });
    MsgDispatcher::SendMessageDelay(kEvent);
    RunFrames();
    EXPECT_THAT(m_witness.notes, ElementsAre("update", "update"));
}

TEST_F(Loop, AStateChangeLoadsItsSceneOnceAndAfterTheListeners) {
    const auto bundle = support::MakeBundle({{"Loading.scene", R"({"nodes": []})"}});
    m_witness.Listen(GlobalEventType::EVT_ENGINE_OnSceneLoaded);
    ApplicationStateController::AddListener(m_witness);
    const support::Listening toasts(
        ApplicationStateController::DebugToastRequested(),
        [this](const std::string& text, float) { m_witness.notes.push_back(text); });

    ApplicationStateController::ChangeState(eApplicationState::eLoading);
    // Asking for the current state again does nothing: one toast, one notice and one loaded scene
    // are noted for both calls.
    ApplicationStateController::ChangeState(eApplicationState::eLoading);
    RunFrames(3);
    // The login state reaches the listeners as "state 3>4" but brings neither a toast nor a scene
    // event.
    ApplicationStateController::ChangeState(eApplicationState::eLogin);
    // The update is told of, but changes no scene.
    ApplicationStateController::ChangeState(eApplicationState::eUpdate);
    RunFrames(3);
    // The toast goes out before the state listeners hear of the change, and the scene event
    // follows in a later frame.
    EXPECT_THAT(m_witness.notes, ElementsAre("切换场景:Loading", "state 0>3", "event Loading 0", "state 3>4",
                                             "切换场景:eUpdate", "state 4>2"));
}

TEST_F(Loop, QuittingTellsTheBusAndThenTheListenersWhateverFails) {
    ManagerRoot::GetRoot()->AddComponent<ApplicationStateController>();
    ApplicationStateController::ChangeState(eApplicationState::eGame);
    ApplicationStateController::AddListener(m_witness);
    m_witness.Listen(GlobalEventType::APPLICATION_EVT_QUIT);
    // Registered after the witness, so the witness hears the event before the error. The state
    // listeners must still learn of the change from 5 to 6.
    MsgDispatcher::AddEventListener(GlobalEventType::APPLICATION_EVT_QUIT,
                                    [](const engine::Values&) { throw engine::Error("boom"); });
    EXPECT_FALSE(GameFrame::IsQuitted());

    engine::ShutDown();
    EXPECT_THAT(m_witness.notes, ElementsAre("event", "state 5>6"));
    EXPECT_TRUE(GameFrame::IsQuitted());
}

/// Holds a camera on its own node.
struct CameraRoot : engine::Component, IMapCameraRoot {
    engine::Handle<engine::Camera> mapCamera() const override { return camera; }
    engine::Handle<engine::Camera> camera;
};
REGISTER_CLASS(CameraRoot, engine::Component);

TEST_F(Loop, CamerasCountOnlyWhileTheyLiveAndTheMapCameraWhileItIsEnabled) {
    // No camera root is set yet, so enabling has nothing to act on and must not fail.
    GameFrame::SetEnableMapCamera(true);
    EXPECT_FALSE(GameFrame::hasMapCamera());

    const auto node = engine::Node::Create("rig");
    const auto root = node->AddComponent<CameraRoot>();
    root->camera = node->AddComponent<engine::Camera>();
    // A registered but disabled camera does not count as a map camera. SetEnableMapCamera below
    // switches on the component itself, and mainCamera then returns it.
    root->camera->SetEnabled(false);
    GameFrame::SetMainMapCameraRoot(engine::Handle<IMapCameraRoot>(root.Get()));
    EXPECT_FALSE(GameFrame::hasMapCamera());
    GameFrame::SetEnableMapCamera(true);
    EXPECT_TRUE(GameFrame::enableMapCamera());
    EXPECT_EQ(GameFrame::mainCamera(), root->camera);

    GameFrame::SetUICamera(root->camera);
    EXPECT_TRUE(GameFrame::hasUICamera());

    // Takes the root and its camera together. GameFrame holds handles, which read as null from now
    // on, so the registry needs no explicit reset.
    engine::DestroyNow(node);
    EXPECT_FALSE(GameFrame::hasMapCamera());
    EXPECT_FALSE(GameFrame::mainMapCamera());
    // Passing the dead camera back in must be accepted and still count as having none.
    GameFrame::SetUICamera(GameFrame::UICamera());
    EXPECT_FALSE(GameFrame::hasUICamera());
}

}  // namespace
}  // namespace GameCore
