-- The player's world, "lua.world": once in the game, the map "field" is downloaded as a group of its own,
-- loaded with a progress bar, and shown through the map camera, with a shadow, a pond and music. The server
-- then announces the main player, who is the figure that the camera follows, and the NPC and monsters
-- around it. Click or tap the ground to walk there: the server drops a handful of money where the figure first
-- goes, and the figure picks it up. Drag with the mouse or a finger to turn the camera; turn the wheel or pinch
-- to zoom.

local Screen = require("luakit.screen")
local Fight = require("lua.fight")
local Chat = require("lua.chat")
local Party = require("lua.party")
local Character = require("lua.character")
local Story = require("lua.story")
local Screens = require("lua.screens")
local MiniMap = require("lua.minimap")

local World = {}

local WORLD_GROUP = 1
local PARALLEL_DOWNLOADS = 4
local UILOADING_PROGRESS, ARPG_MAPLOAD_FINISH = 4, 59
local SCENE_SYSTEM, OBSTACLES, OBSTACLE = 20, 10, 11
local AREA_ENTER = 1

local PLAYER_BAR = "ui/playerbar.ab"
local MAP_CONFIG, SCENE_DATA, SCENE_ID = "scenemap/field/config.ab", "scenemap/7/scene_data.ab", 7
local MUSIC = 1
local ENTITY_SYSTEM, MAIN_PLAYER = 0, 3
-- The main player's entity type, whose spawn steps it takes, and its team.
local PLAYER_TYPE, PLAYER_TEAM = 20, 1
local HARD_SHADOW = 1
local LEFT_BUTTON = 0
local DEGREES_PER_PIXEL = 0.3
local CAMERA_PITCH, CAMERA_YAW = 38, 20 -- as the first row of camera_config has them
local ZOOM_PER_PIXEL = 0.02
-- While a crowd fights for a count of frames the camera stands back east of the figure and looks west along the
-- lawn, where the whole crowd is in view, so that every creature of it is drawn.
local CROWD_VIEW = [[{"distance": 16, "min_distance": 5, "max_distance": 30, "angles": [45, 270, 0],
    "rotatespeed": 360, "zoomspeed": 4, "translateSmoothTime": 0.2, "hightOffset": 1}]]
local CROWD_PITCH, CROWD_YAW = 45, 270
local BAR_WIDTH = 20
local SETTLE_SECONDS = 2
-- Frames without a new creature after which the server is taken to have announced them all.
local SETTLE_FRAMES = 10
local HUD_BUNDLE = "ui/hud.ab"
-- How far over a creature's head its damage numbers are born, in metres: clear of its plate.
local NUMBERS_OVER_PLATES = 1

-- Where the main player stands, and a point across obstacle 7 that shows whether it stands.
local SPOT = Vector3(6, 0, 9)
local ACROSS = Vector3(12, 0.4, 9)
local HEAD = Vector3(0, 1.5, 0)
-- Where a player who is not there walks to, by a click on the ground.
local WALK_TO = Vector3(7.5, 0, 10.5)
-- How near the player picks loot up, and how far the automatic play looks for it, in metres.
local COLLECT_RANGE, COLLECT_AI_RANGE = 0.5, 10
-- Once the figure walks, the server walks each monster away from its spot and back, once; a walk has ended
-- when the monster has stood still for this many frames, and it is home within this many metres of its spot.
local STILL_FRAMES, HOME_REACH = 5, 0.05

-- A progress bar in text: "[#####...............]  25% text".
local function bar(share, text)
    local filled = math.floor(share * BAR_WIDTH)
    return string.format("[%s%s] %3d%% %s", string.rep("#", filled), string.rep(".", BAR_WIDTH - filled),
        math.floor(share * 100), text or "")
end

local function download()
    local finished, problem
    local mebibytes = ResourceHelper.DownloadGroup(WORLD_GROUP, false, PARALLEL_DOWNLOADS,
        function(share, path)
            Screen.SetProgress(share)
            Tell("downloading the world %s", bar(share, path))
            if not World.updateShown then
                World.updateShown = true
                Screens.TakeAside("update")
            end
        end,
        function(error)
            finished, problem = true, error
        end)
    if mebibytes <= 0 then
        Say("the world is here already")
        return nil
    end
    Say("downloading the world: %d KiB", math.ceil(mebibytes * 1024))
    WaitUntil(function() return finished end)
    return problem
end

