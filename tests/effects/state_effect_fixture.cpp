/*
 * Builds the world that the state effect tests run in and implements the fake creature they drive.
 * The fixture's constructor writes bundles and tables, loads a hero with a body and a hair part
 * from them, and only then wraps the model in a FakeCreature whose manager is stepped every frame.
 * What the manager asks of the creature is kept as text until a test collects it with Calls. The
 * look is read from the live renderers through Renderers, Materials and Shaders, each built on the
 * one before.
 */
#include "state_effect_fixture.h"

#include "actor/model/actor_model_builder.h"
#include "actor/model/attachment_behavior.h"
#include "actor/model/attachment_slot.h"
#include "engine/render/shading/shader.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"
#include "packer/figure/figure_models.h"
#include "support/engine/frames.h"
#include "support/game/table_builder.h"

namespace GameEffects::testing {
namespace {

// Throws when the name is unknown, so a renamed model stops the setup at once instead of leaving a
// bundle with empty content.
std::string Model(const std::string& name) {
    for (const auto& [file, content] : packer::FigureModels()) {
        if (file == name) {
            return content;
        }
    }
    throw engine::Error("no model {0}", name);
}

}  // namespace

REGISTER_CLASS(StateEffectStepper, engine::Component);

FakeCreature::FakeCreature(engine::Handle<ActorSystem::Actor> model) : actor(std::move(model)) {
    // Done in the body, when all fields have their starting values, because the manager is handed
    // this object and may question it straight away.
    states.OnAwake(*this, true);
}

engine::Transform& FakeCreature::HostTransform() const {
    // Does not look at has_model: a test that hides the model from StateActor still gets a
    // transform here, so the actor itself must be valid.
    return actor->GetTransform();
}

void FakeCreature::InitRuntimeShader(const ConfigData::shaderconfig* row) {
    runtime_shader = row;
    // Without a row, alpha support goes back to true; with one, the row decides. The row "stone"
    // below turns it off, "ghost" leaves it on. Only the pointer is kept, so the row must outlive
    // its use here.
    alpha = row ? row->supportAlphaModifier : true;
}

void FakeCreature::HostCommandAny(int id, int param) {
    Note("command " + std::to_string(id) + " " + std::to_string(param));
}

void FakeCreature::HostRunAnimator(int animationID, bool leaveState, float /*speed*/) {
    // Remembered as well as noted, so that HostCurrentAnimationID answers with the animation last
    // run. The speed is left out of the note, so tests cannot check it through Calls.
    animation = animationID;
    Note("run " + std::to_string(animationID) + (leaveState ? " leaving" : ""));
}

void FakeCreature::HostSetAnimationPose(int value, bool trigger) {
    pose = value;
    Note("pose " + std::to_string(value) + (trigger ? " triggered" : ""));
}

void FakeCreature::HostReplaceAnimationID(int keyID, int valueID) {
    // Leaves the current animation as it is; only the note shows the replacement, such as "replace
    // 1 by 2".
    Note("replace " + std::to_string(keyID) + " by " + std::to_string(valueID));
}

std::string FakeCreature::Calls() {
    std::string joined;
    // Takes the whole list and leaves an empty one in its place, so a second look with no calls in
    // between returns an empty string. Notes "pose 1" and "icon 2" come out as "pose 1, icon 2".
    for (const std::string& call : std::exchange(calls, {})) {
        joined += (joined.empty() ? "" : ", ") + call;
    }
    return joined;
}

StateEffectFixture::StateEffectFixture() {
    GameLogic::ShaderHelper::Initialize();
    for (const char* name : {"Custom/Character/CH_Standard", "Custom/Character/CH_Fade",
                             "Custom/Character/CH_Dissolve", "Custom/Character/CH_Reappear"}) {
        GameLogic::ShaderManager::AddShader(engine::Shader::Find(name));
    }
    AddBundle("body_a.ab",
              {{"body_a.template", R"({"template": "figure", "components": [{"type": "ActorAnimControl"},
                    {"type": "AttachmentBehavior", "mPriority": 0, "IsRenderBody": 1,
                     "RendererArray": ["./Figure/Body@SkinnedRenderer"]}]})"},
               {"figure.glb", Model("figure.glb")}},
              support::Arrival::Warm);
    // The second entry of the renderer list is null on purpose of the data: code that walks the
    // list meets a gap. Renderers below reads entry 0 only.
    AddBundle(
        "hair.ab",
        {{"hair.template", R"({"template": "figure_hair", "components": [{"type": "AttachmentSkinBehavior",
                    "_skinedMeshRender": "./HairRoot/Hair@SkinnedRenderer", "rootBone": "Head", "bones": ["Head"],
                    "RendererArray": ["./HairRoot/Hair@SkinnedRenderer", null]}]})"},
         {"figure_hair.glb", Model("figure_hair.glb")}},
        support::Arrival::Warm);
    support::WriteTable("commonconfig",
                        R"([{"id": 0, "HP_MOUNT": "HP_Mount", "TagRenderBody_Parts": ["HP_HAIR"],
        "HP_TAG_OVERHEAD": "HP_HEAD", "HP_TAG_FOOT": "HP_NOWHERE", "HP_TAG_RUNE": ""}])");
    // The id 100 has to match the LoadMainAsset call below and the body id that FakeCreature
    // reports.
    support::WriteTable("charactermodelconfig", R"([{"id": 100, "AssetbundleName": "body_a.ab"}])");
    // Written to the folder that the model configuration names as its bodyFile; id 5 is the one
    // LoadAttachment asks for.
    support::WriteTable("attachmentConfig",
                        R"([{"id": 5, "AssetbundleName": "hair.ab", "HPName": "HP_HEAD"}])",
                        "config/rawdata/hair");
    for (const char* table : {"zhibaomodelconfig", "wingshowconfig", "haloconfig", "runeconfig"}) {
        support::WriteTable(table, "[]");
    }
    // Three kinds of row: one with a colour and a float to apply and no alpha support, one that
    // supports alpha, and one whose shader is not among those registered above.
    support::WriteTable("shaderconfig", R"([
        {"id": "stone", "name": "Custom/Character/CH_Dissolve", "supportAlphaModifier": false,
         "colors": [{"name": "_Color", "value": [255, 0, 0]}], "floats": [{"name": "_DissolvePercent", "value": 0.5}]},
        {"id": "ghost", "name": "Custom/Character/CH_Fade", "supportAlphaModifier": true},
        {"id": "lost", "name": "Custom/NoSuchShader"}])");
    // The configuration belongs to the class and not to this fixture, so entries from an earlier
    // test are cleared before loading.
    ActorSystem::ActorModelBuilder::ClearModelConfig();
    ActorSystem::ActorModelBuilder::LoadModelConfig(R"({"bodyConfig": "config/rawdata/charactermodelconfig",
        "loadConfig": [{"bodyFile": "config/rawdata/hair", "bodyPart": 2}]})");
    const engine::Handle<engine::Node> pool = engine::Node::Create("#Attachments");
    // Kept inactive until its asset type is set, so the pool is never active with the wrong type.
    pool->SetActive(false);
    pool->AddComponent<PoolSystem::SpawnPool>()->pooledAssetType = PoolSystem::PooledAssetType::Attachment;
    pool->SetActive(true);

    model = engine::Node::Create("Hero")->AddComponent<ActorSystem::Actor>();
    model->LoadMainAsset(100, false);
    model->LoadAttachment(ActorSystem::eBodyParts::HP_HAIR, 5, false);
    // The parts must have arrived before Materials is called, since that needs the hair attachment
    // and its first renderer.
    Settle();
    support::RunFrames(2);
    // Gives both parts a known start: Shaders then reports CH_Standard twice, whatever the model
    // files brought along.
    for (const engine::Shared<engine::Material>& material : Materials()) {
        material->SetShader(engine::Shader::Find("Custom/Character/CH_Standard"));
    }
    creature = std::make_unique<FakeCreature>(model);
    // The stepper holds a plain pointer into the creature, so the creature must stay alive for as
    // long as frames run with it.
    model->GetNode().AddComponent<StateEffectStepper>()->states = &creature->states;
}

