#include "engine/lua/bindings.h"

#include <gmock/gmock.h>

#include "support/engine/fresh_start.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using testing::HasSubstr;

struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

struct Animal : Object {
    static inline int s_population = 0;

    virtual std::string Voice() const { return "..."; }
    int Legs() const { return legs; }
    void SetLegs(int count) { legs = count; }

    int legs = 4;
    std::vector<int> meals;
    Delegate<int(int)> on_count;
};

// A script sets it.
[[maybe_unused]] const bool kPopulationKept = support::KeepValue(Animal::s_population);

struct UnboundMammal : Animal {};

struct Dog : Named, UnboundMammal {
    explicit Dog(std::string called = "Rex") : name(std::move(called)) {}

    std::string Name() const override { return name; }
    std::string Voice() const override { return "woof"; }

    std::string name;
};

struct UnboundPuppy : Dog {};

struct Kennel : Object {
    Dog dog{"Fido"};
};

template <class T>
T Echo(T value) {
    return value;
}

template <class T>
std::string Kind(T) {
    return BareClassName(typeid(T));
}

bool Split(int number, int& tens, std::string& text) {
    tens = number / 10;
    text = std::to_string(number);
    return true;
}

LUA_BINDINGS(lua) {
    lua.Class<Dog, Animal>("Dog").Constructor<>().Constructor<std::string>().Field("name", &Dog::name);
    lua.Class<Kennel>("Kennel").Constructor<>().ConvertsTo<Dog>([](Kennel& kennel) { return &kennel.dog; });
}

LUA_BINDINGS(lua) {
    lua.Class<Animal>("Animal")
        .Method("Voice", &Animal::Voice)
        .Property("Legs", &Animal::Legs, &Animal::SetLegs)
        .ReadOnlyField("legs", &Animal::legs)
        .ListField("meals", &Animal::meals)
        .Field("on_count", &Animal::on_count)
        .StaticField("population", &Animal::s_population)
        .StaticProperty("Kingdom", [] { return "animals"; })
        .DelegateType<int(int)>("Counter")
        .Constant("MaxLegs", 8);

    lua.Statics("Echo")
        .Static("Bool", &Echo<bool>)
        .Static("Int", &Echo<int>)
        .Static("UInt", &Echo<std::uint32_t>)
        .Static("Byte", &Echo<std::uint8_t>)
        .Static("Long", &Echo<std::int64_t>)
        .Static("ULong", &Echo<std::uint64_t>)
        .Static("Float", &Echo<float>)
        .Static("Text", &Echo<std::string>)
        .Static("Maybe", &Echo<std::optional<std::string>>)
        .Static("Bytes", &Echo<Bytes>)
        .Static("Ints", &Echo<std::vector<int>>)
        .Static("Vector", &Echo<Vector3>)
        .Static("Color", &Echo<Color>)
        .Static("Value", &Echo<Value>)
        .Static("Values", &Echo<Values>)
        .Static("Shared", &Echo<Shared<Animal>>)
        .Static("Handle", &Echo<Handle<Animal>>)
        .Static("Callback", &Echo<Action>)
        .Static("Copy", [](const Dog& dog) { return dog; })
        .Static("Name", [](const Named& named) { return named.Name(); })
        .Static("Split", &Split)
        .Static("Rest", [](int, lua::Rest rest) { return rest.ToValues(); })
        .Static("Kind", &Kind<int>)
        .Static("Kind", &Kind<float>)
        .Static("Kind", &Kind<std::int64_t>)
        .Static("Kind", &Kind<bool>)
        .Static("Kind", &Kind<const char*>)
        .Static("Kind", &Kind<Animal*>)
        .Static("Kind", [](Vector2) { return "plane"; })
        .Static("Kind", [](Vector3) { return "space"; })
        .Static("Kind", [](int, int) { return "two"; });
}

using Bindings = support::LuaFixture;

