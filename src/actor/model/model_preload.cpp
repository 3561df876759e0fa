/*
 * Warms the attachment pool with a model's parts before any actor needs them, and reads the model
 * tables early. PreloadModel makes one slot for the body and one for each known component, starts
 * their preloads, and returns an action that releases them all. Both entry points are reached
 * through function pointers set while this unit's constants are initialised.
 */
#include <memory>
#include <vector>

#include "actor/model/actor_model_builder.h"
#include "config/models/game_config_loader.h"
#include "engine/base/log.h"
#include "resources/preload/asset_preload_group.h"

namespace ActorSystem {
namespace {

constexpr const char* kPreloadName = "PreLoad";
constexpr int kPreloadLevelOfDetail = 1;

using Slots = std::vector<std::unique_ptr<AttachmentSlot>>;

void Preload(Slots& slots, eBodyParts part, const ConfigData::IAttachment& row, int renderer_layer) {
    // The slot has no builder and an empty callback, so nobody is told when its load ends.
    slots.push_back(std::make_unique<AttachmentSlot>(nullptr, OnAttachmentSlotLoad(), part, kPreloadName,
                                                     false, renderer_layer, kPreloadLevelOfDetail, false));
    slots.back()->PreLoad(&row);
}

/// Fills the pool with a model's body and its components, and gives what lets them go again.
engine::Action PreloadModel(int id, int renderer_layer) {
    const ConfigData::charModelInfo* body = ActorModelBuilder::GetBodyConfig(id);
    if (!body) {
        engine::LogError("PreloadModel No Config Defined body {0}", id);
        // An unknown body gives an empty action, so there is nothing to let go.
        return {};
    }
    // Shared with the returned action, which keeps the slots alive after this function has ended.
    const auto slots = std::make_shared<Slots>();
    Preload(*slots, eBodyParts::BODY, *body, renderer_layer);
    for (const int component : body->GetComponents()) {
        if (const ConfigData::attachmentInfo* row = ActorModelBuilder::GetCommonConfig(component)) {
            Preload(*slots, eBodyParts::COMMON, *row, renderer_layer);
        } else {
            // A missing component is logged and skipped; the body and the other components are
            // still preloaded.
            engine::LogError("PreloadModel No Config Defined common: {0}", component);
        }
    }
    return [slots] {
        for (const std::unique_ptr<AttachmentSlot>& slot : *slots) {
            // Each slot gives its objects back before it is deleted. The list is then empty, so
            // running the action again does nothing.
            slot->Destroy();
        }
        slots->clear();
    };
}

/// Reads the one-file model tables now, so that no frame of the game stalls on them.
void LoadModelTables() {
    ActorModelBuilder::ReadModelTables();
}

// The value itself is never read; initialising it runs the lambda that installs the two hooks.
[[maybe_unused]] const bool kInstalled = [] {
    Loaders::AssetPreloadGroup::s_model_preloader = &PreloadModel;
    ConfigData::GameConfigLoader::UpperSteps().load_model_tables = &LoadModelTables;
    return true;
}();

}  // namespace
}  // namespace ActorSystem
