/*
 * Turns the raw content of textures, shaders, materials and sprites into assets, and registers the
 * loaders by file extension during static initialisation. A loader gets a LoadContext and returns
 * a list, which holds one asset except for a sprite sheet, where it holds one for each named
 * sprite. Materials and sprites refer to other assets, so reading one can bring in a shader or
 * textures. Mistakes are reported through Fail, on the context or on the JSON value concerned.
 */
#include "engine/assets/built_in.h"
#include "engine/assets/kinds/asset_kind.h"
#include "engine/base/error.h"
#include "engine/render/shading/material.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

Assets LoadTexture(LoadContext& context) {
    try {
        return {ImageTexture::Decode(context.Content())};
    } catch (const FormatError& error) {
        context.Fail(error.what());
    }
}

Assets LoadShader(LoadContext& context) {
    return {Shader::Parse(AsText(context.Content()), context.Location())};
}

/// The name that a shader declares, or a reference to its file.
Shared<Shader> ReadShader(const Authored& value) {
    // A text that is not the name of a known shader falls through to the reference, as does a
    // value that is not text.
    const Shared<Shader> named = value.IsText() ? Shader::Find(value.AsText()) : nullptr;
    return named ? named : ReadAs<Shared<Shader>>(value);
}

// V follows from the setter that is passed, so the same loop reads each value of the record as the
// type that this setter takes.
template <class V>
void ReadValues(Material& material, const Authored& record, void (PropertyBlock::*set)(PropertyId, V)) {
    for (const std::string& name : record.Keys()) {
        (material.*set)(name, ReadAs<V>(record[name]));
    }
}

Assets LoadMaterial(LoadContext& context) {
    const Authored json = context.Json();
    // The shader is read ahead of the loop because the material is built on it; the loop then only
    // has to let its key pass.
    const auto material = MakeShared<Material>(ReadShader(json["shader"]));
    for (const std::string& key : json.Keys()) {
        const Authored value = json[key];
        if (key == "floats") {
            ReadValues(*material, value, &PropertyBlock::SetFloat);
        } else if (key == "colors") {
            ReadValues(*material, value, &PropertyBlock::SetColor);
        } else if (key == "vectors") {
            ReadValues(*material, value, &PropertyBlock::SetVector);
        } else if (key == "textures") {
            ReadValues(*material, value, &PropertyBlock::SetTexture);
        } else if (key == "keywords") {
            for (const Authored& keyword : value.Items()) {
                material->Keywords().Set(keyword.AsText(), true);
            }
        } else if (key == "queue") {
            material->SetQueue(ReadAs<int>(value));
        } else if (key != "shader") {
            value.Fail("a material has no such field");
        }
    }
    return {material};
}

Shared<Texture> ReadSpriteTexture(LoadContext& context, const Authored& json) {
    const auto reference = json.Find("texture");
    // Without a "texture" field the sprite takes the texture of its own asset name from its own
    // bundle.
    const Shared<Texture> texture = reference ? ReadAs<Shared<Texture>>(*reference)
                                              : context.GetBundle().Load<Texture>(context.AssetName());
    if (!texture) {
        json.Fail("the sprite's texture is missing");
    }
    const auto filter = json.Find("filter");
    const auto wrap = json.Find("wrap");
    // These settings land on the texture, not on the sprite, and a field that is left out sets
    // Linear or Clamp rather than keeping what the texture had.
    texture->SetFilter(filter ? ReadAs<TextureFilter>(*filter) : TextureFilter::Linear);
    texture->SetWrap(wrap ? ReadAs<TextureWrap>(*wrap) : TextureWrap::Clamp);
    // Smaller levels would blend a sheet's sprites into each other.
    texture->SetMipmaps(false);
    return texture;
}

Shared<Sprite> MakeSprite(const Shared<Texture>& texture, const SpriteLayout& layout,
                          const Authored& origin) {
    try {
        return MakeShared<Sprite>(texture, layout);
    } catch (const Error& error) {
        // The error is reported at the JSON that described the sprite: one entry of a sheet, or
        // else the whole file.
        origin.Fail(error.what());
    }
}

Assets LoadSprites(LoadContext& context) {
    const Authored json = context.Json();
    const Shared<Texture> texture = ReadSpriteTexture(context, json);
    SpriteLayout common;
    Type<SpriteLayout>::OfRecord().ReadFields(&common, json, {"texture", "filter", "wrap", "sprites"});
    const auto sheet = json.Find("sprites");
    if (!sheet) {
        return {MakeSprite(texture, common, json)};
    }
    Assets sprites;
    for (const std::string& name : sheet->Keys()) {
        const Authored entry = (*sheet)[name];
        // Each entry is read over a fresh copy of the common layout, so the fields beside
        // "sprites" serve as its defaults and its own do not leak into the next entry.
        SpriteLayout layout = common;
        FieldCodec<SpriteLayout>::Read(layout, entry);
        sprites.push_back(MakeSprite(texture, layout, entry));
        sprites.back()->SetName(name);
    }
    // An empty "sprites" record is an error, while a file without one makes a single sprite.
    if (sprites.empty()) {
        sheet->Fail("a sheet needs at least one sprite");
    }
    return sprites;
}

bool RegisterLoaders() {
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        RegisterAssetKind<Texture, ImageTexture>(extension, &LoadTexture);
    }
    RegisterAssetKind<Shader>(".shader", &LoadShader);
    RegisterAssetKind<Material>(".material", &LoadMaterial);
    RegisterAssetKind<Sprite>(".sprite", &LoadSprites, EntryHolds::NamedParts);
    BuiltIn::Register("white", []() -> Shared<Asset> { return Texture::White(); });
    BuiltIn::Register("Default", []() -> Shared<Asset> { return Material::Default(); });
    return true;
}

const bool kRegistered = RegisterLoaders();

}  // namespace
}  // namespace engine
