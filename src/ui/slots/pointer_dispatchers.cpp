#include "ui/slots/pointer_dispatchers.h"

#include <algorithm>

#include "engine/canvas/events/event_data.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIPointerEvenDisapather, engine::Component);
REGISTER_CLASS(PointerEvenDisapather, engine::Component);

template <class Change>
void PointerEventList::Swap(Change change) {
    std::shared_ptr<const List> seen = std::atomic_load(&m_list);
    while (true) {
        auto next = std::make_shared<List>(seen ? *seen : List());
        change(*next);
        std::shared_ptr<const List> wanted = std::move(next);
        if (std::atomic_compare_exchange_weak(&m_list, &seen, wanted)) {
            return;
        }
    }
}

void PointerEventList::Add(const Listener& listener) {
    Swap([&](List& list) { list.push_back(listener); });
}

void PointerEventList::Remove(const Listener& listener) {
    Swap([&](List& list) {
        const auto found = std::find(list.rbegin(), list.rend(), listener);
        if (found != list.rend()) {
            list.erase(std::next(found).base());
        }
    });
}

bool PointerEventList::IsEmpty() const {
    const std::shared_ptr<const List> list = std::atomic_load(&m_list);
    return !list || list->empty();
}

void PointerEventList::Raise(engine::EventData& event) const {
    if (const std::shared_ptr<const List> list = std::atomic_load(&m_list)) {
        for (const Listener& listener : *list) {
            listener(event);
        }
    }
}

}  // namespace CSGUI
