/*
 * Checks how sprite animations drive an image: loading them by name or by bundle, timing their
 * frames, ending, looping and stopping. The player tests build a node with an image and a player
 * on it, start the player with a load or with an animation made in code, let engine time pass, and
 * then read back the name of the sprite on show. Sprites are told apart by name, so a test must
 * name the ones it wants to recognise. The later tests cover the components that step through
 * sprites at a fixed rate and that scroll a raw image. Expected counts rest on engine frames of
 * 1/30 s.
 */
#include "ui/images/sprite_animation.h"

#include "core/io/game_path.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "ui/images/sprite_config.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

using support::Arrival;

class SpriteAnimations : public UiFixture {
protected:
    /// "smile" shows a, b; "cry" shows b alone.
    void AddAnimations(const std::string& bundle, Arrival arrival) {
        // Both sprites are cut from this one picture. Its content does not matter, because the
        // tests compare sprite names and not pixels.
        const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
        AddBundle(bundle,
                  {{"smile.asset", R"({"type": "SpriteAnimation", "spriteFrames": [
                        {"deltaTime": 0.11, "sprite": "a"}, {"deltaTime": 0.11, "sprite": "b"}]})"},
                   {"cry.asset",
                    R"({"type": "SpriteAnimation", "spriteFrames": [{"deltaTime": 1, "sprite": "b"}]})"},
                   {"sheet.sprite", R"({"sprites": {"a": {}, "b": {}}})"},
                   {"sheet.png", png}},
                  arrival);
    }

    // The player and the image share one node, and "#self@Image" points visualize at that image
    // through the node's own id. Changing the id means changing the reference with it.
    engine::Handle<SpriteAnimationPlayer> MakePlayer() {
        return support::Instantiate(R"({"id": "self", "transform": {"type": "RectTransform"},
            "components": [{"type": "Image"}, {"type": "SpriteAnimationPlayer", "visualize": "#self@Image"}]})",
                                    &Layer(1))
            ->GetComponent<SpriteAnimationPlayer>();
    }

    // Gives an empty string both when the image is disabled and when it has no override sprite, so
    // a test that must tell the two apart has to check them itself. A sprite without a name would
    // look hidden too.
    static std::string Shown(const engine::Handle<SpriteAnimationPlayer>& player) {
        const auto& sprite = player->visualize->OverrideSprite();
        return player->visualize->Enabled() && sprite ? sprite->Name() : "";
    }
};

TEST_F(SpriteAnimations, ALoadAskedForBeforeTheStartPlaysOnceStarted) {
    AddAnimations("ui/emoji.ab", Arrival::Cold);
    std::string table;
    // The header is the version, 1, and then the number of records, 1. The bytes are copied
    // straight from memory, so the table has the byte order of the machine running the test.
    for (int value : {1, 1}) {
        table.append(reinterpret_cast<const char*>(&value), 4);
    }
    // One record: the name, the rich text markup and the bundle. Each text is a two-byte length
    // with the low byte first, the characters, and a closing zero that the length does not count.
    // The high byte is fixed at 0, so a text here must stay under 256 characters; "smile" gives 5,
    // 0, the five letters, 0.
    for (const std::string text : {"smile", "<quad size=32 ani={0} />", "ui/emoji.ab"}) {
        const char size[2] = {static_cast<char>(text.size()), 0};
        table.append(size, 2).append(text).push_back('\0');
    }
    WriteData(SpriteConfig::kAnimationFile, table);
    SpriteConfig::Instance().ReadSpriteAnimation(GameCore::GamePath::WritablePath(),
                                                 SpriteConfig::kAnimationFile);

    const auto player = MakePlayer();
    // The name alone is enough because the table read above leads from "smile" to its bundle. The
    // second name is not in the table, and asking for it must not displace the request already
    // waiting.
    player->Load("smile");
    player->Load("unknown");
    // Nothing has run since the load was asked for, so the image must still be empty here.
    // Settling first would hide a player that shows frames too early.
    EXPECT_EQ(Shown(player), "");
    Settle();
    EXPECT_EQ(Shown(player), "a");
    EXPECT_FALSE(player->CheckWantToLoad(-1));
}

