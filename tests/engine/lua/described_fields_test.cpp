/*
 * Checks how the fields a class describes through its Type appear to Lua: a field crosses when it
 * is marked Scripted, under the name given there or else its own. Lamp and StreetLamp supply the
 * descriptions, and the binding block puts both sets on one Lua class. The tests place local lamps
 * in Lua globals, run scripts on them and compare the C++ members afterwards.
 */
#include <gmock/gmock.h>

#include "engine/lua/bindings.h"
#include "engine/scene/types/type.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using testing::HasSubstr;

enum class LampMode { Off, Dim, Bright };

struct Lamp : Object {
    static void Describe(Type<Lamp>& type) {
        type.Field("m_brightness", &Lamp::brightness, Scripted("Brightness"))
            .Field("mode", &Lamp::mode, Scripted())
            .Field("twin", &Lamp::twin, Scripted())
            .Field("watts", &Lamp::watts, Scripted().ReadOnly())
            .Field("bulbs", &Lamp::bulbs, Scripted().AsList())
            .Field("colors", &Lamp::colors, Scripted())
            .Field("serial", &Lamp::serial)
            .Property("lit", &Lamp::Lit, &Lamp::SetLit, Scripted("Lit"));
    }

    bool Lit() const { return lit; }
    void SetLit(bool on) { lit = on; }

    float brightness = 0.5f;
    LampMode mode = LampMode::Dim;
    Handle<Lamp> twin;
    int watts = 40;
    std::vector<int> bulbs;
    // Without AsList the script replaces the list by assigning a whole table, so the test ends
    // with {4, 5} and no trace of the 9 written into the table read earlier.
    std::vector<int> colors;
    int serial = 7;
    bool lit = false;
};

struct StreetLamp : Lamp {
    static void Describe(Type<StreetLamp>& type) { type.Field("height", &StreetLamp::height, Scripted()); }

    float height = 4;
};

REGISTER_CLASS(Lamp, Object);
REGISTER_CLASS(StreetLamp, Lamp);

LUA_BINDINGS(lua) {
    // Both sets land on the class StreetLamp, so errors say 'StreetLamp.watts' although Lamp
    // declares watts.
    lua.Class<StreetLamp>("StreetLamp").DescribedFields().DescribedFields<Lamp>();
}

using DescribedFields = support::LuaFixture;

TEST_F(DescribedFields, CrossUnderTheirScriptNamesWithTheBindingsConversions) {
    StreetLamp lamp;
    StreetLamp other;
    lamp.bulbs = {1, 2};
    lamp.colors = {3};
    SetGlobal("lamp", lamp);
    SetGlobal("other", other);
    // Enums cross as their numbers: mode starts as Dim, which is 1, and assigning 2 makes it
    // Bright.
    Run(R"(
        assert(lamp.Brightness == 0.5 and lamp.mode == 1 and lamp.twin == nil and lamp.height == 4)
        lamp.Brightness = 2
        lamp.mode = 2
        lamp.twin = other
        lamp.Lit = true
        lamp.height = 6
        lamp.bulbs:Add(3)
        local colors = lamp.colors
        colors[1] = 9
        lamp.colors = {4, 5}
        assert(lamp.watts == 40 and lamp.Lit and TypeName(lamp.twin) == "StreetLamp")
    )");
    EXPECT_EQ(lamp.brightness, 2);
    EXPECT_EQ(lamp.mode, LampMode::Bright);
    EXPECT_EQ(lamp.twin.Get(), &other);
    EXPECT_TRUE(lamp.lit);
    EXPECT_EQ(lamp.height, 6);
    EXPECT_THAT(lamp.bulbs, testing::ElementsAre(1, 2, 3));
    EXPECT_THAT(lamp.colors, testing::ElementsAre(4, 5));
}

TEST_F(DescribedFields, StayHiddenUnlessMarkedAndRefuseWritesWhenReadOnly) {
    StreetLamp lamp;
    SetGlobal("lamp", lamp);
    // Unknown names read as nil, so three hidden names join into "nilnilnil"; the value of lit is
    // reachable only as Lit.
    EXPECT_EQ(Eval<std::string>("tostring(lamp.serial) .. tostring(lamp.m_brightness) .. tostring(lamp.lit)"),
              "nilnilnil");
    EXPECT_THAT(ErrorOf("lamp.serial = 1"), HasSubstr("'StreetLamp.serial' cannot be assigned"));
    EXPECT_THAT(ErrorOf("lamp.watts = 1"), HasSubstr("'StreetLamp.watts' cannot be assigned"));
    EXPECT_EQ(lamp.watts, 40);

    // Native lookups go by the described name, not by the script name.
    const TypeInfo& described = TypeInfo::Of(typeid(StreetLamp));
    EXPECT_TRUE(described.HasField("m_brightness"));
    EXPECT_FALSE(described.HasField("Brightness"));
}

}  // namespace
}  // namespace engine
