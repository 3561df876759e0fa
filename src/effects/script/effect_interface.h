#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/transform.h"

namespace GameLogic {
class Creature;
}

namespace Framework {

/// What scripts reach effects by: play by id in the world or under a window, stop, sleep and group by mark.
/// Every form plays with the life end eDestroy and no destroy callback, and answers the effect's handle, or
/// 0 when nothing played. The detail level is not used.
class EffectInterface {
public:
    // The creature forms play pooled or cloned, and answer 0, touching nothing, without a creature or when
    // nothing played. The player forms are the same three for a player avatar.

    /// At the creature's world position, not attached.
    static int PlayEffect_Creature_Position(const engine::Handle<GameLogic::Creature>& who, int id,
                                            int lodlevel, bool pooled);
    /// Under the hang point `HPName` of the creature's model, or under the creature itself when the name is
    /// empty or there is no such point or no model, keeping its local placement; with `positionOnly` let go
    /// again where it then stands.
    static int PlayEffect_Creature_Transform(const engine::Handle<GameLogic::Creature>& who, int id,
                                             int lodlevel, bool pooled, const std::string& HPName,
                                             bool positionOnly);
    /// Placed as the creature stands, then following it, without being its child, for as long as it lives.
    static int PlayEffect_Creature_Follow(const engine::Handle<GameLogic::Creature>& who, int id,
                                          int lodlevel, bool pooled);

    static void SleepEffect(int id, bool DetachOnRemove);
    static void StopEffect(int id);
    static void StopAllEffect();
    /// `r` in degrees.
    static int PlayEffect_World(int id, engine::Vector3 p, engine::Vector3 r, int lod);
    /// At the ground's height there, or 0 where the grid knows none.
    static int PlayEffect_WorldXZ(int id, float x, float z, engine::Vector3 r, int lod);
    static int PlayEffect_UI(int id, engine::Handle<engine::Transform> paren, float Scale, int lod,
                             bool isWorldPos);
    static int PlayEffect_UIEX(int id, engine::Handle<engine::Transform> paren,
                               const std::string& sortLayerID, int sortOrder);
    /// Files the handle under `mark`, unless that is empty.
    static int PlayEffect_UIByMark(const std::string& mark, int id, engine::Handle<engine::Transform> paren,
                                   float Scale, int lod, bool isWorldPos);
    /// -1 without playing for an empty mark.
    static int PlayEffect_UIEXByMark(const std::optional<std::string>& mark, int id,
                                     engine::Handle<engine::Transform> paren, const std::string& sortLayerID,
                                     int sortOrder);
    static void StopEffectByMark(const std::string& mark);
    static void StopEffectByMarkList(const std::optional<std::vector<std::string>>& maskArray);
    static void DestroyDetachingEffect();
    static void SetDowloadEffectOfLayer(int layer, int effectID);
    /// 0 when none is stored.
    static int GetDowloadEffectOfLayer(int layer);

private:
    static inline std::map<int, int> s_downloadEffectOfLayer;
};

}  // namespace Framework
