/*
 * Registers the graphic components with Lua, each under its C++ base so that scripts find the
 * shared properties on Graphic. Assignments go through the C++ setters, which keeps their clamping
 * and dirty marking in force for scripts too.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/graphics/outline.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/lua/bindings.h"
#include "engine/render/sprites/sprite.h"

namespace engine {

LUA_BINDINGS(lua) {
    // SetNativeSize is virtual, so this one binding reaches the override in Image, while a plain
    // Graphic does nothing. RectTransform is given a getter alone. Tint is not bound here.
    lua.Class<Graphic, Component>("Graphic")
        .Property("RectTransform", &Graphic::GetRectTransform)
        .Property("Color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("Material", &Graphic::GetMaterial, &Graphic::SetMaterial)
        .Property("IsRaycastTarget", &Graphic::IsRaycastTarget, &Graphic::SetRaycastTarget)
        .Method("SetAlpha", &Graphic::SetAlpha)
        .Method("SetNativeSize", &Graphic::SetNativeSize);

    // FillAmount ends in SetFill, so a script that assigns 1.5 stores 1, and one that divides 0 by
    // 0 stores 0. The fill's method, origin and direction are not bound here.
    lua.Class<Image, Graphic>("Image")
        .Property("Sprite", &Image::GetSprite, &Image::SetSprite)
        .Property("OverrideSprite", &Image::OverrideSprite, &Image::SetOverrideSprite)
        .Property("ImageType", &Image::GetImageType, &Image::SetImageType)
        .Property("PreservesAspect", &Image::PreservesAspect, &Image::SetPreservesAspect)
        .Property("FillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Property("MinimumHitAlpha", &Image::MinimumHitAlpha, &Image::SetMinimumHitAlpha);

    lua.Class<RawImage, Graphic>("RawImage")
        .Property("Texture", &RawImage::GetTexture, &RawImage::SetTexture)
        .Property("UvRect", &RawImage::UvRect, &RawImage::SetUvRect);

    // The preferred sizes have no setter, being results and not settings.
    lua.Class<TextGraphic, Graphic>("TextGraphic")
        .DescribedFields()
        .Property("Text", &TextGraphic::GetText, &TextGraphic::SetText)
        .Property("PreferredWidth", &TextGraphic::PreferredWidth)
        .Property("PreferredHeight", &TextGraphic::PreferredHeight);
    lua.Class<Text, TextGraphic>("Text");

    // A Renderer and not a Graphic, so it inherits nothing from the bindings above and has to name
    // its own Color.
    lua.Class<MeshText, Renderer>("MeshText")
        .Property("Text", &MeshText::GetText, &MeshText::SetText)
        .Property("Color", &MeshText::GetColor, &MeshText::SetColor);

    lua.Class<Outline, Component>("Outline")
        .Property("Color", &Outline::GetColor, &Outline::SetColor)
        .Property("Distance", &Outline::Distance, &Outline::SetDistance);

    lua.Class<Mask, Component>("Mask").Property("ShowsGraphic", &Mask::ShowsGraphic, &Mask::SetShowsGraphic);
}

}  // namespace engine
