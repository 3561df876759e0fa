-- The fight, "lua.fight": the main player gets two skills on a skill bar, targets the nearer monster and casts
-- at it, as a player would press the buttons. The server answers with the hits and the damage, the monster
-- strikes back, and the second skill kills it; it drops money, which the figure walks to and picks up, and the
-- kill enrages the figure for a while.

local Party = require("lua.party")
local Screens = require("lua.screens")

local Fight = {}

local SKILL_BAR = "ui/skillbar.ab"
local SLASH, SPARK = 101, 102
-- The skill rows as a server would send them: slot type, skill id, level, cool-down left (ms), unused, usable,
-- skill type, group and AI priority.
local SKILL_SLOT = 2
local SKILLS = {
    {SKILL_SLOT, SLASH, 1, 0, 0, 1, 1, 0, 1},
    {SKILL_SLOT, SPARK, 1, 0, 0, 1, 1, 0, 2},
}
local NAMES = {[SLASH] = "Slash", [SPARK] = "Spark"}
-- The camps of the players and of hostile creatures, which are each other's enemies.
local PLAYERS_CAMP, HOSTILE_CAMP = 0x80000000, 0x10000000
-- The player's targeting takes the nearest enemy first.
local SORT_BY_DISTANCE = 1
-- Seconds between the two casts, and of each button's cool-down as the bar shows it.
local CAST_PAUSE = 1.5
local COOL_DOWN = {[SLASH] = 0.8, [SPARK] = 1.2}
-- The mana that each costs, as the skill table has it.
local COST = {[SLASH] = 0, [SPARK] = 20}
local BESIDE_LOOT = Vector3(0.4, 0, 0)
-- How long a notice takes to come in, in seconds.
local NOTICE_IN_SECONDS = 0.5
-- The ring of the rage's look.
local RAGE_LOOK = "Ring"

-- Health is a boxed 64-bit number, whose text is its value.
local function number(value)
    return tonumber(tostring(value)) or 0
end

local function openSkillBar()
    local opened
    UIManager.LoadWindowGeneric("skillbar", SKILL_BAR, "skillbar", false, false, function(_, prefab, bundle)
        Fight.bar = UIManager.CreateWindow(prefab, -1, bundle)
        opened = true
    end)
    WaitUntil(function() return opened end)
    Fight.buffs = UIHelper.FindRectTransform(Fight.bar.GameObject, "Buffs").GameObject
    local slots = {}
    for index, row in ipairs(SKILLS) do
        local id = row[2]
        local slot = UIHelper.FindRectTransform(Fight.bar.GameObject, "Slot" .. index).GameObject
            :GetComponent("CSUISkillSlot")
        slot:SetSkill(id, 1)
        slot:SetSlotText(NAMES[id])
        local cost = UIHelper.FindRectTransform(slot.GameObject, "Cost").GameObject:GetComponent("Text")
        cost.Text = COST[id] > 0 and string.format("%d MP", COST[id]) or ""
        -- Greyed while the main player cannot use it.
        slot:TrackPlayer()
        slots[id] = slot
    end
    return slots
end

-- The monster of that handle among those on the map.
local function monsterOf(creatures, handle)
    for _, monster in ipairs(creatures("Monster")) do
        if tostring(monster.Handle) == tostring(handle) then
            return monster
        end
    end
end

-- Presses the button of the skill: the player casts it at its target, and the button cools down.
local function press(slots, id)
    local used = SkillInterface.PlayerUseSkillSlot(id, true)
    if used ~= 0 then
        LuaHelper.LogError(string.format("skill %d could not be cast: %d", id, used))
        return false
    end
    slots[id]:SetCoolDown(COOL_DOWN[id])
    Say("the figure casts %s", NAMES[id])
    return true
end

-- Whether a node of that name shows in the tree below `node`.
local function shows(node, name)
    if not node or not node.ActiveInHierarchy then
        return false
    end
    if node.Name == name then
        return true
    end
    for _, child in ipairs(node:Children()) do
        if shows(child, name) then
            return true
        end
    end
    return false
