#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "engine/render/sprites/sprite.h"
#include "ui/images/image_variants.h"
#include "ui/slots/skill_slots.h"

namespace CSGUI {

namespace {

CSUISkillSlot::OnCoolDownEndHandler& CoolDownEnd(CSUISkillSlot& slot) {
    return slot.onCoolDownEnd;
}

}  // namespace

LUA_BINDINGS(lua) {
    using Slot = CSUISkillSlot;
    lua.Class<Slot, CSGUIWidgetBase>("CSUISkillSlot")
        .DescribedFields()
        .Property("onCoolDownEnd", &CoolDownEnd)
        .Method("SetCoolDown", &Slot::SetCoolDown)
        .Method("SetCoolDownEX", &Slot::SetCoolDownEX)
        .Method("IsCoolingDown", &Slot::IsCoolingDown)
        .Method("UpdateCDText", &Slot::UpdateCDText)
        .Method("SetCDText", &Slot::SetCDText)
        .Method("IsSkillUsable", &Slot::IsSkillUsable)
        .Method("SetSkill", &Slot::SetSkill)
        .Method("LoadIcon", &Slot::LoadIcon)
        .Method("OnTexture2DCallback", &Slot::OnTexture2DCallback)
        .Method("SetVisible", &Slot::SetVisible)
        .Method("GrayScale", &Slot::GrayScale)
        .Method("SetLockText", &Slot::SetLockText)
        .Method("SetSlotText", &Slot::SetSlotText)
        .Method("PlayEffect", &Slot::PlayEffect);
    // entity/ binds TrackCreature and TrackPlayer, which name creatures.
    lua.Class<normalSkillSlotItem, CSGUIWidgetBase>("normalSkillSlotItem");
}

}  // namespace CSGUI