local function loadMap()
    local result
    local function progress(share, text)
        -- The last notice, -1, only carries the closing text.
        if share >= 0 then
            Screen.SetProgress(share)
            Tell("loading the map %s", bar(share, text))
        end
    end
    local function finished(_, success)
        result = success
    end
    Screen.SetProgress(0)
    Say("loading the map")
    MessageInterface.AddEventListener(UILOADING_PROGRESS, progress)
    MessageInterface.AddEventListener(ARPG_MAPLOAD_FINISH, finished)
    -- The player's stored graphics quality decides whether the map's sun aims the shadows.
    OptionInterface.InitFromSystemSetting(GameInterface.GetSystemSettingData())
    MapManager.LoadLevel(MAP_CONFIG, SCENE_DATA, SCENE_ID)
    WaitUntil(function() return result ~= nil end)
    MessageInterface.RemoveEventListener(UILOADING_PROGRESS, progress)
    MessageInterface.RemoveEventListener(ARPG_MAPLOAD_FINISH, finished)

    -- Whatever the result, the client tells the server, which answers with the obstacles that stand.
    return result
end

local function sayWayAcross()
    Say("the way across the lawn is %.1f long", MapHelper.GetPathWithLength(SPOT, ACROSS))
end

-- The server's obstacle messages.
World.handlers = {
    [SCENE_SYSTEM * 256 + OBSTACLES] = function(_, ids)
        MapManager.SetObstacleList(ids or {})
        Say("obstacles standing: %s", table.concat(ids or {}, ", "))
        sayWayAcross()
    end,
    [SCENE_SYSTEM * 256 + OBSTACLE] = function(id, active)
        MapManager.SetObstacleActive(id, active)
        Say("obstacle %d is %s", id, active ~= 0 and "up" or "down")
        sayWayAcross()
        World.obstacleSwitched = true
    end,
    -- The scripts make the players; the entity manager makes the other creatures itself.
    [ENTITY_SYSTEM * 256 + MAIN_PLAYER] = function(handle, name, _, _, record)
        -- The record of the main player, whose skills, buffs and attributes it stands for.
        EntityInterface.SetPlayerAvatarAttr(record)
        World.playerName = name
        -- The id by which the entity facade's calls name the figure.
        World.playerID = CS.CreatePlayer(record, 0, PLAYER_TYPE, PLAYER_TEAM, {
            handle = handle,
            name = name,
            -- What the player picks up; money has item 0.
            NativeCallOnDropObjectCollect = function(item, count)
                Say("the figure picks up %d %s", count, item == 0 and "coins" or ("of item " .. item))
                World.pickedUp = true
                Fight.OnLoot()
            end,
        })
    end,
}
Party.AddHandlers(World.handlers)

-- The pool that the creatures' model parts are spawned from.
local function attachmentPool()
    if not GameObject.Find("#Attachments") then
        local pool = GameObject.New("#Attachments")
        pool:SetActive(false)
        -- The pool of model parts, which set themselves back when they return to it.
        pool:AddComponent("SpawnPool").pooledAssetType = 3
        pool:SetActive(true)
        pool:KeepAcrossScenes()
    end
end

-- The creatures of the map, as the entity manager keeps them.
local function creatures(kind)
    return EntityManager.Instance.entityRoot.GameObject:GetComponentsInChildren(kind)
end

local function bodyShown(creature)
    return creature.GameObject:GetComponentInChildren("SkinnedRenderer") ~= nil
end

-- Once the creatures that the server announces have come and show their bodies: one line for them, and one
-- for the names over their heads.
local function sayWhoStands()
    local count, settled = -1, 0
    WaitUntil(function()
        local now = 0
        for _, kind in ipairs(Party.Kinds()) do
            for _, creature in ipairs(creatures(kind)) do
                if not bodyShown(creature) then return false end
                now = now + 1
            end
        end
        settled = now == count and settled + 1 or 0
        count = now
        return settled >= SETTLE_FRAMES
    end)
    Party.SayWhoStands()
    -- Everybody's, the main player's too.
    Party.SayPlates(count + 1)
    -- The mini map finds them within a second.
    MiniMap.LookAgain()
    WaitUntil(function()
        local sides = MiniMap.Sides()
        return (sides.Friend or 0) + (sides.Neutral or 0) + (sides.Foe or 0) >= count
    end)
    local sides = MiniMap.Sides()
    Say("the mini map marks %d friends, %d neutral and %d foes", sides.Friend or 0, sides.Neutral or 0,
        sides.Foe or 0)
end

-- The mini map in the corner, which finds the main player as it opens and marks it from its next frame on.
local function openMiniMap()
    World.miniMap = MiniMap.Open()
    WaitForNextFrame()
    local at = UIHelper.FindRectTransform(World.miniMap.GameObject, "MiniMap/Me").AnchoredPosition
    Say("the mini map shows the main player at (%d, %d)", math.floor(at.x + 0.5), math.floor(at.y + 0.5))
