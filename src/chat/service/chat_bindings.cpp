/*
 * Gives the scripts the participant, message and notice classes and two global tables,
 * ChatInterface and ColorSettings. Entries of the first table reach their data in different ways:
 * plain settings are bound by address to the process-wide context, some calls go straight to
 * static functions, and calls on the live service go through OnService. The table therefore exists
 * whether or not there is a service; without one, an OnService entry does nothing or yields a
 * default value. Properties that hold tables are copied between the context and the scripts, so
 * such a table has to be assigned back to change anything.
 */
#include <type_traits>

#include "chat/handlers/chat_message_handlers.h"
#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "chat/settings/chat_settings.h"
#include "chat/settings/color_settings.h"
#include "chat/text/rich_text.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/lua/bindings.h"
#include "engine/lua/reference.h"
#include "engine/lua/stack.h"
#include "engine/lua/state.h"
#include "engine/scene/node.h"

// The chat service as the scripts see it: a global table of its statics that forward to the one service.

namespace GameLogic {
namespace {

/// Runs `call` on the service; without one, answers the default.
template <class Result = void, class Call>
Result OnService(Call call) {
    // Looked up at each call and not captured at registration, so a script may call before the
    // service exists and reaches the present one afterwards.
    if (const engine::Handle<ChatInterface> service = ChatInterface::Instance()) {
        return call(*service);
    }
    // The default is false, 0, an empty string or a null record, depending on Result. Result is
    // not deduced from the lambda: an entry that returns something has to name it, as
    // OnService<bool> does.
    if constexpr (!std::is_void_v<Result>) {
        return Result{};
    }
}

}  // namespace

// Registration itself needs no service. A new entry that works on the live service belongs in a
// lambda through OnService, while an address given to StaticField has to stay valid for as long as
// scripts can use the table.
LUA_BINDINGS(lua) {
    lua.Class<ChatActorInfo>("ChatActorInfo")
        .Field("actorID", &ChatActorInfo::actorID)
        .Field("actorlevel", &ChatActorInfo::actorlevel)
        .Field("icon", &ChatActorInfo::icon)
        .Field("vipinfo", &ChatActorInfo::vipinfo)
        .Field("actorName", &ChatActorInfo::actorName)
        .Field("serverID", &ChatActorInfo::serverID)
        .Field("online", &ChatActorInfo::online)
        .Field("newPrivateChat_timeStamp", &ChatActorInfo::newPrivateChat_timeStamp)
        .Field("totalPrivateChat_Count", &ChatActorInfo::totalPrivateChat_Count)
        .Property("Job", &ChatActorInfo::Job, &ChatActorInfo::SetJob)
        .Property("IsGuangBo", &ChatActorInfo::IsGuangBo, &ChatActorInfo::SetIsGuangBo)
        .Static("Create", &ChatActorInfo::Create);
    // The id is read-only because ids come from one growing counter, and a number chosen by a
    // script could meet a later one. actorInfo is set through SetActorInfo, so that the new
    // participant gains a count and the old one loses its own.
    lua.Class<ChatStruct>("ChatStruct")
        .ReadOnlyField("id", &ChatStruct::id)
        .Field("channelID", &ChatStruct::channelID)
        .Field("read", &ChatStruct::read)
        .Field("msg", &ChatStruct::msg)
        .Property("actorInfo", &ChatStruct::actorInfo, &ChatStruct::SetActorInfo);
    // show_pos is a set of bits: 0x30 holds both kShowPosDialog and kShowPosChat. Writing type
    // from a script does not look the position up again, as the constructor does.
    lua.Class<SystemMessage>("SystemMessage")
        .ReadOnlyField("id", &SystemMessage::id)
        .Field("show_pos", &SystemMessage::show_pos)
        .Field("msg", &SystemMessage::msg)
        .Field("type", &SystemMessage::type);

    // The addresses taken below stay good because the context is never destroyed for good, just
    // rebuilt in the same place. After such a restart the scripts read the defaults again, for
    // example 20 for MaxRecordSec.
    ChatContext& chat = Chat();
    // MaxInput and MaxEmot have a getter alone, so scripts cannot assign them, and they are read
    // at each access, so a value set after registration still shows.
    lua.Statics("ChatInterface")
        .StaticField("MaxRecordSec", &chat.MaxRecordSec)
        .StaticField("Recording", &chat.Recording)
        .StaticField("RecordSec", &chat.RecordSec)
        .StaticField("IsOnlyPalyInWifi", &chat.IsOnlyPalyInWifi)
        .StaticField("VoiceAutoPlayPoolSize", &chat.VoiceAutoPlayPoolSize)
        .StaticField("chatwinIsHide", &chat.chatwinIsHide)
        .StaticField("LastChannel", &chat.LastChannel)
        .StaticField("MaxCacheActorInfo", &chat.MaxCacheActorInfo)
        .StaticField("MaxRecentPrivateChatActor", &chat.MaxRecentPrivateChatActor)
        .StaticProperty("MaxInput", [] { return ChatSettings::MaxInput; })
        .StaticProperty("MaxEmot", [] { return ChatSettings::MaxEmot; })
        .Static("IsShowPosChat", &IsShowPosChat)
        .Static("Initialize", [] { OnService([](ChatInterface& service) { service.InitialzeChannels(); }); })
        .Static("BindLua",
                [](const std::string& name) {
                    // Capturing the argument by reference holds because OnService runs the lambda
                    // before it returns; a call kept for later would need a copy.
                    OnService([&](ChatInterface& service) { service._BindLua(name); });
                })
        .Static("UnBindLua", [] { OnService([](ChatInterface& service) { service._UnBindLua(); }); })
        .Static("Req_SendPublicMsg",
                [](int channel, const std::string& msg, bool paid, int type) {
                    // A false can be the service's own answer or the default for a missing
                    // service; the script cannot tell which.
                    return OnService<bool>([&](ChatInterface& service) {
                        return service.Req_SendPublicMsg(channel, msg, paid, type);
                    });
                })
        .Static("LocalSystemMessage",
                [](std::uint32_t level, std::uint32_t type, const std::string& text, int channel) {
                    OnService([&](ChatInterface& service) {
                        // Scripts pass 32-bit numbers, but the service takes level and type as
                        // bytes: 255 still fits, 256 does not. The channel goes on unchanged.
                        service.HandleSystemMessage(engine::Narrow<std::uint8_t>(level),
                                                    engine::Narrow<std::uint8_t>(type), text, channel);
                    });
                })
        .Static("DBG", [](const std::string& /*text*/) {})
        .Static("InitSysShowPos", &ChatInterface::InitSysShowPos)
        .Static("InitButtomChanelSetDic", &ChatInterface::InitButtomChanelSetDic)
        .Static("SetZhongShiImage", &ChatInterface::SetZhongShiImage)
        .Static("ChangeShowNoticeTypeName", &ChatSimpleMessageHandler::ChangeShowNoticeTypeName)
        .Static("StartRecord",
                [] { return OnService<bool>([](ChatInterface& service) { return service.StartRecord(); }); })
        .Static("EndRecord",
                [] { return OnService<int>([](ChatInterface& service) { return service.EndRecord(); }); })
        .Static("StartVoiceHand", &ChatInterface::StartVoiceHand)
        .Static("PlayVoice",
                [](const std::string& file_id, int actor_id) {
                    OnService([&](ChatInterface& service) { service.PlayVoice(file_id, actor_id); });
                })
        .Static("InitAutoPlaySetting", &ChatInterface::InitAutoPlaySetting)
        .Static("ChangeAutoPlaySetting", &ChatInterface::ChangeAutoPlaySetting)
        .Static("ChangeOnlyWifi", &ChatInterface::ChangeOnlyWifi)
        .Static("SetPonticello", &ChatInterface::SetPonticello)
        .StaticProperty("CurrentPonticello",
                        [] {
                            // Each read builds a new table, so a script that writes to its fields
                            // leaves the preset in the context as it was.
                            const Ponticello& preset = Chat().CurrentPonticello;
                            // The getter is handed no Lua state, so the table is made in the
                            // current one.
                            const engine::lua::Table table =
                                engine::Require(engine::lua::State::Current()).NewTable();
                            table.Set("Index", preset.Index);
                            table.Set("Tmpo", preset.Tmpo);
                            table.Set("Pitch", preset.Pitch);
                            return table;
                        })
        .StaticProperty(
            "VoiceAutoPlayPool",
            [] {
                // The outer table is new at each read. A channel added to it by a script counts
                // for nothing until the script assigns the table back.
                const engine::lua::Table pool = engine::Require(engine::lua::State::Current()).NewTable();
                for (const auto& [channel, ids] : Chat().VoiceAutoPlayPool) {
                    pool.Set(channel, ids);
                }
                return pool;
            },
            [](const engine::lua::Table& pool) {
                // Filled aside and then moved in whole, so the assignment replaces and does not
                // merge: if the pool holds channels 1 and 3 and the script gives a table with 3
                // alone, channel 1 is gone. Should a conversion raise halfway, the present pool is
                // still untouched.
                engine::OrderedMap<int, std::vector<std::string>> replaced;
                pool.ForEach([&](engine::lua::Stack& stack, int key, int value) {
                    // key and value are positions on the Lua stack, not the contents, hence the
                    // typed reads.
                    replaced.Set(stack.Get<int>(key), stack.Get<std::vector<std::string>>(value));
                });
                Chat().VoiceAutoPlayPool = std::move(replaced);
            })
        .Static("RefreshBlackList", &ChatInterface::RefreshBlackList)
        .Static("DecodeEmot", [](const std::string& text) { return DecodeEmot(text, ChatSettings::MaxEmot); })
        .Static("MakeChatString", [](const std::string& text) { return MakeChatString(text); })
        .Static("SetOnlineFlag",
                [](std::uint32_t id, bool flag) {
                    OnService([&](ChatInterface& service) { service._SetOnlineFlag(id, flag); });
                })
        .Static(
            "UpdateChatActorRelation",
            [](std::uint32_t id, const std::string& relation) {
                OnService([&](ChatInterface& service) { service._UpdateChatActorRelation(id, relation); });
            })
        .Static(
            "InitChatActorRelationt",
            [](const std::vector<std::uint32_t>& ids, const std::vector<std::string>& relations) {
                OnService([&](ChatInterface& service) { service._InitChatActorRelationt(ids, relations); });
            })
        .Static("GetRelationTag",
                [](std::uint32_t id) {
                    // The lambda returns by value, so the script gets a text of its own, whatever
                    // the service later does with the tag.
                    return OnService<std::string>(
                        [&](ChatInterface& service) { return service.GetRelationTag(id); });
                })
        .Static("GetNewMessage", &ChatInterface::GetNewMessage)
        .Static("OnHRefClickEvent", &ChatInterface::OnHRefClickEvent)
        .Static("OnActorClickEvent", &ChatInterface::OnActorClickEvent)
        .Static(
            "SetPrivateChatActorIdAndName",
            [](std::uint32_t id, const std::string& name) {
                OnService([&](ChatInterface& service) { service.SetPrivateChatActorIdAndName(id, name); });
            })
        .Static("SetCurrentChatByActorID",
                [](std::uint32_t id) {
                    return OnService<bool>(
                        [&](ChatInterface& service) { return service.SetCurrentChatByActorID(id); });
                })
        .Static(
            "SetCurrentChatExternal",
            [](std::uint32_t id, std::uint16_t level, std::uint8_t icon, const std::vector<std::uint8_t>& vip,
               const std::string& name, std::int32_t server, bool online) {
                // The participant comes as loose values, so the script needs no ChatActorInfo. The
                // job is not among them.
                return OnService<bool>([&](ChatInterface& service) {
                    return service.SetCurrentChatExternal(id, level, icon, vip, name, server, online);
                });
            })
        .Static("Req_SendPrivateMsg",
                [](const std::string& message, engine::Shared<ChatActorInfo> target, int type) {
                    // The parameter owns the target for the length of the call, so the record
                    // cannot be freed midway.
                    return OnService<bool>([&](ChatInterface& service) {
                        return service.Req_SendPrivateMsg(message, target, type);
                    });
                })
        .Static("AddNewReceiver",
                [](const engine::Shared<ChatStruct>& info) {
                    OnService([&](ChatInterface& service) { service.AddNewReceiver(info); });
                })
        .Static(
            "GetShieldPrivateChat",
            [] {
                // LeaveGameState clears the switch kept in the context, so a value that a script
                // has stored may belong to the previous player.
                return OnService<bool>([](ChatInterface& service) { return service.GetShieldPrivateChat(); });
            })
        .Static("SetShieldPrivateChat",
                [](bool value) {
                    OnService([&](ChatInterface& service) { service.SetShieldPrivateChat(value); });
                })
        .Static("RefreshTongZhi", [] { OnService([](ChatInterface& service) { service.RefreshTongZhi(); }); })
        .StaticProperty(
            "actorId",
            [] { return OnService<std::uint32_t>([](ChatInterface& service) { return service.actorId(); }); },
            [](std::uint32_t id) {
                // Id and name are set by one call, so the present name goes along. With 5 and "A"
                // in force, assigning 7 hands over 7 and "A"; a script that changes both should
                // use SetPrivateChatActorIdAndName, which has no such mixed step.
                OnService([&](ChatInterface& service) {
                    service.SetPrivateChatActorIdAndName(id, service.actorName());
                });
            })
        .StaticProperty(
            "actorName",
            [] { return OnService<std::string>([](ChatInterface& service) { return service.actorName(); }); },
            [](const std::string& name) {
                // The mirror case: with 7 and "A" in force, assigning "B" hands over 7 and "B".
                OnService([&](ChatInterface& service) {
                    service.SetPrivateChatActorIdAndName(service.actorId(), name);
                });
            })
        .StaticProperty(
            "PrivateChatList",
            [] {
                return OnService<engine::lua::Table>(
                    [](ChatInterface& service) { return service.PrivateChatList; });
            },
            [](engine::lua::Table list) {
                // The move happens inside the lambda, so the table changes hands if there is a
                // service and is otherwise dropped with the parameter.
                OnService([&](ChatInterface& service) { service.PrivateChatList = std::move(list); });
            })
        .StaticProperty(
            "FocusChatStruct",
            [] {
                // The script gets an owner of its own, which keeps the memory alive, but no count
                // is taken here. The record can therefore return to its pool and be refilled for
                // somebody else while the script still holds it.
                return OnService<engine::Shared<ChatActorInfo>>(
                    [](ChatInterface& service) { return service.FocusChatStruct(); });
            },
            [](engine::Shared<ChatActorInfo> info) {
                OnService([&](ChatInterface& service) { service.SetFocusChatStruct(std::move(info)); });
            })
        .StaticProperty(
            "CurrentPrivateChatTarget",
            [] {
                return OnService<engine::Shared<ChatActorInfo>>(
                    [](ChatInterface& service) { return service.CurrentPrivateChatTarget(); });
            },
            [](engine::Shared<ChatActorInfo> info) {
                OnService(
                    [&](ChatInterface& service) { service.SetCurrentPrivateChatTarget(std::move(info)); });
            })
        .StaticProperty("LastClickActorStructID", [] {
            // Has no setter, so scripts can read the id but not assign it; 0 is also the answer
            // without a service.
            return OnService<std::uint32_t>(
                [](ChatInterface& service) { return service.LastClickActorStructID(); });
        });

    // These go to the colour settings' own instance and not through OnService, so they work
    // without a chat service.
    lua.Statics("ColorSettings")
        .Static("GetColorCode",
                [](const std::string& name) { return ColorSettings::Instance().GetColorCode(name); })
        .Static("GetColor", [](const std::string& name) { return ColorSettings::Instance().GetColor(name); });
}

}  // namespace GameLogic
