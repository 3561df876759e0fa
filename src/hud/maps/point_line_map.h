#pragma once

#include <map>
#include <string>
#include <vector>

#include "effects/effect_ptr.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace GameEffects {
class EffectObjectBase;
}

namespace Lua {
class DataProp;
}

namespace CSGUI {

class CSGUIWindowLua;

/// A chain of points joined by straight lines, for progress maps in windows: the scripts give the points and
/// how many are reached, and the window's script hears of every element shown. Point k (from 1) is reached
/// when k ≤ the reach count, line k (joining points k and k + 1) when both its ends are.
///
/// Elements are made on first need and kept, hidden when a shorter chain leaves them out.
class CSGUIPointLineMap : public engine::Component {
public:
    /// One point or line. `index` counts from 1; `length` is -1 for points and lines not laid out.
    class ElementData {
    public:
        engine::Handle<engine::Node> go;
        engine::Handle<engine::Image> img;
        int index = 0;
        /// The element's UI effect for as long as it plays.
        GameEffects::EffectPtr Effect;
        float length = -1;
    };

    static void Describe(engine::Type<CSGUIPointLineMap>& type);

    /// Each bag gives a point's x under key 1 and y under key 2, 0 where it has none.
    void SetPointData(const std::vector<engine::Shared<Lua::DataProp>>& PointData, int ActiveCount);
    /// Only the reach count; the script hears of the point just reached and the line leading to it.
    void SetHL(int Num);
    /// The object of the point or line with that index from 0, hidden or not; none when it was never made.
    engine::Handle<engine::Node> GetElement(int index, bool isPoint) const;

    engine::Handle<engine::Transform> Context;
    engine::Handle<engine::Node> Point;
    engine::Handle<engine::Node> Line;
    engine::Shared<engine::Sprite> ActivePointSprite;
    engine::Shared<engine::Sprite> DeactivePointSprite;
    engine::Shared<engine::Sprite> ActiveLineSprite;
    engine::Shared<engine::Sprite> DeactiveLineSprite;
    int pointEffectId = 3750;
    int lineEffectId = 3751;
    /// Degrees.
    float EffectAngleOffset = 0;
    bool isWidth = false;
    float LengthOffset = 0;
    std::string LineCallfun = "MapLineCall";
    std::string PointCallfun = "MapPointCall";
    engine::Handle<CSGUIWindowLua> winlua;
    /// The line length at which a line's effect has scale 1.
    float effectLength = 40;

protected:
    void WillDestroy() override;

private:
    void DataDeal(const std::vector<engine::Shared<Lua::DataProp>>& PointData);
    void SetLinePos(int index, int ActiveCount);
    void SetPointPos(int index, int ActiveCount);
    ElementData& CachedOrNew(std::map<int, ElementData>& cache, int index,
                             const engine::Handle<engine::Node>& prefab);
    void SetSprite(const engine::Handle<engine::Image>& img, bool isActive, bool isPoint) const;
    void SetEffect(ElementData& element, bool isActive, bool isPoint) const;
    void SetEffectLength(float length, GameEffects::EffectObjectBase& go) const;
    void CallLuaFunc(const engine::Handle<engine::Node>& go, int index, bool active, bool isPoint,
                     const std::string& funcName) const;

    std::vector<engine::Vector2> PointDatas;
    // Keys count from 0, and elements are made in that order.
    std::map<int, ElementData> PointCache;
    std::map<int, ElementData> LineCache;
};

}  // namespace CSGUI
