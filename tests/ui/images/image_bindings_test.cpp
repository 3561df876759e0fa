/*
 * Checks that image, animation, skin loader, guide mask and grey graphic components can be used
 * from Lua under their bound names. Each test builds components from JSON text, publishes them as
 * Lua globals, runs a script against them and then looks at the same objects from C++, so a value
 * has to cross the binding in both directions. Loads started by a script finish only when the test
 * settles, which is why longer scenarios are split into several scripts. The last test throws
 * unsuitable arguments at the methods and expects script errors at worst.
 */
#include <gmock/gmock.h>

#include "../ui_fixture.h"
#include "core/io/game_path.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/picture.h"
#include "engine/render/sprites/sprite.h"
#include "resources/assets/asset_loader.h"
#include "support/engine/log_capture.h"
#include "ui/images/image_loaders.h"
#include "ui/images/image_variants.h"
#include "ui/images/screen_effects.h"
#include "ui/images/sprite_animation.h"
#include "ui/images/texture_loaders.h"
#include "ui/widgets/text/text_components.h"

namespace CSGUI {
namespace {

using support::Arrival;

// Supplies one bundle that holds both a sprite and an animation using it, so icons and animations
// can load from the same place.
class ImageScripts : public UiFixture {
protected:
    ImageScripts() {
        // Only A resolves to a bundle by name alone. Calls that pass a bundle name themselves do
        // not need this table.
        Loaders::AssetLoader::SetSpriteLookup([](const std::string& name) {
            return name == "A" ? engine::OptionalText("a.ab") : std::nullopt;
        });
        const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
        // The animation has a single frame that refers to sprite A of the same bundle, so it can
        // only show something once the sheet is readable too.
        AddBundle("a.ab",
                  {{"sheet.sprite", R"({"sprites": {"A": {}}})"},
                   {"sheet.png", png},
                   {"blink.asset",
                    R"({"type": "SpriteAnimation", "spriteFrames": [{"deltaTime": 9, "sprite": "A"}]})"}},
                  Arrival::Cold);
    }

