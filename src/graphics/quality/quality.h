#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "resources/assets/asset_ref.h"

namespace engine {
class Dropdown;
class Node;
class Slider;
class Template;
class Text;
class Toggle;
}  // namespace engine

namespace GameLogic {

/// A run-time panel over the engine's quality settings, loaded from its bundle when first opened, that can
/// also lower the rendering resolution to fit a 1280 x 720 design.
class Quality final : public engine::Component {
public:
    static constexpr std::string_view kBundle = "ui/windows/layout/story/quality.ab";
    static constexpr int kDesignWidth = 1280;
    static constexpr int kDesignHeight = 720;

    static void Describe(engine::Type<Quality>& type);

    void Init();
    void OnLoaded(const engine::Values& args, const engine::Shared<engine::Template>& go,
                  const Loaders::AssetRef& assetRef);
    void initUI(engine::Handle<engine::Node> go);
    /// Puts the engine's current values into the controls.
    void ApplySettings();
    void OnDropChanged(engine::Handle<engine::Node> sender, int index);
    void OnValueChanged(engine::Handle<engine::Node> sender, bool ison);
    void OnClickBtn();
    void setDesignContentScale(bool ison);

    /// The scaled size, zero until computed.
    engine::Vector2 ScaledSize() const { return {scaleWidth, scaleHeight}; }
    engine::Handle<engine::Node> Panel() const { return qualityGo; }

private:
    void DidWake() override;

public:
    void DidPause(bool paused) override;

private:
    void Open();
    void SetLevel(int level);

    engine::Handle<engine::Node> qualityGo;
    engine::Handle<engine::Text> mShowText;
    engine::Handle<engine::Dropdown> bone;
    engine::Handle<engine::Dropdown> tex;
    engine::Handle<engine::Dropdown> total;
    engine::Handle<engine::Dropdown> vsny;
    engine::Handle<engine::Toggle> anisotropicFiltering;
    engine::Handle<engine::Toggle> antiAliasing;
    engine::Handle<engine::Toggle> billboardsFaceCameraPosition;
    engine::Handle<engine::Toggle> softParticles;
    engine::Handle<engine::Toggle> resolution;
    engine::Handle<engine::Slider> lodbias;
    int currentIndex = 0;
    int defaultWidth = 0;
    int defaultHeight = 0;
    int scaleWidth = 0;
    int scaleHeight = 0;
    bool m_loading = false;
};

}  // namespace GameLogic
