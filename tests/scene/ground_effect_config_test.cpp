/*
 * Checks that the ground effect settings parse from JSON, fall back to defaults and write back to
 * a stable text. Parse fills one optional list per kind of effect, and ToJson writes only the
 * lists that are present. Malformed input must raise a FormatError that names the source passed to
 * Parse.
 */
#include "scene/loading/ground_effect_config.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"

namespace SceneMap {
namespace {

using testing::HasSubstr;

TEST(GroundEffects, ReadTheirListsWithDefaultsAndWriteThemBack) {
    const GroundEventConfing config = GroundEventConfing::Parse(R"({
        "_Ground_FogEffectConfig": [{"ID": 2, "fogColor_g": 0.5, "endDistance": 30}],
        "_Ground_CameraEffectConfig": [{"ID": 3, "effectID": 9, "pos": {"x": 1, "z": 2}}],
        "_Ground_RunEffectConfig": [{"ID": 4, "effectIds": [5, 6]}],
        "_Ground_EnvirBGMEffectConfig": [{"ID": 5, "effectID": 7}, {}],
        "_Ground_EnvirSoundEffectConfig": null})",
                                                                "ground.json");
    ASSERT_TRUE(config._Ground_FogEffectConfig);
    const Ground_FogEffectConfig& fog = config._Ground_FogEffectConfig->at(0);
    EXPECT_EQ(fog.ID, 2);
    EXPECT_EQ(fog.fogColor_r, 1) << "a missing key keeps the field's default";
    EXPECT_EQ(fog.fogColor_g, 0.5f);
    EXPECT_EQ(fog.endDistance, 30);
    const Ground_CameraEffectConfig& camera = config._Ground_CameraEffectConfig->at(0);
    EXPECT_EQ(camera.effectID, 9);
    EXPECT_EQ(camera.pos, engine::Vector3(1, 0, 2));
    EXPECT_EQ(camera.angle, engine::Vector3(0));
    EXPECT_THAT(config._Ground_RunEffectConfig->at(0).effectIds, testing::ElementsAre(5, 6));
    ASSERT_EQ(config._Ground_EnvirBGMEffectConfig->size(), 2u);
    // The empty object still makes an entry, with every field at its default.
    EXPECT_EQ(config._Ground_EnvirBGMEffectConfig->at(1).effectID, 0);
    // A list given as null and one left out both end up unset, so neither is written back.
    EXPECT_FALSE(config._Ground_EnvirSoundEffectConfig) << "null is no list";
    EXPECT_FALSE(config._Ground_EnvirVoiceEffectConfig);

    const std::string written = config.ToJson();
    EXPECT_EQ(
        written,
        R"({"_Ground_CameraEffectConfig":[{"ID":3,"angle":{"x":0.0,"y":0.0,"z":0.0},"effectID":9,)"
        R"("pos":{"x":1.0,"y":0.0,"z":2.0}}],"_Ground_EnvirBGMEffectConfig":[{"ID":5,"effectID":7},)"
        R"({"ID":0,"effectID":0}],"_Ground_FogEffectConfig":[{"ID":2,"endDistance":30.0,"fogColor_a":1.0,)"
        R"("fogColor_b":1.0,"fogColor_g":0.5,"fogColor_r":1.0,"startDistance":0.0}],)"
        R"("_Ground_RunEffectConfig":[{"ID":4,"effectIds":[5,6]}]})");
    EXPECT_THAT(written, HasSubstr(R"("_Ground_RunEffectConfig":[{"ID":4,"effectIds":[5,6]}])"));
    EXPECT_THAT(written, HasSubstr(R"("pos":{"x":1.0,"y":0.0,"z":2.0})"));
    EXPECT_THAT(written, testing::Not(HasSubstr("_Ground_EnvirSoundEffectConfig")));
    // Parsing the output and writing it again must change nothing, which shows that the filled in
    // defaults read back as themselves.
    EXPECT_EQ(GroundEventConfing::Parse(written, "again").ToJson(), written);
}

TEST(GroundEffects, ThatAreMalformedRaiseWithTheirLocation) {
    // The cases are a string for a number, a number for an object, text that ends early, and a
    // wrong type inside a nested vector.
    for (const char* text :
         {R"({"_Ground_FogEffectConfig": [{"ID": "two"}]})", R"({"_Ground_RunEffectConfig": [3]})", "{",
          R"({"_Ground_CameraEffectConfig": [{"pos": {"x": "far"}}]})"}) {
        try {
            GroundEventConfing::Parse(text, "maps/ground.json");
            // Reached only if Parse accepts the text. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << text;
        } catch (const engine::FormatError& error) {
            EXPECT_THAT(error.what(), HasSubstr("maps/ground.json")) << text;
        }
    }
}

}  // namespace
}  // namespace SceneMap