    // Takes the inside of a JSON component array, so several components are separated by commas
    // and an empty string gives a bare node. The node's id is self, which lets a field refer to a
    // sibling component, as #self@Image does.
    engine::Handle<engine::Node> Make(std::string_view components) {
        return support::Instantiate(
            R"({"id": "self", "transform": {"type": "RectTransform"}, "components": [)" +
                std::string(components) + "]}",
            &Layer(1));
    }
};

TEST_F(ImageScripts, IconsAndAnimationsAnswerToTheirNames) {
    const auto icon = Make(R"({"type": "Image"}, {"type": "CSGUIImage", "IconImage": "#self@Image"})");
    const auto player =
        Make(R"({"type": "Image"}, {"type": "SpriteAnimationPlayer", "visualize": "#self@Image"})");
    SetGlobal("icon", icon->GetComponent<CSGUIImage>());
    SetGlobal("player", player->GetComponent<SpriteAnimationPlayer>());
    support::RunFrames();
    // Id 7 is set but nothing has loaded yet, so CheckWantToLoad still answers true for 7 as well
    // as for 8. The load of blink begins on the last line and is completed by the Settle that
    // follows.
    RunLua(R"(
        icon.fadeTime = 0.25
        icon.fadeColor = {r = 1, g = 0, b = 0, a = 1}
        icon.IsSetNativeSize = true
        icon.IsOverridePivot = false
        icon.waitForDownload = true
        assert(icon.IconImage ~= nil and icon.fadeTime == 0.25 and icon.fadeColor.g == 0)
        icon:SetIcon("A")
        assert(icon.IconName == "A")
        player.IsSetNative = true
        player.isOverridePivot = true
        player.PlayWhenEnable = true
        player:SetAnimationId(7)
        assert(player:CheckWantToLoad(7) and player:CheckWantToLoad(8))
        player:Load("a.ab", "blink"))");
    Settle();
    EXPECT_EQ(icon->GetComponent<engine::Image>()->OverrideSprite()->Name(), "A");
    // With the animation loaded, the id set earlier is no longer wanted, so the same question
    // about 7 now gets the opposite answer.
    RunLua(R"(
        assert(player.CurrentFrameIndex == 0 and player.visualize ~= nil)
        assert(not player:CheckWantToLoad(7))
        ended = 0
        player:SetSpriteAniCompleteCallback(function() ended = ended + 1 end)
        assert(player.CompleteCallback ~= nil))");
    // Raised by hand, so that ended becomes exactly 1 without waiting for playback to reach its
    // end.
    player->GetComponent<SpriteAnimationPlayer>()->CompleteCallback.Raise();
    // After the asset is dropped and the player hidden, the frame index reads -255 instead of a
    // real frame. SetAnimationID and SetAnimationId are separate bound names, and both must exist.
    // The icon gets an empty bundle name first and a real one straight after, and the later
    // request has to win.
    RunLua(R"(
        assert(ended == 1)
        player:ReplayAnimation()
        player:DestoryAsset()
        player:UnLoadAnimationAsset()
        player:DisableVisible()
        assert(player.CurrentFrameIndex == -255)
        player:Load("not in the table")
        player:SetAnimationID(12)
        icon:SetTexture("", "A")
        icon:SetSprite("a.ab", "A"))");
    Settle();
    EXPECT_EQ(icon->GetComponent<engine::Image>()->OverrideSprite()->Name(), "A");
}

TEST_F(ImageScripts, GreyImagesSkinsAndTheGuideMaskAnswerToTheirNames) {
    const auto gray = Make(R"({"type": "ImageEx"})")->GetComponent<ImageEx>();
    const auto skin =
        Make(R"({"type": "RawImage"}, {"type": "CSGUIUISkinLoader", "rawImage": "#self@RawImage",
                                                     "pathType": 1})");
    // No canvas is assigned to the mask, which is why the script finds mCanvas to be nil even
    // after starting it.
    const auto mask = Make(R"({"type": "Image"}, {"type": "NewBieGuideMask"})");
    SetGlobal("gray", gray);
    SetGlobal("skin", skin->GetComponent<CSGUIUISkinLoader>());
    SetGlobal("mask", mask->GetComponent<NewBieGuideMask>());
    SetGlobal("target", engine::RectTransform::Of(*Make("")));
    // The expected root is worked out in C++ and handed over, so the script compares GetRootPath
    // for path type 1 with the real writable location.
    SetGlobal("skins", GameCore::GamePath::WritableAssetURL() + "skin");
    support::LogCapture log;
    // SetRect alone does not start the mask; either start call does. One FixedUpdate takes the
    // scale from 1 to 0.98, compared with a tolerance because 0.98 has no exact binary form, and
    // ending the mask puts the scale at 0. Writing _gray directly is checked from C++ afterwards.
    RunLua(R"(
        gray:SetGray(true)
        assert(gray._gray)
        gray:SetJueXingFire(0.5)
        gray:SetTextureOffset("_MainTex", {x = 0, y = 1})
        gray._gray = false

        assert(skin.type == 1 and skin:GetRootPath() == skins)
        skin:SetType(0)
        assert(skin.type == 0)
        skin:SetType(1)
        skin.loadFinishDuration = 0
        skin:LoadImgFromLua("editor", "nowhere")
        assert(skin:GetImgPath() == "nowhere" and skin.imgPath_Editor == "editor")
        skin:LoadImg("nowhere either")
        assert(skin.rawImage ~= nil)

        mask:SetRect(1, 2, 3, 4)
        assert(not mask:IsStart())
        mask:MaskTweenkitStartFromTarget(target, -10, -10, 10, 10)
        assert(mask:IsStart() and mask:GetScale() == 1 and mask.Target ~= nil)
        mask:FixedUpdate()
        assert(math.abs(mask:GetScale() - 0.98) < 1e-6)
        mask:MaskTweenkitEnd()
        assert(not mask:IsStart() and mask:GetScale() == 0)
        mask:MaskTweenkitStart(0, 0, 0, 0)
        assert(mask:IsStart() and mask.mCanvas == nil))");
    EXPECT_FALSE(gray->_gray);
    // LoadImgFromLua looks for its second argument below the root path, so the message names the
    // joined path. The editor path is only stored.
    EXPECT_EQ(log.Count("UISkinLoader 找不到文件（包括png/jpg）：" + GameCore::GamePath::WritableAssetURL() +
                        "skin/nowhere"),
              1);
    // LoadImg takes its path as given, with no root put in front.
    EXPECT_EQ(log.Count("UISkinLoader 找不到文件（包括png/jpg）：nowhere either"), 1);
    log.Clear();
}

// The grey material that a script gives a grey image or text is the one it draws with in grey mode, and
// leaving grey mode goes back to the default.
TEST_F(ImageScripts, AScriptGivesGreyGraphicsTheirGreyMaterial) {
    const auto gray = engine::MakeShared<engine::Material>();
    const engine::Handle<ImageEx> image = Make(R"({"type": "ImageEx"})")->GetComponent<ImageEx>();
    // TextEx is added in code to a bare node, while ImageEx comes from JSON. Both begin without a
    // grey material.
    const engine::Handle<TextEx> text = Make("")->AddComponent<TextEx>();
    SetGlobal("image", image);
    SetGlobal("text", text);
    SetGlobal("gray", gray);
    // One loop body serves both graphics, so the two types have to expose the same names with the
    // same meaning. The material is assigned before grey mode is switched on.
    RunLua(R"(
        for _, graphic in ipairs({image, text}) do
            assert(graphic._grayMat == nil)
            graphic._grayMat = gray
            graphic:SetGray(true)
            assert(graphic._grayMat == gray)
        end)");
    EXPECT_EQ(image->_grayMat, gray);
    EXPECT_EQ(text->_grayMat, gray);
    EXPECT_EQ(image->GetMaterial(), gray);
    EXPECT_EQ(text->GetMaterial(), gray);
    RunLua("image:SetGray(false)  text:SetGray(false)");
    EXPECT_EQ(image->GetMaterial(), engine::Graphic::DefaultMaterial());
    EXPECT_EQ(text->GetMaterial(), engine::Graphic::DefaultMaterial());
}

// Whatever a script passes, a call ends normally or with a script error.
TEST_F(ImageScripts, BadArgumentsGiveScriptErrorsNotCrashes) {
    // The components are built alone, with no image or other reference wired up, so the calls also
    // meet unset fields.
    SetGlobal("icon", Make(R"({"type": "CSGUIImage"})")->GetComponent<CSGUIImage>());
    SetGlobal("player", Make(R"({"type": "SpriteAnimationPlayer"})")->GetComponent<SpriteAnimationPlayer>());
    SetGlobal("gray", Make(R"({"type": "ImageEx"})")->GetComponent<ImageEx>());
    SetGlobal("skin", Make(R"({"type": "CSGUIUISkinLoader"})")->GetComponent<CSGUIUISkinLoader>());
    SetGlobal("mask", Make(R"({"type": "NewBieGuideMask"})")->GetComponent<NewBieGuideMask>());
    support::LogCapture log;
    // Runs ahead of the script below, which relies on shared helpers such as args and call_all.
    RunLua(support::kCallAllMethods);
    // The argument sets mix missing values, wrong types and extremes: 1e300 fits neither an int
    // nor a float, 0 / 0 is NaN, and the integers sit at both ends of the 32-bit range. The last
    // set passes objects that have already been destroyed.
    RunLua(R"(
        local arguments = {args(nil), {-1}, {2147483647}, {"x"}, {{}}, {0, 0, 0, 0}, {"x", "y"},
                           args(nil, 1, 1, 1, 1), {1, "x", true, {}},
                           {0, 2147483647, -2147483648, 2147483647, -2147483648}, {-1, 1e300, -1e300, 0 / 0},
                           {0, "x", "y"}, {-1, true, false}, {2147483647, 0, true, 0},
                           {destroyed_node, destroyed_transform}}
        call_all({
            icon = {"SetIcon", "SetSprite", "SetTexture"},
            player = {"CheckWantToLoad", "DestoryAsset", "DisableVisible", "Load", "PlayAnimation",
                      "ReplayAnimation", "SetAnimationID", "SetAnimationId", "SetSpriteAniCompleteCallback",
                      "UnLoadAnimationAsset"},
            gray = {"SetGray", "SetJueXingFire", "SetTextureOffset"},
            skin = {"GetImgPath", "GetRootPath", "SetType", "LoadImgFromLua", "LoadImg"},
            mask = {"GetScale", "IsStart", "MaskTweenkitStart", "MaskTweenkitStartFromTarget", "MaskTweenkitEnd",
                    "SetRect", "FixedUpdate"},
        }, {icon = icon, player = player, gray = gray, skin = skin, mask = mask}, arguments))");
    // At least one call must have been refused; a count of zero would mean that no bad argument
    // was noticed.
    EXPECT_GT(Eval<int>("failures"), 0);
    // A call that fails must not leave values behind on the Lua stack.
    EXPECT_EQ(Lua().StackHeight(), 0);
    // Some calls may have started loads or animations, so a few frames are run to let that work
    // meet the bad values as well.
    support::RunFrames(3);
    log.Clear();
}

}  // namespace
}  // namespace CSGUI
