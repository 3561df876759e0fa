/*
 * Gives the scripts, under the name LuaHelper, what their own language does poorly or slowly: bit
 * operations, 64-bit numbers passed as text, digests, short identifiers, and setters for
 * transforms and UI rectangles that take plain numbers. Most entries are small stateless lambdas;
 * the longer ones are the functions above the bindings. ParseHex serves both forms of FieldOfHex,
 * and the two Bind templates register one script name for two receiver types. LuaMonoDebugger is
 * separate, a component that holds a script table.
 */
#include <charconv>
#include <random>

#include "core/text/language.h"
#include "core/timing/time_helper.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "engine/base/time.h"
#include "engine/canvas/rect_transform.h"
#include "engine/io/digest.h"
#include "engine/lua/bindings.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace Framework {
namespace {

using engine::Node;
using engine::RectTransform;
using engine::Transform;
using std::uint32_t;
using std::uint64_t;

/// Lets a script table be inspected on its scene object.
class LuaMonoDebugger : public engine::Component {
public:
    // A later call replaces the table that the component held.
    void SetTable(lua::Table table) { _luaRefTable = std::move(table); }

private:
    lua::Table _luaRefTable;
};

REGISTER_CLASS(LuaMonoDebugger, engine::Component);

// Accepts hexadecimal digits alone, with blanks around them trimmed. A prefix fails: in "0x1F" the
// parser stops at the x, short of the end. Empty text and values above 64 bits raise the same
// error.
uint64_t ParseHex(std::string_view text) {
    const std::string_view digits = engine::Trim(text);
    const char* const end = digits.data() + digits.size();
    uint64_t number = 0;
    if (const auto result = std::from_chars(digits.data(), end, number, 16);
        result.ec != std::errc() || result.ptr != end) {
        throw engine::FormatError("\"{0}\" is not a hexadecimal number of 64 bits", text);
    }
    return number;
}

/// Field number `index` of `width` bits, counted from 1 at the low end. A signed Wide extends its sign.
template <class Wide, class Result>
Result FieldOfHex(std::string_view text, uint32_t index, uint32_t width) {
    // Shifts the field to the top, which drops the bits above it, then down to the bottom, which
    // drops those below. For "1234", index 2 and width 8, the shifts are 48 and 56 and leave 0x12.
    // With a signed Wide the second shift copies the sign, so "FF" with index 1 and width 8 gives
    // -1. The remainders keep both shifts below 64, as shifting by the full width is undefined; an
    // index past the top therefore wraps round, and field 5 of 16 bits reads field 1. Results keep
    // their low 32 bits.
    constexpr uint32_t kBits = 64;
    const auto at_top = static_cast<Wide>(ParseHex(text) << ((kBits - index * width) % kBits));
    return static_cast<Result>(at_top >> ((kBits - width) % kBits));
}

std::string GenerateShortGuidString() {
    constexpr int kGuidBytes = 16;
    constexpr uint64_t kTicksPerMillisecond = 10'000;
    constexpr uint64_t kTicksBefore1970 = 621'355'968'000'000'000;
    // Not the game's seedable source: two clients with one seed must not agree.
    std::random_device entropy;
    // Multiplies 16 random factors from 1 to 256. The added 1 keeps a single zero byte from wiping
    // out the product, and overflow simply wraps, as the type is unsigned.
    uint64_t product = 1;
    for (int i = 0; i < kGuidBytes; ++i) {
        product *= (entropy() & 0xFF) + 1;
    }
    // The wall clock in ticks of 100 nanoseconds, 10,000 to the millisecond.
    const uint64_t ticks =
        kTicksBefore1970 + static_cast<uint64_t>(engine::Time::WallMilliseconds()) * kTicksPerMillisecond;
    // The subtraction may wrap below 0, which still leaves a valid 64-bit number of at most 16
    // hexadecimal digits.
    return engine::ToLower(engine::Format("{0:X}", product - ticks));
}

std::string ConvertUnit(uint32_t value) {
    constexpr uint32_t kUnit = 10'000;
    // Whole units only, with the remainder cut off: 9,999 stays "9999", while 25,999 becomes "2"
    // followed by the unit's text in the current language.
    return value < kUnit ? std::to_string(value)
                         : std::to_string(value / kUnit) + GameCore::Language::Get("exp_unit");
}

/// A setter that takes three numbers, so that a script need not build a vector, called on a scene object or
/// on its transform under one name.
template <void (Transform::*Set)(engine::Vector3)>
void BindPlacement(lua::ClassBinder<void>& helper, const std::string& name) {
    // Both overloads end at the same Transform setter; the type of the first argument decides
    // between them.
    helper.Static(name, [](Node& node, float x, float y, float z) { (node.GetTransform().*Set)({x, y, z}); })
        .Static(name, [](Transform& transform, float x, float y, float z) { (transform.*Set)({x, y, z}); });
}

/// The same for a UI rectangle; a scene object without one is an error.
template <void (RectTransform::*Set)(engine::Vector2)>
void BindRectSetter(lua::ClassBinder<void>& helper, const std::string& name) {
    helper
        .Static(name,
                [](Node& node, float x, float y) {
                    (engine::Require(node.GetComponent<RectTransform>(), node).*Set)({x, y});
                })
        .Static(name, [](RectTransform& rect, float x, float y) { (rect.*Set)({x, y}); });
}

}  // namespace

