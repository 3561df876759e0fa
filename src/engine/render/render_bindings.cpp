/*
 * Gives Lua scripts the engine's cameras, renderers, materials, textures, sprites and screen by
 * tying script names to C++ members. Each class is declared with its C++ base, and a property gets
 * a getter and, where one is listed, a setter. The Convert specialisation stands ahead of the
 * bindings because C++ wants a specialisation declared before the first use that would instantiate
 * it, and the material methods take a PropertyId.
 */
#include <optional>

#include "engine/lua/bindings.h"
#include "engine/render/shading/render_texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/display.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/frame/screen.h"

namespace engine::lua {

/// A name, or the number that stands for it.
template <>
struct Convert<PropertyId> {
    // The value's type decides which way is taken. A number is not checked here: one that no name
    // has gives an id whose Name() is empty. A name that was never used before gets a new number,
    // so a misspelt one raises nothing in this conversion.
    static PropertyId Get(Stack& stack, int index) {
        return stack.TypeAt(index) == Type::Number ? PropertyId(stack.Get<int>(index))
                                                   : PropertyId(stack.ToTextView(index));
    }
};

}  // namespace engine::lua

namespace engine {

LUA_BINDINGS(lua) {
    lua.Class<Camera, Component>("Camera")
        .DescribedFields()
        .StaticProperty("main", &Camera::Main)
        .Property("depth", &Camera::Depth, &Camera::SetDepth)
        .Property("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask)
        .Property("backgroundColor", &Camera::Background, &Camera::SetBackground)
        .Property("aspect", &Camera::Aspect, &Camera::SetAspect)
        // Nil draws to the screen again.
        .Property("targetTexture", &Camera::Target, &Camera::SetTarget)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint);

    lua.Class<Renderer, Component>("Renderer")
        .DescribedFields()
        .Property("material", &Renderer::OwnMaterial, &Renderer::SetOwnMaterial)
        .Property("materials", &Renderer::OwnMaterials, &Renderer::SetOwnMaterials)
        .Property("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials)
        .Property("sortingOrder", &Renderer::SortingOrder, &Renderer::SetSortingOrder);

    // The getters and setters are those of PropertyBlock, but they read through Material's Find,
    // so a property that was never set gives the shader's default. HasProperty asks the shader
    // alone: after SetFloat("_Glow", 2) with a shader that does not declare "_Glow", GetFloat
    // gives 2 and HasProperty still gives false.
    lua.Class<Material, Asset>("Material")
        .Property("shader", &Material::GetShader, &Material::SetShader)
        .Property("color", &Material::MainColor, &Material::SetMainColor)
        .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture)
        .Method("HasProperty", &Material::HasProperty)
        .Method("GetFloat", &Material::GetFloat)
        .Method("SetFloat", &Material::SetFloat)
        .Method("GetColor", &Material::GetColor)
        .Method("SetColor", &Material::SetColor)
        .Method("GetVector", &Material::GetVector)
        .Method("SetVector", &Material::SetVector)
        .Method("GetTexture", &Material::GetTexture)
        .Method("SetTexture", &Material::SetTexture);

    lua.Class<Shader, Asset>("Shader").Static("Find", &Shader::Find);
    lua.Class<Texture, Asset>("Texture")
        .Property("width", &Texture::Width)
        .Property("height", &Texture::Height);
    // A window shows what a camera films into one of these through a RawImage. Whoever made it releases it.
    lua.Class<RenderTexture, Texture>("RenderTexture")
        .Static("New",
                [](int width, int height, std::optional<int> depth_bits) {
                    // The depth argument may be left out, which means 0 and so neither a depth nor
                    // a stencil buffer. The constructor clamps the sides instead of raising:
                    // New(0, 9000) makes a texture of 1 x 8192. It does not come from the pool
                    // that RenderTexture::Temporary uses.
                    return MakeShared<RenderTexture>(width, height, depth_bits.value_or(0));
                })
        .Property("hasDepth", &RenderTexture::HasDepth)
        .Method("Release", &RenderTexture::Release);
    lua.Class<Sprite, Asset>("Sprite")
        .Property("texture", &Sprite::GetTexture)
        .Property("rect", &Sprite::GetRect)
        .Property("border", &Sprite::Border)
        .Property("pixelsPerUnit", &Sprite::PixelsPerUnit);

    // The size is read from Screen, but a change of resolution goes to Display.
    lua.Statics("Screen")
        .StaticProperty("width", &Screen::Width)
        .StaticProperty("height", &Screen::Height)
        .Static("SetResolution", &Display::SetResolution);
}

}  // namespace engine
