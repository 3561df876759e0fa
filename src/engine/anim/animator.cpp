/*
 * Plays a controller on the nodes below a component by running a state machine made from the
 * controller's graph. A step binds the clips if they have changed, advances the machine by the
 * scaled seconds, samples and writes the pose if asked, and last hands the queued clip events and
 * state notices to scripts. Those callbacks may replace the controller, step the animator again or
 * destroy it, so the step holds on to its machine and looks again before each delivery. Parameter
 * values live in the machine and can be reached only while the node is active.
 */
#include "engine/anim/animator.h"

#include "engine/anim/prefetch.h"
#include "engine/anim/state_machine.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Animator, AnimationDriver);
REGISTER_CLASS(StateBehaviour, Object);

void Animator::Describe(Type<Animator>& type) {
    type.Property("controller", &Animator::Controller, &Animator::SetController);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetController(Shared<AnimatorController> controller) {
    // Compared before the move below empties the argument. A controller over the graph that the
    // machine already runs keeps that machine, and with it the parameter values and current
    // states; only the clips are bound anew.
    const bool same_base = controller && m_machine && controller->Graph() == m_machine->SharedGraph();
    m_controller = std::move(controller);
    if (!m_controller) {
        m_machine.reset();
    } else if (!same_base) {
        m_machine = std::make_shared<StateMachine>(m_controller->Graph());
    }
    // Makes the next BindClips bind again even if a new controller lies at the address of the old
    // one with an equal revision.
    m_bound_controller = nullptr;
}

bool Animator::IsInitialized() const {
    // Being enabled is not required: a disabled animator on an active node still takes parameters
    // and can be stepped by hand.
    return m_machine && !IsDestroyed() && GetNode().ActiveInHierarchy();
}

StateMachine* Animator::Machine() const {
    return IsInitialized() ? m_machine.get() : nullptr;
}

// Asks the controller, as HasParameter and LayerCount do, so it also answers on an inactive node,
// where Read gives 0 and Write is dropped.
std::span<const AnimatorParameter> Animator::Parameters() const {
    return m_controller ? m_controller->Parameters() : std::span<const AnimatorParameter>();
}

bool Animator::HasParameter(AnimatorId parameter) const {
    return m_controller && m_controller->Graph()->FindParameter(parameter).has_value();
}

double Animator::Read(AnimatorId parameter, ParameterKind kind) const {
    const StateMachine* machine = Machine();
    if (!machine) {
        return 0;
    }
    const auto index = machine->Graph().FindParameter(parameter);
    const bool flag = kind == ParameterKind::Bool || kind == ParameterKind::Trigger;
    if (!index) {
        return 0;
    }
    const ParameterKind held = machine->Graph().parameters[*index].kind;
    const bool held_flag = held == ParameterKind::Bool || held == ParameterKind::Trigger;
    // Bool and Trigger read as each other, so GetBool gives true after SetTrigger on the same
    // parameter. Other kinds must match: GetInt on a Float parameter gives 0, not a rounded value.
    return (held == kind || (flag && held_flag)) ? machine->Values()[*index] : 0;
}

void Animator::Write(AnimatorId parameter, ParameterKind kind, double value) {
    StateMachine* machine = Machine();
    if (!machine) {
        return;
    }
    const auto index = machine->Graph().FindParameter(parameter);
    // Stricter than Read: SetBool on a Trigger changes nothing, and neither does an unknown
    // parameter.
    if (index && machine->Graph().parameters[*index].kind == kind) {
        machine->Values()[*index] = value;
    }
}

int Animator::GetInt(AnimatorId parameter) const {
    return static_cast<int>(Read(parameter, ParameterKind::Int));
}

void Animator::SetInt(AnimatorId parameter, int value) {
    Write(parameter, ParameterKind::Int, value);
}

float Animator::GetFloat(AnimatorId parameter) const {
    return static_cast<float>(Read(parameter, ParameterKind::Float));
}

void Animator::SetFloat(AnimatorId parameter, float value) {
    Write(parameter, ParameterKind::Float, value);
}

bool Animator::GetBool(AnimatorId parameter) const {
    return Read(parameter, ParameterKind::Bool) != 0;
}

void Animator::SetBool(AnimatorId parameter, bool value) {
    Write(parameter, ParameterKind::Bool, value ? 1 : 0);
}

void Animator::SetTrigger(AnimatorId parameter) {
    Write(parameter, ParameterKind::Trigger, 1);
}

void Animator::ResetTrigger(AnimatorId parameter) {
    Write(parameter, ParameterKind::Trigger, 0);
}

void Animator::ResetParameters() {
    if (StateMachine* machine = Machine()) {
        machine->ResetParameters();
    }
}

int Animator::LayerCount() const {
    return m_controller ? static_cast<int>(m_controller->Graph()->layers.size()) : 0;
}

StateInfo Animator::CurrentState(int layer) const {
    const StateMachine* machine = Machine();
    // Bound() has no const form, hence the cast. Without a machine the caller gets a default state
    // with only the layer filled in.
    return machine ? machine->CurrentState(layer, const_cast<Animator*>(this)->Bound())
                   : StateInfo{.layer = layer};
}

void Animator::Play(AnimatorId state, int layer, float normalized_time) {
    StateMachine* machine = Machine();
    // On an inactive node, or without a controller, the call is dropped without a warning.
    if (machine && !machine->Play(layer, state, normalized_time)) {
        LogWarning("{0} has no state {1} in layer {2}", GetNode().Name(), state.Hash(), layer);
    }
}

StateBehaviour* Animator::FindBehaviour(bool (*matches)(const StateBehaviour&)) const {
    if (StateMachine* machine = Machine()) {
        for (std::size_t index = 0; index < machine->BehaviourCount(); ++index) {
            if (matches(machine->Behaviour(index))) {
                return &machine->Behaviour(index);
            }
        }
    }
    return nullptr;
}

void Animator::DidEnable() {
    AnimationDriver::DidEnable();
}

void Animator::DidDisable() {
    AnimationDriver::DidDisable();
    // Deactivation resets; disabling alone freezes.
    if (m_machine && !GetNode().ActiveInHierarchy()) {
        m_machine->Reset();
    }
}

void Animator::BindClips() {
    // Needs a controller, which Advance ensures through IsInitialized: SetController keeps a
    // machine only along with one. The revision catches a controller that changed in place.
    if (m_bound_controller == m_controller.get() && m_bound_revision == m_controller->Revision()) {
        return;
    }
    Bound().Bind(GetNode(), m_controller->Clips());
    m_bound_controller = m_controller.get();
    m_bound_revision = m_controller->Revision();
}

void Animator::Advance(double seconds, bool write_pose) {
    if (!IsInitialized()) {
        return;
    }
    BindClips();
    // A callback below may replace the machine; this one lives until the step is over.
    const std::shared_ptr<StateMachine> machine = m_machine;
    // Runs even if no pose is to be written, so time, transitions and events go on for an animator
    // out of view.
    machine->Advance(seconds, Bound());
    if (write_pose) {
        // One buffer shared by all animators, to reuse its memory. Nothing reads it after Apply,
        // so a hook in Deliver that steps another animator may overwrite it.
        static Pose pose;
        machine->Sample(Bound(), pose);
        Bound().Apply(pose);
    }
    // Last, so that hooks find the nodes as this step has left them.
    Deliver(*machine);
}

void Animator::Prefetch(int round) const {
    AnimationDriver::Prefetch(round);
    // Round 0 asks for only that many bytes of the driver, and round 1 reads m_machine out of
    // them. Fields that outgrow the limit stop the build here.
    static_assert(sizeof(Animator) <= kDriverPrefetchBytes);
    if (round == 1) {
        PrefetchLines(m_machine.get(), m_machine ? sizeof(StateMachine) : 0);
    } else if (round == 2 && m_machine) {
        // Follows pointers inside the machine, which round 1 asked for.
        m_machine->Prefetch();
    }
}

void Animator::Deliver(StateMachine& machine) {
    // The buffers are swapped out, so that a hook which steps the animator again does not disturb them.
    std::vector<StateMachine::Notice> pending_notices;
    std::vector<StateMachine::Fired> pending_fired;
    std::swap(pending_notices, machine.Notices());
    std::swap(pending_fired, machine.FiredEvents());
    const Handle<Animator> self(this);
    for (const StateMachine::Fired& event : pending_fired) {
        // An event that deactivates the node ends the events that are left, but the notices below
        // still go out as long as the animator lives.
        if (!self || !IsInitialized()) {
            break;
        }
        // The clip is held here, in case an event changes the controller.
        const Shared<AnimationClip> clip = Bound().Clip(event.clip);
        if (clip && event.event < clip->Events().size()) {
            Send(clip->Events()[event.event]);
        }
    }
    for (const StateMachine::Notice& notice : pending_notices) {
        if (!self) {
            break;
        }
        StateBehaviour& behaviour = machine.Behaviour(notice.behaviour);
        Guarded([&] {
            switch (notice.kind) {
                case StateMachine::Notice::Kind::Enter:
                    behaviour.DidEnterState(*this, notice.state);
                    break;
                case StateMachine::Notice::Kind::Exit:
                    behaviour.DidExitState(*this, notice.state);
                    break;
                case StateMachine::Notice::Kind::ExitMachine:
                    behaviour.DidExitMachine(*this);
                    break;
            }
        });
    }
    // From here on only the machine and locals are touched, since a hook may have destroyed the
    // animator; the caller's pointer keeps the machine alive.
    pending_notices.clear();
    pending_fired.clear();
    // Keep the larger buffers for the next step.
    if (machine.Notices().empty()) {
        std::swap(machine.Notices(), pending_notices);
    }
    // What was queued while the hooks ran stays for the next Deliver; a swap would throw it away
    // with the local buffer.
    if (machine.FiredEvents().empty()) {
        std::swap(machine.FiredEvents(), pending_fired);
    }
}

}  // namespace engine