end

-- The main player's name, level, health and mana in the top left corner, which follow its record.
local function openPlayerBar(name)
    UIManager.LoadWindowGeneric("playerbar", PLAYER_BAR, "playerbar", false, false, function(_, prefab, bundle)
        World.playerBar = UIManager.CreateWindow(prefab, -1, bundle)
    end)
    WaitUntil(function() return World.playerBar end)
    UIHelper.FindRectTransform(World.playerBar.GameObject, "Frame/Name").GameObject:GetComponent("Text").Text = name
end

-- Where one finger or the mouse is held, and how far apart two fingers are; nil where there is nothing. The
-- frame of a release still counts, with the place where it happened: a quick drag moves and lets go in one.
local function pointer()
    if Input.touchCount == 1 then
        return Input.GetTouchPosition(0)
    elseif Input.touchCount == 0 and (Input.IsButtonHeld(LEFT_BUTTON) or Input.WasButtonReleased(LEFT_BUTTON)) then
        return Input.mousePosition
    end
end

local function spread()
    if Input.touchCount == 2 then
        return Vector2.Distance(Input.GetTouchPosition(0), Input.GetTouchPosition(1))
    end
end

-- The camera turns with a drag and zooms with the wheel or a pinch, and both the camera and the shadow follow
-- the main player, every frame. A drag that starts on a window, such as the joystick, is the window's.
local function watch(camera, shadows, figure)
    local lastPointer, lastSpread, onWindow
    while true do
        local at, apart = pointer(), spread()
        if at and (not lastPointer or Input.WasButtonPressed(LEFT_BUTTON)) then
            onWindow = PlayerInput.Instance:IsScreenPositionOverUI(at)
        end
        -- A press begins a drag of its own, also right after the release of another.
        -- While the character window is open a drag turns the figure there instead.
        if at and lastPointer and not onWindow and not Input.WasButtonPressed(LEFT_BUTTON)
            and not Character.IsShown() then
            camera.angleY = camera.angleY + (at.x - lastPointer.x) * DEGREES_PER_PIXEL
            camera:TestApplyCameraCfg()
        end
        local pinch = (apart and lastSpread) and (apart - lastSpread) * ZOOM_PER_PIXEL or 0
        lastPointer, lastSpread = at, apart
        camera:Zoom(pinch, true, Time.Delta)
        camera:SetLookAt(figure.Transform.Position, false)
        shadows:PlaceAround(figure.Transform.Position + HEAD)
        WaitForNextFrame()
    end
end

-- The head-over names and the floating texts: two canvases beside the windows' own, which outlast the maps.
-- They are up before the first creature comes, so that every creature gets its plate.
local function showHUD()
    if World.hudShown then
        return
    end
    local root = GameObject.Find("GUI_ROOT")
    local made = 0
    for _, name in ipairs({"hud", "flow"}) do
        UIManager.LoadWindowGeneric(name, HUD_BUNDLE, name, true, false, function(_, prefab)
            GameObject.Clone(prefab, root)
            made = made + 1
        end)
    end
    WaitUntil(function() return made == 2 end)
    World.hudShown = true
end

-- Each monster wanders away from its spot and back: one line for each walk that it ends, until all are home.
-- The server times the walks by its own clock, and on a client whose clock runs slower than that the walk
-- home may turn a monster round before it is away: a monster is home once, having left its spot, it stands
-- on it again.
local function watchTheMonsters()
    local homecomings, watched = 0, {}
    -- All have come by now: a search of the whole tree each frame would cost far more than the watching.
    local monsters = creatures("Monster")
    repeat
        WaitForNextFrame()
        for _, monster in ipairs(monsters) do
            -- A handle is a boxed 64-bit number: its text is the key.
            local key = tostring(monster.Handle)
            local at, seen = monster.GameObject.Transform.Position, watched[key]
            if not seen then
                watched[key] = {at = at, home = at, still = 0}
            elseif Vector3.Distance(at, seen.at) > 0.001 then
                seen.at, seen.still, seen.walking = at, 0, true
            elseif seen.walking then
                seen.still = seen.still + 1
                if seen.still >= STILL_FRAMES then
                    seen.walking = false
                    Say("monster %s walks to (%.1f, %.1f)", key, at.x, at.z)
                    if Vector3.Distance(at, seen.home) < HOME_REACH then
                        homecomings = homecomings + 1
                    end
                end
            end
        end
    until #monsters > 0 and homecomings >= #monsters
    World.wandered = true
