/*
 * Resolves icon names, bundle and asset names or item ids into sprites and puts them on canvas
 * images. A request resets the state flags and starts a load; the arrival handler then shows,
 * fades, sizes and pivots the image. Clearing marks the pending load as stale, so that a late
 * sprite is discarded. One variant holds texture requests back until it has started, and the item
 * icon uses transparency rather than disabling its image.
 */
#include "ui/images/image_loaders.h"

#include "config/models/items_model.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/bundle_updater.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIImage, Loaders::AssetRefSpriteLoaderMono);
REGISTER_CLASS(CSGUIImageLoader, CSGUIImage);
REGISTER_CLASS(CSGUIIcon, Loaders::AssetRefSpriteLoaderMono);

namespace {

constexpr int kDownloadPriority = 5;
constexpr engine::Color kBlack{0, 0, 0, 1};

}  // namespace

void CSGUIImage::Describe(engine::Type<CSGUIImage>& type) {
    type.Field("IconImage", &CSGUIImage::IconImage, engine::Scripted())
        .Field("IsSetNativeSize", &CSGUIImage::IsSetNativeSize, engine::Scripted())
        .Field("IconName", &CSGUIImage::IconName, engine::Scripted())
        .Field("IsOverridePivot", &CSGUIImage::IsOverridePivot, engine::Scripted())
        .Field("fadeTime", &CSGUIImage::fadeTime, engine::Scripted())
        .Field("fadeColor", &CSGUIImage::fadeColor, engine::Scripted())
        .Field("waitForDownload", &CSGUIImage::waitForDownload, engine::Scripted())
        .Method("SetIcon", &CSGUIImage::SetIcon);
}

void CSGUIImage::ClearPicture() {
    // A load still on its way would otherwise fill the emptied image later.
    m_superseded = true;
    m_delivered = false;
    IconImage->SetOverrideSprite(nullptr);
}

void CSGUIImage::SetIcon(const std::string& icon) {
    // If "a" is shown, "b" is requested and then "a" again before "b" comes, the name still
    // matches, but the delivered flag is down. The second "a" is therefore loaded, where returning
    // early would let "b" replace it.
    const engine::Shared<engine::Sprite>& shown = IconImage->OverrideSprite();
    // Only a picture that nothing asked to replace since it came may stand for this one.
    if (m_delivered && shown && shown->Name() == icon) {
        return;
    }
    IconName = icon;
    if (icon.empty()) {
        ClearPicture();
        return;
    }
    if (IconImage->Enabled()) {
        IconImage->SetEnabled(false);
    }
    // The flags are reset before the load begins, so a sprite delivered within the call would not
    // be mistaken for a stale one.
    Requested();
    LoadIconAsset(icon, true);
}

void CSGUIImage::SetTexture(const std::string& bundle, const std::string& asset) {
    if (bundle.empty()) {
        ClearPicture();
        return;
    }
    Requested();
    LoadSpriteAsset(bundle, asset, true);
}

void CSGUIImage::SetSprite(const std::string& bundle, const std::string& asset) {
    if (!waitForDownload) {
        // A disabled image has nothing visible to fade, so it keeps its colour.
        const bool fades = IconImage->Enabled() && fadeTime > 0;
        if (AssetBundleBuilder::AssetBundleCacheManager::Instance()
                ->SearchAssetbundleURL(bundle)
                .needDownload) {
            if (fades) {
                // The tween's length is the fade time negated, which the tween library ends at once.
                FadeIn(-fadeTime);
            }
            // This starts the download alone, with an empty callback. No sprite is requested, so
            // the picture needs another call once the bundle is on the device.
            AssetBundleBuilder::AssetBundleCacheManager::Updater().FetchBundle(bundle, kDownloadPriority,
                                                                               false, {});
            return;
        }
        if (fades) {
            IconImage->SetColor(kBlack);
        }
    }
    // The call is virtual: in a CSGUIImageLoader that has not started, it stores the names instead
    // of loading.
    SetTexture(bundle, asset);
}