TEST_F(Bindings, ValuesCrossBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"Echo.Int(-2.9)", "-2"},
        {"Echo.Int('12')", "12"},
        {"Echo.Int(2147483648)", "-2147483648"},
        {"Echo.Int(0/0)", "0"},
        {"Echo.UInt(-2147483648)", "2147483648"},
        {"Echo.Float(0) .. Echo.Float(-0.5) .. Echo.Float('0') .. Echo.Float(' 2.5 ')", "0-0.502.5"},
        {"Echo.Float(0/0) ~= Echo.Float(0/0)", "true"},
        {"Echo.Float(Int64(-3))", "-3"},
        {"Echo.Byte(300)", "44"},
        {"Echo.Long('9007199254740993')", "9007199254740993"},
        {"Echo.ULong(UInt64('18446744073709551615'))", "18446744073709551615"},
        {"TypeName(Echo.Long(1)) .. TypeName(Echo.ULong(1))", "Int64UInt64"},
        {"Echo.Text(nil) .. Echo.Text(1.5)", "1.5"},
        {"Echo.Maybe()", "nil"},
        {"#Echo.Bytes('a\\0b')", "3"},
        {"table.concat(Echo.Ints({1, '2', 3.5}), ' ')", "1 2 3"},
        {"Echo.Vector({x = 1, y = 2, z = 3}).z", "3"},
        {"Echo.Color({r = 0, g = 0, b = 0}).a", "1"},
        {"Echo.Values({1, {true, Int64(7)}})[2][2]", "7"},
        {"Echo.Handle(nil)", "nil"},
        {"select(2, Echo.Split(42)) .. select(3, Echo.Split(42))", "442"},
        {"Echo.Rest(1, 'a', 'b')[2]", "b"},
        {"Echo.Name(Dog('Bo')) .. Echo.Copy(Kennel()).name", "BoFido"},
    };
    for (const auto& [expression, expected] : cases) {
        EXPECT_EQ(Eval<std::string>(Format("tostring(({0}))", expression)), expected) << expression;
    }
    EXPECT_EQ(Eval<Value>("{1, 'a', UInt64(2), print}"), Value(Values{1.0, "a", std::uint64_t{2}, nullptr}));
}

TEST_F(Bindings, WrongUseGetsAClearError) {
    const std::pair<const char*, const char*> cases[] = {
        {"Echo.Bool(1)", "bad argument #1 to 'Echo.Bool' (boolean expected, got number)"},
        {"Echo.Int()", "no form of 'Echo.Int' takes the arguments ()"},
        {"Echo.Int(1, 2)", "(number, number)"},
        {"Echo.Kind(print)", "no form of 'Echo.Kind'"},
        {"Echo.Float('zero')", "bad argument #1 to 'Echo.Float' (number expected, got string)"},
        {"Echo.Float(false)", "(number expected, got boolean)"},
        {"Echo.Ints({1, {}})", "bad value in 'Echo.Ints' (number expected, got table)"},
        {"Echo.Vector({})", "Vector3 expected"},
        {"Echo.Handle(Kennel())", "Animal expected, got Kennel"},
        {"Animal.Voice(nil)", "Animal expected, got nil"},
        {"Animal.Voice(io.stdout)", "Animal expected, got userdata"},
        {"Dog().legs = 3", "'Dog.legs' cannot be assigned"},
        {"Animal.Kingdom = 3", "'Animal.Kingdom' cannot be assigned"},
        {"Animal()", "has no constructor"},
        {"local t = {}; t[1] = t; Echo.Value(t)", "contains itself"},
        {"local t = {}; for i = 1, 30 do t = {t, t} end; Echo.Values(t)", "too many values"},
        {"local _ = Int64(1) / 0", "zero"},
        {"Int64('9223372036854775808')", "9223372036854775808"},
    };
    for (const auto& [statement, expected] : cases) {
        EXPECT_THAT(ErrorOf(statement), HasSubstr(expected)) << statement;
    }
}

TEST_F(Bindings, OverloadsGoByCountThenType) {
    EXPECT_EQ(
        Eval<std::string>("table.concat({Echo.Kind(1), Echo.Kind(1.5), Echo.Kind(Int64(1)), Echo.Kind(true),"
                          "Echo.Kind('1'), Echo.Kind(Dog()), Echo.Kind({x = 1, y = 1}),"
                          "Echo.Kind({x = 1, y = 1, z = 1}), Echo.Kind(1, 2)}, ',')"),
        "int,float,long,bool,char const*,Animal*,plane,space,two");
}

TEST_F(Bindings, BoxesCalculateExactly) {
    Run(R"(
        local big = Int64("9007199254740992")
        assert(tostring(big + 1) == "9007199254740993" and "#" .. big * -1 == "#-9007199254740992")
        assert(big + 1 ~= big and big + 1 > big and big <= Int64(2^53) and -big < big)
        assert(tostring(UInt64(0) - 1) == "18446744073709551615")
        assert(Int64(-1) ~= UInt64(-1) and Int64(-1) < UInt64(0) and Int64(5) == UInt64(5))
        assert((Int64(-7) / 2):ToNumber() == -3 and (Int64(7) % 4):ToNumber() == 3)
    )");
}

