#include "app/modes/game_mode_manager.h"
#include "scene/loading/map_loading_events.h"
#include "skills/skill_interface.h"

namespace GameState {
namespace {

/// The map and level loading, as the game-mode manager hears of it; nothing while there is no manager.
class MapLoadingEvents final : public SceneMap::IMapLoadingEvents {
public:
    void OnSceneLoadStart() override {
        if (const auto modes = GameModeManager::Instance()) {
            modes->OnSceneLoadStart();
        }
    }
    void OnSceneReadyToPlay() override { GameModeManager::OnSceneReadyToPlay(); }
    void OnLevelLoadStart() override {
        if (const auto modes = GameModeManager::Instance()) {
            modes->OnLevelLoadStart();
        }
    }
    void EnterSceneMap(bool flag) override {
        if (const auto modes = GameModeManager::Instance()) {
            modes->EnterSceneMap(flag);
        }
    }
    void LeaveSceneMap(bool flag) override {
        if (const auto modes = GameModeManager::Instance()) {
            modes->LeaveSceneMap(flag);
        }
    }
};

[[maybe_unused]] const bool kInstalled = [] {
    static MapLoadingEvents events;
    SceneMap::IMapLoadingEvents::Install(&events);
    // The manager's node is persistent, so the skills' background preloading outlives every map.
    GameLogic::SkillInterface::InstallPreloadHost(
        []() -> engine::Handle<engine::Component> { return GameModeManager::Instance(); });
    return true;
}();

}  // namespace
}  // namespace GameState
