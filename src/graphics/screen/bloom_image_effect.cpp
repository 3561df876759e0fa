/*
 * Draws a camera's picture through one material, either turned grey in a single pass or with a
 * bloom built in several. Process picks the route: a plain copy without a shader, the grey pass
 * while isGray is set, otherwise the bloom, which works in temporary textures smaller than the
 * source. The setters and the drawing share the material, which GetMaterial makes on first need
 * and which is dropped on disabling. At start the component switches itself off if the shader is
 * not found or not supported.
 */
#include "graphics/screen/bloom_image_effect.h"

#include "engine/base/enum_names.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_manager.h"

namespace GameLogic {
namespace {

// The values go to Blit as pass numbers, from kCombine at 0 to kGray at 6, so their order has to
// match the passes of the shader.
enum Pass { kCombine, kThreshold, kBlurVertical, kBlurHorizontal, kSgxVertical, kSgxHorizontal, kGray };

constexpr std::string_view kShaderName = "ImageEffect/Bloom";
const engine::PropertyId kParameter = "_Parameter";
const engine::PropertyId kBloom = "_Bloom";
const engine::PropertyId kContrast = "_conAmount";
const engine::PropertyId kGrayColor = "_grayColor";
const engine::PropertyId kGrayAmount = "_grayAmount";
const engine::PropertyId kAlphaGloss = "_ALPHA_GLOSS_ON";

}  // namespace

REGISTER_CLASS(Bloom_ImageEffect, engine::ImageEffect);

void Bloom_ImageEffect::Describe(engine::Type<Bloom_ImageEffect>& type) {
    type.Field("isGray", &Bloom_ImageEffect::isGray)
        .Field("grayColor", &Bloom_ImageEffect::grayColor)
        .Field("grayAmount", &Bloom_ImageEffect::grayAmount)
        .Field("threshhold", &Bloom_ImageEffect::threshhold, engine::Scripted())
        .Field("intensity", &Bloom_ImageEffect::intensity, engine::Scripted())
        .Field("blurSize", &Bloom_ImageEffect::blurSize, engine::Scripted())
        .Field("blurIterations", &Bloom_ImageEffect::blurIterations, engine::Scripted())
        .Field("contrastAmount", &Bloom_ImageEffect::contrastAmount)
        .Field("bloomType", &Bloom_ImageEffect::bloomType, engine::Scripted())
        .Field("resolution", &Bloom_ImageEffect::resolution, engine::Scripted())
        .Field("blurType", &Bloom_ImageEffect::blurType, engine::Scripted())
        .Field("curShader", &Bloom_ImageEffect::curShader);
}

engine::Vector2 Bloom_ImageEffect::BufferSize(int width, int height, Resolution resolution) {
    // A 1920 by 1080 source gives 960 by 540 at High and 480 by 270 at Low. The division is
    // between integers, so a remainder is dropped: 1081 at Low also gives 270.
    const int divisor = resolution == Resolution::High ? 2 : 4;
    return {width / divisor, height / divisor};
}

void Bloom_ImageEffect::FindShader() {
    // A shader that is already set, for instance through the described field, is kept without a
    // lookup.
    if (!curShader) {
        curShader = ShaderManager::Find(std::string(kShaderName));
    }
    // The application carries its own copy for when the shader bundle has none.
    if (!curShader) {
        curShader = engine::Shader::Find(kShaderName);
    }
}

void Bloom_ImageEffect::DidStart() {
    FindShader();
    if (!curShader || !curShader->IsSupported()) {
        SetEnabled(false);
    }
}

void Bloom_ImageEffect::DidDisable() {
    curMaterial = nullptr;
}

engine::Material& Bloom_ImageEffect::GetMaterial() {
    if (!curMaterial) {
        FindShader();
        curMaterial = engine::MakeShared<engine::Material>(curShader);
    }
    return *curMaterial;
}

void Bloom_ImageEffect::SetIsGray(bool gray) {
    isGray = gray;
    if (gray) {
        // grayColor is public and can change without its setter, so its present value is handed
        // over when grey mode is switched on.
        GetMaterial().SetColor(kGrayColor, grayColor);
    }
}

void Bloom_ImageEffect::SetGrayColor(engine::Color color) {
    grayColor = color;
    GetMaterial().SetColor(kGrayColor, color);
}

void Bloom_ImageEffect::SetGrayLerpValue(float value) {
    grayAmount = value;
    GetMaterial().SetFloat(kGrayAmount, value);
}

void Bloom_ImageEffect::SetMaterialValue(const std::string& key, const engine::Value& value) {
    using Kind = engine::Value::Kind;
    switch (value.GetKind()) {
        case Kind::Float:
        case Kind::Double:
        case Kind::Int32:
        case Kind::Int64:
        case Kind::UInt32:
        case Kind::UInt64:
            // Every numeric kind is narrowed to float, so a large integer can lose its last
            // digits: 16777217 arrives as 16777216.
            GetMaterial().SetFloat(key, static_cast<float>(value.ToDouble()));
            break;
        case Kind::Color:
            GetMaterial().SetColor(key, value.As<engine::Color>());
            break;
        case Kind::Vector4:
            GetMaterial().SetVector(key, value.As<engine::Vector4>());
            break;
        default:
            break;
    }
}

void Bloom_ImageEffect::Process(const engine::Shared<engine::RenderTexture>& source,
                                const engine::Shared<engine::RenderTexture>& destination) {
    if (!curShader) {
        engine::Blit(*source, *destination);
        return;
    }
    source->SetFilter(engine::TextureFilter::Linear);
    if (isGray) {
        engine::Blit(*source, *destination, GetMaterial(), kGray);
        return;
    }
    Bloom(source, destination);
}

void Bloom_ImageEffect::Bloom(const engine::Shared<engine::RenderTexture>& source,
                              const engine::Shared<engine::RenderTexture>& destination) {
    engine::Material& material = GetMaterial();
    const float width_mod = resolution == Resolution::High ? 1.0f : 0.5f;
    // The settings travel packed in one vector: blur width, 0, threshold, intensity. With blurSize
    // 2 the width is 2 at High and 1 at Low, where a texel covers twice as much of the source per
    // side, so the spread on screen stays about the same.
    material.SetVector(kParameter, {blurSize * width_mod, 0, threshhold, intensity});
    material.Keywords().Set(kAlphaGloss, bloomType == BloomType::AlphaGloss);

    const engine::Vector2 size = BufferSize(source->Width(), source->Height(), resolution);
    const auto temporary = [&] {
        auto texture = engine::RenderTexture::Temporary(static_cast<int>(size.x), static_cast<int>(size.y), 0,
                                                        source->GetFormat());
        texture->SetFilter(engine::TextureFilter::Linear);
        return texture;
    };
    engine::Shared<engine::RenderTexture> buffer = temporary();
    engine::Blit(*source, *buffer, material, kThreshold);

    const bool sgx = blurType == BlurType::Sgx;
    for (int i = 0; i < blurIterations; ++i) {
        // The width grows by 1 each round: at Low with blurSize 2 the rounds use 1, 2, 3 and so
        // on. With blurIterations at 0 the thresholded picture is combined unblurred.
        material.SetVector(kParameter,
                           {blurSize * width_mod + static_cast<float>(i), 0, threshhold, intensity});
        // Each blurred copy replaces the one before it, which goes back to the pool.
        engine::Shared<engine::RenderTexture> vertical = temporary();
        engine::Blit(*buffer, *vertical, material, sgx ? kSgxVertical : kBlurVertical);
        buffer = temporary();
        engine::Blit(*vertical, *buffer, material, sgx ? kSgxHorizontal : kBlurHorizontal);
    }
    material.SetFloat(kContrast, contrastAmount);
    material.SetTexture(kBloom, buffer);
    engine::Blit(*source, *destination, material, kCombine);
    // The material outlives this call but the buffer is a temporary, so the slot is emptied once
    // the combining pass has read it.
    material.SetTexture(kBloom, nullptr);
}

}  // namespace GameLogic
