/*
 * Turns the JSON of a ".controller" asset into a StateGraph inside an AnimatorController, or into
 * an OverrideController on top of another controller. A graph is read in the order its references
 * need: parameters, then for each layer its machines and states, then the transitions. Names
 * become indices on the way, and a transition to a machine is resolved to a state, so that playing
 * needs no lookup by name. The graph is then shared as const, while each controller has its own
 * clip list, parallel to the graph's, and SetClip counts the changes to it.
 */
#include "engine/anim/animator_controller.h"

#include <unordered_map>

#include "engine/anim/state_graph.h"
#include "engine/assets/kinds/asset_kind.h"
#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/scene/types/authored.h"
#include "engine/scene/types/field_codec.h"
#include "engine/scene/types/type_info.h"

namespace engine {
namespace {

// The parsed enumerator is cast by value to ParameterKind, so both enums must keep the same order:
// Float is 1 in each.
enum class Kind { Int, Float, Bool, Trigger };
// Cast by value to StateGraph::Test, so a test added to one enum needs the same place in the
// other.
enum class Test { If, IfNot, Greater, Less, Equals, NotEqual };

/// Reads one layer. State and machine names are unique within it, so that transitions can name them.
class LayerReader {
public:
    // The graph's parameters must be complete by now, since blends and conditions look them up
    // while the layer is read.
    LayerReader(StateGraph& graph, StateGraph::Layer& layer) : m_graph(graph), m_layer(layer) {}

    // Machines and states come first because defaults and transitions may name something that is
    // declared further down. Only the layer's own "transitions" list is read; nested machines
    // contribute states and machines, not transitions.
    void Read(const Authored& json) {
        ReadMachine(json, StateGraph::kNone);
        for (const auto& [machine, entry] : m_entries) {
            m_layer.machines[machine].entry = EntryOf(*entry, 0);
        }
        if (const auto transitions = json.Find("transitions")) {
            for (const Authored& transition : transitions->Items()) {
                m_layer.transitions.push_back(ReadTransition(transition));
            }
        }
        // Those from any state are tested first.
        std::ranges::stable_partition(m_layer.transitions, [](const StateGraph::Transition& transition) {
            // The partition is stable, so authored order survives within both groups: walk-run,
            // any-hit, run-walk, any-die becomes any-hit, any-die, walk-run, run-walk.
            return transition.from == StateGraph::kAny;
        });
    }

private:
    // Adds the machine before its children, so a parent's index is always lower than its
    // children's and the layer's root is machine 0. Nested calls grow the list and may move its
    // elements, so `machine` must not be used after them; the index stays good.
    void ReadMachine(const Authored& json, int parent) {
        const int index = static_cast<int>(m_layer.machines.size());
        StateGraph::Machine& machine = m_layer.machines.emplace_back();
        machine.name = json.Find("name") ? json["name"].AsText() : std::string();
        machine.parent = parent;
        // The root may go without a name and is not claimed, so no transition can refer to it. A
        // nested machine is entered by its name.
        if (parent != StateGraph::kNone) {
            Claim(json["name"], m_machines, index);
        }
        std::vector<std::size_t> behaviours = ReadBehaviours(json);
        m_layer.machines[index].behaviours = std::move(behaviours);
        if (const auto states = json.Find("states")) {
            for (const Authored& state : states->Items()) {
                ReadState(state, index);
            }
        }
        if (const auto machines = json.Find("machines")) {
            for (const Authored& child : machines->Items()) {
                ReadMachine(child, index);
            }
        }
        const auto entry = json.Find("default");
        if (!entry && m_layer.states.empty()) {
            json.Fail("a layer has no state");
        }
        m_entries.emplace_back(index, entry);
    }

