#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/types/wired_event.h"

namespace engine {
struct EventData;
}

namespace CSGUI {

class CSGUISlotItemBase;
class CSGUIComboMainItem;
class CSGUIComboSubItem;

/// clickCount, itemId, item.
using OnPointerEventDelegate = engine::Delegate<void(int, int, engine::Handle<CSGUISlotItemBase>)>;
/// x, y, clickCount, itemId, series, index, item.
using OnSlotEventDelegate =
    engine::Delegate<void(float, float, int, int, std::int64_t, int, engine::Handle<CSGUISlotItemBase>)>;
using OnComboMainItemClickDelegate = engine::Delegate<void(engine::Handle<CSGUIComboMainItem>)>;
using OnComboSubItemClickDelegate = engine::Delegate<void(engine::Handle<CSGUIComboSubItem>)>;

using OnDownHandler = engine::WiredEvent<>;
using OnClickHandler = engine::WiredEvent<>;
using OnEventHandler = engine::WiredEvent<>;
using OnNumberHandler = engine::WiredEvent<int>;

/// Listeners of one pointer event. Adding and removing swap the whole list atomically, so they may come from
/// any thread; raising walks the list as it was when the raise began.
class PointerEventList {
public:
    using Listener = engine::Delegate<void(engine::EventData&)>;

    void Add(const Listener& listener);
    /// The last equal one.
    void Remove(const Listener& listener);
    bool IsEmpty() const;
    void Raise(engine::EventData& event) const;

private:
    using List = std::vector<Listener>;

    template <class Change>
    void Swap(Change change);

    std::shared_ptr<const List> m_list;
};

}  // namespace CSGUI
