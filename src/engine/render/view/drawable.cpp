#include "engine/render/view/drawable.h"

#include "engine/base/immortal.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

std::vector<Drawable*>& Listed() {
    return Immortal<std::vector<Drawable*>>();
}

}  // namespace

REGISTER_CLASS(Drawable, Component);

std::span<Drawable* const> Drawable::All() {
    return Listed();
}

Event<Drawable&>& Drawable::GuestsChanged() {
    return Immortal<Event<Drawable&>>();
}

std::uint64_t Drawable::NextSequence() {
    static std::uint64_t made = 0;
    return ++made;
}

bool Drawable::IsHostedIn(const View& view) const {
    const Drawable* host = m_host.Get();
    // One that is off draws nothing, and so hides the guests it would take.
    return host && (!host->IsActiveAndEnabled() || host->IsVisible(view)) && host->Hosts(*this, view);
}

void Drawable::DidEnable() {
    if (m_slot == kUnlisted) {
        m_slot = Listed().size();
        Listed().push_back(this);
    }
    ReportGuest();
}

void Drawable::DidDisable() {
    if (m_slot != kUnlisted) {
        Listed()[m_slot] = Listed().back();
        Listed()[m_slot]->m_slot = m_slot;
        Listed().pop_back();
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
