/*
 * Loads pictures from local files and from a test HTTP server into raw images, and checks what is
 * shown while a load runs, when it fails and when a newer request replaces it. The fixture writes
 * a small PNG and prepares a skin loader; tests of the raw loader make their own nodes. Loads
 * finish in later frames, so the tests wait with RunUntil on a texture or a log entry before
 * judging the result. A captured log is shared by the tests, and it shows which requests failed
 * and how often.
 */
#include "ui/images/texture_loaders.h"

#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/http_server.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace CSGUI {
namespace {

// The loader is configured on an inactive node, so that it wakes with its image and path type
// already set. No skin is named at that point; each test asks for one itself. The picture is 4 by
// 2 pixels and stored as skin/hero.png in the fixture's data directory.
class TextureLoaders : public support::GameFixture {
protected:
    TextureLoaders() {
        const engine::Handle<engine::Node> node = engine::Node::Create("Skin");
        node->SetActive(false);
        m_image = node->AddComponent<engine::RawImage>();
        m_skin = node->AddComponent<CSGUIUISkinLoader>();
        m_skin->rawImage = m_image;
        m_skin->type = CSGUIUISkinLoader::LocalFiles;
        node->SetActive(true);
        WriteData("skin/hero.png", engine::AsText(engine::Picture::Filled(4, 2, {1, 2, 3, 255}).ToPng()));
    }

    engine::Handle<engine::RawImage> m_image;
    engine::Handle<CSGUIUISkinLoader> m_skin;
    support::LogCapture m_log;
};

TEST_F(TextureLoaders, SkinWithoutAnExtensionFindsItsPng) {
    std::string found;
    ASSERT_TRUE(m_skin->CheckExists(m_skin->GetRootPath() + "/hero", found));
    EXPECT_EQ(found, "file://" + DataPath("skin/hero.png").string());

    m_skin->LoadImgFromLua("", "hero");
    // The image turns opaque black as soon as the load is requested, before there is a texture.
    // Once the texture arrives the colour fades to white, so the final colour is checked only
    // after another 0.5 seconds.
    EXPECT_EQ(m_image->GetColor(), engine::Color(0, 0, 0, 1));
    ASSERT_TRUE(support::RunUntil([&] { return m_image->GetTexture() != nullptr; }));
    support::RunFor(0.5);
    EXPECT_EQ(m_image->GetColor(), engine::kWhite);
}

class ScriptedTextureLoaders : public TextureLoaders, public support::LuaSandbox {};

// A skin that a script names before the loader wakes is loaded then, and fades in to the script's colour.
TEST_F(ScriptedTextureLoaders, AScriptNamesTheSkinAndItsColourBeforeTheLoaderWakes) {
    // A separate node is needed here because the fixture's own loader is already awake.
    const engine::Handle<engine::Node> node = engine::Node::Create("Skin");
    node->SetActive(false);
    const engine::Handle<engine::RawImage> image = node->AddComponent<engine::RawImage>();
    const engine::Handle<CSGUIUISkinLoader> skin = node->AddComponent<CSGUIUISkinLoader>();
    skin->rawImage = image;
    skin->type = CSGUIUISkinLoader::LocalFiles;
    // The components 0.5, 0.25 and 1 are exact in binary floating point, so the script can compare
    // them with == after the trip through Lua.
    const engine::Color tint(0.5f, 0.25f, 1, 1);
    SetGlobal("skin", skin);
    SetGlobal("tint", tint);
    RunLua(R"(
        skin.imgPath_Package = "hero"
        skin.loadFinishColor = tint
        assert(skin:GetImgPath() == "hero" and skin.imgPath_Package == "hero"))");
    EXPECT_EQ(skin->loadFinishColor, tint);
    // Activation starts the load of the path named by the script; no call to LoadImgFromLua is
    // made.
    node->SetActive(true);
    ASSERT_TRUE(support::RunUntil([&] { return image->GetTexture() != nullptr; }));
    support::RunFor(0.5);
    EXPECT_EQ(image->GetColor(), tint);
    EXPECT_TRUE(Eval<bool>("skin.loadFinishColor.b == 1 and skin.loadFinishColor.g == 0.25"));
}

// When no file matches, the failure is logged once and the image keeps the black set at the start
// of the load; without a texture there is no fade to white.
TEST_F(TextureLoaders, MissingSkinIsLoggedAndStaysBlack) {
    m_skin->LoadImgFromLua("", "villain");
    support::RunFor(0.5);
    EXPECT_EQ(m_log.Count("UISkinLoader 找不到文件（包括png/jpg）："), 1);
    EXPECT_EQ(m_image->GetTexture(), nullptr);
    EXPECT_EQ(m_image->GetColor(), engine::Color(0, 0, 0, 1));
    m_log.Clear();
}

// Requests made while the node is inactive are only remembered, and a later one overwrites the
// earlier. The log shows it: had missing.png been requested at waking, there would be an error
// entry.
TEST_F(TextureLoaders, RawLoaderWaitsForItsWakeAndTakesTheLatestFile) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Raw");
    node->SetActive(false);
    const auto loader = node->AddComponent<CSGUIRawImageLoader>();
    loader->rawImage = node->AddComponent<engine::RawImage>();
    loader->LoadTexture(CSGUIRawImageLoader::localFiles, "missing.png");
    loader->LoadTexture(CSGUIRawImageLoader::localFiles, "skin/hero.png");
    node->SetActive(true);
    ASSERT_TRUE(support::RunUntil([&] { return loader->rawImage->GetTexture() != nullptr; }));
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
    // A path type outside the enumeration gives no address at all, rather than one made from the
    // bare name.
    EXPECT_EQ(CSGUIRawImageLoader::UrlOf(static_cast<CSGUIRawImageLoader::PathType>(7), "x"), std::nullopt);
}

