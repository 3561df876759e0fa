/*
 * Keeps the enabled drawables as parallel columns, so that a view can sift them by index alone.
 * DidEnable appends an entry to every column and remembers its place in m_slot; DidDisable fills
 * the gap with the last entry and corrects that drawable's m_slot. In between, the setters and the
 * kept bounds write straight to the drawable's slot, and do so only while it is listed.
 */
#include "engine/render/view/drawable.h"

#include "engine/base/immortal.h"
#include "engine/scene/graph/layer_changes.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// The enabled drawables, and beside them what every view asks of each, so that a view need not touch a
/// drawable that it passes over.
struct Listing {
    // Entry i of every column belongs to the same drawable, so a new column needs its line in both
    // DidEnable and DidDisable.
    std::vector<Drawable*> drawables;
    std::vector<Handle<Drawable>> handles;
    std::vector<std::uint32_t> layer_bits;
    std::vector<std::uint64_t> sequences;
    // Bytes, as a std::vector<bool> packs its bits and could not be handed out as a span.
    std::vector<std::uint8_t> names_host;
    std::vector<KeptBounds> kept_bounds;
    /// Apart from kept_bounds, which culling reads all of.
    std::vector<Matrix4> kept_models;
    std::vector<std::uint8_t> needs_will_draw;
    /// LayerChanges when layer_bits were last made whole.
    std::uint64_t layers_seen = 0;
    std::uint64_t changes = 0;
};

Listing& Listed() {
    return Immortal<Listing>();
}

}  // namespace

REGISTER_CLASS(Drawable, Component);

std::span<Drawable* const> Drawable::All() {
    return Listed().drawables;
}

std::span<const Handle<Drawable>> Drawable::AllHandles() {
    return Listed().handles;
}

std::span<const std::uint32_t> Drawable::LayerBits() {
    Listing& listing = Listed();
    // A moved counter makes every bit be read again, but only at the next call; while it stands
    // still the column is returned as it is.
    if (listing.layers_seen != LayerChanges()) {
        for (std::size_t i = 0; i < listing.drawables.size(); ++i) {
            listing.layer_bits[i] = listing.drawables[i]->LayerBit();
        }
        listing.layers_seen = LayerChanges();
    }
    return listing.layer_bits;
}

std::span<const std::uint64_t> Drawable::Sequences() {
    return Listed().sequences;
}

std::span<const std::uint8_t> Drawable::NamesHost() {
    return Listed().names_host;
}

std::span<const std::uint8_t> Drawable::NeedsWillDraw() {
    return Listed().needs_will_draw;
}

std::span<const KeptBounds> Drawable::AllKeptBounds() {
    return Listed().kept_bounds;
}

std::uint64_t Drawable::ListChanges() {
    return Listed().changes;
}

// Layer 5 gives 1 << 5 = 32.
std::uint32_t Drawable::LayerBit() const {
    return IsSeenOnlyInItsLayer() ? 1u << GetNode().Layer() : 0;
}

Event<Drawable&>& Drawable::GuestsChanged() {
    return Immortal<Event<Drawable&>>();
}

std::uint64_t Drawable::NextSequence() {
    static std::uint64_t made = 0;
    return ++made;
}

void Drawable::SetHost(Handle<Drawable> host) {
    m_host = host;
    if (m_slot != kUnlisted) {
        Listing& listing = Listed();
        // Records whether the host lives now. A host that dies later leaves the 1 standing, and
        // IsHostedIn then finds out through the handle.
        listing.names_host[m_slot] = host ? 1 : 0;
        ++listing.changes;
    }
}

void Drawable::SetNeedsWillDraw(bool needs) {
    m_needs_will_draw = needs;
    if (m_slot != kUnlisted) {
        Listed().needs_will_draw[m_slot] = needs ? 1 : 0;
    }
}

void Drawable::KeepBounds(const Bounds& bounds, const Matrix4& model, const std::uint64_t& source) const {
    if (m_slot != kUnlisted) {
        Listing& listing = Listed();
        // Stores both the counter's address and its present value: kept at 7, the bounds stop
        // holding as soon as it reads 8.
        listing.kept_bounds[m_slot] = {bounds, &source, source};
        listing.kept_models[m_slot] = model;
    }
}

void Drawable::DropKeptBounds() const {
    if (m_slot != kUnlisted) {
        Listed().kept_bounds[m_slot].source = nullptr;
    }
}

const Bounds* Drawable::KeptWorldBounds() const {
    if (m_slot == kUnlisted) {
        return nullptr;
    }
    const KeptBounds& kept = Listed().kept_bounds[m_slot];
    return kept.Holds() ? &kept.bounds : nullptr;
}

const Matrix4* Drawable::KeptModel() const {
    return KeptWorldBounds() ? &Listed().kept_models[m_slot] : nullptr;
}

// A host that is on but out of this view leaves the guest to draw on its own.
bool Drawable::IsHostedIn(const View& view) const {
    const Drawable* host = m_host.Get();
    // One that is off draws nothing, and so hides the guests it would take.
    return host && (!host->IsActiveAndEnabled() || host->IsVisible(view)) && host->Hosts(*this, view);
}

void Drawable::DidEnable() {
    if (m_slot == kUnlisted) {
        Listing& listing = Listed();
        m_slot = listing.drawables.size();
        listing.drawables.push_back(this);
        listing.handles.emplace_back(this);
        // Read afresh here, so joining the list needs no new reading of the others' bits.
        listing.layer_bits.push_back(LayerBit());
        listing.sequences.push_back(m_sequence);
        listing.names_host.push_back(m_host ? 1 : 0);
        listing.kept_bounds.emplace_back();
        listing.kept_models.emplace_back();
        listing.needs_will_draw.push_back(m_needs_will_draw ? 1 : 0);
        ++listing.changes;
    }
    ReportGuest();
}

void Drawable::DidDisable() {
    if (m_slot != kUnlisted) {
        Listing& listing = Listed();
        // Every column of the list loses this slot alike: its last entry moves into it.
        const auto move_last_here = [slot = m_slot](auto& column) {
            column[slot] = column.back();
            column.pop_back();
        };
        move_last_here(listing.drawables);
        // The column is already one shorter: of five, leaving slot 1 brings the drawable from slot
        // 4 there, while leaving slot 4 moves none and needs no correction.
        if (m_slot < listing.drawables.size()) {
            listing.drawables[m_slot]->m_slot = m_slot;
        }
        move_last_here(listing.handles);
        move_last_here(listing.layer_bits);
        move_last_here(listing.sequences);
        move_last_here(listing.names_host);
        move_last_here(listing.kept_bounds);
        move_last_here(listing.kept_models);
        move_last_here(listing.needs_will_draw);
        ++listing.changes;
        m_slot = kUnlisted;
    }
    // Comes after the removal, so listeners find the list without this drawable.
    ReportGuest();
}

void Drawable::DidChangeParent() {
    // Another parent can change the world pose that the bounds were made with.
    DropKeptBounds();
    ReportGuest();
}

void Drawable::ReportGuest() {
    if (CanBeHosted()) {
        GuestsChanged().Raise(*this);
    }
}

}  // namespace engine
