#include "engine/lua/bindings.h"
#include "engine/scene/transform.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

LUA_BINDINGS(lua) {
    lua.Class<EntityManager, Framework::EntityLookup>("EntityManager")
        .StaticProperty("Instance", &EntityManager::Instance)
        .Static("GetAttr", &EntityManager::GetAttr)
        .Static("SetEntityScriptOptions", &EntityManager::SetEntityScriptOptions)
        .Property("entityRoot", &EntityManager::entityRoot)
        .Method("FindAttr", &EntityManager::FindAttr)
        .Method("RemoveEntity", &EntityManager::RemoveEntity)
        .Method("KillAllEntities", &EntityManager::KillAllEntities)
        .Method("ClearCurrentTarget", &EntityManager::ClearCurrentTarget)
        .Method("PlayEffect", &EntityManager::PlayEffect)
        .Method("RefreshHUDDisplay", &EntityManager::RefreshHUDDisplay)
        .Method("FadeoutOthers", &EntityManager::FadeoutOthers)
        .Method("FadeinOthers", &EntityManager::FadeinOthers)
        .Method("ResetShadow", &EntityManager::ResetShadow)
        .Method("GetHumanMonsterVocationID", &EntityManager::GetHumanMonsterVocationID)
        .Method("GetOtherPlayerVocationID", &EntityManager::GetOtherPlayerVocationID)
        .Method("OnPlayerTeleportFinish", &EntityManager::OnPlayerTeleportFinish)
        .Method("OnTeleportFinish", &EntityManager::OnTeleportFinish)
        .Method("SetIsQueueInitVisible", &EntityManager::SetIsQueueInitVisible)
        .Method("SetInitVisibleInterval", &EntityManager::SetInitVisibleInterval)
        .Method("SetQueueVisibleFilterTypes", &EntityManager::SetQueueVisibleFilterTypes);
}

}  // namespace GameLogic
