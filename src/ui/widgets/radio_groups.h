#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace CSGUI {

/// A row of items of which one at most is selected; nothing is selected (-1) until the first SetRadio.
class CSGUIRadioGroupBase : public engine::Component {
public:
    enum eTextColorMode : int { eNone = 0, eText = 1, eMeshText = 2 };

    static void Describe(engine::Type<CSGUIRadioGroupBase>& type);

    virtual void SetRadio(int new_selection) = 0;
    /// Recolours the label of the old item and the new one; a negative index is skipped.
    void SetTextColor(int old_selected, int new_selected);
    void OnRadioButtonClick(int index) { SetRadio(index); }
    int Selected() const { return m_selected; }

    std::vector<engine::Handle<engine::Transform>> RadioItemList;
    engine::Color SelectedTextColor = engine::kWhite;
    engine::Color NormalTextColor = engine::kWhite;
    engine::Color SelectedTextOutlineColor = engine::kWhite;
    engine::Color NormalTextOutlineColor = engine::kWhite;
    int textMode = eNone;

protected:
    int m_selected = -1;

private:
    void PaintLabel(int index, engine::Color color, engine::Color outline);
};

/// Marks the selected item by its image's override sprite.
class CSGUIRadioGroup : public CSGUIRadioGroupBase {
public:
    static void Describe(engine::Type<CSGUIRadioGroup>& type);

    void SetRadio(int new_selection) override;
    void ChangeSprite(int old_selected, int new_selected);

    engine::Shared<engine::Sprite> selecteSprite;
};

/// Marks the selected item by moving a marker under it.
class CSGUIRadioGroupOverLayer : public CSGUIRadioGroupBase {
public:
    static void Describe(engine::Type<CSGUIRadioGroupOverLayer>& type);

    void SetRadio(int new_selection) override;
    void SetSelectedImage(int old_selected, int new_selected);

    engine::Handle<engine::Transform> SelectTransfrom;
    int SelectTransfromSiblingIndex = 0;
};

/// Tabs with one page each; tab 0 is selected before the first frame.
class CSGUITabView : public engine::Component {
public:
    using OnTabBtnClickDelegate = engine::Delegate<void(int)>;

    static void Describe(engine::Type<CSGUITabView>& type);

    void OnTabBtnClick(int index);
    void SetOnSelected(int index);
    void SetOnClickEvent(OnTabBtnClickDelegate callback) { m_callback = std::move(callback); }
    int Selected() const { return m_selected; }

    engine::Shared<engine::Sprite> selecteSprite;
    engine::Shared<engine::Sprite> UnSelecteSprite;
    std::vector<engine::Handle<engine::Button>> tabBtnList;
    std::vector<engine::Handle<engine::Node>> tabBtnPageList;

protected:
    void DidStart() override { OnTabBtnClick(0); }

private:
    void Look(int index, const engine::Shared<engine::Sprite>& sprite, bool shown);

    OnTabBtnClickDelegate m_callback;
    int m_selected = -1;
};

}  // namespace CSGUI
