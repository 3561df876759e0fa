/*
 * Keeps a queue of layouts that need a rebuild and works it off, outermost first. MarkDirty climbs
 * from a rectangle to the top of its chain of groups and queues that top; Flush rebuilds the
 * queued tops in rounds. On each axis of a rebuild, Prepare measures from the children up before
 * Apply places from the top down. Controllers keep running counts on their rectangle, which tell
 * where the climb ends and whether a top is worth queuing.
 */
#include "engine/canvas/layout/layout.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// One layout may dirty another. What is still dirty after this many rounds waits for the next flush.
constexpr int kMostRounds = 8;

struct LayoutQueue {
    /// The tops of the layouts, each of which is a chain of groups. One may be listed more than once.
    std::vector<Handle<RectTransform>> waiting;
    // While this is set, marks on that same layout are dropped and Flush does nothing.
    const RectTransform* in_progress = nullptr;
};

LayoutGroup* FindRunningGroup(const Node& node) {
    const RectTransform* rect = RectTransform::Of(node);
    if (!rect || !rect->HasRunningLayoutGroup()) {
        return nullptr;
    }
    for (const auto& component : node.Components().subspan(1)) {
        if (auto* found = dynamic_cast<LayoutGroup*>(component.get()); found && found->IsActiveAndEnabled()) {
            return found;
        }
    }
    return nullptr;
}

// The climb ends at the first parent without a running group, so layouts on either side of a plain
// node are separate.
RectTransform& TopOfLayout(RectTransform& rect) {
    RectTransform* parent = rect.ParentRect();
    return parent && parent->HasRunningLayoutGroup() ? TopOfLayout(*parent) : rect;
}

/// Calls `step` for the active children that have a rectangle.
void ForEachChild(const Node& node, RectAxis axis, void (*step)(const Node&, RectAxis)) {
    for (const Handle<Node>& child : node.Children()) {
        if (child && child->ActiveInHierarchy() && RectTransform::Of(*child)) {
            step(*child, axis);
        }
    }
}

/// Runs the controllers that size the node itself.
void FitSelf(const Node& node, RectAxis axis) {
    if (const RectTransform* rect = RectTransform::Of(node); !rect || !rect->HasRunningLayoutController()) {
        return;
    }
    for (std::size_t i = 1; i < node.Components().size(); ++i) {
        auto* controller = dynamic_cast<LayoutController*>(node.Components()[i].get());
        // Groups are left to Apply, which places children only after they have been measured.
        if (controller && controller->IsActiveAndEnabled() && !dynamic_cast<LayoutGroup*>(controller)) {
            controller->ApplyLayout(axis);
        }
    }
}

void Prepare(const Node& node, RectAxis axis) {
    if (LayoutGroup* group = FindRunningGroup(node)) {
        // Children first, since the group's CalculateLayout may read what they measured.
        ForEachChild(node, axis, &Prepare);
        group->PrepareLayout(axis);
    }
    // Already now, since a group above may go by the size that the node has.
    FitSelf(node, axis);
}

void Apply(const Node& node, RectAxis axis) {
    if (LayoutGroup* group = FindRunningGroup(node)) {
        // The group sets its children's sizes before they lay out their own children within them.
        group->ApplyLayout(axis);
        ForEachChild(node, axis, &Apply);
    }
}

void Rebuild(const RectTransform& top) {
    LayoutQueue& queue = Immortal<LayoutQueue>();
    queue.in_progress = &top;
    Guarded([&] {
        // Widths are finished for the whole chain before heights are measured, because a height
        // may depend on a width, as the rows of a flexible grid do.
        for (const RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
            Prepare(top.GetNode(), axis);
            Apply(top.GetNode(), axis);
        }
    });
    queue.in_progress = nullptr;
}

int DepthOf(const Node& node) {
    return node.RawParent() ? DepthOf(*node.RawParent()) + 1 : 0;
}

/// Each once, and outer layouts before the ones that they may resize.
void SortOut(std::vector<Handle<RectTransform>>& tops) {
    // Empty handles go first, as the sort key reads the node behind each one.
    std::erase_if(tops, [](const Handle<RectTransform>& top) { return !top; });
    std::ranges::sort(tops, {}, [](const Handle<RectTransform>& top) {
        // The id puts repeats next to each other, which std::unique needs.
        return std::pair(DepthOf(top->GetNode()), top.Id());
    });
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
}

/// The largest wish of the highest priority.
struct StrongestWish {
    void Offer(float wish, int wish_priority) {
        // Pairs compare by priority first: a wish of 80 at priority 1 beats 120 at priority 0,
        // while a negative wish is passed over whatever its priority.
        if (wish >= 0 && std::pair(wish_priority, wish) > std::pair(priority, size)) {
            priority = wish_priority;
            size = wish;
        }
    }

    int priority = std::numeric_limits<int>::min();
    float size = 0;
};

}  // namespace

REGISTER_CLASS(LayoutController, UiComponent);

void LayoutController::SetDirty() const {
    Layout::MarkDirty(GetRectTransform());
}

void LayoutController::DidEnable() {
    // Counted before marking, since MarkDirty queues a top only if a controller runs on it.
    CountRunning(1);
    SetDirty();
}

void LayoutController::DidDisable() {
    CountRunning(-1);
    SetDirty();
}

void LayoutController::CountRunning(int change) const {
    RectTransform& rect = GetRectTransform();
    rect.m_running_layout_controllers += change;
    if (IsGroup()) {
        rect.m_running_layout_groups += change;
    }
}

LayoutSizes Layout::Measure(const RectTransform& rect, RectAxis axis) {
    StrongestWish min;
    StrongestWish preferred;
    StrongestWish flexible;
    for (const auto& component : rect.GetNode().Components().subspan(1)) {
        if (auto* source = dynamic_cast<LayoutSource*>(component.get()); source && component->Enabled()) {
            const LayoutSizes sizes = source->MeasureLayout(axis);
            min.Offer(sizes.min, source->LayoutPriority());
            preferred.Offer(sizes.preferred, source->LayoutPriority());
            flexible.Offer(sizes.flexible, source->LayoutPriority());
        }
    }
    // A minimum of 50 with a preferred 30 gives 50 for both; without any wish a size is 0.
    return {min.size, std::max(min.size, preferred.size), flexible.size};
}

void Layout::MarkDirty(RectTransform& rect) {
    if (!rect.GetNode().ActiveInHierarchy()) {
        return;
    }
    LayoutQueue& queue = Immortal<LayoutQueue>();
    RectTransform& top = TopOfLayout(rect);
    // Only the latest entry is compared, which is cheap and catches repeated marks in a row;
    // SortOut removes other repeats.
    const bool is_known =
        &top == queue.in_progress || (!queue.waiting.empty() && queue.waiting.back().Get() == &top);
    if (!is_known && top.HasRunningLayoutController()) {
        queue.waiting.emplace_back(top);
    }
}

void Layout::Flush() {
    LayoutQueue& queue = Immortal<LayoutQueue>();
    for (int round = 0; round < kMostRounds && !queue.waiting.empty() && !queue.in_progress; ++round) {
        // Taking the list out lets marks made during this round collect for the next one.
        std::vector<Handle<RectTransform>> tops = std::exchange(queue.waiting, {});
        SortOut(tops);
        for (const Handle<RectTransform>& top : tops) {
            // A rebuild earlier in the round may have destroyed it.
            if (top) {
                // It may have come under a group since it was marked.
                Rebuild(TopOfLayout(*top));
            }
        }
    }
}

void Layout::RebuildNow(RectTransform& rect) {
    MarkDirty(rect);
    Flush();
}

}  // namespace engine