TEST_F(TextureLoaders, OnlyTheLatestRequestReachesTheImage) {
    // These nodes are active from the start, so each LoadTexture call begins its load at once
    // instead of waiting for a wake-up.
    const auto raw_loader = [] {
        const auto loader = engine::Node::Create("Raw")->AddComponent<CSGUIRawImageLoader>();
        loader->rawImage = loader->GetNode().AddComponent<engine::RawImage>();
        return loader;
    };
    // Superseded loads of a picture that exists, and a control that loads it too: once the control has
    // its picture, a superseded load that was still running would have shown it.
    m_skin->LoadImgFromLua("", "hero");
    m_skin->LoadImgFromLua("", "villain");
    const auto loader = raw_loader();
    loader->LoadTexture(CSGUIRawImageLoader::localFiles, "skin/hero.png");
    loader->LoadTexture(CSGUIRawImageLoader::localFiles, "missing.png");
    const auto control = raw_loader();
    control->LoadTexture(CSGUIRawImageLoader::localFiles, "skin/hero.png");

    ASSERT_TRUE(support::RunUntil([&] { return control->rawImage->GetTexture() != nullptr; }));
    // The entry marks the end of the raw loader's second request, which fails. After it both
    // outcomes are known, and five more frames give a late result the chance to show itself.
    ASSERT_TRUE(support::RunUntil([&] { return m_log.Count("ResPath=") == 1; }));
    support::RunFrames(5);
    // The skin loader's second request found no file, yet it must still cancel the first: neither
    // the texture nor the fade to white of "hero" may appear.
    EXPECT_EQ(m_image->GetTexture(), nullptr);
    EXPECT_EQ(m_image->GetColor(), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(loader->rawImage->GetTexture(), nullptr);
    m_log.Clear();
}

// An answer may be up to kLongestImageAnswer bytes long, that length included. One served body has
// exactly the limit and the other one byte more, so an error of one in the comparison would fail
// one of the two checks.
TEST_F(TextureLoaders, AnAnswerTooLongForAPictureIsRefused) {
    // A real picture with padding after its end, which a decoder would take as it is.
    const std::string padded(engine::AsText(engine::Picture::Filled(4, 2, {1, 2, 3, 255}).ToPng()));
    support::HttpServer server;
    // The padding is the limit minus the size of the picture, so the whole body, not the padding,
    // has the wanted length. The subtraction is unsigned and relies on the picture being smaller
    // than the limit.
    server.Serve("/fits.png", padded + std::string(kLongestImageAnswer - padded.size(), '\0'));
    server.Serve("/long.png", padded + std::string(kLongestImageAnswer + 1 - padded.size(), '\0'));

    const auto load = [&](const std::string& path) {
        const auto loader = engine::Node::Create("Raw")->AddComponent<CSGUIRawImageLoader>();
        loader->rawImage = loader->GetNode().AddComponent<engine::RawImage>();
        loader->LoadTexture(CSGUIRawImageLoader::absoluteURL, server.Url(path));
        return loader;
    };
    const auto fits = load("/fits.png");
    const auto too_long = load("/long.png");
    // Both loads run side by side and may finish in either order, so each is waited for by its own
    // sign: a log entry for the refused one, a texture for the accepted one.
    ASSERT_TRUE(support::RunUntil([&] { return m_log.Count("ResPath=") == 1; }));
    ASSERT_TRUE(support::RunUntil([&] { return fits->rawImage->GetTexture() != nullptr; }));
    EXPECT_EQ(too_long->rawImage->GetTexture(), nullptr);
    EXPECT_EQ(m_log.Count("longer than"), 1);
    m_log.Clear();
}

}  // namespace
}  // namespace CSGUI