    // Fills a local state and appends it last. The index that Claim stores is the list's size
    // before that append, which is right only as long as nothing in between adds a state.
    void ReadState(const Authored& json, int machine) {
        StateGraph::State state;
        state.name = json["name"].AsText();
        state.id = AnimatorId(state.name);
        state.machine = machine;
        Claim(json["name"], m_states, static_cast<int>(m_layer.states.size()));
        const auto clip = json.Find("clip");
        const auto blend = json.Find("blend");
        // Equal means both or neither: a state with two sources is refused just like one with
        // none.
        if (clip.has_value() == blend.has_value()) {
            json.Fail("a state plays either a clip or a blend");
        }
        if (clip) {
            state.clip = ClipIndex(*clip);
        } else {
            state.blend_parameter = ParameterIndex((*blend)["parameter"], ParameterKind::Float);
            for (const Authored& child : (*blend)["clips"].Items()) {
                state.blend.push_back(
                    {ClipIndex(child["clip"]), static_cast<float>(child["threshold"].AsNumber())});
            }
            if (state.blend.empty()) {
                blend->Fail("a blend has no clip");
            }
            // Children end up in ascending threshold order whatever the authored order, so 1, 0,
            // 0.5 becomes 0, 0.5, 1. Equal thresholds keep the order in which they were written.
            std::ranges::stable_sort(state.blend, {}, &StateGraph::BlendChild::threshold);
        }
        if (const auto speed = json.Find("speed")) {
            state.speed = static_cast<float>(speed->AsNumber());
        }
        if (const auto loop = json.Find("loop")) {
            state.loop = loop->AsBool();
        }
        state.behaviours = ReadBehaviours(json);
        // Refuses unknown keys, so that a misspelt "speed" fails the load and does not silently
        // leave the default. A new state field has to be added to this list too.
        for (const std::string& key : json.Keys()) {
            if (key != "name" && key != "clip" && key != "blend" && key != "speed" && key != "loop" &&
                key != "behaviours") {
                json[key].Fail("a state has no such field");
            }
        }
        m_layer.states.push_back(std::move(state));
    }

    // The graph owns the behaviours of all layers in one list, and a state or machine keeps only
    // indices into it. Those stay valid because the reader only appends.
    std::vector<std::size_t> ReadBehaviours(const Authored& json) {
        std::vector<std::size_t> indices;
        if (const auto list = json.Find("behaviours")) {
            for (const Authored& record : list->Items()) {
                const TypeInfo* type = TypeInfo::Find(record["type"].AsText());
                // This check is what makes the static_cast below valid: Create returns a plain
                // Object.
                if (!type || !type->DerivesFrom(typeid(StateBehaviour))) {
                    record["type"].Fail("no such state behaviour");
                }
                // Held by the unique_ptr while its fields are read, so a failure there still
                // destroys the object.
                std::unique_ptr<Object> object = type->Create();
                type->ReadFields(object.get(), record, {"type"});
                indices.push_back(m_graph.behaviours.size());
                m_graph.behaviours.emplace_back(static_cast<StateBehaviour*>(object.release()));
            }
        }
        return indices;
    }

    // Resolves both ends to indices. The words "any" and "exit" are tested before names are looked
    // up, so a state called "any" cannot be named as a source, nor one called "exit" as a target.
    StateGraph::Transition ReadTransition(const Authored& json) {
        StateGraph::Transition transition;
        const std::string& from = json["from"].AsText();
        if (from == "any") {
            transition.from = StateGraph::kAny;
        } else if (const auto machine = m_machines.find(from); machine != m_machines.end()) {
            // Here `from` is a machine index, not a state index; from_machine tells the two apart
            // and has to be checked before `from` is used.
            transition.from = machine->second;
            transition.from_machine = true;
        } else {
            transition.from = Lookup(json["from"], m_states);
        }
        const Authored to = json["to"];
        if (to.AsText() == "exit") {
            // An exit is relative to the machine that holds the source state. "any" has no such
            // machine, and a machine as source is not a state.
            if (transition.from == StateGraph::kAny || transition.from_machine) {
                to.Fail("only a state leads to its machine's exit");
            }
            transition.to = StateGraph::kExit;
        } else {
            // A target machine is replaced by the state it enters, so `to` holds a state index or
            // kExit.
            transition.to = EntryOf(to, 0);
        }
        if (const auto conditions = json.Find("conditions")) {
            for (const Authored& condition : conditions->Items()) {
                transition.conditions.push_back(ReadCondition(condition));
            }
        }
        if (const auto exit_time = json.Find("exit_time")) {
            transition.exit_time = static_cast<float>(exit_time->AsNumber());
        }
        if (const auto duration = json.Find("duration")) {
            // A negative duration becomes 0, so -0.2 means an immediate change.
            transition.duration = std::max(0.0f, static_cast<float>(duration->AsNumber()));
        }
        // With neither of them, nothing would say when to take the transition.
        if (transition.conditions.empty() && !transition.exit_time) {
            json.Fail("a transition needs a condition or an exit time");
        }
        return transition;
    }

