/*
 * Exposes the buff lists to Lua: the shared base with its target and clear calls and its click
 * callback of three integers, then the two lists with their described fields.
 */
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

    lua.Class<ActiverBuffMinList, Base>("ActiverBuffMinList").DescribedFields();

    lua.Class<BuffItemShowList, Base>("BuffItemShowList").DescribedFields();
}

}  // namespace CSGUI