TEST_F(Bindings, AnObjectShowsAsItsNearestBoundClassWithAllItInherits) {
    UnboundPuppy puppy;
    SetGlobal("a", static_cast<Animal*>(&puppy));
    SetGlobal("b", static_cast<Named*>(&puppy));
    Run(R"(
        assert(rawequal(a, b) and TypeName(a) == "Dog" and a.name == "Rex" and a:Voice() == "woof")
        assert(a.nothing == nil and Dog.MaxLegs == 8)
        a.Legs = 3
        Dog.population = Animal.population + 2
    )");
    EXPECT_EQ(puppy.legs, 3);
    EXPECT_EQ(Animal::s_population, 2);
    EXPECT_THAT(ErrorOf("Echo.Shared(a)"), HasSubstr("cannot be shared"));
}

TEST_F(Bindings, ADeadObjectRaisesEvenAfterItsIndexIsReused) {
    auto dog = std::make_unique<Dog>();
    SetGlobal("dog", *dog);
    Run("meals = dog.meals");
    dog = nullptr;
    Dog next;
    SetGlobal("next_dog", next);

    Run("assert(not IsAlive(dog) and IsAlive(next_dog) and tostring(dog) == 'destroyed Dog')");
    for (const char* use : {"dog:Voice()", "dog.Legs = 1", "Echo.Handle(dog)", "meals:Add(1)"}) {
        EXPECT_THAT(ErrorOf(use), HasSubstr("destroyed")) << use;
    }
}

TEST_F(Bindings, AScriptSharesAnObjectUntilTheSweepAfterItsCollection) {
    const Handle<Dog> dog = Eval<Handle<Dog>>("Dog()");
    Run("collectgarbage()");
    ASSERT_TRUE(dog);

    SetGlobal("again", dog);
    Lua().Collect();
    EXPECT_EQ(Eval<std::string>("again.name"), "Rex");

    Run("again = nil");
    Lua().Collect();
    EXPECT_FALSE(dog);
}

