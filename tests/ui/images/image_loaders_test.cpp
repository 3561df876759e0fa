/*
 * Tests how image components load sprites and show them, above all when requests overlap, are
 * cleared or arrive late. The fixture offers sprite A in a bundle that loads when the test settles
 * and sprite B in one that waits for an explicit Deliver, so a test decides which answer comes
 * last. SetIcon finds the bundle through the sprite lookup, while SetTexture and SetSprite are
 * given it. Results are read from the image's sprite, enabled flag and colour, and from the bundle
 * reference counts.
 */
#include "ui/images/image_loaders.h"

#include <gmock/gmock.h>

#include "engine/canvas/graphics/image.h"
#include "engine/render/shading/picture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "resources/assets/asset_loader.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/resource_fixture.h"

namespace CSGUI {
namespace {

using support::Arrival;

class ImageLoaders : public support::ResourceFixture {
protected:
    ImageLoaders() {
        // Names other than A and B get an empty result, which is how the unknown icon test makes
        // its lookup fail.
        Loaders::AssetLoader::SetSpriteLookup([](const std::string& name) -> engine::OptionalText {
            return name == "A" ? "a.ab" : name == "B" ? "b.ab" : engine::OptionalText();
        });
        AddSheet("a.ab", "A", Arrival::Cold);
        AddSheet("b.ab", "B", Arrival::Late);
        const engine::Handle<engine::Node> node = engine::Node::Create("Icon");
        m_image = node->AddComponent<engine::Image>();
        m_loader = node->AddComponent<CSGUIImage>();
        m_loader->IconImage = m_image;
    }

    // The sprite's name is written into the sheet's JSON, so AddSheet("a.ab", "A", ...) yields
    // {"sprites": {"A": {}}} beside a small picture.
    void AddSheet(const std::string& bundle, const std::string& sprite, Arrival arrival) {
        const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
        AddBundle(bundle, {{"sheet.sprite", R"({"sprites": {")" + sprite + R"(": {}}})"}, {"sheet.png", png}},
                  arrival);
    }

    // An image without an override sprite reads as none, so tests can compare names without
    // checking for null.
    std::string Shown() const {
        const engine::Shared<engine::Sprite>& sprite = m_image->OverrideSprite();
        return sprite ? sprite->Name() : "none";
    }

