#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls/selectable.h"
#include "engine/scene/types/wired_event.h"

namespace engine {

class Text;

/// A choice of one text among several. It builds its own list, in the caption's font, over everything else.
class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
public:
    static void Describe(Type<Dropdown>& type);

    const std::vector<std::string>& Options() const { return m_options; }
    /// Both close the list, and keep the value in range without raising the event.
    void SetOptions(std::vector<std::string> options);
    void AddOption(std::string option);

    /// The index of the chosen option.
    int GetValue() const { return m_value; }
    /// Clamps, and raises the event on a change.
    void SetValue(int value);
    WiredEvent<int>& ValueChanged() { return m_value_changed; }

    Handle<Text> Caption() const { return m_caption; }

    bool IsOpen() const { return static_cast<bool>(m_popup); }
    void Open();
    void Close();

    void OnPointerClick(EventData& event) override;
    void OnSubmit(EventData& event) override;
    void OnCancel(EventData& /*event*/) override { Close(); }

protected:
    void DidEnable() override;
    void DidDisable() override;

private:
    int InRange(int value) const;
    void ShowCaption() const;
    void PlaceList(RectTransform& list) const;
    void AddItem(RectTransform& content, int index);

    std::vector<std::string> m_options;
    int m_value = 0;
    WiredEvent<int> m_value_changed;
    Handle<Text> m_caption;
    Color m_item_color = kWhite;
    Color m_chosen_color{0.75f, 0.85f, 1, 1};
    int m_visible_items = 6;
    Handle<Node> m_popup;
};

}  // namespace engine