ConfigData::buffconfig StateEffectFixture::Buff(int id) {
    ConfigData::buffconfig row;
    row.id = id;
    row.hasStateEffect = true;
    return row;
}

void StateEffectFixture::Wait(double seconds) {
    support::RunFor(seconds);
}

std::vector<engine::Handle<engine::Renderer>> StateEffectFixture::Renderers() const {
    const ActorSystem::AttachmentSlot& hair =
        engine::Require(model->ModelBuilder()->GetAttachment(ActorSystem::eBodyParts::HP_HAIR));
    // Body first, then hair. Materials and Shaders keep this order, and tests that compare the
    // joined names depend on it.
    return {model->mainAsset()->GetComponent<ActorSystem::AttachmentBehavior>()->RendererArray.at(0),
            hair.attachmentBehavior()->RendererArray.at(0)};
}

std::vector<engine::Shared<engine::Material>> StateEffectFixture::Materials() const {
    std::vector<engine::Shared<engine::Material>> materials;
    for (const engine::Handle<engine::Renderer>& renderer : Renderers()) {
        materials.push_back(renderer->OwnMaterial());
    }
    return materials;
}

std::string StateEffectFixture::Shaders() const {
    std::string joined;
    for (const engine::Shared<engine::Material>& material : Materials()) {
        joined += (joined.empty() ? "" : ", ") + material->GetShader()->Name();
    }
    return joined;
}

}  // namespace GameEffects::testing
