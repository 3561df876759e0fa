/*
 * Opens and closes windows on request events and plays a two-part banner in some of them. Init
 * subscribes OnCreateWindow, which shows or hides the main interface, closes a cached window, or
 * loads a prefab and passes it to OnLoadedUI. Windows are kept in uiCacheDic under their
 * lower-case name plus an id, so a close request must carry the same name and id as the one that
 * opened it. UnRegesterEventListener undoes Init and closes what is cached.
 */
#include "ui/script/boss_born_ui_controller.h"

#include "core/loop/msg_dispatcher.h"
#include "engine/base/text/format.h"
#include "engine/base/text/text.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tween/tweens.h"
#include "resources/assets/asset_loader.h"
#include "ui/core/window_masks.h"
#include "ui/script/ui_manager.h"
#include "ui/script/window_lua.h"

namespace CSGUI {
namespace {

constexpr const char* kMainInterface = "mainwin";
// Looked for in the cache name, whose name part is lower-cased, so it has to be lower case too.
constexpr const char* kBannerMark = "uibossborn";
constexpr const char* kBannerLayer = "DialogUIContain/Canvas_DialogLayer";
/// Where the two halves of a banner wait, either side of the middle.
constexpr engine::Vector2 kBackgroundStart{-512, 256};
constexpr engine::Vector2 kTitleStart{512, 256};
// Both halves meet here; it shares its y with the two starts, so they slide sideways.
constexpr engine::Vector2 kBannerPlace{0, 256};

const std::vector<GUIWindowType>& MainInterfaceTypes() {
    static const std::vector<GUIWindowType> types{
        GUIWindowType::BottomUI,       GUIWindowType::HUDFlow,  GUIWindowType::HUDName,
        GUIWindowType::SceneUI,        GUIWindowType::WindowUI, GUIWindowType::ModelAnd3DUI,
        GUIWindowType::UISystemMsgTip,
    };
    return types;
}

/// The request's entry 3 as the scripts and actions write it: an int, or whatever text it is.
std::string IdText(const engine::Value& id) {
    return id.IsNumber() ? engine::Format("{0}", id.ToDouble()) : id.ToString();
}

}  // namespace

BossBornUIController::BossBornUIController() : guiRoot(engine::Node::Find("GUI_ROOT")) {}

void BossBornUIController::Init() {
    GameCore::MsgDispatcher::AddEventListener(GameCore::GlobalEventType::REQ_SHOW_WINDOW,
                                              {this, &BossBornUIController::OnCreateWindow});
}

void BossBornUIController::UnRegesterEventListener() {
    GameCore::MsgDispatcher::RemoveEventListener(GameCore::GlobalEventType::REQ_SHOW_WINDOW,
                                                 {this, &BossBornUIController::OnCreateWindow});
    // CloseCached itself leaves the map unchanged, so the loop's iterator stays valid.
    for (const auto& [name, window] : uiCacheDic) {
        CloseCached(name);
    }
}

// Reads the request by position: 0 opens or closes, 2 is the name, 3 the id, 4 the banner's timing
// and 5 its grow time; entry 1 is not used. A name of UIBossBorn with id 7 is cached as
// uibossborn_7 and loaded from ui/windows/bossborn/uibossborn.ab.
void BossBornUIController::OnCreateWindow(const engine::Values& request) {
    if (request.empty()) {
        return;
    }
    const bool open = engine::At(request, 0).As<bool>();
    const std::string name = engine::ToLower(engine::At(request, 2).As<std::string>());
    if (name == kMainInterface) {
        ShowMainInterface(open);
        return;
    }
    const std::string cache_name = name + "_" + IdText(engine::At(request, 3));
    if (!open) {
        CloseCached(cache_name);
        return;
    }
    std::string bundle_name = engine::Format("ui/windows/bossborn/{0}.ab", name);
    // Copies bundle_name, so it has to come before the move in the call below.
    engine::Values args{cache_name, engine::At(request, 4), bundle_name, engine::At(request, 5)};
    Loaders::AssetLoader::LoadAssetAsGameObject(
        std::move(args), std::move(bundle_name), {}, false,
        [this](const engine::Values& own_args, const engine::Shared<engine::Template>& prefab,
               const Loaders::AssetRef&) {
            // With no prefab nothing opens, and a window cached under that name stays as it is.
            if (prefab) {
                OnLoadedUI(own_args, prefab->Root());
            }
        },
        {}, Loaders::eABLoadPriority::eImportant);
}

void BossBornUIController::ShowMainInterface(bool shown) {
    const engine::Handle<CSGUIMaskManager> masks = CSGUIMaskManager::Instance();
    if (!masks) {
        throw engine::NullError("there is no mask manager");
    }
    if (shown) {
        masks->UnMaskWindow(currentMaskWindowValue);
        currentMaskWindowValue = 0;
    } else {
        // A second hiding finds the parts hidden already, and must not forget what the first one hid.
        currentMaskWindowValue |= masks->MaskWindow(MainInterfaceTypes());
    }
}

void BossBornUIController::CloseCached(const std::string& cache_name) {
    const auto found = uiCacheDic.find(cache_name);
    // The entry outlasts its window, so a found handle may be empty.
    if (found == uiCacheDic.end() || !found->second) {
        return;
    }
    // One that is leaving already would refuse a second close.
    if (!found->second->IsExiting()) {
        found->second->Close();
    }
}

void BossBornUIController::OnLoadedUI(const engine::Values& args, const engine::Node& prefab) {
    const std::string cache_name = args.at(0).As<std::string>();
    const std::string bundle_name = args.at(2).As<std::string>();
    const engine::Handle<CSGUIWindowLua> window = UIManager::CreateWindow(prefab, -1, bundle_name);
    window->GetNode().SetName(cache_name);
    // Closes the earlier window of that name before the next line overwrites its handle in the
    // map.
    CloseCached(cache_name);
    uiCacheDic[cache_name] = window;
    if (cache_name.find(kBannerMark) != std::string::npos) {
        // Args 1 and 3 are converted here alone, so other windows need no valid timing.
        PlayBanner(window->GetNode(), args.at(1).As<engine::Vector4>(),
                   static_cast<float>(args.at(3).ToDouble()));
    }
}

// timing holds the slide seconds, the final scale, the seconds to reach it and the fade seconds,
// in that order.
void BossBornUIController::PlayBanner(engine::Node& window, engine::Vector4 timing, float grow_time) {
    if (!guiRoot) {
        return;
    }
    window.SetParent(guiRoot->FindChild(kBannerLayer), engine::Placement::KeepWorld);
    // Undoes what KeepWorld carried over, so that the banner sits at its layer's origin at scale
    // 1.
    window.GetTransform().SetLocalPosition(engine::Vector3(0));
    window.GetTransform().SetLocalScale(engine::Vector3(1));
    const engine::Handle<engine::Node> background = window.FindChild("BossBornBG");
    const engine::Handle<engine::Node> title = window.FindChild("BossBornText");
    m_goBossBornBG = engine::RectTransform::Of(*background);
    m_goBossBornText = engine::RectTransform::Of(*title);
    m_goBossBornBG->SetAnchoredPosition(kBackgroundStart);
    m_goBossBornText->SetAnchoredPosition(kTitleStart);
    const engine::Handle<engine::Image> background_image = background->GetComponent<engine::Image>();
    const engine::Handle<engine::Image> title_image = title->GetComponent<engine::Image>();
    const float slide = timing.x;
    const float final_scale = timing.y;
    const float final_seconds = timing.z;
    const float fade = timing.w;

    // Each half fades the other's image; the background's fade ends the banner.
    engine::Sequence::Create(m_goBossBornText)
        .Append(engine::Tweens::MoveAnchored(*m_goBossBornText, kBannerPlace, slide))
        .Append(engine::Tweens::Scale(*m_goBossBornText, engine::Vector3(1), grow_time))
        .Append(engine::Tweens::Scale(*m_goBossBornText, engine::Vector3(final_scale), final_seconds))
        .Join(engine::Tweens::Fade(*background_image, 0, fade))
        .InsertCallback(slide + grow_time + fade,
                        [node = engine::Handle(&window)] { engine::DestroyNow(node); });
    // Runs beside the first sequence with the same times. With a slide of 0.5, growth of 0.2,
    // final scaling of 1 and a fade of 0.8, the last two start at 0.7 and the window is destroyed
    // at 1.5, which cuts the scaling short; a fade at least as long as the scaling lets it finish.
    engine::Sequence::Create(m_goBossBornBG)
        .Append(engine::Tweens::MoveAnchored(*m_goBossBornBG, kBannerPlace, slide))
        .Append(engine::Tweens::Scale(*m_goBossBornBG, engine::Vector3(1), grow_time))
        .Append(engine::Tweens::Scale(*m_goBossBornBG, engine::Vector3(final_scale), final_seconds))
        .Join(engine::Tweens::Fade(*title_image, 0, fade));
}

}  // namespace CSGUI
