#pragma once

#include <cstdint>
#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class RawImage;
}

namespace CSGUI {

/// The longest answer that the loaders below take for a picture. A longer one is logged as an error and
/// leaves the image as it was.
inline constexpr std::int64_t kLongestImageAnswer = std::int64_t{16} << 20;

/// Reads a picture by URL into a raw image: from the packaged files, the writable folder or anywhere.
class CSGUIRawImageLoader : public engine::Component {
public:
    enum PathType : int { streamingAsset = 0, localFiles = 1, absoluteURL = 2 };

    static void Describe(engine::Type<CSGUIRawImageLoader>& type);

    /// Before the component wakes, this only replaces the picture that it loads then. A load still under way
    /// is dropped: only the latest request reaches the image.
    void LoadTexture(PathType path_type, const std::string& filename);
    /// None for an unknown path type.
    static std::optional<std::string> UrlOf(PathType path_type, const std::string& filename);

    engine::Handle<engine::RawImage> rawImage;
    engine::Color loadFinishColor = engine::kWhite;
    float loadFinishDuration = 0;
    PathType preloadPathType = streamingAsset;
    std::string preloadFilename;
    bool loadFinishIsNativeSize = false;

protected:
    void DidWake() override;

private:
    engine::Routine Load(std::string url);

    bool _hasAwaken = false;
    engine::RoutineHandle m_loading;
};

/// Reads a skin picture from the packaged bundles or the writable "skin" folder into a raw image. A name
/// without an extension also finds its ".png" or ".jpg".
class CSGUIUISkinLoader : public engine::Component {
public:
    enum UISkinPathType : int { StreamingAsset = 0, LocalFiles = 1 };

    static void Describe(engine::Type<CSGUIUISkinLoader>& type);

    const std::string& GetImgPath() const { return imgPath_Package; }
    std::string GetRootPath() const;
    void SetType(int type_number) { type = type_number; }
    /// The first path is for the desktop editor, which this client is never run in. A load still under way
    /// is dropped: only the latest request reaches the image.
    void LoadImgFromLua(const std::string& editor_path, const std::string& package_path);
    engine::Routine LoadImg(std::string path);
    bool CheckExists(const std::string& path, std::string& true_path) const;

    engine::Handle<engine::RawImage> rawImage;
    std::string imgPath_Editor;
    std::string imgPath_Package;
    int type = StreamingAsset;
    engine::Color loadFinishColor = engine::kWhite;
    float loadFinishDuration = 0.2f;

protected:
    void DidWake() override;

private:
    void StartLoading();

    engine::RoutineHandle m_loading;
};

}  // namespace CSGUI
