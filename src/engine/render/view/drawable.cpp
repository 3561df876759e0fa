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
    std::vector<Drawable*> drawables;
    std::vector<std::uint32_t> layer_bits;
    std::vector<std::uint64_t> sequences;
    std::vector<std::uint8_t> names_host;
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

std::span<const std::uint32_t> Drawable::LayerBits() {
    Listing& listing = Listed();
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

std::uint64_t Drawable::ListChanges() {
    return Listed().changes;
}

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
        listing.names_host[m_slot] = host ? 1 : 0;
        ++listing.changes;
    }
}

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
        listing.layer_bits.push_back(LayerBit());
        listing.sequences.push_back(m_sequence);
        listing.names_host.push_back(m_host ? 1 : 0);
        ++listing.changes;
    }
    ReportGuest();
}

void Drawable::DidDisable() {
    if (m_slot != kUnlisted) {
        Listing& listing = Listed();
        listing.drawables[m_slot] = listing.drawables.back();
        listing.drawables[m_slot]->m_slot = m_slot;
        listing.drawables.pop_back();
        listing.layer_bits[m_slot] = listing.layer_bits.back();
        listing.layer_bits.pop_back();
        listing.sequences[m_slot] = listing.sequences.back();
        listing.sequences.pop_back();
        listing.names_host[m_slot] = listing.names_host.back();
        listing.names_host.pop_back();
        ++listing.changes;
        m_slot = kUnlisted;
    }
    ReportGuest();
}

void Drawable::DidChangeParent() {
    ReportGuest();
}

void Drawable::ReportGuest() {
    if (CanBeHosted()) {
        GuestsChanged().Raise(*this);
    }
}

}  // namespace engine
