-- The others on the map and the ways to walk, "lua.party": the other players that the server announces, whom
-- the scripts make; the pet that follows the main player; the names over every head; the on-screen joystick,
-- which walks the main player as the mouse or a finger pulls it; and the route that the mini map draws for a
-- walk to a far point.

local Party = {}

local ENTITY_SYSTEM, OTHER_PLAYER = 0, 4
-- The entity type and team of the other players.
local OTHER_PLAYER_TYPE, OTHERS_TEAM = 0, 2
local JOYSTICK = "ui/joystick.ab"
local LEFT_BUTTON = 0
-- The layout's reference height, by which its pixels are scaled to the screen's.
local REFERENCE_HEIGHT = 720
-- How far the mouse pulls the knob, in reference pixels, in how many frames, and how long it holds it there.
local PULL, PULL_FRAMES, HOLD_SECONDS = Vector2(0, 45), 6, 1.2
-- A walk by the joystick that goes less far than this, in metres, has not walked.
local LEAST_WALK = 1
-- Frames that the figure stands still before a walk counts as over.
local STILL_FRAMES = 5
-- The player who walks back and forth, and how near its spot, in metres, it stands once it is back.
local PACER, HOME_REACH = "Wren", 0.05
-- A point across the lawn, far enough that the mini map draws the way there.
local FAR_POINT = Vector3(10.5, 0, 5)

-- The creatures of the map of a kind, as the entity manager keeps them.
local function creatures(kind)
    return EntityManager.Instance.entityRoot.GameObject:GetComponentsInChildren(kind)
end

-- The server's announcements of other players; the scripts make each.
function Party.AddHandlers(handlers)
    handlers[ENTITY_SYSTEM * 256 + OTHER_PLAYER] = function(handle, name, _, _, record)
        CS.CreateOtherPlayer(record, 0, OTHER_PLAYER_TYPE, OTHERS_TEAM, {handle = handle, name = name})
    end
end

