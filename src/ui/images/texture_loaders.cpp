/*
 * Fetches pictures by URL into raw images, through two components that share the helpers at the
 * top. A new load first stops the routine held in m_loading, then starts another, which sends a
 * web request, waits for it, decodes the body, sets the texture and may fade to the finish colour.
 * The raw image loader keeps a request back until it has woken. The skin loader turns the image
 * black first and, except for packaged pictures, looks for the file on disk before it asks for it.
 */
#include "ui/images/texture_loaders.h"

#include "core/io/game_path.h"
#include "engine/base/log.h"
#include "engine/base/text/text.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/io/files.h"
#include "engine/io/web_request.h"
#include "engine/render/shading/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIRawImageLoader, engine::Component);
REGISTER_CLASS(CSGUIUISkinLoader, engine::Component);

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr engine::Color kBlack{0, 0, 0, 1};

// Adds a slash only when neither side brings one: "a" and "b" give "a/b". An empty root returns
// the name as it is, so a complete path passes through.
std::string Join(std::string_view root, std::string_view name) {
    if (root.empty() || root.ends_with('/') || name.starts_with('/')) {
        return std::string(root) + std::string(name);
    }
    return std::string(root) + "/" + std::string(name);
}

/// The fetched picture, or none with its errors logged.
engine::Shared<engine::ImageTexture> TextureOf(const engine::WebRequest& request) {
    if (request.Succeeded()) {
        // A body that arrived but is no readable picture shows up as an exception. It ends here as
        // null, so the routine that waits for the picture does not have to catch it.
        try {
            return engine::ImageTexture::Decode(request.Body());
        } catch (const std::exception& error) {
            engine::LogError("{0}", error.what());
            return nullptr;
        }
    }
    // Without a transport error the server did answer, and the status is logged instead, such as
    // 404.
    engine::LogError("{0}", request.TransportError().value_or(std::to_string(request.Status())));
    return nullptr;
}

// Ends the image's running tweens first; an earlier fade would otherwise go on writing the same
// colour.
void Reveal(engine::RawImage& image, engine::Color color, float seconds) {
    engine::Tweens::Kill(&image);
    engine::Tweens::Recolor(image, color, seconds);
}

}  // namespace

void CSGUIRawImageLoader::Describe(engine::Type<CSGUIRawImageLoader>& type) {
    type.Field("rawImage", &CSGUIRawImageLoader::rawImage)
        .Field("loadFinishColor", &CSGUIRawImageLoader::loadFinishColor)
        .Field("loadFinishDuration", &CSGUIRawImageLoader::loadFinishDuration)
        .Field("preloadPathType", &CSGUIRawImageLoader::preloadPathType)
        .Field("preloadFilename", &CSGUIRawImageLoader::preloadFilename)
        .Field("loadFinishIsNativeSize", &CSGUIRawImageLoader::loadFinishIsNativeSize);
}

std::optional<std::string> CSGUIRawImageLoader::UrlOf(PathType path_type, const std::string& filename) {
    switch (path_type) {
        case absoluteURL:
            return filename;
        case localFiles:
            return Join(GameCore::GamePath::WritableAssetURL(), filename);
        case streamingAsset:
            return Join(GameCore::GamePath::StreamingAssetsURL(), filename);
    }
    // Reached when a number outside the enum was stored as the path type, since the switch has no
    // default.
    return std::nullopt;
}

void CSGUIRawImageLoader::DidWake() {
    // Set before the call below, because LoadTexture only records its arguments while this is
    // false.
    _hasAwaken = true;
    if (!preloadFilename.empty()) {
        LoadTexture(preloadPathType, preloadFilename);
    }
}

void CSGUIRawImageLoader::LoadTexture(PathType path_type, const std::string& filename) {
    if (!_hasAwaken) {
        // The preload fields serve as a queue of one: of several calls before waking, the last one
        // wins.
        preloadPathType = path_type;
        preloadFilename = filename;
        return;
    }
    // Stops the earlier load even if the path type turns out to be unknown; then nothing replaces
    // it.
    m_loading.Stop();
    if (std::optional<std::string> url = UrlOf(path_type, filename)) {
        m_loading = StartRoutine(Load(std::move(*url)));
    }
}

