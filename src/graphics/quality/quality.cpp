/*
 * Drives a settings panel that is loaded on first use and then kept. The button opens it: an
 * existing panel is shown again, otherwise a load starts, and its callback clones the panel and
 * wires up the controls. Changes in the drop-downs and toggles come back through two handlers that
 * tell the senders apart by node name and write to the engine's current quality settings. In the
 * other direction, the current settings are copied into the controls after a level is chosen
 * there. Resolution is handled apart from the quality levels, using the screen size recorded on
 * waking.
 */
#include "graphics/quality/quality.h"

#include <array>
#include <cmath>

#include "engine/assets/trees/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/text/text.h"
#include "engine/render/view/display.h"
#include "engine/render/view/quality_settings.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/assets/asset_loader.h"
#include "resources/holders/clone_utility.h"

namespace GameLogic {
namespace {

using engine::Handle;
using engine::QualitySettings;

// Indexed by the entry of the bone drop-down: entry 2 means 4 weights. It must stay in step with
// the options given in initUI.
constexpr std::array kBoneWeights{1, 2, 4};
constexpr int kAntiAliasingSamples = 2;

// Gives null when either the node or the component is missing, so callers test the result and a
// panel without some control still works with the rest.
template <class T>
Handle<T> Control(const engine::Node& panel, std::string_view path) {
    const Handle<engine::Node> node = panel.FindChild(path);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

REGISTER_CLASS(Quality, engine::Component);

void Quality::Describe(engine::Type<Quality>& type) {
    type.Method("OnClickBtn", &Quality::OnClickBtn).Method("ApplySettings", &Quality::ApplySettings);
}

void Quality::DidWake() {
    if (const Handle<engine::Button> button = Control<engine::Button>(GetNode(), "Quality/Button")) {
        button->Clicked().Add({this, &Quality::Open});
    }
    // Read before this component changes the resolution, because these values are what switching
    // the scaling off goes back to.
    defaultWidth = engine::Screen::Width();
    defaultHeight = engine::Screen::Height();
    GetNode().KeepAcrossScenes();
}

void Quality::Open() {
    // Closing just deactivates the panel, so it can be shown again without a load. The loading
    // flag keeps repeated clicks from starting a second load while one is under way.
    if (qualityGo) {
        qualityGo->SetActive(true);
    } else if (!m_loading) {
        Init();
    }
}

void Quality::Init() {
    m_loading = true;
    Loaders::AssetLoader::LoadAssetAsGameObject(
        {}, std::string(kBundle), "", false, {this, &Quality::OnLoaded}, {}, Loaders::eABLoadPriority::eMid,
        [self = Handle<Quality>(this)] {
            if (self) {
                self->m_loading = false;
            }
        });
}

void Quality::OnLoaded(const engine::Values& /*args*/, const engine::Shared<engine::Template>& go,
                       const Loaders::AssetRef& assetRef) {
    m_loading = false;
    const Handle<engine::Node> clone = Loaders::CloneUtility::CloneGameObject(
        go->Root(), assetRef, engine::Vector3(0), engine::Quaternion());
    clone->SetName("ShowQuality");
    qualityGo = clone;
    initUI(clone);
}

// Looks up the controls, attaches their handlers, then selects a level and shows its values. The
// last segment of each drop-down and toggle path is the node name that OnDropChanged and
// OnValueChanged compare with, so renaming a node means changing both places.
void Quality::initUI(Handle<engine::Node> go) {
    mShowText = Control<engine::Text>(*go, "Quality/text1");
    go->SetName("testQuality");
    if (const auto close = Control<engine::Button>(*go, "Quality/Close")) {
        close->Clicked().Add([panel = go] {
            if (panel) {
                panel->SetActive(false);
            }
        });
    }
    const auto drop = [&](std::string_view path, std::vector<std::string> options) {
        const Handle<engine::Dropdown> control = Control<engine::Dropdown>(*go, path);
        if (control) {
            control->SetOptions(std::move(options));
            // The helper lambda captures by reference because it is used within this call alone;
            // the handler outlives the call and therefore holds handles by value, testing its
            // owner before use.
            control->ValueChanged().Add(
                [self = Handle<Quality>(this), sender = Handle<engine::Node>(control->GetNode())](int index) {
                    if (self) {
                        self->OnDropChanged(sender, index);
                    }
                });
        }
        return control;
    };
    const auto toggle = [&](std::string_view path) {
        const Handle<engine::Toggle> control = Control<engine::Toggle>(*go, path);
        if (control) {
            control->ValueChanged().Add(
                [self = Handle<Quality>(this), sender = Handle<engine::Node>(control->GetNode())](bool ison) {
                    if (self) {
                        self->OnValueChanged(sender, ison);
                    }
                });
        }
        return control;
    };
    bone = drop("Quality/Drop/bone", {"1根", "2根", "4根"});
    tex = drop("Quality/Drop/texture", {"全分辨率", "1/2分辨率", "1/4分辨率", "1/8分辨率"});
    std::vector<std::string> levels;
    for (const std::string_view name : QualitySettings::LevelNames()) {
        levels.emplace_back(name);
    }
    total = drop("Quality/Drop/total", std::move(levels));
    vsny = drop("Quality/Drop/vsny", {"垂直同步关", "VBlank", "Second VBlank"});
    anisotropicFiltering = toggle("Quality/toggle/anisotropicFiltering");
    antiAliasing = toggle("Quality/toggle/antiAliasing");
    billboardsFaceCameraPosition = toggle("Quality/toggle/billboardsFaceCameraPosition");
    softParticles = toggle("Quality/toggle/softParticles");
    resolution = toggle("Quality/toggle/resolution");
    lodbias = Control<engine::Slider>(*go, "Quality/Drop/Slider");
    if (lodbias) {
        // Writes straight to the settings, without passing through this component.
        lodbias->ValueChanged().Add([](float value) { QualitySettings::Current().lod_bias = value; });
    }
    // Starts at the last level, so at least one level must exist. ApplySettings comes after it
    // because it reads the settings current at that point.
    SetLevel(static_cast<int>(QualitySettings::LevelNames().size()) - 1);
    ApplySettings();
    // ApplySettings leaves this toggle out, since it does not mirror a quality setting, so its
    // starting state is set here.
    if (resolution) {
        resolution->SetOn(false);
    }
}

// The level is used as an index into the names without a check, so callers must keep it between 0
// and the number of levels minus 1.
void Quality::SetLevel(int level) {
    QualitySettings::SetLevel(level);
    if (mShowText) {
        mShowText->SetText(std::string(QualitySettings::LevelNames()[level]));
    }
}

void Quality::ApplySettings() {
    const QualitySettings& settings = QualitySettings::Current();
    if (total) {
        total->SetValue(QualitySettings::Level());
    }
    // The reverse of the table lookup: a weight of 4 selects entry 2. A weight that is not in the
    // table leaves the drop-down as it was.
    if (const auto weight = std::ranges::find(kBoneWeights, settings.bone_weights);
        bone && weight != kBoneWeights.end()) {
        bone->SetValue(static_cast<int>(weight - kBoneWeights.begin()));
    }
    if (vsny) {
        vsny->SetValue(settings.vertical_sync);
    }
    if (tex) {
        tex->SetValue(settings.texture_limit);
    }
    const auto set = [](const Handle<engine::Toggle>& toggle, bool on) {
        if (toggle) {
            toggle->SetOn(on);
        }
    };
    set(anisotropicFiltering, settings.anisotropic_filtering);
    set(antiAliasing, settings.anti_aliasing != 0);
    set(billboardsFaceCameraPosition, settings.billboards_face_camera_position);
    set(softParticles, settings.soft_particles);
    if (lodbias) {
        lodbias->SetValue(settings.lod_bias);
    }
}

// The texture and vsync entries are stored as they come, so the order of their options is the
// order of the setting's values. Bone entries go through the table instead, and a name that
// matches no branch is ignored.
void Quality::OnDropChanged(Handle<engine::Node> sender, int index) {
    if (!sender) {
        return;
    }
    QualitySettings& settings = QualitySettings::Current();
    const std::string& name = sender->Name();
    if (name == "bone") {
        if (index >= 0 && index < static_cast<int>(kBoneWeights.size())) {
            settings.bone_weights = kBoneWeights[index];
        }
    } else if (name == "texture") {
        settings.texture_limit = index;
    } else if (name == "total") {
        if (index >= 0 && index < static_cast<int>(QualitySettings::LevelNames().size())) {
            // The level is switched first, so that the controls are then refreshed from the
            // settings of the new level.
            SetLevel(index);
            ApplySettings();
        }
    } else if (name == "vsny") {
        settings.vertical_sync = index;
    }
}

void Quality::OnValueChanged(Handle<engine::Node> sender, bool ison) {
    if (!sender) {
        return;
    }
    QualitySettings& settings = QualitySettings::Current();
    const std::string& name = sender->Name();
    if (name == "anisotropicFiltering") {
        settings.anisotropic_filtering = ison;
    } else if (name == "antiAliasing") {
        // Stores 2 samples or 0, while ApplySettings shows any nonzero count as on.
        settings.anti_aliasing = ison ? kAntiAliasingSamples : 0;
    } else if (name == "billboardsFaceCameraPosition") {
        settings.billboards_face_camera_position = ison;
    } else if (name == "softParticles") {
        settings.soft_particles = ison;
    } else if (name == "resolution") {
        setDesignContentScale(ison);
    }
}

// Starts from index 0, so with three levels the clicks select 1, 2, 0 and so on. The remainder
// needs at least one level.
void Quality::OnClickBtn() {
    const int count = static_cast<int>(QualitySettings::LevelNames().size());
    // The button keeps its own place in the cycle, whatever level the drop-down chose.
    currentIndex = (currentIndex + 1) % count;
    SetLevel(currentIndex);
}

// Switching off restores the size recorded in DidWake. Switching on computes a reduced size if
// none is stored yet, and reuses the stored one on later calls.
void Quality::setDesignContentScale(bool ison) {
    if (!ison) {
        engine::Display::SetResolution(defaultWidth, defaultHeight);
        return;
    }
    if (scaleWidth == 0 && scaleHeight != 0) {
        return;
    }
    if (scaleWidth == 0) {
        const int screen_width = engine::Screen::Width();
        const int screen_height = engine::Screen::Height();
        const float aspect = static_cast<float>(screen_width) / static_cast<float>(screen_height);
        const float design = static_cast<float>(kDesignWidth) / static_cast<float>(kDesignHeight);
        int width = kDesignWidth;
        int height = kDesignHeight;
        // Keeps the screen's shape by enlarging one side of the design. A 2000 x 1000 screen has
        // aspect 2, wider than 1280 / 720, and gives 1440 x 720; a 1500 x 1000 screen has aspect
        // 1.5 and gives 1280 x 853.
        if (aspect > design) {
            width = static_cast<int>(std::floor(aspect * kDesignHeight));
        } else if (aspect < design) {
            height = static_cast<int>(std::floor(kDesignWidth / aspect));
        }
        // Stored just when it is narrower than the screen. On a 1280 x 720 screen the ratio is
        // exactly 1, both sides stay 0 and the check below leaves the resolution alone.
        if (static_cast<float>(width) / static_cast<float>(screen_width) < 1) {
            scaleWidth = width;
            scaleHeight = height;
        }
    }
    if (scaleWidth < 1 || scaleHeight < 1) {
        return;
    }
    // Flips the lowest bit, so successive calls alternate between neighbouring widths: a computed
    // 1440 is applied as 1441, then as 1440.
    scaleWidth ^= 1;
    engine::Display::SetResolution(scaleWidth, scaleHeight);
}

// Acts on the return from a pause, not on its start. The recorded screen size is used as long as
// no scaled size has been stored.
void Quality::DidPause(bool paused) {
    if (paused) {
        return;
    }
    if (scaleWidth != 0 && scaleHeight != 0) {
        engine::Display::SetResolution(scaleWidth, scaleHeight);
    } else {
        engine::Display::SetResolution(defaultWidth, defaultHeight);
    }
}

}  // namespace GameLogic