-- The names of the creatures of a kind, in alphabetical order.
local function namesOf(kind)
    local names = {}
    for _, creature in ipairs(creatures(kind)) do
        names[#names + 1] = creature.EntityName
    end
    table.sort(names)
    return names
end

-- How many there are of a kind, and who: "2 monsters (Giant, Imp)".
local function some(kind, one, many)
    local names = namesOf(kind)
    local count = #names == 1 and one or string.format("%d %s", #names, many)
    return string.format("%s (%s)", count, table.concat(names, ", "))
end

-- One line for everybody on the map, with their names.
function Party.SayWhoStands()
    Say("on the map: the main player, %s, %s, %s, %s", some("OtherPlayer", "another player", "other players"),
        some("PlayerPet", "a pet", "pets"), some("NPC", "an NPC", "NPCs"), some("Monster", "a monster", "monsters"))
end

-- The creatures whose bodies the scripts wait for before they say who stands.
function Party.Kinds()
    return {"NPC", "Monster", "OtherPlayer", "PlayerPet"}
end

-- Whether an active node at or below `node` shows the text.
local function showsText(node, text)
    if not node or not node.ActiveInHierarchy then
        return false
    end
    local label = node:GetComponent("Text")
    if label and label.Text == text then
        return true
    end
    for _, child in ipairs(node:Children()) do
        if showsText(child, text) then
            return true
        end
    end
    return false
end

-- The names that the head-over plates show, each once, in alphabetical order.
local function plateNames()
    local names, seen = {}, {}
    local canvas = GameObject.Find("GUI_ROOT")
    for _, plate in ipairs(canvas and canvas:GetComponentsInChildren("HUDComponent") or {}) do
        local label = plate.GameObject.ActiveInHierarchy and
            UIHelper.FindRectTransform(plate.GameObject, "Name").GameObject:GetComponent("Text")
        local name = label and label.Text or ""
        if name ~= "" and not seen[name] then
            seen[name] = true
            names[#names + 1] = name
        end
    end
    table.sort(names)
    return names
end

-- Waits until the plates show the names of all that stand on the map, and says them.
function Party.SayPlates(count)
    WaitUntil(function() return #plateNames() >= count end)
    Say("the plates read: %s", table.concat(plateNames(), ", "))
end

-- A notice of the system's, or a warning to the player: it shows, and the scripts say so once it does.
function Party.Notify(text, warning)
    if warning then
        GameInterface.SendPlayerWarning(text)
    else
        GameInterface.SendSystemNotify(text)
    end
    WaitUntil(function() return showsText(GameObject.Find("SystemMsgTip"), text) end)
    Say("the HUD %s \"%s\"", warning and "warns" or "notes", text)
end

-- Watches the player who walks back and forth, until it has walked its rounds and stands.
function Party.WatchThePacer()
    Party.paced = false
    -- Found once: its place is all that is read each frame.
    local pacer
    WaitUntil(function()
        for _, player in ipairs(creatures("OtherPlayer")) do
            if player.EntityName == PACER then
                pacer = player.GameObject.Transform
            end
        end
        return pacer ~= nil
    end)
    -- The server times the walks by its own clock. On a client whose clock runs slower than that, the walk
    -- back may turn the pacer round before it is at the far end: the pacing is over once the pacer, having
    -- left its spot, stands on it again.
    local home = pacer.Position
    local at, still, walking, left = home, 0, false, false
    repeat
        WaitForNextFrame()
        local now = pacer.Position
        if Vector3.Distance(now, at) > 0.001 then
            still, walking, left = 0, true, true
        elseif walking then
            still = still + 1
            walking = still < STILL_FRAMES
        end
        at = now
    until left and not walking and Vector3.Distance(at, home) < HOME_REACH
    Say("%s has walked back and forth and stands", PACER)
    Party.paced = true
end

-- Opens the joystick in the corner and hands it to the player's input, which walks the main player by it.
function Party.OpenJoystick()
    local opened
    UIManager.LoadWindowGeneric("joystick", JOYSTICK, "joystick", false, false, function(_, prefab, bundle)
        Party.joystick = UIManager.CreateWindow(prefab, -1, bundle)
        opened = true
    end)
    WaitUntil(function() return opened end)
    local stick = UIHelper.FindRectTransform(Party.joystick.GameObject, "Joystick")
    PlayerInput.Instance:BindJoyStick(stick)
    Party.stick = stick
end

-- Waits until the figure has stood still for a few frames.
local function awaitStanding(figure)
    local place = figure.Transform
    local at, still = place.Position, 0
    WaitUntil(function()
        local now = place.Position
        still = Vector3.Distance(now, at) < 0.001 and still + 1 or 0
        at = now
        return still >= STILL_FRAMES
    end)
end

-- Presses the mouse on the joystick, pulls the knob up over a few frames, holds it and lets go, as a player
-- would: the figure walks away from the camera while it is held, and stops when it is let go.
function Party.WalkByJoystick(figure)
    local scale = Screen.height / REFERENCE_HEIGHT
    local camera = CSGUIManager.Instance.UICamera
    local at = camera:WorldToScreenPoint(Party.stick.Position)
    local middle = Vector2(at.x, at.y)
    if not Party.stick:ContainsScreenPoint(middle, camera) then
        LuaHelper.LogError("the joystick is not where the script presses")
        return
    end
    local from = figure.Transform.Position
    Input.FeedMouseButton(LEFT_BUTTON, true, middle)
    WaitForNextFrame()
    for frame = 1, PULL_FRAMES do
        Input.FeedMouseMove(middle + PULL * (scale * frame / PULL_FRAMES))
        WaitForNextFrame()
    end
    Say("the joystick is pulled up")
    WaitForSeconds(HOLD_SECONDS)
    Input.FeedMouseButton(LEFT_BUTTON, false, middle + PULL * scale)
    Say("the joystick is let go")
    awaitStanding(figure)
    local walked = Vector3.Distance(figure.Transform.Position, from)
    if walked < LEAST_WALK then
        LuaHelper.LogError(string.format("the joystick walked the figure only %.2f m", walked))
        return
    end
    Say("the figure walks by the joystick and stops")
end

-- Taps a point across the lawn: while the figure walks there, the mini map draws its way in dots.
function Party.WalkFar(figure, miniMap, tap)
    local dots = UIHelper.FindRectTransform(miniMap.GameObject, "MiniMap/Dots").GameObject
    local function shown()
        local count = 0
        for _, dot in ipairs(dots:Children()) do
            if dot.ActiveSelf then
                count = count + 1
            end
        end
        return count
    end
    tap(FAR_POINT)
    WaitUntil(function() return shown() > 0 end)
    Say("the mini map shows the route")
    awaitStanding(figure)
    WaitUntil(function() return shown() == 0 end)
    Say("the route is gone from the mini map once the figure is there")
end

function Party.Leave()
    if Party.pacing then
        StopCoroutine(Party.pacing)
    end
    Party.pacing, Party.paced = nil, nil
    if Party.joystick then
        PlayerInput.Instance:UnBindJoyStick()
        Party.joystick:DestroySelf()
    end
    Party.joystick, Party.stick = nil, nil
end

return Party
