-- "luakit.screen": the update window. It shows the stage that start-up has reached with a bar of its
-- progress, and while a server is out of reach a box says so, counts down to the next attempt and offers to
-- retry at once. Until the window has loaded, and without a display, stages are only printed.

local Screen = {}

local BUNDLE = "ui/update.ab"

local window, stage, bar, percent
local box, heading, reason, countdown
local lastLine, lastShare = "", 0
local opening, closeWhenOpen, startupClosed = false, false, false
local pendingShown = {}
local retryPressed = false

-- The table that the window calls: its Retry button is wired to "OnRetry".
local UpdateWindow = {}

function UpdateWindow:OnRetry()
    retryPressed = true
end

local function refresh()
    if window then
        stage.Text = lastLine
        bar.Value = math.floor(lastShare * 100)
        percent.Text = string.format("%d%%", math.floor(lastShare * 100))
    end
end

-- Opens the window on the UI's window layer, which outlives the scenes, with an empty bar; `shown`, when
-- given, is called once the window is up, so that whatever it replaces can stay until then. While the window
-- is open or on its way, it is only emptied.
function Screen.Open(shown)
    lastLine, lastShare = "", 0
    refresh()
    if shown then
        pendingShown[#pendingShown + 1] = shown
    end
    if window then
        Screen.CallShown()
        return
    end
    closeWhenOpen = false
    if opening then
        return
    end
    opening = true
    ResourceHelper.UpdateScript_LoadGameObjectFromBundle(BUNDLE, "update", function(prefab)
        opening = false
        if closeWhenOpen then
            closeWhenOpen = false
            return
        end
        window = ResourceHelper.UpdateScript_CreateWindow(prefab, -1, BUNDLE)
        CS.BindWindow(window, UpdateWindow)
        local root = window.GameObject
        stage = root:FindChild("Stage"):GetComponent("Text")
        bar = root:FindChild("Bar"):GetComponent("CSGUIProgressbar")
        percent = root:FindChild("Percent"):GetComponent("Text")
        box = root:FindChild("Problem")
        heading = box:FindChild("Heading"):GetComponent("Text")
        reason = box:FindChild("Reason"):GetComponent("Text")
        countdown = box:FindChild("Countdown"):GetComponent("Text")
        refresh()
        -- The first window stands in for the application's start-up window from then on.
        if not startupClosed then
            startupClosed = true
            ResourceHelper.UpdateScript_CloseUILoading()
        end
        Screen.CallShown()
    end)
end

function Screen.CallShown()
    local calls = pendingShown
    pendingShown = {}
    for _, call in ipairs(calls) do
        call()
    end
end

-- The update is over: the window gives way to the game's own.
function Screen.Close()
    pendingShown = {}
    if opening then
        closeWhenOpen = true
    end
    if window then
        window:DestroySelf()
        window = nil
    end
end

-- Prints a line, and shows it as the stage unless `printOnly`.
function Screen.Show(line, printOnly)
    print("sample: " .. line)
    if not printOnly then
        lastLine = line
        refresh()
    end
end

-- `share` runs from 0 to 1.
function Screen.SetProgress(share)
    lastShare = share
    refresh()
end

-- Seconds left, as the countdown says them.
function Screen.CountdownText(seconds)
    return string.format("Trying again in %d second%s", seconds, seconds == 1 and "" or "s")
end

-- Says in the box that `what` cannot be reached and why, counts down from `seconds`, and waits until the
-- player presses Retry or the time is up. `Screen.secondsLeft` is what the countdown shows, and nil once the
-- wait is over.
function Screen.OfferRetry(what, why, seconds)
    retryPressed = false
    local deadline = Time.Real + seconds
    WaitUntil(function()
        Screen.secondsLeft = math.max(1, math.ceil(deadline - Time.Real))
        -- The window may arrive while the offer stands.
        if box then
            heading.Text = string.format("Can't reach %s", what)
            reason.Text = why
            countdown.Text = Screen.CountdownText(Screen.secondsLeft)
            box:SetActive(true)
        end
        return retryPressed or Time.Real >= deadline
    end)
    Screen.secondsLeft = nil
    if box then
        box:SetActive(false)
    end
end

return Screen