TEST_F(SpriteAnimations, PlayingSupersedesALoadUnderWay) {
    AddAnimations("ui/late.ab", Arrival::Late);
    const auto player = MakePlayer();
    support::RunFrames();
    // The bundle arrives late, so this load is still open when the other animation starts.
    // Delivering it afterwards shows that the newer call wins, whatever the order of arrival.
    player->Load("ui/late.ab", "smile");
    const auto own = engine::MakeShared<SpriteAnimation>();
    auto sprite = engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(4, 4, {255, 255, 255, 255})));
    sprite->SetName("own");
    // Five seconds outlast the few frames this test runs, so "own" cannot leave the image by
    // simply reaching its end.
    own->spriteFrames.push_back({.deltaTime = 5, .sprite = sprite});
    player->PlayAnimation(own);
    Deliver("ui/late.ab");
    EXPECT_EQ(Shown(player), "own");

    SetGlobal("player", player);
    RunLua("ended = 0; player:SetSpriteAniCompleteCallback(function() ended = 10 end)");
    // Assigning the callback replaces the one set before it. Had both run, ended would be 11 or
    // 10, depending on their order; only the second running alone gives 1.
    RunLua("player.CompleteCallback = function() ended = ended + 1 end");
    player->CompleteCallback.Raise();
    EXPECT_EQ(Eval<int>("ended"), 1);

    // Stopped, it takes no asset that arrives.
    player->StopAnimation();
    player->Load("ui/late.ab", "cry");
    // The stop has to come between the request and the settling, since it is the pending load that
    // it must cancel.
    player->StopAnimation();
    Settle();
    EXPECT_EQ(Shown(player), "");
}

TEST_F(SpriteAnimations, FramesLastTheirTimeWithoutCarryingItOverAndAnEndHidesOrWraps) {
    const auto own = engine::MakeShared<SpriteAnimation>();
    for (const char* name : {"a", "b", "c"}) {
        auto sprite = engine::MakeShared<engine::Sprite>(
            engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(4, 4, {255, 255, 255, 255})));
        sprite->SetName(name);
        own->spriteFrames.push_back({.deltaTime = 0.045f, .sprite = sprite});
    }
    const auto player = MakePlayer();
    int ends = 0;
    player->CompleteCallback.Add([&ends] { ++ends; });
    player->PlayAnimation(own);
    // The name is sampled before each step, so the first letter is the state right after the
    // start. Were the overrun carried on, "a" would pass about 0.022 s to "b", which would then
    // end after one frame, and the string would begin "aabcc".
    std::string seen;
    for (int frame = 0; frame < 9; ++frame) {
        seen += Shown(player).empty() ? "-" : Shown(player);
        support::RunFrames(1);
    }
    // Two frames of 1/30 s pass 0.045 s; what they overran is not carried into the next.
    EXPECT_EQ(seen, "aabbcc---");
    EXPECT_EQ(player->CurrentFrameIndex, SpriteAnimationPlayer::ANIMATION_NONE);
    EXPECT_EQ(ends, 1);

    own->loop = true;
    player->ReplayAnimation();
    // Three sprites at two engine frames each make six frames a round, so the player has just
    // wrapped and shows "a" again.
    support::RunFrames(6);
    EXPECT_EQ(ends, 2) << "each wrap tells";
    EXPECT_EQ(Shown(player), "a");
    // Stops the player from inside its own end callback, in the middle of a wrap. The wrap must
    // not go on to show the first frame again. The counting callback is still attached, so ends
    // also rises to 3.
    player->CompleteCallback.Add([&player] { player->StopAnimation(); });
    support::RunFrames(6);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(player->CurrentFrameIndex, SpriteAnimationPlayer::ANIMATION_STOP);
    EXPECT_EQ(Shown(player), "");
    // The override sprite and the enabled flag are checked one by one, because the empty name
    // above would be met by either of them.
    EXPECT_FALSE(player->visualize->OverrideSprite());
    EXPECT_FALSE(player->visualize->Enabled());
}

// An animation that a script marks as native sized gives the image each later frame's own size; the
// markup a script gives it is the animation's own.
TEST_F(SpriteAnimations, AScriptMarksAnAnimationNativeSized) {
    const auto sprite = engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(40, 20, {255, 255, 255, 255})));
    const auto own = engine::MakeShared<SpriteAnimation>();
    // Both frames use the same sprite, so a change of size can come only from moving on to the
    // second frame, not from a different picture.
    own->spriteFrames = {{.deltaTime = 0.1f, .sprite = sprite}, {.deltaTime = 0.1f, .sprite = sprite}};
    const auto player = MakePlayer();
    const engine::Vector2 authored = engine::RectTransform::Of(player->GetNode())->SizeDelta();
    // If the authored size were already 40 by 20, the last check would pass without anything
    // having been resized.
    ASSERT_NE(authored, engine::Vector2(40, 20));
    SetGlobal("player", player);
    SetGlobal("animation", own);
    RunLua(R"(
        assert(not animation.isSetNative)
        animation.isSetNative = true
        animation.richtext_fmt = "<quad size=16 ani={0} />"
        assert(animation.isSetNative and animation.richtext_fmt == "<quad size=16 ani={0} />")
        player:PlayAnimation(animation))");
    EXPECT_EQ(own->richtext_fmt, "<quad size=16 ani={0} />");
    // The first frame leaves the authored size alone. After 0.15 s the 0.1 s frame is over, and
    // the second one applies the sprite's 40 by 20.
    EXPECT_EQ(engine::RectTransform::Of(player->GetNode())->SizeDelta(), authored);
    support::RunFor(0.15f);
    EXPECT_EQ(engine::RectTransform::Of(player->GetNode())->SizeDelta(), engine::Vector2(40, 20));
}

