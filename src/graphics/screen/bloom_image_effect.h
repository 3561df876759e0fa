#pragma once

#include "engine/base/value.h"
#include "engine/render/effects/image_effect.h"

namespace GameLogic {

/// A cheap bloom for the cameras that show 3D models in the UI, or, in grey mode, the picture turned grey.
class Bloom_ImageEffect final : public engine::ImageEffect {
public:
    enum class BloomType { AlphaGloss, Threshhold };
    enum class Resolution { Low, High };
    enum class BlurType { Standard, Sgx };

    static void Describe(engine::Type<Bloom_ImageEffect>& type);

    /// Half the source's sides at High, a quarter at Low.
    static engine::Vector2 BufferSize(int width, int height, Resolution resolution);

    void SetIsGray(bool gray);
    void SetGrayColor(engine::Color color);
    void SetGrayLerpValue(float value);
    /// A number, a colour or a four-component vector; anything else is ignored.
    void SetMaterialValue(const std::string& key, const engine::Value& value);

    void Process(const engine::Shared<engine::RenderTexture>& source,
                 const engine::Shared<engine::RenderTexture>& destination) override;

    bool isGray = false;
    engine::Color grayColor{0.299f, 0.587f, 0.114f, 1};
    float grayAmount = 0.787f;
    float threshhold = 0.25f;
    float intensity = 0.5f;
    float blurSize = 2;
    int blurIterations = 1;
    float contrastAmount = 1.05f;
    BloomType bloomType = BloomType::Threshhold;
    Resolution resolution = Resolution::Low;
    BlurType blurType = BlurType::Standard;

private:
    void DidStart() override;
    void FindShader();
    void DidDisable() override;
    engine::Material& GetMaterial();
    void Bloom(const engine::Shared<engine::RenderTexture>& source,
               const engine::Shared<engine::RenderTexture>& destination);

    engine::Shared<engine::Shader> curShader;
    engine::Shared<engine::Material> curMaterial;
};

}  // namespace GameLogic