    // Any kind of parameter is accepted here, and the kind then decides which tests are allowed.
    // Without a "test", a bool or trigger gets If and a number gets Equals. Since Equals is
    // refused for floats, a condition on a float has to name its test.
    StateGraph::Condition ReadCondition(const Authored& json) {
        StateGraph::Condition condition;
        condition.parameter = ParameterIndex(json["parameter"], std::nullopt);
        const ParameterKind kind = m_graph.parameters[condition.parameter].kind;
        const bool flag = kind == ParameterKind::Bool || kind == ParameterKind::Trigger;
        condition.test = flag ? StateGraph::Test::If : StateGraph::Test::Equals;
        if (const auto test = json.Find("test")) {
            condition.test = static_cast<StateGraph::Test>(test->AsEnumerator(Enumerators<Test>()));
        }
        const bool compares =
            condition.test != StateGraph::Test::If && condition.test != StateGraph::Test::IfNot;
        // Flags take If or IfNot and numbers take comparisons, so `flag` and `compares` must
        // differ. Bool with Greater gives true and true, Int with If gives false and false, and
        // both fail. A trigger allows If alone, and a float only Greater or Less, as exact
        // equality of computed floats is unreliable.
        if (flag == compares || (kind == ParameterKind::Trigger && condition.test != StateGraph::Test::If) ||
            (kind == ParameterKind::Float &&
             (condition.test == StateGraph::Test::Equals || condition.test == StateGraph::Test::NotEqual))) {
            json.Fail("the test does not suit the parameter's kind");
        }
        // If and IfNot need no "value", and one that is given is not read.
        if (compares) {
            condition.threshold = json["value"].AsNumber();
        }
        return condition;
    }

    /// A state, or the state that a machine enters.
    int EntryOf(const Authored& name, int depth) {
        // A state ends the search; a machine leads on to its default, which may be a machine
        // again.
        if (const auto state = m_states.find(name.AsText()); state != m_states.end()) {
            return state->second;
        }
        const int machine = Lookup(name, m_machines);
        // A chain without a circle visits each machine once at most, so its depth stays below
        // their number. With a root and two machines A and B that default to each other, the calls
        // run A, B, A, B, A, and the fifth, at depth 4, exceeds 3 and fails.
        if (depth > static_cast<int>(m_layer.machines.size())) {
            name.Fail("the machines enter each other in a circle");
        }
        for (const auto& [index, entry] : m_entries) {
            if (index == machine) {
                if (!entry) {
                    name.Fail("the machine has no default");
                }
                return EntryOf(*entry, depth + 1);
            }
        }
        name.Fail("the machine has no default");
    }

    // Gives each distinct clip one index, however many states play it. An override therefore
    // replaces a clip in all of these states at once.
    std::size_t ClipIndex(const Authored& reference) {
        const auto clip = ReadAs<Shared<AnimationClip>>(reference);
        for (std::size_t i = 0; i < m_graph.clips.size(); ++i) {
            if (m_graph.clips[i] == clip) {
                return i;
            }
        }
        m_graph.clips.push_back(clip);
        return m_graph.clips.size() - 1;
    }

