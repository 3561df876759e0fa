/*
 * Builds the stage for the actor tests: bundles packed from generated figure models and JSON, the
 * config tables whose rows name those bundles, and an attachment pool. A row id leads through its
 * table to a bundle, from there to the template, and from the template to the controllers it
 * names, so the names in these places have to agree. The constructor writes the tables before it
 * loads the model config that refers to them. Tests then make actors and let Settle run until the
 * loads are in.
 */
#include "actor_fixture.h"

#include "packer/figure/figure_models.h"
#include "support/engine/frames.h"
#include "support/game/table_builder.h"

namespace ActorSystem {
namespace {

// The four transitions from "any" need the state id and the trigger tBreak together, so setting
// nStateID alone changes nothing. With nStateID 1001 and tBreak raised the layer goes to "attack",
// which falls back to "idle" at the end of its clip through exit_time 1, with no parameter
// involved. The "skill" state plays the look clip, the one that the extension controllers below
// replace.
constexpr std::string_view kMoves = R"({
    "parameters": [{"name": "nStateID", "type": "Int"}, {"name": "tBreak", "type": "Trigger"},
                   {"name": "bLeave", "type": "Bool"}, {"name": "nPoseID", "type": "Int"},
                   {"name": "nIdleID", "type": "Float"}],
    "layers": [{"default": "idle",
        "states": [
            {"name": "idle", "clip": "figure#idle"},
            {"name": "run", "clip": "figure#run"},
            {"name": "attack", "clip": "figure#attack",
             "behaviours": [{"type": "EndAnimationWhenStateExit", "EndOfAnimationStateID": 0}]},
            {"name": "skill", "clip": "figure#look"}],
        "transitions": [
            {"from": "any", "to": "idle", "conditions": [{"parameter": "nStateID", "value": 0}, {"parameter": "tBreak"}]},
            {"from": "any", "to": "run", "conditions": [{"parameter": "nStateID", "value": 1}, {"parameter": "tBreak"}]},
            {"from": "any", "to": "attack",
             "conditions": [{"parameter": "nStateID", "value": 1001}, {"parameter": "tBreak"}]},
            {"from": "any", "to": "skill",
             "conditions": [{"parameter": "nStateID", "value": 2001}, {"parameter": "tBreak"}]},
            {"from": "attack", "to": "idle", "exit_time": 1}]}]})";

// Knows the ids 0 and 1 and no others: a mount given 1001 or 2001 finds no transition and stays in
// its state.
constexpr std::string_view kMountMoves = R"({
    "parameters": [{"name": "nStateID", "type": "Int"}, {"name": "tBreak", "type": "Trigger"}],
    "layers": [{"default": "idle", "states": [{"name": "idle", "clip": "figure_mount#idle"},
                                              {"name": "run", "clip": "figure_mount#run"}],
        "transitions": [
            {"from": "any", "to": "idle", "conditions": [{"parameter": "nStateID", "value": 0}, {"parameter": "tBreak"}]},
            {"from": "any", "to": "run", "conditions": [{"parameter": "nStateID", "value": 1}, {"parameter": "tBreak"}]}]}]})";

// Searches the packer's list from the front and returns a copy of the first model with that file
// name, suffix included. A misspelt name throws and so stops the set-up instead of leaving a
// bundle without its model.
std::string Model(const std::string& name) {
    for (const auto& [file, content] : packer::FigureModels()) {
        if (file == name) {
            return content;
        }
    }
    throw engine::Error("no model {0}", name);
}

// Pastes control unparsed between the Animator and the AttachmentBehavior, so it must be one
// complete JSON object without a comma at either end; the commas stand in the text around it. The
// controller name "moves" is fixed, and a bundle that uses this template has to hold
// moves.controller as well.
std::string BodyTemplate(std::string_view control = R"({"type": "ActorAnimControl"})") {
    return R"({"template": "figure", "components": [
        {"type": "Animator", "controller": "moves"},
        )" +
           std::string(control) + R"(,
        {"type": "AttachmentBehavior", "_needControlAnimator": true, "mPriority": 0, "mPoseID": 5,
         "mHeightOffset": 1.2, "RendererArray": ["./Figure/Body@SkinnedRenderer"]}],
        "overrides": {"Figure/Body": {"components": [{"type": "ExpressionPlay"}]}}})";
}

}  // namespace

