-- The cut-scene of the old road, "lua.story". The map's area trigger 2 lies where the road begins, south of
-- the lawn; when the figure walks in, the story system plays row 1 of "movieconfig": the letterbox bars come
-- in with the button "Skip", the cut-scene's own camera flies round the figure while it walks a few steps,
-- and a line of text shows on the lower bar. Meanwhile the map camera, the interface and the monsters rest.
-- Once it is over, or skipped, everything is as it was, and a tap on the ground walks the figure again.

local Screens = require("lua.screens")

local Story = {}

local STORY_ID = 1
local ROAD_AREA, AREA_ENTER = 2, 1
-- The middle of the road's area, and a point to walk to once the world is back, south of the figure so that
-- the tap does not land on it.
local ROAD = Vector3(6, 0, 3)
local AFTERWARDS = Vector3(7, 0, 2)
local LETTERBOX = "Story_GUI/StoryCanvas/Story"
-- How high the top bar stands once it is in.
local BAR_IN = 315
-- Where the cut-scene's walk ends, and how long after the bars are in the automatic play presses "Skip": in
-- the middle of the walk.
local WALK_END = Vector3(4.3, 0, 3.4)
local SKIP_AFTER_SECONDS = 1
local LEFT_BUTTON = 0
-- Frames within which a skip ends the cut-scene, and seconds within which the screen is given back.
local SKIP_FRAMES, RESTORE_SECONDS = 3, 2
-- Frames that a figure stands still to count as standing.
local STILL_FRAMES = 5

