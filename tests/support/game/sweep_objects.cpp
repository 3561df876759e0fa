/*
 * Builds one sample object for each key of a script table, so that scripts can try members on
 * objects they have no way to construct. Assets come from a small bundle built in memory, plain
 * records are made directly, and components are attached to freshly created nodes. The finished
 * table is published as a script global in the last step.
 */
#include "support/game/sweep_objects.h"

#include "chat/records/chat_records.h"
#include "control/commands/tail_command.h"
#include "core/persistence/system_setting_data.h"
#include "creatures/drops/drop_object_interface.h"
#include "creatures/players/actor_formation.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/canvas/events/event_data.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/render_texture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/scene/types/wired_event.h"
#include "entity/objects/scene_object.h"
#include "graphics/shaders/shader_manager.h"
#include "net/attributes/actor_attr.h"
#include "resources/assets/cached_asset.h"
#include "resources/pools/prefab_pool.h"
#include "scene/routes/path_infomation.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/sound.h"
#include "ui/images/sprite_animation.h"
#include "ui/script/tweenkit.h"

namespace support {

namespace {

/// A scene object of no kind: the kinds come later, and the base's members need an object to be tried on.
class SweepEntity : public GameLogic::SceneObject {
public:
    void CreateHUD() override {}
    // Both ways of despawning end in DeleteSelf, and this one passes its delay on.
    void DespawnSelf(float delay) override { DeleteSelf(delay); }
    void DespawnSelfImmediate() override { DeleteSelf(); }
};

// The registration names SceneObject as the base, matching the C++ inheritance above.
REGISTER_CLASS(SweepEntity, GameLogic::SceneObject);

}  // namespace

void GiveSweepObjects(engine::lua::State& lua) {
    // The entries refer to each other by name. The sheet description cuts "coin" as a 2 by 2 piece
    // out of the 4 by 4 picture, and the animation's single frame names "coin" in turn, so
    // renaming one entry means renaming its users. The assets are then loaded by base name,
    // without the extension.
    const auto bundle = MakeBundle(
        {{"sheet.png", std::string(engine::AsText(engine::Picture::Filled(4, 4, {}).ToPng()))},
         {"sheet.sprite", R"({"sprites": {"coin": {"rect": [0, 0, 2, 2]}}})"},
         {"smile.asset",
          R"({"type": "SpriteAnimation", "spriteFrames": [{"deltaTime": 0.1, "sprite": "coin"}]})"},
         {"notes.txt", "a note"},
         {"door.template", R"({"name": "Door", "children": [{"name": "Frame"}]})"},
         {"tone.wav", ToneWav(0.1f, 0.5f)}},
        "sweep.ab");
    // The keys are what the sweeping script looks objects up by, so a key must stay as it is even
    // where the C++ class is called something else, as with NodeEvent and IAssetRef.
    engine::lua::Table given = lua.NewTable();
    given.Set("Texture", bundle->Load<engine::Texture>("sheet"));
    given.Set("RenderTexture", engine::MakeShared<engine::RenderTexture>(4, 4, 0));
    given.Set("Sprite", bundle->Load<engine::Sprite>("coin"));
    given.Set("SpriteAnimation", bundle->Load<CSGUI::SpriteAnimation>("smile"));
    given.Set("TextAsset", bundle->Load<engine::TextAsset>("notes"));
    given.Set("Template", bundle->Load<engine::Template>("door"));
    given.Set("AudioClip", bundle->Load<engine::AudioClip>("tone"));
    given.Set("EventData", engine::MakeShared<engine::EventData>());
    given.Set("NodeEvent", engine::MakeShared<engine::WiredEvent<engine::Handle<engine::Node>>>());
    given.Set("ShaderLoadRequest", engine::MakeShared<GameLogic::ShaderLoadRequest>());
    given.Set("SystemSettingData", engine::MakeShared<LocalPersistences::SystemSettingData>());
    given.Set("TweenkitHelper", engine::MakeShared<CSGUI::TweenkitHelper>());
    given.Set("IAssetRef", engine::MakeShared<Loaders::CachedAsset>("sweep", nullptr));
    // The pool is built around a node, so a small one is instantiated just for it.
    given.Set("PrefabPool", engine::MakeShared<PoolSystem::PrefabPool>(Instantiate(R"({"name": "Pooled"})")));
    given.Set("ChatActorInfo", GameLogic::ChatActorInfo::Create());
    given.Set("ChatStruct", engine::MakeShared<GameLogic::ChatStruct>(GameLogic::eChatMessageType::ePublic));
    given.Set("SystemMessage", engine::MakeShared<GameLogic::SystemMessage>(0, "sweep"));
    given.Set("actor_attr", engine::MakeShared<NetWorkUnit::actor_attr>());
    given.Set("monster_attr", engine::MakeShared<NetWorkUnit::monster_attr>());
    given.Set("creature_attr", engine::MakeShared<NetWorkUnit::creature_attr>());
    given.Set("entity_attr", engine::MakeShared<NetWorkUnit::entity_attr>());
    given.Set("PathInfomation", engine::MakeShared<SceneMap::PathInfomation>());
    given.Set("MonsterDropGroup", engine::MakeShared<GameLogic::MonsterDropGroup>());
    given.Set("FormationUnit", engine::MakeShared<ActorSystem::FormationUnit>());
    // The command is given a concrete type and a target position, here a walk to (1, 0, 1).
    given.Set("TailCommand", engine::MakeShared<GameLogic::TailCommand>(GameLogic::eCommandType::eWalkCommand,
                                                                        engine::Vector3{1, 0, 1}));
    // The handle is converted to the base type before it is stored, so the entry is set as a
    // SceneObject and not as the local SweepEntity.
    given.Set("SceneObject", engine::Handle<GameLogic::SceneObject>(
                                 engine::Node::Create("Entity")->AddComponent<SweepEntity>()));
    // Publishing replaces whatever an earlier call left in the same global.
    lua.Globals().Set("given", given);
}

}  // namespace support
