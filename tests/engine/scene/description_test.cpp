/*
 * Checks how components are filled from JSON, cloned and called through wired events, using one
 * small component. MakeLamp adds a Lamp to a new node and reads its fields through the type's
 * description, while LampFinder turns node names into lamps. A lamp named in the JSON must
 * therefore exist before the reading; a lamp can name itself, since it is added first. The tests
 * then look at the fields, or at the calls noted in heard.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/scene/types/wired_event.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Mood { Calm, Angry = 4 };

class Lamp;

struct Wire {
    static void Describe(Type<Wire>& type) { type.Field("to", &Wire::to).Field("length", &Wire::length); }

    Handle<Lamp> to;
    std::uint8_t length = 1;
};

class Lamp : public Component {
public:
    static void Describe(Type<Lamp>& type) {
        // Hear is overloaded, so each entry states its parameter type to pick one; Dim needs none.
        type.Field("mood", &Lamp::mood)
            .Field("wires", &Lamp::wires)
            .Field("switched", &Lamp::switched)
            .Method<int>("Hear", &Lamp::Hear)
            .Method<const std::string&>("Hear", &Lamp::Hear)
            .Method("Dim", &Lamp::Dim);
    }

    void Hear(int number) { heard.emplace_back(number); }
    void Hear(const std::string& text) { heard.emplace_back(text); }
    void Dim(float level) { heard.emplace_back(level); }

    Mood mood = Mood::Calm;
    std::vector<Wire> wires;
    WiredEvent<int> switched;
    // Holds the calls in order and with their types, so a test can tell which overload ran. It is
    // not described, so JSON cannot set it.
    Values heard;
    std::optional<Mood> neighbours_mood_at_wake;

private:
    void DidWake() override {
        // In MakeLamp the lamp wakes before its fields are read, so the list is still empty there
        // and the mood stays unset. A clone wakes with its wires in place.
        if (!wires.empty()) {
            neighbours_mood_at_wake = wires.front().to->mood;
        }
    }
};
REGISTER_CLASS(Lamp, Component);

/// A reference is the name of a node with a lamp.
struct LampFinder : ReferenceResolver {
    Object* Resolve(const Authored& reference, const WantedClass&) override {
        return Node::Find(reference.AsText())->GetComponent<Lamp>().Get();
    }
};

Handle<Lamp> MakeLamp(std::string name, Handle<Node> parent, std::string_view fields) {
    const auto lamp = Node::Create(std::move(name), parent)->AddComponent<Lamp>();
    const auto json = nlohmann::json::parse(fields);
    LampFinder finder;
    // "lamp" begins the place given in error messages, as in lamp.wires[1].length, whatever the
    // node is called.
    lamp->Description().ReadFields(Type<Lamp>::AddressOf(*lamp), Authored(json, "lamp", &finder));
    return lamp;
}

TEST(Clone, LeadsInnerReferencesIntoTheCopyAndWakesWithAllFieldsSet) {
    const auto outer = MakeLamp("outer", {}, "{}");
    const auto root = Node::Create("root");
    const auto inner = MakeLamp("inner", root, R"({"mood": "Angry", "enabled": false})");
    const auto first = MakeLamp("first", root, R"({"wires": [{"to": "inner"}, {"to": "outer", "length": 7}],
                                                   "switched": [{"target": "inner", "method": "Hear"}]})");
    // Puts the reader of the mood ahead of the lamp it reads, so the test fails if fields are
    // filled node by node between wakings.
    first->GetNode().SetSiblingIndex(0);
    first->switched.Add([](int) { ADD_FAILURE() << "a run-time listener was cloned"; });

    const auto copy = Clone(*root);

    EXPECT_EQ(copy->Name(), "root(Clone)");
    const auto lamps = copy->GetComponentsInChildren<Lamp>();
    ASSERT_EQ(lamps.size(), 2U);
    EXPECT_EQ(lamps[0]->wires[0].to, lamps[1]);
    // outer is not under root, so the copy keeps pointing at the original.
    EXPECT_EQ(lamps[0]->wires[1].to, outer);
    EXPECT_EQ(lamps[0]->wires[1].length, 7);
    EXPECT_EQ(lamps[0]->neighbours_mood_at_wake, Mood::Angry);
    EXPECT_FALSE(lamps[1]->Enabled());
    lamps[0]->switched.Raise(3);
    EXPECT_THAT(lamps[1]->heard, ElementsAre(3));
    EXPECT_TRUE(inner->heard.empty());
}

TEST(WiredEvent, ChoosesOverloadsByArgumentAndRunsWiredCallsFirst) {
    const auto gone = MakeLamp("gone", {}, "{}");
    const auto lamp = MakeLamp("lamp", {}, R"({"switched": [
        {"target": "gone", "method": "Hear"}, {"target": "lamp", "method": "Hear", "argument": "text"},
        {"target": "lamp", "method": "Dim", "argument": 2}, {"target": "lamp", "method": "Hear"}]})");
    DestroyNow(gone);
    lamp->switched.Add([lamp](int) { lamp->Hear("listener"); });

    lamp->switched.Raise(5);
    lamp->switched.Clear();
    lamp->switched.Raise(6);

    // Raise(5) skips the destroyed target, passes the fixed arguments "text" and 2, hands 5 to the
    // wire without one, then runs the listener. Clear drops only that listener, so Raise(6)
    // repeats the wired calls.
    EXPECT_THAT(lamp->heard, ElementsAre("text", 2.0f, 5, "listener", "text", 2.0f, 6));
}

TEST(Fields, AMistakeNamesItsPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"mod": 1})", "lamp.mod: Lamp has no such field"},
        {R"({"mood": "Sad"})", "lamp.mood: expected Calm, Angry, or a number"},
        {R"({"wires": {}})", "lamp.wires: expected a list, found object"},
        {R"({"wires": [{}, {"length": 256}]})", "lamp.wires[1].length: expected a number from 0 to 255"},
        {R"({"switched": [{"target": null}]})", "lamp.switched[0]: \"method\" is missing"},
    };
    for (const auto& [fields, message] : cases) {
        EXPECT_THAT([&] { MakeLamp("lamp", {}, fields); }, ThrowsMessage<FormatError>(HasSubstr(message)));
    }
}

}  // namespace
}  // namespace engine