-- The cameras, window masks and sizes that the cut-scene takes away and must give back.
local function worldNow(creatures)
    local seen = {
        map = MapCamera.Instance.ChildCamera.cullingMask,
        ui = GameObject.FindWithTag("UI_Camera"):GetComponent("Camera").cullingMask,
        bottom = GameObject.FindWithTag("UI_Camera_Bottom"):GetComponent("Camera").cullingMask,
        sizes = {},
    }
    -- A masked window's canvas moves to a layer that no camera draws.
    local layers = {}
    for _, canvas in ipairs(GameObject.Find("GUI_ROOT"):GetComponentsInChildren("Canvas")) do
        layers[#layers + 1] = canvas.GameObject.Name .. " " .. canvas.GameObject.Layer
    end
    seen.layers = table.concat(layers, ", ")
    for _, monster in ipairs(creatures("Monster")) do
        seen.sizes[tostring(monster.Handle)] = monster.GameObject.Transform.LocalScale.x
    end
    return seen
end

-- What differs from the world as it was, or nil.
local function difference(before, creatures)
    local now = worldNow(creatures)
    if StorySystem.Instance:IsPlayStory() then
        return "the story system still plays"
    end
    local id = Story.figureID
    if EntityInterface.Creature_CurrentAnimationID(id) > 0 or EntityInterface.Creature_IsMoving(id) then
        return "the figure does not stand still"
    end
    if GameObject.Find(LETTERBOX) then
        return "the letterbox is still shown"
    end
    for _, camera in ipairs({"map", "ui", "bottom"}) do
        if now[camera] ~= before[camera] then
            return string.format("the %s camera draws layers %d, not %d", camera, now[camera], before[camera])
        end
    end
    if now.layers ~= before.layers then
        return "the windows' layers are " .. now.layers .. ", not " .. before.layers
    end
    for key, size in pairs(before.sizes) do
        if now.sizes[key] ~= size then
            return string.format("monster %s has the size %s, not %s", key, tostring(now.sizes[key]), size)
        end
    end
end

local function awaitStanding(figure)
    local at, still = figure.Transform.Position, 0
    WaitUntil(function()
        local now = figure.Transform.Position
        still = Vector3.Distance(now, at) < 0.001 and still + 1 or 0
        at = now
        return still >= STILL_FRAMES
    end)
end

-- The line of text that the cut-scene shows: its root stands beside the figure while it plays.
local function caption(figure)
    for _, node in ipairs(figure.Parent:Children()) do
        local line = node:FindChild("Caption/Line")
        if line then
            return line:GetComponent("Text").Text
        end
    end
end

-- True once the condition holds, false when it does not within that many seconds.
local function within(seconds, condition)
    local until_ = Time.Now + seconds
    WaitUntil(function() return condition() or Time.Now > until_ end)
    return condition()
end

-- The figure on the map, whose lookup id is `id`: walking into the road's area, by hand or not, starts the
-- cut-scene at it.
function Story.Enter(figure, id)
    Story.figure, Story.figureID = figure, id
end

-- The area listener of the map: the road's area starts the cut-scene at the figure, once a visit.
function Story.OnArea(kind, event)
    if kind ~= AREA_ENTER or event ~= ROAD_AREA or not Story.figure then
        return
    end
    Story.heard = nil
    local id = Story.figureID
    StorySystem.Instance:StoryStart(Story.figure, STORY_ID, function(state)
        -- A skip may cut the figure's walk short, in its stride: it stands again.
        EntityInterface.Creature_StopMove(id, true, false)
        Story.heard = state
    end)
end

-- For a player who is not there: walks the figure into the road's area and watches the cut-scene, to its end,
-- or, with `skip`, until the button "Skip" is pressed in the middle of its walk. True once the world is back;
-- what goes wrong is logged as an error.
function Story.Play(creatures, tap, skip)
    local figure = Story.figure
    local before = worldNow(creatures)
    tap(ROAD)
    WaitUntil(function() return StorySystem.Instance:IsPlayStory() or Story.heard ~= nil end)
    if not StorySystem.Instance:IsPlayStory() then
        LuaHelper.LogError("the cut-scene could not start: " .. tostring(Story.heard))
        return false
    end
    Say("the cut-scene starts")

    local top
    WaitUntil(function()
        top = GameObject.Find(LETTERBOX .. "/BlackTop")
        return top ~= nil and math.abs(top.Transform.LocalPosition.y - BAR_IN) < 0.5
    end)
    local line = caption(figure)
    Say("the letterbox is in, with the button \"%s\"; the cut-scene says \"%s\"",
        top:FindChild("Skip/Label"):GetComponent("Text").Text,
        line or "nothing")
    Screens.TakeAside("cut-scene")

    if skip then
        WaitForSeconds(SKIP_AFTER_SECONDS)
        -- The letterbox lies over the screen, in its pixels.
        local button = UIHelper.FindRectTransform(top, "Skip")
        local point = Vector2(button.Position.x, button.Position.y)
        if not button:ContainsScreenPoint(point, nil) then
            LuaHelper.LogError("the button \"Skip\" is not where the script presses")
            return false
        end
        Input.FeedMouseButton(LEFT_BUTTON, true, point)
        WaitForNextFrame()
        Input.FeedMouseButton(LEFT_BUTTON, false, point)
        local frames = 0
        WaitUntil(function()
            frames = frames + 1
            return Story.heard ~= nil or frames > SKIP_FRAMES
        end)
        if Story.heard ~= StorySystem.eSuccess then
            LuaHelper.LogError("the button \"Skip\" did not end the cut-scene")
            return false
        end
        Say("the cut-scene is skipped")
    else
        WaitUntil(function() return Story.heard ~= nil end)
        if Story.heard ~= StorySystem.eSuccess then
            LuaHelper.LogError("the cut-scene ended with state " .. tostring(Story.heard))
            return false
        end
        Say("the cut-scene ends")
    end

    if not within(RESTORE_SECONDS, function() return difference(before, creatures) == nil end) then
        LuaHelper.LogError("the world did not come back: " .. difference(before, creatures))
        return false
    end
    -- Also a skip puts the figure where its walk ends.
    local from = figure.Transform.Position
    Say("the figure stands at (%.1f, %.1f)", from.x, from.z)
    if Vector3.Distance(Vector3(from.x, 0, from.z), WALK_END) > 0.1 then
        LuaHelper.LogError("the figure is not where the cut-scene's walk ends")
        return false
    end
    -- The player's input is back: a tap walks the figure.
    tap(AFTERWARDS)
    local function walks()
        return Vector3.Distance(figure.Transform.Position, from) > 0.1
    end
    if not within(RESTORE_SECONDS, walks) then
        LuaHelper.LogError("the figure does not walk after the cut-scene")
        return false
    end
    awaitStanding(figure)
    Say("the world is back")
    return true
end

-- Leaves the map: a cut-scene that plays still is skipped, so that the next visit finds the world whole.
function Story.Leave()
    if StorySystem.Instance:IsPlayStory() then
        StorySystem.Instance:OnClickSkipBtn()
    end
    Story.figure, Story.figureID, Story.heard = nil, nil, nil
end

return Story