end

-- Clicks the ground at `spot`, as a player would.
local function tapTheGround(spot)
    local at = Camera.main:WorldToScreenPoint(spot)
    local point = Vector2(at.x, at.y)
    Input.FeedMouseButton(LEFT_BUTTON, true, point)
    Input.FeedMouseButton(LEFT_BUTTON, false, point)
    Say("a tap on the ground at (%.1f, %.1f)", spot.x, spot.z)
end

-- Downloads the world, enters the map, and then keeps the camera and the shadow going. False when the world
-- could not be reached or loaded.
function World.Enter()
    Screen.Open()
    if not WithRetries("the world", AppDataModel.AppConfig_GetString("sample.contentURL"), download) then
        return false
    end
    -- The creatures' models come from this pool and these tables, as soon as the server announces them.
    attachmentPool()
    showHUD()
    OptionInterface.FloatTextYOffset = NUMBERS_OVER_PLATES
    ActorModelBuilder.LoadModelConfig("config/entitybodypartloadconfig.json")
    if not loadMap() then
        Application.Fail("the map could not be loaded")
        return false
    end
    Say("the map is loaded")
    -- From now on, before the other player sets out, which the server has it do once the figure first speaks.
    Party.pacing = StartCoroutine(Party.WatchThePacer)
    Screen.Close()

    SoundManager.Instance:PlayBgMusic(MUSIC)
    local player
    WaitUntil(function()
        player = creatures("PlayerAvatar")[1]
        return player ~= nil
    end)
    local figure = player.GameObject
    -- The main player, whom the mini map follows: a tap on the ground walks it there, and it picks up the loot
    -- it comes near.
    EntityInterface.SetPlayerAvatar(player)
    GameInterface.EnablePlayerInput(true)
    MapManager.SetPlayerNode(figure)
    Story.Enter(figure, World.playerID)
    DropObjectInterface.Create_DropObjectCollector(player.Handle, COLLECT_RANGE, COLLECT_AI_RANGE)
    if not World.listening then
        MapManager.AddAreaListener(function(kind, event)
            Say("the figure %s area %d", kind == AREA_ENTER and "enters" or "leaves", event)
            Story.OnArea(kind, event)
        end)
        World.listening = true
    end
    MapManager.IsSceneAllReady = true

    local camera = MapCamera.Instance
    camera:RestoreDefaultCameraParams(0, 0)
    -- A drag turns the camera from the angles that it is given here: those of the default camera row.
    camera.angleX, camera.angleY = CAMERA_PITCH, CAMERA_YAW
    camera:SetLookAt(figure.Transform.Position, true)
    camera:ResetCameraPositionNow()
    local shadows = ShadowMgr.Instance
    shadows:SetShadowType(HARD_SHADOW)
    World.figure, World.watching = figure, StartCoroutine(watch, camera, shadows, figure)

    WaitUntil(function() return player:IsBodyLoaded() end)
    Say("the figure stands on the map")
    openMiniMap()
    openPlayerBar(World.playerName or "")
    Party.OpenJoystick()
    Character.Open(World.playerName or "", {Party.joystick.GameObject})
    sayWhoStands()
    Chat.Open(player)
    World.chatted = false
    World.chatting = StartCoroutine(function()
        Chat.Talk()
        -- The server's bot answers the figure.
        Chat.AwaitOthers(1)
        -- Then it writes to the figure privately.
        Chat.ReadLetter()
        Screens.Take("chat")
        World.chatted = true
    end)
    local music = GameObject.Find("BgMusic"):GetComponent("AudioSource")
    WaitUntil(function() return music.IsPlaying end)
    Say("the music plays")
    World.shownAt = Time.Now
    local walk = AppDataModel.AppConfig_GetBool("sample.walkByTap", false)
    if walk then
        -- The walk starts the crowd's fight, if the server has a crowd; the client then plays on for a while.
        local frames = AppDataModel.AppConfig_GetInt("sample.crowdFrames", 0)
        World.wandered = false
        -- A run into the crowd's fight ends after its frames: watching every monster of the crowd each frame
        -- would be the sample's own bookkeeping, no part of the game whose frames the crowd's figure measures.
        if frames == 0 then
            World.wandering = StartCoroutine(watchTheMonsters)
        end
        tapTheGround(WALK_TO)
        if frames > 0 then
            MapHelper.SetMapCameraConfig(1, CROWD_VIEW, false, 0, 0)
            MapCamera.Instance.angleX, MapCamera.Instance.angleY = CROWD_PITCH, CROWD_YAW
            MapCamera.Instance:TestApplyCameraCfg()
            StartCoroutine(function()
                for _ = 1, frames do
                    WaitForNextFrame()
                end
                Say("%d frames of the fight are over", frames)
                Application.Quit()
            end)
        end
    end
    if AppDataModel.AppConfig_GetBool("sample.fight", false) then
        World.fighting = StartCoroutine(function()
            -- Once the monsters are home and the money of the walk is picked up.
            WaitUntil(function() return not walk or (World.wandered and World.pickedUp) end)
            Fight.Play(player, creatures, tapTheGround)
            World.fought = true
            -- Then the figure walks by the joystick, and to a far point, whose way the mini map draws.
            Party.WalkByJoystick(figure)
            Party.WalkFar(figure, World.miniMap, tapTheGround)
            World.steered = true
        end)
    else
        World.fought, World.steered = true, true
    end
    -- "play" walks the figure into the old road's area once the fight and the walks are over and watches its
    -- cut-scene to the end; "skip" presses the button "Skip" in it.
    local story = AppDataModel.AppConfig_GetString("sample.story")
    if story == "play" or story == "skip" then
        World.storyOver = false
        World.telling = StartCoroutine(function()
            WaitUntil(function() return World.fought and World.steered end)
            -- The walk onto the road is the figure's first when no tap walked it before, and the server then
            -- sends the monsters wandering: the world settles once they are home.
            if World.wandered == nil then
                World.wandered = false
                World.wandering = StartCoroutine(watchTheMonsters)
            end
            -- A cut-scene that goes wrong says so, and the sample goes on.
            Story.Play(creatures, tapTheGround, story == "skip")
            World.storyOver = true
        end)
    end
    -- "play" opens the character window once the fight, the walks, the cut-scene and the chat are over, swipes
    -- across the figure and closes it again; "keep" leaves it open.
    local character = AppDataModel.AppConfig_GetString("sample.character")
    if character == "play" or character == "keep" then
        World.characterShown = false
        World.showingCharacter = StartCoroutine(function()
            WaitUntil(function()
                return World.fought and World.steered and World.chatted and World.storyOver ~= false
            end)
            Character.Play(character == "keep")
            World.characterShown = true
        end)
    end
    return true