    engine::Handle<engine::Image> m_image;
    engine::Handle<CSGUIImage> m_loader;
};

TEST_F(ImageLoaders, IconAskedForAgainAfterAnotherIsShownOverTheLateOne) {
    m_loader->SetIcon("A");
    EXPECT_FALSE(m_image->Enabled()) << "hidden while it loads";
    Settle();
    EXPECT_EQ(Shown(), "A");
    EXPECT_TRUE(m_image->Enabled());

    // B is replaced before it arrives, and its delivery comes after A has settled. A loader that
    // simply showed the latest arrival would end on B.
    m_loader->SetIcon("B");
    m_loader->SetIcon("A");
    Settle();
    Deliver("b.ab");
    Settle();
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(m_loader->IconName, "A");
    Drain();
    EXPECT_EQ(CountOf("b.ab"), 0) << "B's handle was let go";
    // A was requested twice, before and after B, and its bundle is counted twice.
    EXPECT_EQ(CountOf("a.ab"), 2);
}

TEST_F(ImageLoaders, SameIconShownIsNotLoadedAgain) {
    m_loader->SetIcon("A");
    Settle();
    // There is no Settle after this call: a fresh load would have disabled the image at once, as
    // the first request does.
    m_loader->SetIcon("A");
    EXPECT_TRUE(m_image->Enabled());
    EXPECT_EQ(Shown(), "A");
}

TEST_F(ImageLoaders, ClearingDropsAPendingLoad) {
    m_loader->SetIcon("B");
    // The clear comes before the delivery, so B arrives for a request that no longer stands and
    // must not appear.
    m_loader->SetIcon("");
    EXPECT_EQ(m_loader->IconName, "");
    Deliver("b.ab");
    Settle();
    EXPECT_EQ(Shown(), "none");

    m_loader->SetTexture("b.ab", "B");
    m_loader->SetTexture("", "");
    Settle();
    EXPECT_EQ(Shown(), "none");
    // Clearing leaves the loader usable, and a new request still goes through.
    m_loader->SetTexture("a.ab", "A");
    Settle();
    EXPECT_EQ(Shown(), "A");
}

TEST_F(ImageLoaders, UnknownIconIsLoggedAndStaysHidden) {
    support::LogCapture log;
    m_loader->SetIcon("C");
    Settle();
    EXPECT_EQ(log.Count("unable to load icon C"), 1);
    EXPECT_FALSE(m_image->Enabled());
    log.Clear();
}

TEST_F(ImageLoaders, PicturesByBundleFadeInFromBlackAndIconsShowAtOnce) {
    // The fade settings apply to pictures set by bundle. They stay in force for the icon further
    // down, which must ignore them.
    m_loader->fadeTime = 0.5f;
    m_loader->fadeColor = {1, 1, 0, 1};
    m_loader->SetTexture("a.ab", "A");
    Settle();
    EXPECT_EQ(Shown(), "A");
    // On its way from black to yellow.
    const engine::Color early = m_image->GetColor();
    // Red and green rise together from 0 to 1 while blue is 0 at both ends, so any moment of the
    // fade has equal red and green and no blue.
    EXPECT_LT(early.r, 0.9f);
    EXPECT_EQ(early.g, early.r);
    EXPECT_EQ(early.b, 0);
    // Slightly longer than the fade time of 0.5, so the fade has ended and the colour is exact.
    support::RunFor(0.6);
    EXPECT_EQ(m_image->GetColor(), engine::Color(1, 1, 0, 1));

    // Hidden while it loads, an icon shows in whatever colour the image has.
    m_image->SetColor(engine::kWhite);
    m_loader->SetIcon("B");
    Deliver("b.ab");
    Settle();
    EXPECT_EQ(Shown(), "B");
    EXPECT_TRUE(m_image->Enabled());
    EXPECT_EQ(m_image->GetColor(), engine::kWhite);
}

TEST_F(ImageLoaders, ALoaderWaitsForItsStartAndAnItemIconStaysClearUntilItArrives) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Loader");
    // The node is inactive while its fields are filled in, so the loader has its image and flag
    // when it is activated.
    node->SetActive(false);
    const auto image = node->AddComponent<engine::Image>();
    const auto loader = node->AddComponent<CSGUIImageLoader>();
    loader->IconImage = image;
    loader->waitForDownload = true;
    node->SetActive(true);
    // Both requests come before a frame has run, so only the second may reach the bundles.
    loader->SetTexture("b.ab", "B");
    loader->SetTexture("a.ab", "A");
    Settle();
    EXPECT_EQ(image->OverrideSprite()->Name(), "A");
    EXPECT_EQ(CountOf("b.ab"), 0) << "the earlier request was replaced before the start";

    const engine::Handle<engine::Node> icon_node = engine::Node::Create("Item");
    icon_node->SetActive(false);
    const auto icon_image = icon_node->AddComponent<engine::Image>();
    // The image is assigned before activation because activation is what turns it transparent; the
    // alpha is checked straight afterwards.
    icon_node->AddComponent<CSGUIIcon>()->selfImage = icon_image;
    icon_node->SetActive(true);
    EXPECT_EQ(icon_image->GetColor().a, 0);
    icon_node->GetComponent<CSGUIIcon>()->SetIcon("a.ab", "A");
    Settle();
    EXPECT_EQ(icon_image->OverrideSprite()->Name(), "A");
    EXPECT_EQ(icon_image->GetColor().a, 1);
}

TEST_F(ImageLoaders, APictureWhoseBundleIsNotOnTheDeviceIsDownloadedFirst) {
    const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
    // The bundle is published but not on the device, so the first request can only start a
    // download and shows nothing.
    Updater().Publish("far.ab", {{"sheet.sprite", R"({"sprites": {"F": {}}})"}, {"sheet.png", png}});
    m_loader->SetSprite("far.ab", "F");
    EXPECT_TRUE(Updater().IsDownloading("far.ab"));
    Settle();
    EXPECT_EQ(Shown(), "none");

    Updater().FinishDownload("far.ab");
    // The sprite is asked for again after the download, so it is this second request that is known
    // to show it.
    m_loader->SetSprite("far.ab", "F");
    Settle();
    EXPECT_EQ(Shown(), "F");

    // Told not to wait for downloads, it loads what the device has at once.
    m_loader->waitForDownload = true;
    m_loader->SetSprite("a.ab", "A");
    Settle();
    EXPECT_EQ(Shown(), "A");
}

}  // namespace
}  // namespace CSGUI
