/*
 * Builds and refreshes a chain of map points and the lines between them from script data.
 * SetPointData turns the bags into PointDatas, then walks the indexes, placing, showing or hiding
 * one line and one point for each. SetHL moves only the reach count over elements that are already
 * cached, so it has nothing to act on until SetPointData has run. Both paths finish an element the
 * same way: sprite first, then effect, then the call to the window's script. The two caches are
 * keyed from 0, while the index given to the scripts counts from 1.
 */
#include "hud/maps/point_line_map.h"

#include <cmath>

#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/base/error.h"
#include "engine/base/value.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/math/scalar.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "hud/maps/map_container_base.h"
#include "script/calls/data_prop.h"
#include "ui/script/window_lua.h"
#include "ui/slots/render_order.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIPointLineMap, engine::Component);

namespace {

constexpr int kXKey = 1;
constexpr int kYKey = 2;

/// Degrees from 0 to 180 between up and the direction; 0 for no direction.
float AngleFromUp(engine::Vector2 direction) {
    const float length = glm::length(direction);
    // A zero length would divide by zero below; two equal neighbouring points lead here and give
    // an unturned line.
    if (length <= 0) {
        return 0;
    }
    // Rounding can push the quotient just past 1 or -1, where acos gives NaN, so it is clamped
    // first. For the direction (30, 40) the length is 50, the cosine 0.8 and the angle about 36.87
    // degrees.
    const float cosine = std::clamp(direction.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * engine::kRadiansToDegrees;
}

float Coordinate(const Lua::DataProp& bag, int key) {
    const engine::Value* value = bag.Find(key);
    if (!value) {
        return 0;
    }
    const std::optional<int> number = UIMapSystem::IntegerText(*value);
    if (!number) {
        throw engine::FormatError("a point of the map has {0} under key {1}, which is no integer",
                                  value->ToString(), key);
    }
    return static_cast<float>(*number);
}

// Raises an error that names the node, so callers can use the rectangle without a check of their
// own.
engine::RectTransform& RectOf(const engine::Node& node) {
    engine::RectTransform* rect = engine::RectTransform::Of(node);
    if (!rect) {
        throw engine::NullError("the map element {0} has no rectangle", node.Name());
    }
    return *rect;
}

}  // namespace

void CSGUIPointLineMap::Describe(engine::Type<CSGUIPointLineMap>& type) {
    type.Field("Context", &CSGUIPointLineMap::Context)
        .Field("Point", &CSGUIPointLineMap::Point)
        .Field("Line", &CSGUIPointLineMap::Line)
        .Field("ActivePointSprite", &CSGUIPointLineMap::ActivePointSprite)
        .Field("DeactivePointSprite", &CSGUIPointLineMap::DeactivePointSprite)
        .Field("ActiveLineSprite", &CSGUIPointLineMap::ActiveLineSprite)
        .Field("DeactiveLineSprite", &CSGUIPointLineMap::DeactiveLineSprite)
        .Field("pointEffectId", &CSGUIPointLineMap::pointEffectId)
        .Field("lineEffectId", &CSGUIPointLineMap::lineEffectId)
        .Field("EffectAngleOffset", &CSGUIPointLineMap::EffectAngleOffset)
        .Field("isWidth", &CSGUIPointLineMap::isWidth)
        .Field("LengthOffset", &CSGUIPointLineMap::LengthOffset)
        .Field("LineCallfun", &CSGUIPointLineMap::LineCallfun)
        .Field("PointCallfun", &CSGUIPointLineMap::PointCallfun)
        .Field("winlua", &CSGUIPointLineMap::winlua)
        .Field("effectLength", &CSGUIPointLineMap::effectLength);
}

void CSGUIPointLineMap::WillDestroy() {
    // Drops the records only; no node is destroyed here.
    PointCache.clear();
    LineCache.clear();
}

void CSGUIPointLineMap::SetPointData(const std::vector<engine::Shared<Lua::DataProp>>& PointData,
                                     int ActiveCount) {
    // Without both prefabs and the parent nothing can be cloned, so the call leaves the former
    // points and elements as they are.
    if (!Point || !Line || !Context) {
        return;
    }
    DataDeal(PointData);
    const int count = std::max(static_cast<int>(PointDatas.size()), static_cast<int>(PointCache.size()));
    for (int i = 0; i < count; ++i) {
        SetLinePos(i, ActiveCount);
        SetPointPos(i, ActiveCount);
    }
}

void CSGUIPointLineMap::DataDeal(const std::vector<engine::Shared<Lua::DataProp>>& PointData) {
    std::vector<engine::Vector2> points;
    points.reserve(PointData.size());
    for (const engine::Shared<Lua::DataProp>& bag : PointData) {
        // An empty bag still gives a point, at (0, 0), so that later points keep their index.
        points.emplace_back(bag ? Coordinate(*bag, kXKey) : 0, bag ? Coordinate(*bag, kYKey) : 0);
    }
    // Replaced only once the whole list has been read: a coordinate that raises an error leaves
    // the former chain in place.
    PointDatas = std::move(points);
}

// Returns the element for a 0-based index, cloning the prefab under Context the first time. The
// reference stays good while other elements are added, because a std::map does not move its
// entries.
CSGUIPointLineMap::ElementData& CSGUIPointLineMap::CachedOrNew(std::map<int, ElementData>& cache, int index,
                                                               const engine::Handle<engine::Node>& prefab) {
    if (const auto found = cache.find(index); found != cache.end()) {
        return found->second;
    }
    const engine::Handle<engine::Node> go = engine::Clone(*prefab, &Context->GetNode());
    ElementData element;
    element.go = go;
    // Inactive children are searched too, so an image that the prefab keeps switched off is still
    // found.
    element.img = go->GetComponentInChildren<engine::Image>(engine::Inactive::Include);
    element.index = index + 1;
    return cache.emplace(index, std::move(element)).first->second;
}

void CSGUIPointLineMap::SetLinePos(int index, int ActiveCount) {
    // A chain of n points has n - 1 lines. The size becomes an int before the subtraction, so an
    // empty chain gives -1 and every index counts as past the end, where an unsigned size would
    // wrap to a huge number.
    if (index >= static_cast<int>(PointDatas.size()) - 1) {
        if (const auto found = LineCache.find(index); found != LineCache.end()) {
            found->second.go->SetActive(false);
        }
        return;
    }
    ElementData& element = CachedOrNew(LineCache, index, Line);
    const engine::Vector2 a = PointDatas[static_cast<std::size_t>(index)];
    const engine::Vector2 b = PointDatas[static_cast<std::size_t>(index) + 1];
    const engine::Vector2 middle = (a + b) * 0.5f;
    engine::RectTransform& rect = RectOf(*element.go);
    rect.SetAnchoredPosition(middle);
    const float theta = AngleFromUp(b - a);
    // AngleFromUp does not tell left from right, so the sign comes from the x order. From (0, 0)
    // to (30, 40) the middle is (15, 20) and z is about -36.87; from (0, 0) to (-30, 40) it is
    // about 36.87. A vertical line takes the second branch, with 0 upwards and 180 downwards.
    rect.SetLocalEulerAngles({0, 0, a.x < middle.x ? -theta : theta});
    const float length = glm::distance(a, b) + LengthOffset;
    const engine::Vector2 size = rect.Size();
    // Only the axis the line art runs along is stretched; the other keeps its present size, and so
    // the prefab's thickness.
    rect.SetSize(isWidth ? engine::Vector2(length, size.y) : engine::Vector2(size.x, length));
    // Stored before SetEffect runs, which scales the line's effect by it.
    element.length = length;
    element.go->SetActive(true);
    // Line i asks for child place i and point i for place i + 1, so each new line goes in ahead of
    // the points placed before it.
    element.go->SetSiblingIndex(index);

    const bool reached = element.index < ActiveCount;
    SetSprite(element.img, reached, false);
    SetEffect(element, reached, false);
    CallLuaFunc(element.go, element.index, reached, false, {});
}

void CSGUIPointLineMap::SetPointPos(int index, int ActiveCount) {
    if (index >= static_cast<int>(PointDatas.size())) {
        if (const auto found = PointCache.find(index); found != PointCache.end()) {
            found->second.go->SetActive(false);
        }
        return;
    }
    ElementData& element = CachedOrNew(PointCache, index, Point);
    RectOf(*element.go).SetAnchoredPosition(PointDatas[static_cast<std::size_t>(index)]);
    element.go->SetActive(true);
    element.go->SetSiblingIndex(index + 1);

    // With ActiveCount 3 points 1 to 3 are reached; a count of 0 leaves every point off.
    const bool reached = element.index <= ActiveCount;
    SetSprite(element.img, reached, true);
    SetEffect(element, reached, true);
    CallLuaFunc(element.go, element.index, reached, true, {});
}

void CSGUIPointLineMap::SetHL(int Num) {
    for (auto& [key, point] : PointCache) {
        const bool point_reached = Num >= point.index;
        SetSprite(point.img, point_reached, true);
        SetEffect(point, point_reached, true);
        if (point.index == Num) {
            CallLuaFunc(point.go, point.index, point_reached, true, {});
        }
        // The same key finds the line that starts at this point. The last point of the longest
        // chain so far has none.
        const auto line = LineCache.find(key);
        if (line == LineCache.end()) {
            continue;
        }
        ElementData& element = line->second;
        const bool line_reached = element.index < Num;
        SetSprite(element.img, line_reached, false);
        SetEffect(element, line_reached, false);
        if (element.index == Num - 1) {
            CallLuaFunc(element.go, Num - 1, line_reached, false, {});
        }
    }
}

engine::Handle<engine::Node> CSGUIPointLineMap::GetElement(int index, bool isPoint) const {
    const std::map<int, ElementData>& cache = isPoint ? PointCache : LineCache;
    const auto found = cache.find(index);
    return found != cache.end() ? found->second.go : nullptr;
}

void CSGUIPointLineMap::SetSprite(const engine::Handle<engine::Image>& img, bool isActive,
                                  bool isPoint) const {
    const engine::Shared<engine::Sprite>& sprite = isPoint
                                                       ? (isActive ? ActivePointSprite : DeactivePointSprite)
                                                       : (isActive ? ActiveLineSprite : DeactiveLineSprite);
    // A state with no sprite set leaves the image with whatever it showed before.
    if (sprite && img) {
        img->SetOverrideSprite(sprite);
    }
}

void CSGUIPointLineMap::SetEffect(ElementData& element, bool isActive, bool isPoint) const {
    // An effect that has ended, or whose object now plays for somebody else, counts as none.
    const engine::Handle<GameEffects::EffectObjectBase> effect =
        element.Effect.IsVaildSafe() ? element.Effect.Object() : nullptr;
    if (!isActive) {
        if (effect) {
            // Switched off but still remembered, so that a later activation can switch the same
            // effect on again.
            effect->GetNode().SetActive(false);
        }
        return;
    }
    if (effect) {
        effect->GetNode().SetActive(true);
        // Points keep the length -1 and so their effects are never stretched. A line may have been
        // laid out anew since its effect began, so the scale is set again.
        if (element.length != -1) {
            SetEffectLength(element.length, *effect);
        }
        return;
    }
    const int id = isPoint ? pointEffectId : lineEffectId;
    const engine::Handle<GameEffects::GameEffectMgr> manager = GameEffects::GameEffectMgr::Instance();
    // An effect id of 0 means that this kind of element has no effect.
    if (id == 0 || !element.img || !manager) {
        return;
    }
    if (const engine::Handle<engine::Canvas> canvas =
            element.img->GetNode().GetComponentInParents<engine::Canvas>()) {
        SortOrderedRenderAgent::SetRoot(&canvas->Root().GetNode());
    }
    const engine::Handle<GameEffects::EffectObject> played = manager->PlayUIEffect(
        id, &element.img->GetTransform(), true, GameEffects::eParticleLifeEndEvent::eDestroy, {},
        GameEffects::GameEffectMgr::Priority::eMid);
    if (!played) {
        return;
    }
    if (element.length != -1) {
        SetEffectLength(element.length, *played);
    }
    // Remembered so that the next call finds this effect and does not start a second one over it.
    element.Effect = played->ThisWeakPtr();
}

void CSGUIPointLineMap::SetEffectLength(float length, GameEffects::EffectObjectBase& go) const {
    // Stretches along y only: a line of length 100 with effectLength 40 gets the scale 2.5.
    go.SetLocalScale({1, length / effectLength, 1});
    go.GetTransform().SetLocalEulerAngles({0, 0, EffectAngleOffset});
}

void CSGUIPointLineMap::CallLuaFunc(const engine::Handle<engine::Node>& go, int index, bool active,
                                    bool isPoint, const std::string& funcName) const {
    if (!winlua) {
        return;
    }
    // An explicit name wins; the callers here pass an empty one and get the configured name for
    // points or lines.
    const std::string& name = !funcName.empty() ? funcName : isPoint ? PointCallfun : LineCallfun;
    // The window reaches the scripts, which may change this map: hold what is needed by value.
    const engine::Handle<CSGUIWindowLua> window = winlua;
    // An element with a script window of its own is handed over as that window, any other as its
    // plain node.
    if (const engine::Handle<CSGUIWindowLua> own = go->GetComponent<CSGUIWindowLua>()) {
        window->Call(name, own, index, active);
    } else {
        window->Call(name, go, index, active);
    }
}

}  // namespace CSGUI
