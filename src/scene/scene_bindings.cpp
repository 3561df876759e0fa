/*
 * Registers C++ map, path and layer code with the Lua state, so that scripts can call it by name.
 * One binding block covers four C++ types: two are exposed as groups of statics, two as classes
 * whose instances scripts handle. Most entries pass a function or member straight through; small
 * adapters step in where the C++ shape differs from what the script gets, as with an in-out
 * vector, an enum or a list of structs. Nothing here keeps state.
 */
#include "engine/lua/bindings.h"
#include "engine/lua/reference.h"
#include "engine/lua/state.h"
#include "scene/helpers/map_helper.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "scene/loading/scene_default.h"
#include "scene/routes/path_infomation.h"

namespace Helpers {
namespace {

/// A copy of the points, each a table of its ground `position` and its `weight`.
engine::lua::Table PathPoints(const SceneMap::PathInfomation& path) {
    // Each call builds new tables, so a script that loops over the points does better to keep the
    // result in a local. Writing to an entry changes that copy and leaves the route as it was. A
    // route without points gives an empty table, not nil.
    const engine::lua::Table points = engine::Require(engine::lua::State::Current()).NewTable();
    int position = 0;
    for (const SceneMap::PathPoint& point : path.points) {
        engine::lua::Table entry = engine::Require(engine::lua::State::Current()).NewTable();
        entry.Set("position", point.position);
        entry.Set("weight", point.weight);
        // The index is raised before use because Lua lists start at 1: three points land at 1, 2
        // and 3, where ipairs finds them all.
        points.Set(++position, entry);
    }
    return points;
}

}  // namespace

// The quoted strings are the script-side names, spelling included. A C++ function can be renamed
// as long as its string stays; a changed string breaks the scripts that use it, and the C++
// compiler does not notice.
LUA_BINDINGS(lua) {
    using Map = MapHelper;
    // CanMove is overloaded, so each of its entries needs a cast to pick one function. The three
    // share a script name and differ in their arguments: a vector and a float, a string and a
    // vector, or three floats.
    lua.Statics("MapHelper")
        .Static("GridPathOnDirection", &Map::GridPathOnDirection)
        .Static("CanMove", static_cast<bool (*)(engine::Vector3, float)>(&Map::CanMove))
        .Static("CanMove", static_cast<bool (*)(const std::string&, engine::Vector3)>(&Map::CanMove))
        .Static("CanMove", static_cast<bool (*)(float, float, float)>(&Map::CanMove))
        .Static("ClearSceneGridData", &Map::ClearSceneGridData)
        .Static("CanMoveByGridMap", &Map::CanMoveByGridMap)
        .Static("GetAreaId", &Map::GetAreaId)
        .Static("GetAreaIDWithIndex", &Map::GetAreaIDWithIndex)
        .Static("GetIndexPosByPos", &Map::GetIndexPosByPos)
        .Static("SampleCanMove",
                [](engine::Vector3 position, float max_distance, engine::Vector3& result) {
                    // The wrapped call gets one vector for both input and output, so the result
                    // must start as the position.
                    result = position;
                    return Map::SampleCanMove(result, max_distance);
                })
        .Static("PushOrPullPosition", &Map::PushOrPullPosition)
        .Static("HasPath", &Map::HasPath)
        .Static("HasPath2D", &Map::HasPath2D)
        .Static("GetPathWithLength", &Map::GetPathWithLength)
        .Static("CheckSameArea", &Map::CheckSameArea)
        .Static("FindPath", &Map::FindPath)
        .Static("LoadScenceAndAddtion", &Map::LoadScenceAndAddtion)
        .Static("UnLoadScene", &Map::UnLoadScene)
        .Static("UsingHeightMap", &Map::UsingHeightMap)
        .Static("SetRealWorldActive", &Map::SetRealWorldActive)
        .Static("EnableMapCamera", &Map::EnableMapCamera)
        .Static("ActiveEventTrigger", &Map::ActiveEventTrigger)
        .Static("DisactiveEventTrigger", &Map::DisactiveEventTrigger)
        .Static("InitTeleports", &Map::InitTeleports)
        .Static("FindTeleport", &Map::FindTeleport)
        .Static("DifferHeight", &Map::DifferHeight)
        .Static("ShowSelectiveObstacle", &Map::ShowSelectiveObstacle)
        .Static("HideSelectiveObstacle", &Map::HideSelectiveObstacle)
        .Static("SetMapCameraConfig", &Map::SetMapCameraConfig)
        .Static("SetRenderSettings", &Map::SetRenderSettings)
        .Static("SetCameraShaderComponent", &Map::SetCameraShaderComponent)
        .Static("DisableCameraBaseEffect", &Map::DisableCameraBaseEffect);

    using Path = SceneMap::NavMeshPathEx;
    // Status is cast to int, so scripts see the enum's numeric values: reordering the enumerators
    // would change what they compare against.
    lua.Class<Path>("NavMeshPathEx")
        .Constructor<>()
        .Method("ResetPath", &Path::ResetPath)
        .Method("MoveToNextNode", &Path::MoveToNextNode)
        .Method("GetNode", &Path::GetNode)
        .Method("HasNextNode", &Path::HasNextNode)
        .Property("pathID", &Path::pathID)
        .Property("Status", [](const Path& path) { return static_cast<int>(path.Status()); })
        .Property("HasPath", &Path::HasPath)
        .Property("PathLength", &Path::PathLength)
        .Property("CurIndex", &Path::CurIndex);

    using Route = SceneMap::PathInfomation;
    // No constructor is bound here, unlike the class above. The points go through PathPoints, so
    // they can be read but not edited in place.
    lua.Class<Route>("PathInfomation")
        .Field("id", &Route::id)
        .Field("name", &Route::name)
        .Field("distance", &Route::distance)
        .Property("points", &PathPoints);

    using Layers = SceneMap::SceneDefault;
    // LAYER_DEFAULT is read through a function, which needs no address; the other values are bound
    // by address.
    lua.Statics("SceneDefault")
        .StaticProperty("LAYER_DEFAULT", [] { return Layers::LAYER_DEFAULT; })
        .StaticField("LAYER_TOUCH_GROUND", &Layers::LAYER_TOUCH_GROUND)
        .StaticField("LAYER_NAV", &Layers::LAYER_NAV)
        .StaticField("LAYER_ACTOR", &Layers::LAYER_ACTOR)
        .StaticField("LAYER_PLAYER", &Layers::LAYER_PLAYER)
        .StaticField("LAYER_SHADOWCAST", &Layers::LAYER_SHADOWCAST)
        .StaticField("LAYER_SHADOWRECEIVE", &Layers::LAYER_SHADOWRECEIVE)
        .StaticField("LAYER_3DGUI", &Layers::LAYER_3DGUI)
        .StaticField("LAYER_OUTUI", &Layers::LAYER_OUTUI)
        .StaticField("LAYER_WALL", &Layers::LAYER_WALL)
        .StaticField("LAYER_SCENE_VISIBLE", &Layers::LAYER_SCENE_VISIBLE)
        .StaticField("LAYER_SCENE_INVISIBLE", &Layers::LAYER_SCENE_INVISIBLE)
        .StaticField("LAYER_UI3D_SHOWCASE0", &Layers::LAYER_UI3D_SHOWCASE0)
        .StaticField("LAYER_UI3D_SHOWCASE1", &Layers::LAYER_UI3D_SHOWCASE1)
        .StaticField("LAYER_UI3D_SHOWCASE2", &Layers::LAYER_UI3D_SHOWCASE2)
        .StaticField("LAYER_UI3D_SHOWCASE3", &Layers::LAYER_UI3D_SHOWCASE3)
        .StaticField("TOUCHMASK", &Layers::TOUCHMASK)
        .StaticField("EFFECT_MAX_LOD", &Layers::EFFECT_MAX_LOD)
        .Static("Initialize", &Layers::Initialize);
}

}  // namespace Helpers