ActorFixture::ActorFixture(support::Arrival arrival) {
    for (const char* body : {"body_a.ab", "body_b.ab"}) {
        // The string takes the first size - 3 characters, which drops ".ab": of the nine in
        // "body_a.ab" six remain, and the template is called "body_a.template".
        AddBundle(body,
                  {{std::string(body, std::string_view(body).size() - 3) + ".template", BodyTemplate()},
                   {"figure.glb", Model("figure.glb")},
                   {"moves.controller", std::string(kMoves)}},
                  arrival);
    }
    // Its skill's clip comes in a group of its own.
    AddBundle(
        "body_c.ab",
        {{"body_c.template", BodyTemplate(R"({"type": "ActorAnimControl",
                    "AnimatorOverrideControllerList": ["base_override"], "runtimeAnimatorController": ["moves"],
                    "m_extendAnimationLoader": [{"assetbundleName": "body_c.ab", "assetName": "ext", "groupID": 3}]})")},
         {"figure.glb", Model("figure.glb")},
         {"moves.controller", std::string(kMoves)},
         {"base_override.controller", R"({"base": "moves"})"},
         {"ext.controller",
          R"({"base": "moves", "clips": [{"original": "figure#look", "replacement": "figure#attack"}]})"}},
        arrival);
    // The same with a group that has to be loaded first.
    AddBundle("body_d.ab",
              {{"body_d.template", BodyTemplate(R"({"type": "ActorAnimControl",
                    "AnimatorOverrideControllerList": ["base_override"], "runtimeAnimatorController": ["moves"],
                    "m_extendAnimationLoader": [{"assetbundleName": "ext.ab", "groupID": 3}]})")},
               {"figure.glb", Model("figure.glb")},
               {"moves.controller", std::string(kMoves)},
               {"base_override.controller", R"({"base": "moves"})"}},
              arrival);
    // A body whose animator takes the idle variant.
    AddBundle("body_e.ab",
              {{"body_e.template", BodyTemplate(R"({"type": "ActorAnimControl", "SupportIdle": true})")},
               {"figure.glb", Model("figure.glb")},
               {"moves.controller", std::string(kMoves)}},
              arrival);
    // Arrives cold whatever the fixture was asked for, since body 104 is there to wait for it. Its
    // controller lies outside body_d.ab, so the base and both clips are named with that bundle in
    // front: "body_d.ab:figure#look" and not "figure#look" as in body_c.ab.
    AddBundle("ext.ab", {{"ext.controller", R"({"base": "body_d.ab:moves",
                    "clips": [{"original": "body_d.ab:figure#look", "replacement": "body_d.ab:figure#attack"}]})"}},
              support::Arrival::Cold);
    AddBundle(
        "hair.ab",
        {{"hair.template", R"({"template": "figure_hair", "components": [{"type": "AttachmentSkinBehavior",
                    "_skinedMeshRender": "./HairRoot/Hair@SkinnedRenderer", "rootBone": "Head", "bones": ["Head"],
                    "RendererArray": ["./HairRoot/Hair@SkinnedRenderer"]}]})"},
         {"figure_hair.glb", Model("figure_hair.glb")}},
        arrival);
    AddBundle("sword.ab",
              {{"sword.template", R"({"template": "figure_sword", "components": [
                    {"type": "AttachmentBehavior", "mPriority": 10, "mPoseID": 9},
                    {"type": "GameObjectStateByLOD", "m_maxSceneViewLOD": 3}]})"},
               {"figure_sword.glb", Model("figure_sword.glb")}},
              arrival);
    // Is used as a body by rows 200 and 201 and as an attachment by rows 13 and 16, so a change
    // here touches both kinds of test.
    AddBundle("mount.ab",
              {{"mount.template", R"({"template": "figure_mount", "components": [
                    {"type": "Animator", "controller": "mount_moves"}, {"type": "ActorAnimControl"},
                    {"type": "AttachmentBehavior", "_needControlAnimator": true, "mPriority": 10, "mPoseID": 7,
                     "mHeightOffset": 0.4}]})"},
               {"figure_mount.glb", Model("figure_mount.glb")},
               {"mount_moves.controller", std::string(kMountMoves)}},
              arrival);

    support::WriteTable("commonconfig",
                        R"([{"id": 0, "HP_MOUNT": "HP_Mount", "TagRenderBody_Parts": ["HP_HAIR"]}])");
    // Rows 103 to 105 lead to the extension in the body's own bundle, the extension in ext.ab and
    // the idle variant. The components 11 and 12 of row 106 are ids from the attachment table
    // under config/rawdata/common.
    support::WriteTable("charactermodelconfig", R"([
        {"id": 100, "AssetbundleName": "body_a.ab"},
        {"id": 101, "AssetbundleName": "body_b.ab", "DropNodesOnLoad": ["HP_HEAD"]},
        {"id": 102, "AssetbundleName": ""},
        {"id": 103, "AssetbundleName": "body_c.ab"},
        {"id": 104, "AssetbundleName": "body_d.ab"},
        {"id": 105, "AssetbundleName": "body_e.ab"},
        {"id": 106, "AssetbundleName": "body_b.ab", "Components": [11, 0, 12]},
        {"id": 107, "AssetbundleName": "body_a.ab", "Material": "no_material.ab"},
        {"id": 200, "AssetbundleName": "mount.ab"},
        {"id": 201, "AssetbundleName": "mount.ab", "ShaderConfigName": "pale"}])");
    // Three tables share the name attachmentConfig and differ by their directory, which is what
    // the model config below points at. No id occurs in two of them.
    support::WriteTable("attachmentConfig", R"([
        {"id": 5, "AssetbundleName": "hair.ab", "HPName": "HP_HEAD"},
        {"id": 6, "AssetbundleName": "hair.ab", "HPName": "HP_HEAD", "Material": ""},
        {"id": 10, "AssetbundleName": "hair.ab", "HPName": "HP_HEAD", "Material": "no_material.ab"}])",
                        "config/rawdata/hair");
    support::WriteTable("attachmentConfig", R"([
        {"id": 7, "AssetbundleName": "sword.ab", "HPName": "HP_RH"},
        {"id": 8, "AssetbundleName": "sword.ab", "HPName": "HP_LH"},
        {"id": 13, "AssetbundleName": "mount.ab", "HPName": "HP_RH"},
        {"id": 14, "AssetbundleName": "sword.ab", "SkinAB": "hair.ab", "HPName": "HP_RH"},
        {"id": 15, "AssetbundleName": "sword.ab", "SkinAB": "hair.ab", "HPName": "HP_RH", "Material": ""},
        {"id": 16, "AssetbundleName": "mount.ab", "SkinAB": "hair.ab", "HPName": "HP_RH"}])",
                        "config/rawdata/weapon");
    support::WriteTable("attachmentConfig", R"([
        {"id": 11, "AssetbundleName": "sword.ab"}, {"id": 12, "AssetbundleName": "hair.ab"}])",
                        "config/rawdata/common");
    // An empty list makes a table that exists but has no rows.
    for (const char* table :
         {"zhibaomodelconfig", "wingshowconfig", "haloconfig", "runeconfig", "shaderconfig"}) {
        support::WriteTable(table, "[]");
    }
    // These calls are static, so the config is not tied to one fixture; clearing it first keeps
    // rows of an earlier test from mixing with those loaded next.
    ActorModelBuilder::ClearModelConfig();
    ActorModelBuilder::LoadModelConfig(R"({"bodyConfig": "config/rawdata/charactermodelconfig",
        "loadConfig": [{"bodyFile": "config/rawdata/hair", "bodyPart": 2},
                       {"bodyFile": "config/rawdata/weapon", "bodyPart": 5},
                       {"bodyFile": "config/rawdata/common", "bodyPart": 7}],
        "redirect": [{"bodyPart0": 5, "bodyPart1": 4}]})");
    // As the game's scenes set it up: its instances hear when they go back.
    const engine::Handle<engine::Node> pool = engine::Node::Create("#Attachments");
    // The node is inactive while the pool is added and given its asset type, so the type is
    // already Attachment when the node is switched on.
    pool->SetActive(false);
    m_pool = pool->AddComponent<PoolSystem::SpawnPool>();
    m_pool->pooledAssetType = PoolSystem::PooledAssetType::Attachment;
    pool->SetActive(true);
}

engine::Handle<Actor> ActorFixture::MakeActor(std::string name) {
    return engine::Node::Create(std::move(name))->AddComponent<Actor>();
}

// The two frames run after the loads are done, which gives components time to act on what has
// arrived.
void ActorFixture::Settle() {
    GameResources::Settle();
    support::RunFrames(2);
}

}  // namespace ActorSystem