end

local function sayHealth(who, creature)
    Say("%s has %d of %d HP", who, number(creature.HP), number(creature.MAXHP))
end

-- Plays the fight through with the main player `player`; `creatures` lists the map's creatures of a kind, and
-- `walkTo` taps the ground. Returns once the loot is picked up.
function Fight.Play(player, creatures, walkTo)
    EntityDefines.DefineEntityEnemyCamp(PLAYERS_CAMP, HOSTILE_CAMP)
    EntityDefines.DefineEntityEnemyCamp(HOSTILE_CAMP, PLAYERS_CAMP)
    local slots = openSkillBar()
    Fight.buffs:GetComponent("ActiverBuffMinList"):SetTarget(player.Handle, function() end)
    SkillInterface.InitWithNetSkillList(SKILLS, 0)
    SkillInterface.SetPlayerUserSkillRequest(function(id)
        Say("the figure asks the server to cast %s", NAMES[id] or tostring(id))
    end)
    SkillInterface.SetPlayerUserSkillResponse(function(id, result)
        Say("the server %s %s", result == 0 and "accepts" or "refuses", NAMES[id] or tostring(id))
    end)
    Say("the skill bar shows %s and %s", slots[SLASH].SlotText.Text, slots[SPARK].SlotText.Text)

    GameInterface.PlayerTargetNextEnemyEx(1, SORT_BY_DISTANCE)
    local handle = GameInterface.GetPlayerLockedHandle()
    local monster = monsterOf(creatures, handle)
    if not monster then
        LuaHelper.LogError("the figure has no monster to target")
        return
    end
    Say("the figure targets monster %s", tostring(handle))

    -- Both noted before the cast, which the monster's stomp answers: when the server's messages wait behind
    -- a crowd that is being announced, the hit and the stomp come in one frame.
    local full, health = number(monster.HP), number(player.HP)
    press(slots, SLASH)
    WaitUntil(function() return number(monster.HP) < full end)
    sayHealth("monster " .. tostring(handle), monster)

    WaitUntil(function() return number(player.HP) < health end)
    sayHealth("the figure", player)
    Party.Notify(string.format("%s stomps: keep your distance!", monster.EntityName), true)
    -- The warning over the fight, with the numbers of the hits.
    Screens.TakeAside("fight")

    WaitForSeconds(CAST_PAUSE)
    Fight.looted = false
    press(slots, SPARK)
    WaitUntil(function() return monster.IsDead end)
    Say("monster %s dies", tostring(handle))
    Party.Notify(string.format("%s is defeated", monster.EntityName))
    -- Once the notice has come in.
    WaitForSeconds(NOTICE_IN_SECONDS)
    Screens.Take("map")
    -- The kill enrages the figure: the buff's icon shows above the skill bar, and its ring lies under the
    -- figure until the buff has run its time. The list keeps its item's template as its first child.
    WaitUntil(function() return Fight.buffs.Transform.ChildCount > 1 end)
    Say("the HUD shows %d buff", Fight.buffs.Transform.ChildCount - 1)
    if shows(GameObject.Find("#GameEffectMgr"), RAGE_LOOK) or shows(player.GameObject, RAGE_LOOK) then
        Say("the rage glows under the figure")
    end

    local loot
    WaitUntil(function()
        loot = creatures("DropObject")[1]
        return loot ~= nil
    end)
    -- Beside the loot, so that the tap lands on the ground and the figure stops within reach of it.
    walkTo(loot.GameObject.Transform.Position + BESIDE_LOOT)
    WaitUntil(function() return Fight.looted end)
    WaitUntil(function() return Fight.buffs.Transform.ChildCount == 1 end)
    Say("the rage is over")
end

-- The figure has picked up the dead monster's loot.
function Fight.OnLoot()
    if Fight.looted == false then
        Fight.looted = true
    end
end

function Fight.Leave()
    if Fight.bar then
        Fight.bar:DestroySelf()
    end
    Fight.bar, Fight.buffs, Fight.looted = nil, nil, nil
end

return Fight