    // An empty `kind` accepts any. Names are compared by their AnimatorId hash, as they are at run
    // time.
    std::size_t ParameterIndex(const Authored& name, std::optional<ParameterKind> kind) {
        const auto index = m_graph.FindParameter(AnimatorId(name.AsText()));
        if (!index || (kind && m_graph.parameters[*index].kind != *kind)) {
            name.Fail("no such parameter of that kind");
        }
        return *index;
    }

    // emplace leaves the map alone when the name is already there, so the first owner keeps its
    // index and the second one fails.
    static void Claim(const Authored& name, std::unordered_map<std::string, int>& names, int index) {
        if (!names.emplace(name.AsText(), index).second) {
            name.Fail("the name is used twice in the layer");
        }
    }

    static int Lookup(const Authored& name, const std::unordered_map<std::string, int>& names) {
        const auto found = names.find(name.AsText());
        // Fail must not return, or the line after would read the end iterator.
        if (found == names.end()) {
            name.Fail("no such state or machine");
        }
        return found->second;
    }

    StateGraph& m_graph;
    StateGraph::Layer& m_layer;
    std::unordered_map<std::string, int> m_states;
    std::unordered_map<std::string, int> m_machines;
    std::vector<std::pair<int, std::optional<Authored>>> m_entries;
};

/// {"base": controller, "clips": [{"original": clip, "replacement": clip}]}
Shared<OverrideController> ReadOverride(const Authored& json) {
    const auto base = ReadAs<Shared<AnimatorController>>(json["base"]);
    if (!base) {
        json["base"].Fail("an override needs its base");
    }
    auto controller = MakeShared<OverrideController>(*base);
    if (const auto clips = json.Find("clips")) {
        // Pairs apply in order, so the last one for the same original wins.
        for (const Authored& pair : clips->Items()) {
            controller->Replace(ReadAs<Shared<AnimationClip>>(pair["original"]),
                                ReadAs<Shared<AnimationClip>>(pair["replacement"]));
        }
    }
    for (const std::string& key : json.Keys()) {
        if (key != "base" && key != "clips") {
            json[key].Fail("an override has no such field");
        }
    }
    return controller;
}

Assets LoadController(LoadContext& context) {
    const Authored json = context.Json();
    // The "base" key alone decides which kind of controller the asset is.
    if (json.Find("base")) {
        return {ReadOverride(json)};
    }
    return {MakeShared<AnimatorController>(StateGraph::Read(json))};
}

// The constant exists for its initialiser, which registers the loader for both classes during
// static initialisation.
const bool kRegistered =
    RegisterAssetKind<AnimatorController, OverrideController>(".controller", &LoadController);

}  // namespace

std::shared_ptr<StateGraph> StateGraph::Read(const Authored& json) {
    auto graph = std::make_shared<StateGraph>();
    for (const std::string& key : json.Keys()) {
        if (key != "parameters" && key != "layers") {
            json[key].Fail("a controller has no such field");
        }
    }
    if (const auto parameters = json.Find("parameters")) {
        for (const Authored& record : parameters->Items()) {
            AnimatorParameter parameter;
            parameter.name = record["name"].AsText();
            parameter.id = AnimatorId(parameter.name);
            parameter.kind = static_cast<ParameterKind>(record["type"].AsEnumerator(Enumerators<Kind>()));
            if (const auto initial = record.Find("default")) {
                // Int defaults must fit 32 bits. Float defaults are rounded to float before they
                // are widened, so 0.1 is stored as about 0.1000000015, the same value that a float
                // 0.1 gives when it is stored later.
                parameter.initial = parameter.kind == ParameterKind::Bool ? double(initial->AsBool())
                                    : parameter.kind == ParameterKind::Int
                                        ? double(initial->AsInteger(INT32_MIN, INT32_MAX))
                                        : double(static_cast<float>(initial->AsNumber()));
                if (parameter.kind == ParameterKind::Trigger) {
                    initial->Fail("a trigger has no default");
                }
            }
            // The comparison is by hash, so two different names that share one are refused as
            // well; otherwise only the first could ever be found.
            if (graph->FindParameter(parameter.id)) {
                record["name"].Fail("the parameter is declared twice");
            }
            graph->parameters.push_back(std::move(parameter));
        }
    }
    for (const Authored& record : json["layers"].Items()) {
        // The reference stays valid during the read because LayerReader never adds a layer.
        StateGraph::Layer& layer = graph->layers.emplace_back();
        layer.name = record.Find("name") ? record["name"].AsText() : std::string();
        if (const auto weight = record.Find("weight")) {
            // Weights outside 0 to 1 are clamped, so 1.5 counts as 1.
            layer.weight = std::clamp(static_cast<float>(weight->AsNumber()), 0.0f, 1.0f);
        }
        LayerReader(*graph, layer).Read(record);
    }
    if (graph->layers.empty()) {
        json["layers"].Fail("a controller has no layer");
    }
    return graph;
}

std::optional<std::size_t> StateGraph::FindParameter(AnimatorId id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

// Walks up the parents, and a machine counts as within itself. If machine 2 lies in 1 and 1 in 0,
// IsWithin(layer, 2, 0) visits 2, 1, 0 and gives true, while IsWithin(layer, 0, 2) stops after 0
// and gives false.
bool StateGraph::IsWithin(const Layer& layer, int machine, int ancestor) const {
    for (int at = machine; at != kNone; at = layer.machines[at].parent) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

// m_clips must read the member m_graph, since the argument has been moved from. This relies on
// m_graph being declared first in the class.
AnimatorController::AnimatorController(std::shared_ptr<const StateGraph> graph)
    : m_graph(std::move(graph)), m_clips(m_graph->clips) {}

std::span<const AnimatorParameter> AnimatorController::Parameters() const {
    return m_graph->parameters;
}

void AnimatorController::SetClip(std::size_t index, Shared<AnimationClip> clip) {
    // Setting the same clip again leaves the revision as it was, so a user who compares revisions
    // sees real changes only.
    if (At(m_clips, index) != clip) {
        m_clips[index] = std::move(clip);
        ++m_revision;
    }
}

// Takes the graph's clips as originals but the base's clips as what is played. If the base already
// plays limp for walk, the pair starts as walk and limp. The clips are copied once, so a later
// replacement in the base does not show up here.
OverrideController::OverrideController(const AnimatorController& base)
    : AnimatorController(base.Graph()), m_originals(base.Graph()->clips) {
    for (std::size_t i = 0; i < m_originals.size(); ++i) {
        SetClip(i, base.Clips()[i]);
    }
}

std::vector<ClipPair> OverrideController::Pairs() const {
    std::vector<ClipPair> pairs;
    for (std::size_t i = 0; i < m_originals.size(); ++i) {
        pairs.push_back({m_originals[i], Clips()[i]});
    }
    return pairs;
}

void OverrideController::Replace(const Shared<AnimationClip>& original, Shared<AnimationClip> replacement) {
    if (!original) {
        return;
    }
    // Identity goes first, so that of two clips with the same name the exact one is found.
    // m_originals never changes, which keeps an already replaced clip findable by its original.
    auto found = std::ranges::find(m_originals, original);
    if (found == m_originals.end()) {
        found = std::ranges::find_if(m_originals, [&](const Shared<AnimationClip>& clip) {
            return clip && clip->Name() == original->Name();
        });
    }
    if (found != m_originals.end()) {
        // m_originals and the played clips share their indices, so the position found in one is
        // the slot to set in the other.
        SetClip(found - m_originals.begin(), replacement ? std::move(replacement) : *found);
    }
}

}  // namespace engine
