/*
 * Switches a graphic between a grey material and the default one, looking both up when first
 * needed.
 */
#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/render/shading/material.h"
#include "ui/slots/slot_prefab_collection.h"

namespace CSGUI {

/// A graphic that can turn grey. Leaving grey mode always goes back to the default material.
template <class GraphicBase>
class GrayGraphic : public GraphicBase {
public:
    void Init() {
        if (!m_init) {
            m_init = true;
            m_orgMaterial = engine::Graphic::DefaultMaterial();
        }
    }

    void SetGray(bool gray) {
        // SetGray may come before DidStart, so the default material is fetched here if need be.
        Init();
        _gray = gray;
        this->SetMaterial(gray ? _grayMat : m_orgMaterial);
        this->SetMaterialDirty();
    }

    bool _gray = false;
    engine::Shared<engine::Material> _grayMat;

protected:
    void DidStart() override {
        GraphicBase::DidStart();
        Init();
        if (!_grayMat && SlotPrefabCollection::Instance()) {
            _grayMat = SlotPrefabCollection::Instance()->uiGrayMat;
        }
        // Applies a _gray set before the start, and must follow the lookup above so that the grey
        // material is there to use.
        SetGray(_gray);
    }

private:
    engine::Shared<engine::Material> m_orgMaterial;
    bool m_init = false;
};

}  // namespace CSGUI