// Takes the URL by value, because the routine outlives the call that starts it and still needs the
// text after the wait.
engine::Routine CSGUIRawImageLoader::Load(std::string url) {
    const engine::Shared<engine::WebRequest> request =
        engine::WebRequest::Send({.url = url, .max_body_bytes = kLongestImageAnswer});
    co_await request;
    if (request->Succeeded()) {
        if (const engine::Shared<engine::ImageTexture> texture = TextureOf(*request)) {
            rawImage->SetTexture(texture);
            if (loadFinishIsNativeSize) {
                rawImage->SetNativeSize();
            }
            // A duration of 0, which is the default, leaves the image's colour alone.
            if (loadFinishDuration > 0) {
                Reveal(*rawImage, loadFinishColor, loadFinishDuration);
            }
        }
        co_return;
    }
    engine::LogError("ResPath={0}", url);
    // Called for its log line alone: the request has failed, so the result is null.
    TextureOf(*request);
}

void CSGUIUISkinLoader::Describe(engine::Type<CSGUIUISkinLoader>& type) {
    type.Field("rawImage", &CSGUIUISkinLoader::rawImage, engine::Scripted())
        .Field("imgPath_Editor", &CSGUIUISkinLoader::imgPath_Editor, engine::Scripted())
        .Field("imgPath_Package", &CSGUIUISkinLoader::imgPath_Package, engine::Scripted())
        // In a template "type" names the class.
        .Field("pathType", &CSGUIUISkinLoader::type, engine::Scripted("type"))
        .Field("loadFinishColor", &CSGUIUISkinLoader::loadFinishColor, engine::Scripted())
        .Field("loadFinishDuration", &CSGUIUISkinLoader::loadFinishDuration, engine::Scripted());
}

std::string CSGUIUISkinLoader::GetRootPath() const {
    switch (type) {
        case StreamingAsset:
            return GameCore::GamePath::StreamingAssetsAssetBundleURL();
        case LocalFiles:
            return Join(GameCore::GamePath::WritableAssetURL(), "skin");
        // SetType takes any number. An unknown one gives an empty root, and Join then uses the
        // image path by itself.
        default:
            return {};
    }
}

void CSGUIUISkinLoader::DidWake() {
    if (!GetImgPath().empty()) {
        StartLoading();
    }
}

void CSGUIUISkinLoader::LoadImgFromLua(const std::string& editor_path, const std::string& package_path) {
    imgPath_Editor = editor_path;
    imgPath_Package = package_path;
    StartLoading();
}

void CSGUIUISkinLoader::StartLoading() {
    m_loading.Stop();
    m_loading = StartRoutine(LoadImg(Join(GetRootPath(), GetImgPath())));
}

bool CSGUIUISkinLoader::CheckExists(const std::string& path, std::string& true_path) const {
    if (type == StreamingAsset) {
        true_path = path;
        return true;
    }
    const std::string file = engine::ReplaceAll(path, kFileScheme, "");
    for (const char* extension : {"", ".png", ".jpg"}) {
        if (engine::FileExists(file + extension)) {
            true_path = std::string(kFileScheme) + file + extension;
            return true;
        }
    }
    true_path.clear();
    return false;
}

engine::Routine CSGUIUISkinLoader::LoadImg(std::string path) {
    // The image stays black if the file is missing or the fetch fails, since only the Reveal at
    // the end brings in the finish colour.
    rawImage->SetColor(kBlack);
    std::string true_path;
    if (!CheckExists(path, true_path)) {
        engine::LogError("UISkinLoader 找不到文件（包括png/jpg）：{0}", path);
        co_return;
    }
    const engine::Shared<engine::WebRequest> request =
        engine::WebRequest::Send({.url = true_path, .max_body_bytes = kLongestImageAnswer});
    co_await request;
    if (const engine::Shared<engine::ImageTexture> texture = TextureOf(*request)) {
        rawImage->SetTexture(texture);
        // Not skipped for a duration of 0, unlike in the other loader, because the image was
        // blackened above.
        Reveal(*rawImage, loadFinishColor, loadFinishDuration);
    }
}

}  // namespace CSGUI
