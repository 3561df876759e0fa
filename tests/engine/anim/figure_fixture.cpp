/*
 * Builds one bundle in memory from the packer's figure models and three controllers written as
 * JSON, then hands tests fresh instances from it. The controllers name their clips as
 * "figure#clip", so models and controllers have to share the bundle. Spawn clones a template, and
 * SpawnAnimated adds an animator with a controller to such a clone; stepping it is left to the
 * test.
 */
#include "figure_fixture.h"

#include "engine/assets/trees/template.h"
#include "packer/figure/figure_models.h"
#include "support/engine/bundle_builder.h"

namespace engine {
namespace {

// Shared by all the controllers, so a parameter set under one also exists under another. The first
// three names must match the fixture's AnimatorId constants.
constexpr std::string_view kParameters = R"([
    {"name": "nStateID", "type": "Int"}, {"name": "tBreak", "type": "Trigger"},
    {"name": "bLeave", "type": "Bool"}, {"name": "nIdleID", "type": "Float", "default": 0.5}])";

// A move from "any" needs both its nStateID value and the tBreak trigger: 2 with tBreak leads to
// "look", while 2 alone changes nothing. "swing" exits its machine at exit time 1, and "attack"
// then goes on to "run" as long as bLeave is false.
std::string Moves() {
    return std::string(R"({"parameters": )") + std::string(kParameters) + R"(,
    "layers": [{"name": "Base", "default": "idle",
        "states": [
            {"name": "idle", "clip": "figure#idle", "behaviours": [{"type": "RecordingBehaviour", "label": "idle"}]},
            {"name": "run", "clip": "figure#run", "speed": 1},
            {"name": "look", "clip": "figure#look"}],
        "machines": [{"name": "attack", "default": "swing",
            "behaviours": [{"type": "RecordingBehaviour", "label": "attack"}],
            "states": [{"name": "swing", "clip": "figure#attack"}]}],
        "transitions": [
            {"from": "any", "to": "idle", "conditions": [{"parameter": "nStateID", "value": 0}, {"parameter": "tBreak"}]},
            {"from": "any", "to": "run", "duration": 0.1,
             "conditions": [{"parameter": "nStateID", "value": 1}, {"parameter": "tBreak"}]},
            {"from": "any", "to": "look", "conditions": [{"parameter": "nStateID", "value": 2}, {"parameter": "tBreak"}]},
            {"from": "any", "to": "attack",
             "conditions": [{"parameter": "nStateID", "value": 1001}, {"parameter": "tBreak"}]},
            {"from": "swing", "to": "exit", "exit_time": 1},
            {"from": "attack", "to": "run", "conditions": [{"parameter": "bLeave", "test": "IfNot"}]}]}]})";
}

/// The same states with the run of a blend, to tell two bases apart.
std::string Other() {
    // nIdleID defaults to 0.5, midway between the thresholds 0 and 1, so both clips take part
    // unless a test sets it.
    return std::string(R"({"parameters": )") + std::string(kParameters) + R"(,
    "layers": [{"default": "walk", "states": [{"name": "walk", "blend": {"parameter": "nIdleID",
        "clips": [{"clip": "figure#idle", "threshold": 0}, {"clip": "figure#run", "threshold": 1}]}}]}]})";
}

/// A single clip, which has curves for all that the controller animates.
std::string Looking() {
    return std::string(R"({"parameters": )") + std::string(kParameters) + R"(,
    "layers": [{"default": "look", "states": [{"name": "look", "clip": "figure#look"}]}]})";
}

}  // namespace

FigureTest::FigureTest() {
    support::BundleEntries entries;
    for (const auto& [name, content] : packer::FigureModels()) {
        entries.push_back({name, content});
    }
    // Entries carry an extension that loading leaves out: this one is loaded as "moves".
    entries.push_back({"moves.controller", Moves()});
    entries.push_back({"other.controller", Other()});
    entries.push_back({"looking.controller", Looking()});
    m_bundle = support::MakeBundle(entries, "figure.ab");
}

// The name must be in the bundle, as the loaded template is used at once. Cloning gives each
// caller its own nodes to move or destroy.
Handle<Node> FigureTest::Spawn(std::string_view name) {
    return Clone(m_bundle->Load<Template>(name)->Root());
}

Handle<Animator> FigureTest::SpawnAnimated(std::string_view controller) {
    const Handle<Node> figure = Spawn();
    const Handle<Animator> animator = figure->AddComponent<Animator>();
    animator->SetController(m_bundle->Load<AnimatorController>(controller));
    return animator;
}

// "look" becomes "figure#look". The view is copied into a string because the two can't be joined
// directly.
Shared<AnimationClip> FigureTest::Clip(std::string_view name) const {
    return m_bundle->Load<AnimationClip>(std::string("figure#") + std::string(name));
}

}  // namespace engine