end

-- Leaves the map to the next visit: the music and the camera rig go, and the creatures with the game that
-- is left. The rig outlives the map it came with, and the next map brings its own.
function World.Leave()
    StopCoroutine(World.watching)
    if World.wandering then
        StopCoroutine(World.wandering)
    end
    if World.fighting then
        StopCoroutine(World.fighting)
    end
    if World.chatting then
        StopCoroutine(World.chatting)
    end
    if World.showingCharacter then
        StopCoroutine(World.showingCharacter)
    end
    if World.telling then
        StopCoroutine(World.telling)
    end
    Story.Leave()
    Fight.Leave()
    Chat.Leave()
    Party.Leave()
    Character.Leave()
    MiniMap.Leave()
    if World.playerBar then
        World.playerBar:DestroySelf()
        World.playerBar = nil
    end
    if World.miniMap then
        World.miniMap:DestroySelf()
    end
    EntityInterface.SetPlayerAvatar(nil)
    MapCamera.Instance.GameObject:Destroy()
    SoundManager.Instance:StopBgMusic()
    MapManager.IsSceneAllReady = false
    World.figure, World.watching, World.shownAt, World.obstacleSwitched, World.miniMap = nil, nil, nil, nil, nil
    World.wandering, World.wandered, World.fighting, World.fought, World.pickedUp = nil, nil, nil, nil, nil
    World.chatting, World.chatted, World.steered = nil, nil, nil
    World.showingCharacter, World.characterShown = nil, nil
    World.telling, World.storyOver = nil, nil
end

-- Whether the server has switched its obstacle, the monsters are home again after a walk, the fight is over, the
-- figure has walked by the joystick and far, the other player has stopped pacing, the chat has been answered,
-- the cut-scene is over, the character window has been shown, the streamed trees have had time to grow in, and
-- the welcome has scrolled across the top: a round that left while it still scrolled would have the next
-- round's welcome scroll beside it, on a second line of text that the notice then keeps for good.
function World.HasSettled()
    return World.obstacleSwitched == true and World.wandered ~= false and World.fought == true and
        World.steered == true and Party.paced == true and
        World.chatted == true and World.storyOver ~= false and World.characterShown ~= false and
        World.shownAt ~= nil and
        Time.Now >= World.shownAt + SETTLE_SECONDS and
        GameObject.Find("GUI_ROOT"):GetComponentInChildren("HorseRaceLamp") == nil
end

return World
