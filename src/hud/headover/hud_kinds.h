#pragma once

#include <string>
#include <vector>

#include "hud/headover/hud_component.h"

namespace CSGUI {
class CSGUIImage;
class ImageEx;
}  // namespace CSGUI

/// A player's head-over: guild lines, title images, a name prefix and extra objects switched by a mask.
class HUDPlayer : public HUDComponent {
public:
    /// An extra object, shown while every bit of `id` is in the mask.
    struct HUDInfo {
        static void Describe(engine::Type<HUDInfo>& type);

        int id = 0;
        engine::Handle<engine::Node> go;
    };

    static void Describe(engine::Type<HUDPlayer>& type);

    void FollowNameEnabled(bool /*enabled*/) override {}
    void SetGuildText(const std::string& GuildName, const std::string& GuildPos) override;
    void SetTouXian(bool isShow, const std::string& str1, const std::string& str2,
                    const std::string& str3) override;
    void SetPrefix(bool isShow, const std::string& str) override;
    void SetHUDActive(std::int32_t mask) override;
    void Despawn() override;

    std::vector<HUDInfo> HUDList;
    engine::Handle<CSGUI::CSGUIImage> TouXian;
    engine::Handle<CSGUI::CSGUIImage> TouXianNum;
    engine::Handle<CSGUI::CSGUIImage> TouXianFont;
    engine::Handle<engine::Node> TouXianNode;
    engine::Handle<engine::Node> GuildNode;
    engine::Handle<engine::Text> GuildNameText;
    engine::Handle<engine::Text> GuildPosText;
    engine::Handle<CSGUI::CSGUIImage> prefix;
};

/// An NPC's head-over, with a quest-state icon.
class HUDNPC : public HUDComponent {
public:
    static void Describe(engine::Type<HUDNPC>& type);

    /// 0 shows the state icon in colour, 1 in grey; any other state hides it.
    void SetTaskState(std::int32_t taskState) override;
    void Despawn() override;

    engine::Handle<CSGUI::ImageEx> StateTask;
    std::vector<engine::Shared<engine::Sprite>> TaskStateSprite;
};

/// A monster's head-over, with an offline mark and a respawn countdown.
class HUDMonster : public HUDComponent {
public:
    static void Describe(engine::Type<HUDMonster>& type);

    void SetOfflineText(bool visible) override;
    /// Seconds; the countdown runs while the head-over shows anything.
    void SetDelayTime(int sec) override;
    void Despawn() override;

    engine::Handle<engine::Text> _offlineText;
    engine::Handle<engine::Text> _delayText;

protected:
    void FrameStep() override;

private:
    float delayTime = 0;
    bool isShow = false;
};

/// A home pet's head-over, which can show a line of dialogue for a while.
class HUDHomePet : public HUDComponent {
public:
    static void Describe(engine::Type<HUDHomePet>& type);

    void SetDialogue(const std::string& text);
    void HideHuD();

    engine::Handle<engine::Node> mPetDialogue;

private:
    engine::Handle<engine::Text> _text;
};

class HUDName : public HUDComponent {};

/// A teleport point's name, blue unless coloured otherwise.
class HUDTeleport : public HUDName {
public:
    static constexpr engine::Color sDefaultColor{49 / 255.0f, 92 / 255.0f, 195 / 255.0f, 1};

    void Despawn() override;
};

class HUDHPBar : public HUDComponent {};
class HUDDropItem : public HUDComponent {};
class HUDTIME : public HUDComponent {};
