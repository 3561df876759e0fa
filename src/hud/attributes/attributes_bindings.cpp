#include "engine/canvas/rect_transform.h"
#include "engine/lua/bindings.h"
#include "engine/scene/node.h"
#include "hud/attributes/buff_icon_lists.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    using Base = CSGUIEntityBufferListenerBase;
    lua.Class<Base, engine::Component>("CSGUIEntityBufferListenerBase")
        .DelegateType<void(int, int, int)>("OnBuffClick")
        .Method("SetTarget", &Base::SetTarget)
        .Method("Clear", &Base::Clear);

    lua.Class<ActiverBuffMinList, Base>("ActiverBuffMinList")
        .Field("m_IteamPrefab", &ActiverBuffMinList::m_IteamPrefab)
        .Field("m_GridRoot", &ActiverBuffMinList::m_GridRoot)
        .Field("Buff_IconPath", &ActiverBuffMinList::Buff_IconPath);

    lua.Class<BuffItemShowList, Base>("BuffItemShowList")
        .Field("m_IteamPrefab", &BuffItemShowList::m_IteamPrefab)
        .Field("m_GridRoot", &BuffItemShowList::m_GridRoot)
        .Field("Buff_IconPath", &BuffItemShowList::Buff_IconPath);
}

}  // namespace CSGUI