TEST_F(SpriteAnimations, FramesLendTheRectangleTheirPivot) {
    engine::SpriteLayout layout;
    layout.pivot = {0.25f, 0.75f};
    const auto sprite = engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(40, 20, {255, 255, 255, 255})),
        layout);
    const auto own = engine::MakeShared<SpriteAnimation>();
    own->spriteFrames.push_back({.deltaTime = 5, .sprite = sprite});
    const auto player = MakePlayer();
    player->isOverridePivot = true;
    player->PlayAnimation(own);
    EXPECT_EQ(engine::RectTransform::Of(player->GetNode())->Pivot(), engine::Vector2(0.25f, 0.75f));

    // The fixed-rate image takes the pivot in pixels, a hundredth of a unit each.
    const auto node = support::Instantiate(R"({"transform": {"type": "RectTransform"},
        "components": [{"type": "Image"}, {"type": "UIAnimatedImage"}]})",
                                           &Layer(1));
    node->GetComponent<UIAnimatedImage>()->_mSpriteArray.push_back(sprite);
    support::RunFrames();
    const engine::Vector2 pivot = engine::RectTransform::Of(*node)->Pivot();
    // The pivot in pixels is 0.25 * 40 = 10 and 0.75 * 20 = 15, which at a hundredth each gives
    // 0.1 and 0.15. The player above hands over the plain fractions instead, so the two components
    // differ for the same sprite.
    EXPECT_NEAR(pivot.x, 0.1f, 1e-6f);
    EXPECT_NEAR(pivot.y, 0.15f, 1e-6f);
}

TEST_F(SpriteAnimations, AFixedRateImageRepeatsItsLastFrameEvents) {
    const auto node = support::Instantiate(R"({"transform": {"type": "RectTransform"},
        "components": [{"type": "Image"}, {"type": "UIAnimatedImage", "TimePerFrame": 0.2, "IsLoop": false}]})",
                                           &Layer(1));
    const auto animated = node->GetComponent<UIAnimatedImage>();
    for (int i = 0; i < 2; ++i) {
        animated->_mSpriteArray.push_back(engine::MakeShared<engine::Sprite>(
            engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(4, 4, {255, 255, 255, 255}))));
    }
    int last = 0;
    // The event is tied to index 1, the last of the two sprites. Without looping the image stays
    // there, yet the event is raised again as periods pass: 4 times in 1.05 s, where a single
    // arrival would give 1.
    animated->RegistMovieEvent(1, [&] { ++last; });
    support::RunFor(1.05);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(node->GetComponent<engine::Image>()->GetSprite(), animated->_mSpriteArray[1]);
}

TEST_F(SpriteAnimations, AScrollingRawImageStartsOverFarOut) {
    const auto node =
        support::Instantiate(R"({"transform": {"type": "RectTransform", "sizeDelta": [200, 100]},
        "components": [{"type": "RawImage"}, {"type": "RawImgUVAnimated", "_offsetXSpeed": 0.5}]})",
                             &Layer(1));
    const auto image = node->GetComponent<engine::RawImage>();
    // At 0.5 a second, a frame of 1/30 s adds about 0.017, which carries 19999.99 past 20000. The
    // offset then returns to exactly 0, with no remainder kept.
    image->SetUvRect({19999.99f, 0, 1, 1});
    support::RunFrames();
    EXPECT_EQ(image->UvRect().x, 0);
    support::RunFor(1);
    // One second of scrolling from 0 gives 0.5. The tolerance leaves room for about one frame's
    // step of 0.017.
    EXPECT_NEAR(image->UvRect().x, 0.5f, 0.02f);
}

}  // namespace
}  // namespace CSGUI
