/*
 * Holds the system settings as plain public fields with their defaults, and lists them once more
 * in ForEachField, the single order in which they are read and written. Create makes an object
 * with the defaults, Read overwrites all the fields, and Write stores them as they stand. Neither
 * names nor a count nor a version are written with them, so a field's place and type alone decide
 * what its stored value means.
 */
#pragma once

#include <cstdint>

#include "core/persistence/data_object.h"

namespace LocalPersistences {

/// The player's system settings. The scripts give them their meaning; native code reads graphicsQuality only.
class SystemSettingData final : public DataObject {
public:
    static constexpr const char* kTypeName = "__SystemSettingData";

    // Returns the base type, so a caller that needs the fields has to convert, as the script
    // binding does with As<SystemSettingData>.
    static engine::Shared<DataObject> Create() { return engine::MakeShared<SystemSettingData>(); }

    SystemSettingData() : DataObject(kTypeName) {}

    void Read(ConfigData::RawFile& file) override;
    void Write(ConfigData::RawFile& file) const override;

    // The defaults stand until Read runs. A new field needs a line in ForEachField as well:
    // without one it still compiles, but it is neither stored nor restored.
    bool openMusic = true;
    bool openSound = true;
    bool savePowerMode = false;

    // Notices.
    bool remindActivity1 = true;
    bool remindActivity2 = true;
    bool remindActivity3 = true;
    bool noDisturbing = true;
    bool bossNotify = true;
    bool privateChatNotify = true;
    bool offlineTimeNotify = true;

    // The chat channels that are shown.
    bool showSysCH = true;
    bool showWorldCH = true;
    bool showTeamBuildCH = true;
    bool showTeamCH = true;
    bool showXianMengCH = true;
    bool showPrivateChatCH = true;
    bool showKuaFuCH = true;

    // Each channel's automatic option: on Wi-Fi, and then on any network.
    bool wifiAutoPrivateChat = true;
    bool wifiAutoXianMeng = true;
    bool wifiAutoTeam = true;
    bool wifiAutoWorld = true;
    bool AutoPrivateChat = false;
    bool AutoXianMeng = false;
    bool AutoTeam = false;
    bool AutoWorld = false;

    // What the avatar does by itself.
    bool AutoBuyMedicine = true;
    bool PickWhiteEquip = true;
    bool PickHighEquip = true;
    bool PickGemStone = true;
    bool PickBook = true;
    bool PickMaterial = true;
    bool PickConsume = true;
    bool PickTreatureBox = true;
    bool PickTreatureMap = true;
    bool AutoSell = false;
    bool AutoFeed = false;
    bool AutoFeedGreedEquip = true;
    bool AutoFeedBlueEquip = true;
    bool AutoFeedPurpleEquip = true;
    bool AutoResurgence = true;

    // These hold 0 to 255. A larger number wraps on assignment, as 300 becomes 44.
    std::uint8_t maxShowPeople = 20;
    std::uint8_t graphicsQuality = 1;
    std::uint8_t autoUseMedicine = 20;
    // The placeholders are visited like the other fields and so hold their places in stored files.
    // Removing placeholder1 would make the fields after it read from one place too early.
    std::uint8_t placeholder1 = 0;
    std::uint8_t placeholder2 = 0;
    std::uint8_t placeholder3 = 0;
    std::uint8_t placeholder4 = 0;

    std::int16_t noDisturbingStarTime = 0;
    // 480 is more than the 255 a byte can hold, so this needs the wider type.
    std::int16_t noDisturbingEndTime = 480;
    std::int16_t placeholder5 = 0;
    std::int16_t placeholder6 = 0;
    std::int16_t placeholder7 = 0;
    std::int16_t placeholder8 = 0;

