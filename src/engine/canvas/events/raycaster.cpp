/*
 * Finds the graphics under a screen point across all canvases that have an enabled raycaster.
 * Raycasters add themselves to a shared registry when enabled and leave it when disabled.
 * RaycastAll gathers candidates from their canvases, drops those that fail the hit test, sorts the
 * rest from front to back and turns them into hits.
 */
#include "engine/canvas/events/raycaster.h"

#include <algorithm>
#include <tuple>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

struct Candidate {
    // Handles, because a hit filter may destroy graphics while the list is in use.
    Handle<Graphic> graphic;
    Handle<Camera> camera;
    /// The canvas's key, the graphic's depth, and the order of finding. Greater is further in front.
    std::tuple<CanvasSortKey, int, std::size_t> rank;
};

struct Registry {
    std::vector<Handle<Raycaster>> enabled;
    /// Kept between raycasts for its memory.
    std::vector<Candidate> spare;
};

void AddCandidates(Canvas& canvas, std::vector<Candidate>& candidates) {
    const Handle<Camera> camera = canvas.EventCamera();
    const CanvasSortKey key = canvas.SortKey();
    for (const Handle<Graphic>& graphic : canvas.Graphics()) {
        if (graphic && graphic->IsRaycastTarget()) {
            // The size counts candidates of all canvases so far, so no two ranks are equal. With
            // the same key and depth, the one found later lies in front.
            candidates.push_back({graphic, camera, {key, graphic->Depth(), candidates.size()}});
        }
    }
}

}  // namespace

REGISTER_CLASS(Raycaster, Component);

void Raycaster::Describe(Type<Raycaster>& type) {
    type.Requires<Canvas>();
}

void Raycaster::RaycastAll(Vector2 screen_point, std::vector<UiHit>& hits) {
    Registry& registry = Immortal<Registry>();
    // A graphic's hit filter may do anything, even raycast, so the candidates are listed before any is asked.
    std::vector<Candidate> candidates = std::exchange(registry.spare, {});
    for (const Handle<Raycaster>& raycaster : registry.enabled) {
        if (const Handle<Canvas> canvas = raycaster->GetComponent<Canvas>()) {
            AddCandidates(*canvas, candidates);
        }
    }
    // Filtering comes before sorting, so only real hits are sorted. An error in a filter leaves
    // hit at false and counts as a miss.
    std::erase_if(candidates, [&](const Candidate& each) {
        bool hit = false;
        Guarded([&] { hit = each.graphic && each.graphic->IsHit(screen_point, each.camera); });
        return !hit;
    });
    std::ranges::sort(candidates, std::greater(), &Candidate::rank);

    hits.clear();
    for (const Candidate& candidate : candidates) {
        // Checked again, since a later filter may have destroyed a graphic that had already
        // passed.
        if (candidate.graphic) {
            hits.push_back({candidate.graphic->GetNode(), candidate.camera});
        }
    }
    candidates.clear();
    // A nested raycast finds the spare list empty and works on its own, so the outer candidates
    // stay untouched.
    registry.spare = std::move(candidates);
}

void Raycaster::DidEnable() {
    Immortal<Registry>().enabled.emplace_back(this);
}

void Raycaster::DidDisable() {
    std::erase(Immortal<Registry>().enabled, Handle(this));
}

}  // namespace engine
