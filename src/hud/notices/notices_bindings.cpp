/*
 * Publishes the notice calls to Lua as statics of GameInterface. Entries that take text turn an
 * absent one into an empty string and forward it to the facade, while those without text are bound
 * to it directly. Several names share one route: the merging and the Bottom variants of the player
 * notice go to SendSystemNotify and differ in the merge flag alone, so a change to that call
 * reaches scripts under those names too.
 */
#include "engine/base/text/text.h"
#include "engine/lua/bindings.h"
#include "hud/notices/game_notices.h"

namespace CSGUI {
namespace {

using N = GameNotices;

/// The views take no text as the empty one.
std::string Text(engine::OptionalText message) {
    // An absent text given to SendPlayerNotify therefore arrives empty and is dropped by the
    // facade, whereas the other text calls hand the empty string on.
    return std::move(message).value_or(std::string());
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("GameInterface")
        .Static("SendHorseLampMessage", [](engine::OptionalText m) { N::SendHorseLampMessage(Text(m)); })
        .Static("SendSystemNotify", [](engine::OptionalText m) { N::SendSystemNotify(Text(m), false); })
        .Static("SendSystemNotifyMergeMsg",
                [](engine::OptionalText m) { N::SendSystemNotify(Text(m), true); })
        .Static("SendPlayerNotify", [](engine::OptionalText m) { N::SendPlayerNotify(Text(m)); })
        .Static("SendPlayerNotifyMergeMsg",
                [](engine::OptionalText m) { N::SendSystemNotify(Text(m), true); })
        .Static("SendPlayerNotifyBottom", [](engine::OptionalText m) { N::SendSystemNotify(Text(m), false); })
        .Static("SendPlayerNotifyMergeMsgBottom",
                [](engine::OptionalText m) { N::SendSystemNotify(Text(m), true); })
        .Static("SendPlayerWarning", [](engine::OptionalText m) { N::SendPlayerWarning(Text(m)); })
        .Static("SendAttrChangeNotify", [](engine::OptionalText m) { N::SendAttrChangeNotify(Text(m)); })
        .Static("SendSealTip", [](engine::OptionalText m) { N::SendSealTip(Text(m)); })
        .Static("SendPlayerWarnNotifyXY",
                [](engine::OptionalText m, engine::Vector3 position) {
                    N::SendPlayerWarnNotifyXY(Text(m), position);
                })
        .Static("SendFightTip", &N::SendFightTip)
        .Static("SendAdvanceTipXY", [](engine::OptionalText m, engine::Vector3 position,
                                       int index) { N::SendAdvanceTipXY(Text(m), position, index); })
        .Static("ClearAdvanceTipXY", &N::ClearAdvanceTipXY)
        .Static("ClearAllMsg", &N::ClearAllMsg);
}

}  // namespace CSGUI