LUA_BINDINGS(lua) {
    auto helper = lua.Statics("LuaHelper");
    // Some names here differ from the widths they return. For 0x12345, LowByte gives 0x2345, the
    // same as Low16, and High8Word gives 0x123, everything above the low 8 bits. The shift counts
    // are masked to 0 to 31, so a shift by 33 acts as one by 1, and RShift keeps the sign of a
    // negative value.
    helper.Static("Low8Word", [](uint32_t value) { return value & 0xFF; })
        .Static("High8Word", [](uint32_t value) { return value >> 8; })
        .Static("LowByte", [](uint32_t value) { return value & 0xFFFF; })
        .Static("Low16", [](uint32_t value) { return value & 0xFFFF; })
        .Static("High16", [](uint32_t value) { return value >> 16; })
        .Static("RShift", [](int value, int count) { return value >> (count & 31); })
        .Static("LShift", [](int value, int count) { return value << (count & 31); })
        .Static("Band", [](uint32_t a, uint32_t b) { return a & b; })
        .Static("UBor", [](uint32_t a, uint32_t b) { return a | b; })
        .Static("UXor", [](uint32_t a, uint32_t b) { return a ^ b; })
        .Static("Bor", [](int a, int b) { return a | b; })
        .Static("Xor", [](int a, int b) { return a ^ b; })
        .Static("IsSysEnabled",
                [](int closed_mask, int system) { return (closed_mask & engine::Bit(system)) == 0; })
        .Static("DataOfUInt64String", &FieldOfHex<uint64_t, uint32_t>)
        .Static("DataOfInt64String", &FieldOfHex<std::int64_t, int>)
        .Static("Int64ToString", [](std::int64_t value) { return std::to_string(value); })
        .Static("UInt64ToString", [](uint64_t value) { return std::to_string(value); })
        .Static("GetMD5UTF8", [](std::string_view text) { return engine::Md5Text(engine::AsBytes(text)); })
        .Static("StringToHex", [](std::string_view text) { return engine::ToHexText(engine::AsBytes(text)); })
        .Static("GenerateShortGuidString", &GenerateShortGuidString)
        .Static("GetTypeName", [](engine::Object& object) { return engine::FullClassName(typeid(object)); })
        .Static("ConvertUnit", &ConvertUnit)
        .Static("GetStyle1", &Common::TimeHelper::GetStyle1)
        .Static("GetYTD", &Common::TimeHelper::GetYTD)
        .Static("LogError", [](std::string_view text) { engine::LogError(text); })
        .Static("LogWarning", [](std::string_view text) { engine::LogWarning(text); });

    // The two rotation names lead to the Euler-angle setters, so scripts pass three angles and not
    // a quaternion.
    BindPlacement<&Transform::SetPosition>(helper, "SetPosition");
    BindPlacement<&Transform::SetEulerAngles>(helper, "SetRotation");
    BindPlacement<&Transform::SetLocalPosition>(helper, "SetLocalPosition");
    BindPlacement<&Transform::SetLocalEulerAngles>(helper, "SetLocalRotation");
    BindPlacement<&Transform::SetLocalScale>(helper, "SetLocalScale");
    BindRectSetter<&RectTransform::SetAnchoredPosition>(helper, "SetAnchoredPosition");
    BindRectSetter<&RectTransform::SetSizeDelta>(helper, "SetSizeDelta");

    // camera/ binds CastHelper.GetMovieAnimationStage.
    lua.Class<LuaMonoDebugger>("LuaMonoDebugger").Method("SetTable", &LuaMonoDebugger::SetTable);
}

}  // namespace Framework
