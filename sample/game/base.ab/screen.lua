-- "luakit.screen": the update window. It shows the stage that start-up has reached with a bar of its
-- progress, and while a server is out of reach it says so in an error box and offers a retry. Until the
-- window has loaded, and without a display, stages are only printed.

local Screen = {}

local BUNDLE = "ui/update.ab"
local ERROR_BOX = "GUI_ROOT/SystemTipContain/Canvas_SystemTipLayer/ErrorBox(Clone)"

local window, stage, bar, percent, retry
local lastLine, lastShare = "", 0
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

local function closeErrorBox()
    local box = GameObject.Find(ERROR_BOX)
    if box then
        box:Destroy()
    end
end

-- Opens the window on the UI's window layer, which outlives the scenes.
function Screen.Open()
    ResourceHelper.UpdateScript_LoadGameObjectFromBundle(BUNDLE, "update", function(prefab)
        window = ResourceHelper.UpdateScript_CreateWindow(prefab, -1, BUNDLE)
        CS.BindWindow(window, UpdateWindow)
        local root = window.GameObject
        stage = root:FindChild("Stage"):GetComponent("Text")
        bar = root:FindChild("Bar"):GetComponent("CSGUIProgressbar")
        percent = root:FindChild("Percent"):GetComponent("Text")
        retry = root:FindChild("Retry")
        refresh()
    end)
end

-- The update is over: the window gives way to the game's own.
function Screen.Close()
    closeErrorBox()
    if window then
        window:DestroySelf()
        window = nil
    end
end

function Screen.Show(line)
    print("sample: " .. line)
    lastLine = line
    refresh()
end

-- `share` runs from 0 to 1.
function Screen.SetProgress(share)
    lastShare = share
    refresh()
end

-- Says why in an error box, and waits until the player presses Retry or `seconds` have passed.
function Screen.OfferRetry(problem, seconds)
    closeErrorBox()
    CSGUIManager.Instance:ShowErrorBox(problem, "", LogType.Warning)
    retryPressed = false
    local deadline = Time.Real + seconds
    WaitUntil(function()
        -- The window may arrive while the offer stands.
        if retry then
            retry:SetActive(true)
        end
        return retryPressed or Time.Real >= deadline
    end)
    if retry then
        retry:SetActive(false)
    end
    closeErrorBox()
end

return Screen
