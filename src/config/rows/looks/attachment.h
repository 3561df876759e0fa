/*
 * Lets the model code handle a body and an attached part through one interface, whichever table
 * the row came from. AttachmentRow joins a row type to IAttachment and answers for the fields both
 * tables have; the two final structs add what is particular to each. They hold no data of their
 * own, so what Read puts into the row is what the accessors return. What a row lacks is answered
 * by the interface's defaults, so callers need no cast but must expect none or empty.
 */
#pragma once

#include <span>
#include <string>

#include "config/rows/looks/model_rows.h"
#include "engine/base/text/text.h"

namespace ConfigData {

/// A body's row or a part's, as the model code reads them.
class IAttachment {
public:
    // Allows a row to be deleted through an IAttachment pointer.
    virtual ~IAttachment() = default;

    virtual int GetID() const = 0;
    // The references and spans returned here look into the row itself, without a copy. They must
    // not outlive it, nor be kept across a change to the string or vector behind them.
    virtual const std::string& GetABName() const = 0;
    virtual const std::string& GetSkinName() const = 0;
    virtual const std::string& GetMatName() const = 0;
    virtual const std::string& GetShaderName() const = 0;
    virtual std::span<const strIntData> GetEffects() const = 0;

    // None for a body.
    virtual engine::OptionalText GetHideOther() const { return {}; }
    virtual engine::OptionalText GetHPName() const { return {}; }

    // Empty for a part.
    virtual std::span<const float> GetPosition() const { return {}; }
    // An empty span means that the row gives no value, so check the size before indexing.
    virtual std::span<const float> GetRotation() const { return {}; }
    virtual std::span<const float> GetScale() const { return {}; }
    virtual std::span<const float> GetBounds() const { return {}; }
    virtual std::span<const int> GetComponents() const { return {}; }
    virtual std::span<const std::string> GetDropNodes() const { return {}; }
    virtual std::span<const int> GetGUIPlaceHolder() const { return {}; }
    virtual std::span<const int> GetScenePlaceHolder() const { return {}; }
};

/// The accessors that a body's row and a part's share, over the fields both tables have.
template <class Config>
struct AttachmentRow : Config, IAttachment {
    // `this->` is required because the fields come from a base that depends on the template
    // parameter; a bare name would not be looked up there. Config must have every field used
    // below, so attachmentcommonconfig, which has no SkinAB, would not do.
    int GetID() const override { return this->id; }
    const std::string& GetABName() const override { return this->AssetbundleName; }
    const std::string& GetSkinName() const override { return this->SkinAB; }
    const std::string& GetMatName() const override { return this->Material; }
    const std::string& GetShaderName() const override { return this->ShaderConfigName; }
    std::span<const strIntData> GetEffects() const override { return this->Effects; }
};

// Leaves GetHideOther and GetHPName at their default of none, as a body is not hung on a hard
// point.
struct charModelInfo final : AttachmentRow<charactermodelconfig> {
    std::span<const float> GetPosition() const override { return Position; }
    std::span<const float> GetRotation() const override { return Rotation; }
    std::span<const float> GetScale() const override { return Scale; }
    std::span<const float> GetBounds() const override { return Bounds; }
    std::span<const int> GetComponents() const override { return Components; }
    std::span<const std::string> GetDropNodes() const override { return DropNodesOnLoad; }
    std::span<const int> GetGUIPlaceHolder() const override { return guiPlaceHolder; }
    std::span<const int> GetScenePlaceHolder() const override { return scenePlaceHolder; }
};

// Leaves position, scale, bounds and the other body accessors empty, since attachmentConfig has no
// such columns.
struct attachmentInfo final : AttachmentRow<attachmentConfig> {
    engine::OptionalText GetHideOther() const override { return HideOther; }
    engine::OptionalText GetHPName() const override { return HPName; }
};

}  // namespace ConfigData
