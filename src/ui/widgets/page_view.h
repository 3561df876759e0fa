#pragma once

#include <vector>

#include "engine/base/delegate.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/graphics/mesh_effect.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class ScrollRect;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace CSGUI {

/// Pages copied from a template side by side in a horizontal scroll rect. A drag's end glides to the nearest
/// page, and pages are made lazily, one ahead of the current one, up to a maximum.
class PageView : public engine::Component, public engine::BeginDragHandler, public engine::EndDragHandler {
public:
    using PageCallback = engine::Delegate<void(int)>;
    using CreateCallback = engine::Delegate<void(engine::Handle<engine::Node>, int)>;

    static void Describe(engine::Type<PageView>& type);

    void InitPage(engine::Handle<engine::Node> page, int maxPage);
    /// Makes the first two plain pages.
    void LayoutNorPage();
    /// Makes the first two grid pages of `rows` x `columns` cells.
    void LayoutGrid(engine::Handle<engine::Node> cell, int rows, int columns);
    void SetPageIndex(int index);
    void CreatePageItem();
    void CreateNorPage();
    void CreateGridPage();
    /// The page that holds a cell position, or the page template past the pages.
    engine::Handle<engine::Node> GetGridParentByPos(int pos) const;
    void IsCreatePage();
    void UpdatePosList();

    void OnBeginDrag(engine::EventData& event) override;
    void OnEndDrag(engine::EventData& event) override;

    engine::Handle<engine::ScrollRect> rect;
    int currentPageIndex = -1;
    float targethorizontal = 0;
    bool isDrag = false;
    float startime = 0;
    float delay = 0.1f;
    int maxPageNum = 0;
    engine::Handle<engine::Node> defPage;
    int createPage = 0;
    engine::Handle<engine::Node> defGrid;
    int row = 0;
    int column = 0;
    bool layoutGridItem = false;
    std::vector<engine::Handle<engine::Node>> gridList;
    std::vector<engine::Handle<engine::Node>> pageList;
    std::vector<float> posList;
    PageCallback OnPageChanged;
    CreateCallback CreateItemCall;
    float smooting = 4;

protected:
    void DidStart() override;
    void FrameStep() override;
};

/// Shows a page view's current page as a row of toggles.
class PageViewMark : public engine::Component {
public:
    static void Describe(engine::Type<PageViewMark>& type);

    void OnScrollPageChanged(int currentPageIndex);
    engine::Handle<engine::Toggle> CreateToggle();

    engine::Handle<engine::ToggleGroup> toggleGroup;
    engine::Handle<engine::Toggle> togglePrefab;
    engine::Handle<PageView> pageView;
    int count = 1;
    std::vector<engine::Handle<engine::Toggle>> toggleList;

protected:
    void DidStart() override;
};

/// Writes a number with two decimals into the text label of its node.
class SliderText : public engine::Component {
public:
    static void Describe(engine::Type<SliderText>& type);

    void SetText(float value);
};

/// Colours a graphic's mesh from the bottom colour at its lowest vertex to the top colour at its highest.
class Gradient : public engine::MeshEffect {
public:
    static void Describe(engine::Type<Gradient>& type);

    void ModifyMesh(engine::MeshBuilder& mesh) override;

    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{0, 0, 0, 255};
};

}  // namespace CSGUI
