#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "resources/holders/asset_ref_sprite_loader_mono.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace CSGUI {

/// Puts a sprite into an image, by icon name or by bundle and name, with an optional fade from black, and
/// downloads a bundle that the device lacks first. Only the latest request is shown.
class CSGUIImage : public Loaders::AssetRefSpriteLoaderMono {
public:
    static void Describe(engine::Type<CSGUIImage>& type);

    /// The image stays hidden until the sprite arrives. The empty name clears the picture.
    void SetIcon(const std::string& icon);
    /// The empty bundle name clears the picture.
    virtual void SetTexture(const std::string& bundle, const std::string& asset);
    /// Downloads the bundle instead, when it must be, unless waitForDownload.
    void SetSprite(const std::string& bundle, const std::string& asset);

    engine::Handle<engine::Image> IconImage;
    bool IsSetNativeSize = false;
    std::string IconName;
    bool IsOverridePivot = false;
    float fadeTime = 0;
    engine::Color fadeColor = engine::kWhite;
    bool waitForDownload = false;

protected:
    void OnSpriteLoaded(const engine::Shared<engine::Sprite>& sprite) override;
    /// Drops what an earlier request would still bring.
    void ClearPicture();
    void Requested() { m_superseded = false, m_delivered = false; }
    void FadeIn(float seconds);

    bool m_hasRectTransform = false;
    engine::Handle<engine::RectTransform> m_thisRectTransform;
    engine::Tween m_colorTween;

private:
    bool m_superseded = false;
    /// No request has been made since the shown sprite arrived.
    bool m_delivered = false;
};

/// A CSGUIImage that shows its picture when it starts; a picture asked for before then waits for it.
class CSGUIImageLoader : public CSGUIImage {
public:
    static void Describe(engine::Type<CSGUIImageLoader>& type);

    void SetTexture(const std::string& bundle, const std::string& asset) override;

    std::string assetBundleNameToLoad;
    std::string assetNameToLoad;

protected:
    void DidStart() override;

private:
    bool _hasStarted = false;
};

/// An item's icon, kept transparent until it arrives.
class CSGUIIcon : public Loaders::AssetRefSpriteLoaderMono {
public:
    static void Describe(engine::Type<CSGUIIcon>& type);

    void SetIcon() { SetIcon(kDefaultItem); }
    void SetIcon(int item_id);
    void SetIcon(const std::string& bundle, const std::string& image_name);

    engine::Handle<engine::Image> selfImage;
    bool needAlphe0 = true;

protected:
    void DidWake() override;
    void OnSpriteLoaded(const engine::Shared<engine::Sprite>& sprite) override;

private:
    static constexpr int kDefaultItem = 150;
};

}  // namespace CSGUI
