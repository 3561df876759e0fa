/*
 * Draws the showroom's line, either through given points or through the effects at named hard
 * points of one figure. Both forms end in the SetLineRenderer overload for vectors, which fills
 * the renderer and sets isShowLine. The named form also stores its names and slot, from which
 * FrameStep moves the points while the line is shown.
 */
#include "actor/uiscene/ui_actor_scene.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "script/calls/data_prop.h"

namespace ActorSystem {

void UIActorScene::SetLineRenderer(const std::vector<engine::Vector3>& positions) {
    engine::LineRenderer& line = engine::Require(lineRenderer, GetNode());
    // The count is set first so that each index written below exists.
    line.SetPointCount(static_cast<int>(positions.size()));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        line.SetPoint(static_cast<int>(i), positions[i]);
    }
    line.SetEnabled(true);
    isShowLine = true;
}

void UIActorScene::SetLineRenderer(const std::vector<engine::Shared<Lua::DataProp>>& positions) {
    std::vector<engine::Vector3> points;
    points.reserve(positions.size());
    for (const engine::Shared<Lua::DataProp>& bag : positions) {
        // A list entry that held no table is a point at the origin.
        points.push_back(
            bag ? engine::Vector3(bag->GetSingle(1, 0), bag->GetSingle(2, 0), bag->GetSingle(3, 0))
                : engine::Vector3(0));
    }
    SetLineRenderer(points);
}

// Hiding keeps the stored names and slot, so showing the line again lets FrameStep resume
// following them.
void UIActorScene::EnableLineRenderer(bool isShow) {
    engine::Require(lineRenderer, GetNode()).SetEnabled(isShow);
    isShowLine = isShow;
}

void UIActorScene::_SetLineRendererByHP(int index, const std::vector<std::string>& hps) {
    const UIActorPlayer* player = Player(index);
    if (!player) {
        return;
    }
    // Stored only after the figure is found; a call for an empty slot leaves the previous line
    // untouched.
    HPsName = hps;
    curLineAtIndex = index;
    std::vector<engine::Vector3> points;
    points.reserve(hps.size());
    for (const std::string& hp : hps) {
        const engine::Handle<engine::Node> effect = player->GetEffect(hp);
        points.push_back(effect ? effect->GetTransform().Position() : engine::Vector3(0));
    }
    SetLineRenderer(points);
}

void UIActorScene::SetLineRendererByHP(int index, const Lua::DataProp& HPs) {
    const std::size_t count = HPs.Entries().size();
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        // A missing key still adds an empty name. Keys 1, 2 and 4 give a count of 3, so the third
        // name is empty and key 4 is not read.
        const engine::Value* value = HPs.Find(static_cast<int>(k + 1));
        names.push_back(!value                     ? std::string()
                        : value->Is<std::string>() ? value->As<std::string>()
                                                   : value->ToString());
    }
    _SetLineRendererByHP(index, names);
}

void UIActorScene::FrameStep() {
    const UIActorPlayer* player = isShowLine && !HPsName.empty() ? Player(curLineAtIndex) : nullptr;
    engine::LineRenderer* line = lineRenderer.Get();
    if (!player || !line) {
        return;
    }
    line->SetPointCount(static_cast<int>(HPsName.size()));
    for (std::size_t i = 0; i < HPsName.size(); ++i) {
        // The first fill puts a missing effect at the origin, but here its point is skipped: with
        // three names and the second effect gone, points 0 and 2 are written and point 1 is not.
        if (const engine::Handle<engine::Node> effect = player->GetEffect(HPsName[i])) {
            line->SetPoint(static_cast<int>(i), effect->GetTransform().Position());
        }
    }
}

}  // namespace ActorSystem
