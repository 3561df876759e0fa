-- Leaving, "lua.leave": Escape asks in a window whether to leave the game, as players expect. "Leave" quits the
-- sample; "Stay", or Escape again, closes the question.

local Leave = {}

local BUNDLE = "ui/leave.ab"
local QUESTION = "Leave the game?"
-- The question's buttons, as its template places them on a screen of the reference size, from the bottom left.
local REFERENCE_WIDTH, REFERENCE_HEIGHT = 1280, 720
local LEAVE_BUTTON = Vector2(640 - 110, 360 - 55)
local LEFT_BUTTON = 0

local Window = {}

function Window:OnLeave()
    Say("the player leaves the game")
    Application.Quit()
end

function Window:OnStay()
    Leave.Close()
end

function Leave.IsAsking()
    return Leave.window ~= nil
end

local function ask()
    local opened
    UIManager.LoadWindowGeneric("leave", BUNDLE, "leave", false, false, function(_, prefab, bundle)
        Leave.window = UIManager.CreateWindow(prefab, -1, bundle)
        CS.BindWindow(Leave.window, Window)
        opened = true
    end)
    WaitUntil(function() return opened end)
    Say("Escape asks \"%s\"", QUESTION)
end

function Leave.Close()
    if Leave.window then
        Leave.window:DestroySelf()
        Leave.window = nil
    end
end

-- Listens for Escape for as long as the sample runs.
function Leave.Watch()
    StartCoroutine(function()
        while true do
            WaitUntil(function() return Input.WasKeyPressed(Key.Escape) end)
            if Leave.IsAsking() then
                Leave.Close()
            else
                ask()
            end
            WaitForNextFrame()
        end
    end)
end

-- For a player who is not there: presses Escape, and then "Leave" in the question's window.
function Leave.PressEscapeAndLeave()
    Input.FeedKey(Key.Escape, true)
    WaitForNextFrame()
    Input.FeedKey(Key.Escape, false)
    WaitUntil(Leave.IsAsking)
    -- The window takes a frame to lay itself out before it hears a click.
    WaitForNextFrame()
    local scale = Vector2(Screen.width / REFERENCE_WIDTH, Screen.height / REFERENCE_HEIGHT)
    local point = Vector2(LEAVE_BUTTON.x * scale.x, LEAVE_BUTTON.y * scale.y)
    Input.FeedMouseButton(LEFT_BUTTON, true, point)
    WaitForNextFrame()
    Input.FeedMouseButton(LEFT_BUTTON, false, point)
end

return Leave
