/*
 * Exposes the image components to Lua scripts. Each entry names a C++ class, the base that Lua
 * sees for it, and the methods or fields a script may reach. Member functions are bound directly
 * where one signature is enough, and lambdas adapt the calls that have several argument lists or
 * start a routine.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/lua/bindings.h"
#include "engine/render/shading/material.h"
#include "engine/render/sprites/sprite.h"
#include "ui/images/calendar.h"
#include "ui/images/image_loaders.h"
#include "ui/images/image_variants.h"
#include "ui/images/screen_effects.h"
#include "ui/images/texture_loaders.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    lua.Class<CSGUIImage, engine::Component>("CSGUIImage")
        .DescribedFields()
        .Method("SetIcon", &CSGUIImage::SetIcon)
        .Method("SetSprite", &CSGUIImage::SetSprite)
        .Method("SetTexture", &CSGUIImage::SetTexture);
    // Lists nothing of its own: a loader gets SetIcon, SetSprite and SetTexture through its base
    // CSGUIImage.
    lua.Class<CSGUIImageLoader, CSGUIImage>("CSGUIImageLoader");
    // SetIcon takes three argument lists, so each lambda fixes one signature for the shared Lua
    // name: no argument, an item id, or a bundle with a name.
    lua.Class<CSGUIIcon, engine::Component>("CSGUIIcon")
        .Method("SetIcon", [](CSGUIIcon& self) { self.SetIcon(); })
        .Method("SetIcon", [](CSGUIIcon& self, int item_id) { self.SetIcon(item_id); })
        .Method("SetIcon", [](CSGUIIcon& self, const std::string& bundle, const std::string& name) {
            self.SetIcon(bundle, name);
        });
    // Lua sees engine::Image as the direct base. The GrayGraphic layer between the two is not
    // named, so the SetGray it brings has to be listed here.
    lua.Class<ImageEx, engine::Image>("ImageEx")
        .DescribedFields()
        .Method("SetGray", &ImageEx::SetGray)
        .Method("SetJueXingFire", &ImageEx::SetJueXingFire)
        .Method("SetTextureOffset", &ImageEx::SetTextureOffset);

    using Skin = CSGUIUISkinLoader;
    // LoadImg returns a routine, so its lambda hands the result to StartRoutine on the same
    // component.
    lua.Class<Skin, engine::Component>("CSGUIUISkinLoader")
        .DescribedFields()
        .Method("GetImgPath", &Skin::GetImgPath)
        .Method("GetRootPath", &Skin::GetRootPath)
        .Method("SetType", &Skin::SetType)
        .Method("LoadImgFromLua", &Skin::LoadImgFromLua)
        .Method("LoadImg",
                [](Skin& self, std::string path) { self.StartRoutine(self.LoadImg(std::move(path))); });
    lua.Class<CSGUIRawImageLoader, engine::Component>("CSGUIRawImageLoader")
        .Method("LoadTexture", &CSGUIRawImageLoader::LoadTexture);

    using Guide = NewBieGuideMask;
    // FixedUpdate is the Lua name of FixedStep. A script that calls it while the mask is running
    // takes one more step off the scale. GetTargetArea is reached through the two start methods.
    lua.Class<Guide, engine::Component>("NewBieGuideMask")
        .DescribedFields()
        .Method("GetScale", &Guide::GetScale)
        .Method("IsStart", &Guide::IsStart)
        .Method("MaskTweenkitStart", &Guide::MaskTweenkitStart)
        .Method("MaskTweenkitStartFromTarget", &Guide::MaskTweenkitStartFromTarget)
        .Method("MaskTweenkitEnd", &Guide::MaskTweenkitEnd)
        .Method("SetRect", &Guide::SetRect)
        .Method("FixedUpdate", &Guide::FixedStep);

    lua.Class<MyCalender, engine::Component>("MyCalender")
        .DescribedFields()
        .Method("OpenCalendar", &MyCalender::OpenCalendar)
        .Method("CloseCalendar", &MyCalender::CloseCalendar)
        .Method("AddMonths", &MyCalender::AddMonths)
        .Method("PrintValue", &MyCalender::PrintValue)
        .Method("ShowSignDayIcon", &MyCalender::ShowSignDayIcon)
        .Method("ShowFillSignDayIcon", &MyCalender::ShowFillSignDayIcon)
        .ListField("curMonthList", &MyCalender::curMonthList)
        .Field("todayDate", &MyCalender::todayDate);
}

}  // namespace CSGUI
