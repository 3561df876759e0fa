/*
 * Gives Lua the methods of CSGUIWidgetBase that pick a child by index and pass the call on to the
 * portrait or display stand it carries. Portrait and StandOf hand back a reference that the
 * callers use directly, while the stand's skill and clear calls and SelfDestoryAsset look the
 * component up first and do nothing when the child has none. Several methods share a name and
 * differ in their parameters, and the shorter ones fill in fixed values for what the script leaves
 * out.
 */
#include "actor/uiview/display_stand_component.h"
#include "actor/uiview/raw_image_ex.h"
#include "engine/lua/bindings.h"
#include "ui/core/child_setters.h"

// The widgets' child setters for the portraits, which film a live figure, and for the display stands of a
// showcase.

namespace ActorSystem {
namespace {

using CSGUI::ChildAddressing;
using CSGUI::ChildComponent;
using CSGUI::ChildNode;
using CSGUI::CSGUIWidgetBase;
using Stand = CSGUI::CSGUI3DDisplayStandUIComponent;
using engine::Vector3;

RawImageEx& Portrait(const CSGUIWidgetBase& widget, int index) {
    return ChildComponent<RawImageEx>(widget, index, ChildAddressing::Direct);
}

Stand& StandOf(const CSGUIWidgetBase& widget, int index) {
    return ChildComponent<Stand>(widget, index, ChildAddressing::Direct);
}

// May be null, so a caller has to test the result.
Stand* StandIfAny(const CSGUIWidgetBase& widget, int index) {
    return ChildNode(widget, index, ChildAddressing::Direct).GetComponent<Stand>().Get();
}

/// The model, weapon and wing ids of a stand.
std::tuple<int, int, int> StandIds(const std::vector<int>& ids) {
    // Checked here because the ids are read by position. Two ids throw; a fourth and later ones
    // are ignored.
    if (ids.size() < 3) {
        throw engine::IndexError("a display stand takes three ids, the model, weapon and wing, not {0}",
                                 ids.size());
    }
    return {ids[0], ids[1], ids[2]};
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Class<CSGUIWidgetBase, CSGUI::CSGUIResourceLoader>("CSGUIWidgetBase")
        .Method("SetChildRawImageEx",
                [](CSGUIWidgetBase& widget, int index, std::int64_t handle, float size, float x, float y) {
                    // A handle that finds no entity leaves the portrait as it was.
                    Portrait(widget, index).SetTarget(handle, size, x, y, 0.0f, 0);
                })
        .Method("SetChildRawImageExInfo",
                [](CSGUIWidgetBase& widget, int index, std::int64_t handle, float size, float x, float y,
                   float rotation) { Portrait(widget, index).SetTarget(handle, size, x, y, rotation, -1); })
        .Method("SetChildRawImageExHandle",
                [](CSGUIWidgetBase& widget, int index, std::int64_t handle, float size, Vector3 position,
                   Vector3 rotation, int animation, int layer, Vector3 root_offset) {
                    // Layer -1 picks the 3D-GUI layer. The layer and root offset are stored for a
                    // figure of the portrait's own; the entity is filmed where it stands.
                    Portrait(widget, index)
                        .SetTarget(handle, size, position, rotation, animation, layer, root_offset);
                })
        .Method("SetChildRawImageExModel",
                [](CSGUIWidgetBase& widget, int index, int model, float size, float x, float y) {
                    // Animation 0 leaves the animator state alone, as RawImageEx sets one for ids
                    // above 0 when it shows a model.
                    Portrait(widget, index).SetTarget(model, size, x, y, 0.0f, 0);
                })
        .Method("SetChildRawImageExModel",
                [](CSGUIWidgetBase& widget, int index, int model, int weapon, int wing, float size, float x,
                   float y, int layer) {
                    // Both ids are passed on whatever their value, so wing 0 takes off the wing
                    // that a reused figure wears. The layer is taken as given, without the -1
                    // rule, so it must be a real one.
                    Portrait(widget, index).SetTarget(model, weapon, wing, size, x, y, 0.0f, 0, layer);
                })
        .Method("SetChildRawImageExModel",
                [](CSGUIWidgetBase& widget, int index, int model, int weapon, int wing, float size,
                   Vector3 position, Vector3 rotation, int animation, int layer, Vector3 root_offset) {
                    // Here weapon and wing ids of 0 or less are skipped, so a figure that is used
                    // again keeps what it wears.
                    Portrait(widget, index)
                        .SetTarget(model, weapon, wing, size, position, rotation, animation, layer,
                                   root_offset);
                })
        .Method(
            "SetChildRawImageExModelInfo",
            [](CSGUIWidgetBase& widget, int index, int model, float size, float x, float y, float rotation,
               int animation) { Portrait(widget, index).SetTarget(model, size, x, y, rotation, animation); })
        .Method("SetChildRawImageExModelInfo",
                [](CSGUIWidgetBase& widget, int index, int model, float size, float x, float y,
                   float rotation, int animation, Vector3 root_offset) {
                    // The root offset places the figure when it is first made. A later call with
                    // another offset does not move a figure that exists.
                    Portrait(widget, index).SetTarget(model, size, x, y, rotation, animation, root_offset);
                })
        .Method("SetChildRawImageExModelInfo",
                [](CSGUIWidgetBase& widget, int index, int model, int weapon, int wing, float size, float x,
                   float y, float rotation, int animation, Vector3 root_offset) {
                    // Passes both ids on like the form with a layer, but leaves the portrait's
                    // camera layer as it was set before.
                    Portrait(widget, index)
                        .SetTarget(model, weapon, wing, size, x, y, rotation, animation, root_offset);
                })
        .Method("SetChildRawImageExBloomEnable",
                [](CSGUIWidgetBase& widget, int index, bool value) {
                    // Has an effect once something has been filmed, as the bloom does not exist
                    // before. Showing a target sets it anew, on for a model and off for an entity,
                    // and so does the arrival of a model's body; a script that wants another state
                    // must call this after that.
                    Portrait(widget, index).SetBloomEffectEnable(value);
                })
        .Method(
            "SetChildRawImageExBloomParams",
            [](CSGUIWidgetBase& widget, int index, float intensity, int bloom_type, int resolution,
               int blur_type) {
                // For the type, resolution and blur, 0 picks AlphaGloss, Low and Standard, and any
                // other number picks Threshhold, High and Sgx. Like the switch above, this does
                // nothing before the first filming.
                Portrait(widget, index).SetBloomEffectParams(intensity, bloom_type, resolution, blur_type);
            })
        .Method("RawImageUseSkill", [](CSGUIWidgetBase& widget, int index,
                                       int skill) { Portrait(widget, index).UseSkill(skill); })
        // The display stands of a showcase; component_ids holds the model, weapon and wing ids.
        .Method("SetChild3DDisplayStand",
                [](CSGUIWidgetBase& widget, int index, int stand, const std::vector<int>& ids, float size,
                   Vector3 position, Vector3 rotation, int animation, Vector3 offset) {
                    const auto [model, weapon, wing] = StandIds(ids);
                    // Without an idle argument the stand gets the default of -1.
                    StandOf(widget, index)
                        .SetTarget(stand, model, weapon, wing, size, position, rotation, animation, offset);
                })
        .Method("SetChild3DDisplayStandAndIdle",
                [](CSGUIWidgetBase& widget, int index, int stand, const std::vector<int>& ids, float size,
                   Vector3 position, Vector3 rotation, int animation, Vector3 offset, float idle) {
                    const auto [model, weapon, wing] = StandIds(ids);
                    StandOf(widget, index)
                        .SetTarget(stand, model, weapon, wing, size, position, rotation, animation, offset,
                                   idle);
                })
        .Method("Use3DDisplaySkill",
                [](CSGUIWidgetBase& widget, int index, int skill) {
                    if (Stand* stand = StandIfAny(widget, index)) {
                        stand->UseSkill(skill);
                    }
                })
        .Method("Clear3DDisplayCommon",
                [](CSGUIWidgetBase& widget, int index) {
                    if (Stand* stand = StandIfAny(widget, index)) {
                        stand->ClearCommonComponents();
                    }
                })
        .Method("SelfDestoryAsset", [](CSGUIWidgetBase& widget, int index) {
            // A child without a portrait has nothing to give up, so the call passes without
            // effect.
            if (const engine::Handle<RawImageEx> portrait =
                    ChildNode(widget, index, ChildAddressing::Direct).GetComponent<RawImageEx>()) {
                portrait->SelfDestoryAsset();
            }
        });
}

}  // namespace ActorSystem