void CSGUIImage::FadeIn(float seconds) {
    IconImage->SetColor(kBlack);
    // An earlier fade still running would go on writing the same image's colour.
    m_colorTween.Kill();
    m_colorTween = engine::Tweens::Recolor(*IconImage, fadeColor, seconds);
}

void CSGUIImage::OnSpriteLoaded(const engine::Shared<engine::Sprite>& sprite) {
    if (m_superseded) {
        SetAssetRef(nullptr);
        return;
    }
    // A failed load leaves the delivered flag down, so the same icon can be asked for again, and
    // an image hidden by SetIcon stays hidden.
    if (!IconImage || !sprite) {
        return;
    }
    m_delivered = true;
    IconName = sprite->Name();
    // An image that was hidden for the load simply appears; the fade is for a picture replaced on
    // an image that stayed enabled.
    if (!IconImage->Enabled()) {
        IconImage->SetEnabled(true);
    } else if (fadeTime > 0) {
        FadeIn(fadeTime);
    }
    IconImage->SetOverrideSprite(sprite);
    // This follows the sprite assignment because the native size is that of the sprite on the
    // image.
    if (IsSetNativeSize) {
        IconImage->SetNativeSize();
    }
    if (IsOverridePivot) {
        if (!m_hasRectTransform) {
            m_thisRectTransform = IconImage->GetComponent<engine::RectTransform>();
            m_hasRectTransform = true;
        }
        // A sprite keeps its pivot as a share of its rectangle.
        m_thisRectTransform->SetPivot(sprite->Pivot());
    }
}

void CSGUIImageLoader::Describe(engine::Type<CSGUIImageLoader>& type) {
    type.Field("assetBundleNameToLoad", &CSGUIImageLoader::assetBundleNameToLoad)
        .Field("assetNameToLoad", &CSGUIImageLoader::assetNameToLoad);
}

void CSGUIImageLoader::DidStart() {
    // The flag must be set first: SetSprite ends in the overridden SetTexture, which would
    // otherwise store the names again and load nothing.
    _hasStarted = true;
    if (!assetBundleNameToLoad.empty()) {
        SetSprite(assetBundleNameToLoad, assetNameToLoad);
    } else if (!assetNameToLoad.empty()) {
        // An asset name without a bundle is treated as an icon name.
        SetIcon(assetNameToLoad);
    }
}

void CSGUIImageLoader::SetTexture(const std::string& bundle, const std::string& asset) {
    if (bundle.empty()) {
        ClearPicture();
        return;
    }
    // Before the start, the latest names replace the earlier ones, including those set on the
    // component.
    if (!_hasStarted) {
        assetBundleNameToLoad = bundle;
        assetNameToLoad = asset;
        return;
    }
    CSGUIImage::SetTexture(bundle, asset);
}

void CSGUIIcon::Describe(engine::Type<CSGUIIcon>& type) {
    type.Field("selfImage", &CSGUIIcon::selfImage).Field("needAlphe0", &CSGUIIcon::needAlphe0);
}

void CSGUIIcon::DidWake() {
    if (selfImage && needAlphe0) {
        selfImage->SetNativeSize();
        selfImage->SetAlpha(0);
    }
}

void CSGUIIcon::SetIcon(int item_id) {
    LoadIconAsset(ConfigData::ItemsModel::GetItemIconName(item_id), true);
}

void CSGUIIcon::SetIcon(const std::string& bundle, const std::string& image_name) {
    // One empty name is passed on to the loader; the request is ignored when both are empty.
    if (!bundle.empty() || !image_name.empty()) {
        LoadSpriteAsset(bundle, image_name, true);
    }
}

void CSGUIIcon::OnSpriteLoaded(const engine::Shared<engine::Sprite>& sprite) {
    // Without a sprite the alpha is not raised, so an icon that never had a picture stays
    // transparent.
    if (sprite && selfImage) {
        selfImage->SetOverrideSprite(sprite);
        if (needAlphe0) {
            selfImage->SetAlpha(1);
        }
    }
}

}  // namespace CSGUI