TEST_F(Bindings, AListIsChangedInPlace) {
    Dog dog;
    dog.meals = {1, 2, 3};
    SetGlobal("dog", dog);
    Run(R"(
        local meals = dog.meals
        meals[1] = 7
        meals:RemoveAt(2)
        meals:Add(9)
        assert(#meals == 3 and meals.Count == 3 and meals[4] == nil and Echo.Ints(meals)[3] == 9)
        assert(not pcall(function() meals[4] = 1 end))
    )");
    EXPECT_THAT(dog.meals, testing::ElementsAre(7, 3, 9));

    const Values exact{1, 2.5f};
    SetGlobal("array", lua::MakeList(exact));
    EXPECT_EQ(Eval<Values>("array"), exact);
}

TEST_F(Bindings, AListGivesACopyAsATableAndAnswersItsOperatorsByName) {
    Dog dog;
    dog.meals = {1, 2, 3};
    SetGlobal("dog", dog);
    Run(R"(
        local meals = dog.meals
        local copy = meals:ToTable()
        assert(type(copy) == "table" and #copy == 3 and copy[1] == 1 and copy[3] == 3)
        copy[1] = 100
        assert(meals[1] == 1)
        meals:__setitem(2, 20)
        assert(meals:__getitem(2) == 20 and meals:__getitem(0) == nil and meals:__getitem(4) == nil)
        assert(meals:__len() == 3)
        assert(not pcall(meals.__setitem, meals, 4, 1))
    )");
    EXPECT_THAT(dog.meals, testing::ElementsAre(1, 20, 3));
}

TEST_F(Bindings, CallbacksCompareByFunctionAndSelf) {
    Run("function f(self, n) return self.base + n end; one = {base = 1}; two = {base = 2}");
    using Counter = Delegate<int(int)>;
    EXPECT_EQ(Eval<Counter>("{f, two}")(5), 7);
    EXPECT_TRUE(Eval<Counter>("{f, one}") == Eval<Counter>("{f, one}"));
    EXPECT_FALSE(Eval<Counter>("{f, one}") == Eval<Counter>("{f, two}"));
    EXPECT_FALSE(Eval<Counter>("{f, one}") == Eval<Counter>("f"));
    Run("assert(Echo.Callback(f) == f and Echo.Callback() == nil)");
    EXPECT_TRUE(Eval<Counter>("Animal.Counter(f, one)") == Eval<Counter>("{f, one}"));
    EXPECT_TRUE(Eval<Counter>("Dog.Counter(f)") == Eval<Counter>("f"));
    EXPECT_EQ(Eval<Counter>("Animal.Counter(Animal.Counter(f, two))")(5), 7);

    const Counter native = [](int n) { return n; };
    SetGlobal("native", native);
    EXPECT_TRUE(Eval<Counter>("native") == native);

    lua::SetDelegateCreator<int(int)>([](const lua::Callback&) { return Counter([](int) { return -1; }); });
    EXPECT_EQ(Eval<Counter>("nil")(0), -1);
    lua::SetDelegateCreator<int(int)>(nullptr);
}

TEST_F(Bindings, ACallbackReadBackCanBeCalled) {
    Run(R"(
        function f(self, n) return self.base + n end
        one = {base = 1}
        local function double(n) return n * 2 end
        local dog = Dog()
        dog.on_count = double
        same = dog.on_count == double
        dog.on_count = {f, one}
        with_self = dog.on_count(5)
        dog.on_count = dog.on_count
        again = dog.on_count(6))");
    EXPECT_TRUE(Eval<bool>("same"));
    EXPECT_EQ(Eval<int>("with_self"), 6);
    EXPECT_EQ(Eval<int>("again"), 7);

    using Counter = Delegate<int(int)>;
    const Counter native = [](int n) { return n + 100; };
    SetGlobal("native", native);
    EXPECT_EQ(Eval<int>("native(1)"), 101);
    EXPECT_FALSE(Eval<bool>("pcall(native, {})"));
    EXPECT_TRUE(Eval<Counter>("native") == native);
    EXPECT_EQ(Lua().StackHeight(), 0);
}

TEST_F(Bindings, VectorsTakeTheCachedMetatable) {
    Run("Vector3 = {__index = {Sum = function(v) return v.x + v.y + v.z end}}");
    Lua().CacheValueTypes();
    SetGlobal("v", Vector3(1, 2, 3));
    EXPECT_EQ(Eval<int>("v:Sum()"), 6);
    EXPECT_EQ(Eval<Value>("v"), Value(Vector3(1, 2, 3)));
}

TEST_F(Bindings, NoArgumentsCrashAnyMember) {
    Run(R"(
        local loop, sparse, dead = {}, {}, GameObject("dead")
        loop[1] = loop
        for i = 40, 0, -1 do sparse[2^i] = 1 end
        dead:DestroyNow()
        function Attack(owner, name, kind)
            local node = GameObject("target")
            local hostile = {nil, false, -1, 0/0, 1e300, "", "{0}%s", loop, sparse, print, io.stdout, 1LL, dead,
                Int64(-1), coroutine.create(print), {x = 0/0, y = 1/0, z = 0, w = 0}, Dog(), Dog().meals,
                node, node.Transform}
            local class = _G[owner]
            local function use(a, b)
                if kind == "call" then return class[name](a, b, b, b) end
                if kind == "object" then a[name] = b; return a[name] end
                class[name] = a
            end
            for i = 1, 20 do
                for j = 1, 20 do
                    pcall(use, hostile[i], hostile[j])
                    if kind == "call" then pcall(class[name], hostile[i], hostile[j]) end
                end
                if kind == "call" then pcall(class[name], hostile[i]) end
            end
        end
    )");
    using enum lua::BoundMember::Kind;
    const std::vector<std::string> owners{"_G",         "Animal",     "Component", "Dog",      "Echo",
                                          "GameObject", "NativeList", "pb",        "Transform"};
    int attacked = 0;
    for (const lua::BoundMember& member : Lua().BoundMembers()) {
        if (std::ranges::count(owners, member.owner) > 0 && member.kind != Getter &&
            member.kind != StaticGetter) {
            const char* kind = member.kind == Setter         ? "object"
                               : member.kind == StaticSetter ? "class"
                                                             : "call";
            Lua().Globals().Call("Attack", member.owner, member.name, kind);
            ++attacked;
        }
    }
    EXPECT_GT(attacked, 50);
}

}  // namespace
}  // namespace engine
