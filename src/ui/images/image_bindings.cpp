/*
 * Exposes the sprite animation asset and its player to Lua. Most entries forward directly to the
 * player, while small lambdas choose between overloads, keep calls that need no work valid, or
 * present the completion event as a property.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/lua/bindings.h"
#include "ui/images/sprite_animation.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    using Player = SpriteAnimationPlayer;
    lua.Class<SpriteAnimation, engine::Asset>("SpriteAnimation").DescribedFields();
    lua.Class<Player, engine::Component>("SpriteAnimationPlayer")
        .DescribedFields()
        .Method("CheckWantToLoad", &Player::CheckWantToLoad)
        // Both free nothing: the player holds its asset until it is destroyed.
        .Method("DestoryAsset", [](Player&) {})
        .Method("UnLoadAnimationAsset", [](Player&) {})
        .Method("DisableVisible", &Player::DisableVisible)
        .Method("Load", [](Player& self, const std::string& name) { self.Load(name); })
        .Method("Load", [](Player& self, std::string bundle,
                           std::string name) { self.Load(std::move(bundle), std::move(name)); })
        .Method("PlayAnimation", &Player::PlayAnimation)
        .Method("ReplayAnimation", &Player::ReplayAnimation)
        .Method("SetAnimationID", &Player::SetAnimationID)
        .Method("SetAnimationId", &Player::SetAnimationId)
        .Method("SetSpriteAniCompleteCallback", &Player::SetSpriteAniCompleteCallback)
        .Field("CurrentFrameIndex", &Player::CurrentFrameIndex)
        // Read, a native function that raises the event; assigned, a function that replaces its listeners.
        .Property(
            "CompleteCallback",
            [](Player& self) -> engine::Action {
                // A script may keep this function longer than the player lives, so it captures a
                // handle and tests it at each call rather than holding the reference.
                return [player = engine::Handle(&self)] {
                    if (player) {
                        player->CompleteCallback.Raise();
                    }
                };
            },
            [](Player& self, engine::Action action) {
                // The empty action goes first to drop the earlier listeners. In the other order
                // the function just assigned would be dropped with them.
                self.SetSpriteAniCompleteCallback({});
                self.SetSpriteAniCompleteCallback(std::move(action));
            });
}

}  // namespace CSGUI
