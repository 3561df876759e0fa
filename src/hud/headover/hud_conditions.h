#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Sprite;
}

namespace GameLogic {
class Creature;
}

namespace CSGUI {

/// The numbers are stored in the condition assets.
enum class HUDConditionType : int {
    None = 0,
    AttackState_Condition = 1,
    GoodEvil_Condition = 2,
    HPBar_FriendCondition = 3,
    HPBar_TeamCondition = 4,
    NameColor_CampCondition = 5,
    NameColor_Condition = 6,
    MonsterNameColor_Condition = 7,
    Reserved0 = 8,
    Reserved1 = 9,
    Reserved2 = 10,
    Reserved3 = 11,
    Reserved4 = 12,
    Reserved5 = 13,
    Reserved6 = 14,
    Reserved7 = 15,
    Reserved8 = 16,
};

/// One rule that may colour a creature's name or choose its HP-bar sprite. Shared by every creature of its
/// entity type, so its switch is global.
class HUDCondition : public engine::Asset {
public:
    static void Describe(engine::Type<HUDCondition>& type);

    virtual HUDConditionType ConditionType() const { return HUDConditionType::None; }
    /// Back to the class's own switch setting.
    virtual void Reset() { Enable = true; }

    bool Enable = true;
};

class NameColor_Condition : public HUDCondition {
public:
    static void Describe(engine::Type<NameColor_Condition>& type);
    HUDConditionType ConditionType() const override { return HUDConditionType::NameColor_Condition; }

    engine::Color nameColor = engine::kWhite;
};

class GoodEvil_Condition : public NameColor_Condition {
public:
    HUDConditionType ConditionType() const override { return HUDConditionType::GoodEvil_Condition; }
};

class AttackState_Condition : public GoodEvil_Condition {
public:
    static void Describe(engine::Type<AttackState_Condition>& type);
    HUDConditionType ConditionType() const override { return HUDConditionType::AttackState_Condition; }

    engine::Color AttackColor = engine::kWhite;
};

class HPBar_FriendCondition : public HUDCondition {
public:
    static void Describe(engine::Type<HPBar_FriendCondition>& type);
    HUDConditionType ConditionType() const override { return HUDConditionType::HPBar_FriendCondition; }

    engine::Shared<engine::Sprite> enemyHPSprite;
    engine::Shared<engine::Sprite> neutralHPSprite;
    engine::Shared<engine::Sprite> friendHPSprite;
};

class HPBar_TeamCondition : public HUDCondition {
public:
    static void Describe(engine::Type<HPBar_TeamCondition>& type);
    HUDConditionType ConditionType() const override { return HUDConditionType::HPBar_TeamCondition; }

    engine::Shared<engine::Sprite> sameTeamHPSprite;
};

/// Off until the scripts switch it on.
class NameColor_CampCondition : public HUDCondition {
public:
    static void Describe(engine::Type<NameColor_CampCondition>& type);

    NameColor_CampCondition() { Enable = false; }
    HUDConditionType ConditionType() const override { return HUDConditionType::NameColor_CampCondition; }
    void Reset() override { Enable = false; }

    engine::Color sameCampNameColor = engine::kWhite;
    engine::Color otherCampNameColor = engine::kWhite;
};

class MonsterNameColor_Condition : public HUDCondition {
public:
    HUDConditionType ConditionType() const override { return HUDConditionType::MonsterNameColor_Condition; }
};

/// Data for rules that no evaluation knows: it never applies.
class HUDConditionCommon : public HUDCondition {
public:
    static void Describe(engine::Type<HUDConditionCommon>& type);
    HUDConditionType ConditionType() const override { return m_ConditionType; }

    HUDConditionType m_ConditionType = HUDConditionType::None;
    std::vector<engine::Color> m_Colors;
    std::vector<engine::Shared<engine::Sprite>> m_Sprites;
    std::vector<std::string> m_Texts;
    std::vector<int> m_Values;
};

/// Turns one condition on or off.
struct HUDCondtionSwitch {
    int type = 0;
    bool enable = false;
};

/// Applies one condition to one creature; true ends the walk of its list.
struct HUDCondition_Handler {
    static bool Apply(const HUDCondition* cnd, GameLogic::Creature& so);
};

/// The name and HP-bar conditions of one entity type, each list tried in order.
class HUDConditionAsset : public engine::Asset {
public:
    static void Describe(engine::Type<HUDConditionAsset>& type);

    void Apply(GameLogic::Creature& so) const;
    void EnableHUDNameCondition(const HUDCondtionSwitch& sw);
    void EnableHUDHpbarCondition(const HUDCondtionSwitch& sw);
    void ResetHUDCondition();

    int entityType = 0;
    std::vector<engine::Shared<HUDCondition>> hpBarConditions;
    std::vector<engine::Shared<HUDCondition>> nameConditions;
};

/// The per-type condition groups, and the display timings of every head-over, which it sets when it wakes.
class HUDCanvasConditionConfig : public engine::Component {
public:
    static void Describe(engine::Type<HUDCanvasConditionConfig>& type);

    /// None until one wakes.
    static engine::Handle<HUDCanvasConditionConfig> Instance();

    /// Every registered creature.
    void RefreshHUDCondition();
    void RefreshHUDCondition(GameLogic::Creature& so);
    void EnableHUDNameCondition(int entityType, const std::vector<HUDCondtionSwitch>& switchs);
    void EnableHUDHpbarCondition(int entityType, const std::vector<HUDCondtionSwitch>& switchs);
    void ResetHUDCondition();

    std::vector<engine::Shared<HUDConditionAsset>> HUDConditionGroupConfig;
    float HPDisplayTime = 1.5f;
    float NameDisplayTime = 1.5f;
    float FadeOutTime = 0.5f;

private:
    void DidWake() override;
    /// The first group of the type; later ones are never used.
    HUDConditionAsset* GroupOf(int entityType) const;
};

}  // namespace CSGUI
