/*
 * Covers the two ways of handling JSON: JsonDocument, whose values report mistakes with the file
 * and the path of keys that led to them, and JsonValue, a tree that is built or parsed, changed
 * and written out. Malformed text ends in a FormatError in both, while using a JsonValue as the
 * wrong type is a CastError.
 */
#include "engine/assets/json.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Json, MistakesNameTheFileAndTheKey) {
    struct Case {
        std::string_view text;
        // A plain function pointer, so the lambdas in the table can't capture anything. The parse
        // mistake has an empty one, because the constructor throws before it is called.
        void (*read)(const Authored& root);
        std::string_view message;
    };
    // The name given to the document begins each message. A missing key is reported at the record
    // that lacks it, a wrong value at its own path, with list items counted from zero. The value
    // 1e300 fits a double but exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"{\n\"a\": 1,\n\"b\": }", [](const Authored&) {}, "road.ab:plot.tree: parse error at line 3"},
        {R"({"a": {"b": 1}})", [](const Authored& root) { root["a"]["c"]; },
         R"(road.ab:plot.tree.a: "c" is missing)"},
        {R"({"a": {"b": "x"}})", [](const Authored& root) { AsInt(root["a"]["b"]); },
         "road.ab:plot.tree.a.b: expected a whole number, found string"},
        {R"({"a": [1, 2.5]})", [](const Authored& root) { AsInt(root["a"].Items()[1]); },
         "road.ab:plot.tree.a[1]: expected a whole number, found number"},
        {R"({"a": 1e300})", [](const Authored& root) { AsFloat(root["a"]); },
         "road.ab:plot.tree.a: the number is too large for a float"},
    };
    for (const Case& test : cases) {
        EXPECT_THAT(
            [&] {
                const JsonDocument document(test.text, "road.ab:plot.tree");
                test.read(document.Root());
            },
            ThrowsMessage<FormatError>(HasSubstr(test.message)))
            << test.text;
    }
}

TEST(Json, DocumentsAllowCommentsAndReadTheirValues) {
    const JsonDocument document("{ // the speed\n \"speed\": 2.5, \"count\": -3 }", "hero.json");
    EXPECT_EQ(AsFloat(document.Root()["speed"]), 2.5f);
    EXPECT_EQ(AsInt(document.Root()["count"]), -3);
    // Dumped from a document, the keys come out sorted and the comment is gone.
    EXPECT_EQ(document.Root().Dump(), R"({"count":-3,"speed":2.5})");
}

TEST(Json, WritesKeysInTheirOrderAndNumbersInTheirShortestForm) {
    JsonValue list = JsonValue::List();
    // The float 0.1f is widened to a double, whose shortest exact form is 0.10000000149011612. The
    // last integer is 2^64 - 1, which would come out as -1 if it were held as signed.
    list.Add(0.1f).Add(0.5).Add(std::int64_t{1} << 40).Add(std::uint64_t{18446744073709551615U}).Add(nullptr);
    JsonValue record = JsonValue::Record();
    // The second Set of zeta replaces the value but keeps the key's first place, so -7 still leads
    // the unsorted output.
    record.Set("zeta", "text").Set("alpha", true).Set("list", list).Set("zeta", -7);

    EXPECT_EQ(
        record.Dump(),
        R"({"zeta":-7,"alpha":true,"list":[0.10000000149011612,0.5,1099511627776,18446744073709551615,null]})");
    EXPECT_EQ(
        record.Dump({.sorted_keys = true}),
        R"({"alpha":true,"list":[0.10000000149011612,0.5,1099511627776,18446744073709551615,null],"zeta":-7})");
    EXPECT_EQ(JsonValue::Record()
                  .Set("a", JsonValue::List().Add(1))
                  .Set("b", JsonValue::Record())
                  .Dump({.indent = 2}),
              "{\n  \"a\": [\n    1\n  ],\n  \"b\": {}\n}");
}

TEST(Json, ReadTextKeepsItsOrderAndValues) {
    JsonValue settings = JsonValue::Parse(R"({"b": 1.0, "a": [true, "x"], "c": {"d": null}})", "settings");
    settings.Remove("c");
    // Removing a key that isn't there does nothing.
    settings.Remove("missing");
    EXPECT_EQ(settings.Dump(), R"({"b":1.0,"a":[true,"x"]})");
    // A number written as 1.0 stays a float and is dumped as 1.0, not as 1.
    EXPECT_TRUE(settings.Find("b")->IsFloat());
    EXPECT_EQ(settings.Find("a")->Items()[1].AsText(), "x");
    EXPECT_FALSE(settings.Find("c"));
    EXPECT_THROW(settings.Find("a")->AsText(), CastError);
    EXPECT_THROW(settings.Find("a")->Set("key", 1), CastError);
    EXPECT_THAT([] { JsonValue::Parse("[1,", "settings"); },
                ThrowsMessage<FormatError>(HasSubstr("settings: parse error at line 1")));
}

TEST(Json, TextThatIsNotUtf8IsReplacedOnlyWhenAsked) {
    // The byte FF can't occur in UTF-8. The expected EF BF BD is the encoding of U+FFFD, the
    // replacement character.
    const JsonValue text(std::string("a\xff"));
    EXPECT_EQ(text.Dump({.replace_invalid_text = true}), "\"a\xef\xbf\xbd\"");
    EXPECT_THROW(text.Dump(), FormatError);
}

TEST(Json, DeepNestingIsRefused) {
    // The brackets are balanced, so the depth is the only reason to refuse this text.
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    EXPECT_THAT([&] { JsonDocument(deep, "deep.json"); },
                ThrowsMessage<FormatError>(HasSubstr("deep.json: nested")));
    EXPECT_THROW(JsonValue::Parse(deep, "deep.json"), FormatError);
}

}  // namespace
}  // namespace engine