    /// Calls `visit(name, member)` for each field in the order of the file, which stored files depend on.
    template <class Visit>
    static void ForEachField(Visit visit) {
        // The order of these lines counts, not the order of the declarations, and the compiler
        // checks neither order nor completeness. If openMusic and openSound changed places, it
        // would still build, and stored files would give each the other's value. Pointers to
        // members let one static list serve both the mutable object in Read and the const one in
        // Write.
        visit("openMusic", &SystemSettingData::openMusic);
        visit("openSound", &SystemSettingData::openSound);
        visit("savePowerMode", &SystemSettingData::savePowerMode);
        visit("remindActivity1", &SystemSettingData::remindActivity1);
        visit("remindActivity2", &SystemSettingData::remindActivity2);
        visit("remindActivity3", &SystemSettingData::remindActivity3);
        visit("noDisturbing", &SystemSettingData::noDisturbing);
        visit("bossNotify", &SystemSettingData::bossNotify);
        visit("privateChatNotify", &SystemSettingData::privateChatNotify);
        visit("offlineTimeNotify", &SystemSettingData::offlineTimeNotify);
        visit("showSysCH", &SystemSettingData::showSysCH);
        visit("showWorldCH", &SystemSettingData::showWorldCH);
        visit("showTeamBuildCH", &SystemSettingData::showTeamBuildCH);
        visit("showTeamCH", &SystemSettingData::showTeamCH);
        visit("showXianMengCH", &SystemSettingData::showXianMengCH);
        visit("showPrivateChatCH", &SystemSettingData::showPrivateChatCH);
        visit("showKuaFuCH", &SystemSettingData::showKuaFuCH);
        visit("wifiAutoPrivateChat", &SystemSettingData::wifiAutoPrivateChat);
        visit("wifiAutoXianMeng", &SystemSettingData::wifiAutoXianMeng);
        visit("wifiAutoTeam", &SystemSettingData::wifiAutoTeam);
        visit("wifiAutoWorld", &SystemSettingData::wifiAutoWorld);
        visit("AutoPrivateChat", &SystemSettingData::AutoPrivateChat);
        visit("AutoXianMeng", &SystemSettingData::AutoXianMeng);
        visit("AutoTeam", &SystemSettingData::AutoTeam);
        visit("AutoWorld", &SystemSettingData::AutoWorld);
        visit("AutoBuyMedicine", &SystemSettingData::AutoBuyMedicine);
        visit("PickWhiteEquip", &SystemSettingData::PickWhiteEquip);
        visit("PickHighEquip", &SystemSettingData::PickHighEquip);
        visit("PickGemStone", &SystemSettingData::PickGemStone);
        visit("PickBook", &SystemSettingData::PickBook);
        visit("PickMaterial", &SystemSettingData::PickMaterial);
        visit("PickConsume", &SystemSettingData::PickConsume);
        visit("PickTreatureBox", &SystemSettingData::PickTreatureBox);
        visit("PickTreatureMap", &SystemSettingData::PickTreatureMap);
        visit("AutoSell", &SystemSettingData::AutoSell);
        visit("AutoFeed", &SystemSettingData::AutoFeed);
        visit("AutoFeedGreedEquip", &SystemSettingData::AutoFeedGreedEquip);
        visit("AutoFeedBlueEquip", &SystemSettingData::AutoFeedBlueEquip);
        visit("AutoFeedPurpleEquip", &SystemSettingData::AutoFeedPurpleEquip);
        visit("AutoResurgence", &SystemSettingData::AutoResurgence);
        // The types change here: 40 bools come first, then seven bytes, then six shorts. The
        // member's type picks the ReadField or WriteField overload, so turning maxShowPeople into
        // a short would also shift everything after it in stored files.
        visit("maxShowPeople", &SystemSettingData::maxShowPeople);
        visit("graphicsQuality", &SystemSettingData::graphicsQuality);
        visit("autoUseMedicine", &SystemSettingData::autoUseMedicine);
        visit("placeholder1", &SystemSettingData::placeholder1);
        visit("placeholder2", &SystemSettingData::placeholder2);
        visit("placeholder3", &SystemSettingData::placeholder3);
        visit("placeholder4", &SystemSettingData::placeholder4);
        visit("noDisturbingStarTime", &SystemSettingData::noDisturbingStarTime);
        visit("noDisturbingEndTime", &SystemSettingData::noDisturbingEndTime);
        visit("placeholder5", &SystemSettingData::placeholder5);
        visit("placeholder6", &SystemSettingData::placeholder6);
        visit("placeholder7", &SystemSettingData::placeholder7);
        visit("placeholder8", &SystemSettingData::placeholder8);
    }
};

}  // namespace LocalPersistences
