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

void Drawable::DidEnable() {
    if (m_slot == kUnlisted) {
        m_slot = Listed().size();
        Listed().push_back(this);
    }
}

void Drawable::DidDisable() {
    if (m_slot != kUnlisted) {
        Listed()[m_slot] = Listed().back();
        Listed()[m_slot]->m_slot = m_slot;
        Listed().pop_back();
        m_slot = kUnlisted;
    }
}

}  // namespace engine
