/*
 * Walks the nodes under a canvas depth first and records its graphics as entries and its hosted
 * drawables as guests, in drawing order. Each record points to a scope, a link in a chain of
 * groups and rectangular masks, so that a fade or a moved mask needs only RefreshAlphas or
 * RefreshClips and no new walk. Collect appends to the lists, so Clear has to come before it when
 * they hold anything.
 */
#include "engine/canvas/canvas_contents.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/render/view/drawable.h"

namespace engine {
namespace {

// The upright box around the rectangle in the root's space: a 100 by 100 mask turned by 45 degrees
// clips to about 141 by 141. A negative size counts as zero.
Rect AreaOf(const RectTransform& rect, const Matrix4& world_to_root) {
    const Bounds local{{rect.GetRect().Center(), 0}, {glm::max(rect.Size(), 0.0f) * 0.5f, 0}};
    const Bounds bounds = local.Transformed(world_to_root * rect.LocalToWorld());
    return Rect::FromCorners(bounds.Min(), bounds.Max());
}

bool IsGuest(const Drawable& drawable) {
    return drawable.CanBeHosted() && drawable.IsActiveAndEnabled();
}

/// Whether a class of component is a graphic or a drawable.
struct Role {
    bool is_graphic = false;
    bool is_drawable = false;
};

/// The contents are collected again whenever a graphic comes or goes, and a cast that fails walks the
/// whole tree of a class's bases: each class is cast once, and its answer kept for the run of the program.
Role RoleOf(const Component& component) {
    // Keyed by the address of the class's type_info: a class whose type_info has two copies only takes two
    // entries.
    static std::unordered_map<const std::type_info*, Role> known;
    // Taken through a reference, typeid gives the class of the actual object, not Component.
    const std::type_info* type = &typeid(component);
    const auto found = known.find(type);
    if (found != known.end()) {
        return found->second;
    }
    const Role role{.is_graphic = dynamic_cast<const Graphic*>(&component) != nullptr,
                    .is_drawable = dynamic_cast<const Drawable*>(&component) != nullptr};
    known.emplace(type, role);
    return role;
}

}  // namespace

// Areas that do not meet give an empty rectangle, never an inverted one: 0..10 and 20..30 give
// 20..20.
Rect Intersection(const Rect& a, const Rect& b) {
    const Vector2 min = glm::max(a.Min(), b.Min());
    return Rect::FromCorners(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

void CanvasContents::Clear() {
    for (const Entry& entry : m_entries) {
        // A graphic that another canvas has enrolled since names that one in `m_drawn_by`, and
        // must keep its depth there.
        if (Graphic* graphic = entry.graphic.Get(); graphic && graphic->m_drawn_by.Get() == &m_owner) {
            graphic->m_drawn_by = {};
            graphic->m_depth = -1;
        }
    }
    for (const Guest& guest : m_guests) {
        if (Drawable* drawable = guest.drawable.Get(); drawable && drawable->Host().Get() == &m_owner) {
            drawable->SetHost({});
        }
    }
    m_entries.clear();
    m_guests.clear();
    m_scopes.clear();
    m_watched.clear();
    // Makes the next RefreshAlphas work out the new scopes, as long as the count of fades is not
    // 0.
    m_alphas_of = 0;
    ++m_generation;
}

void CanvasContents::Collect() {
    m_scale = m_owner.ScaleFactor();
    m_scopes.emplace_back();
    std::size_t scope = 0;
    // Groups above the canvas fade it too. They are chained from the nearest upwards, which is
    // fine because alphas only multiply. Rectangular masks up there are not taken.
    for (const Node* above = m_owner.GetNode().RawParent(); above; above = above->RawParent()) {
        scope = OpenScope(scope, above->GetComponent<CanvasGroup>(), {});
    }
    Visit(m_owner.GetNode(), {.canvas = &m_owner, .scope = scope});
}

// A new scope always lands behind its parent, which lets the refreshes settle all scopes in one
// pass from front to back.
std::size_t CanvasContents::OpenScope(std::size_t parent, Handle<CanvasGroup> group, Handle<RectMask> mask) {
    if (!group && !mask) {
        return parent;
    }
    m_scopes.push_back({.parent = parent, .group = group, .mask = mask});
    return m_scopes.size() - 1;
}

void CanvasContents::Visit(const Node& node, Context context) {
    if (Canvas* canvas = node.GetComponent<Canvas>().Get()) {
        // A nested canvas that is disabled or sorts on its own is left out with everything below
        // it.
        if (canvas != &m_owner && (!canvas->Enabled() || canvas->OverridesSorting())) {
            return;
        }
        canvas->m_graphics.clear();
        context.canvas = canvas;
    }
    const Handle<RectMask> clip = node.GetComponent<RectMask>();
    // Whether a mask is enabled is settled now, but a group is kept even when disabled, since
    // RefreshAlphas asks it each time.
    context.scope = OpenScope(context.scope, node.GetComponent<CanvasGroup>(),
                              clip && clip->Enabled() ? clip : Handle<RectMask>());

    const Handle<Mask> mask = node.GetComponent<Mask>();
    // Beyond 255 nested masks a further one is not applied, and its node is visited like any
    // other.
    if (mask && mask->IsMasking() && context.mask_depth < UINT8_MAX) {
        VisitMasked(node, *node.GetComponent<Graphic>(), mask->ShowsGraphic(), context);
        return;
    }
    // The node's own components come before its children, so the children are drawn over them.
    for (const auto& component : node.Components().subspan(1)) {
        const Role role = RoleOf(*component);
        if (role.is_graphic) {
            if (auto& graphic = static_cast<Graphic&>(*component); graphic.IsActiveAndEnabled()) {
                Enrol(graphic, context);
            }
        } else if (role.is_drawable) {
            if (auto& drawable = static_cast<Drawable&>(*component); IsGuest(drawable)) {
                Seat(drawable, context);
            }
        }
    }
    VisitChildren(node, context);
}

void CanvasContents::VisitChildren(const Node& node, const Context& context) {
    const bool gives_notice = RectTransform::Of(node) != nullptr;
    for (Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        const std::size_t count_before = m_entries.size() + m_guests.size();
        if (child->ActiveInHierarchy()) {
            Visit(*child, context);
        }
        // Under a parent without a RectTransform, the place of each child that added something is
        // kept for WasReordered to compare.
        if (!gives_notice && m_entries.size() + m_guests.size() > count_before) {
            m_watched.push_back({child, child->SiblingIndex()});
        }
    }
}

// The shape raises the stencil where it is drawn, the content tests for the raised value, and a
// second entry of the shape lowers it again. For an outermost mask: the shape passes at 0 and
// leaves 1, the children pass at 1, the wipe passes at 1 and leaves 0, ready for the next sibling.
void CanvasContents::VisitMasked(const Node& node, Graphic& shape, bool shows_shape, Context context) {
    Enrol(shape, context);
    m_entries.back().stencil = {Comparison::Equal, context.mask_depth, StencilOperation::Increment};
    m_entries.back().color_write = shows_shape;

    ++context.mask_depth;
    // Effects beside the shape lie inside it, as its children do.
    for (const auto& component : node.Components().subspan(1)) {
        if (RoleOf(*component).is_drawable) {
            if (auto& drawable = static_cast<Drawable&>(*component); IsGuest(drawable)) {
                Seat(drawable, context);
            }
        }
    }
    VisitChildren(node, context);

    const StencilState wipe{Comparison::Equal, context.mask_depth, StencilOperation::Decrement};
    // Added without Enrol, so the graphic's depth still names its first entry.
    m_entries.push_back({shape, context.canvas, context.scope, wipe, false});
}

void CanvasContents::Enrol(Graphic& graphic, const Context& context) {
    graphic.m_drawn_by = m_owner;
    // The index that the entry is about to get, so this must precede the push below.
    graphic.m_depth = static_cast<int>(m_entries.size());
    graphic.WillDrawAtScale(m_scale);
    context.canvas->m_graphics.emplace_back(graphic);

    m_entries.push_back({.graphic = graphic, .canvas = context.canvas, .scope = context.scope});
    if (context.mask_depth > 0) {
        m_entries.back().stencil = {Comparison::Equal, context.mask_depth};
    }
}

void CanvasContents::Seat(Drawable& guest, const Context& context) {
    guest.SetHost(m_owner);
    // With three entries so far this is 3: the guest goes after entries 0 to 2 and before the
    // next.
    m_guests.push_back({.drawable = guest, .before_entry = m_entries.size(), .scope = context.scope});
    if (context.mask_depth > 0) {
        m_guests.back().stencil = {Comparison::Equal, context.mask_depth};
    }
}

bool CanvasContents::WasReordered() const {
    return std::ranges::any_of(m_watched, [](const WatchedChild& child) {
        return !child.node || child.node->SiblingIndex() != child.sibling_index;
    });
}

bool CanvasContents::RefreshAlphas() {
    // Every scope's alpha comes from groups, and each group reads the same as when they were worked out.
    if (std::exchange(m_alphas_of, CanvasGroup::FadeChanges()) == CanvasGroup::FadeChanges()) {
        return false;
    }
    bool changed = false;
    for (Scope& scope : m_scopes) {
        const float own = scope.group && scope.group->Enabled() ? scope.group->Alpha() : 1;
        const float alpha = m_scopes[scope.parent].alpha * own;
        // The exchange runs for every scope even after a change was found, since later scopes read
        // these alphas.
        changed |= std::exchange(scope.alpha, alpha) != alpha;
    }
    return changed;
}

// Each scope starts from its parent's clip and is narrowed by its own mask. Without any mask in
// the chain the clip stays unset, which differs from an empty one.
void CanvasContents::RefreshClips() {
    const Matrix4 world_to_root = m_owner.Root().GetTransform().WorldToLocal();
    for (Scope& scope : m_scopes) {
        scope.clip = m_scopes[scope.parent].clip;
        if (scope.mask) {
            const Rect area = AreaOf(scope.mask->GetRectTransform(), world_to_root);
            scope.clip = scope.clip ? Intersection(*scope.clip, area) : area;
        }
    }
}

}  // namespace engine
