-- "luakit.screen": the sample's one window. It lists the stages that the sample has passed, and offers a retry
-- while a server is out of reach. Until the window has loaded, and without a display, stages are only printed.

local Screen = {}

local SHOWN_LINES = 14
local lines = {}
local window, stages, retry
local hidden = false

local function refresh()
    if stages then
        stages.Text = table.concat(lines, "\n", math.max(1, #lines - SHOWN_LINES + 1))
    end
end

-- Loads the window into "GUI_ROOT", which outlives the scenes.
function Screen.Open()
    ResourceHelper.UpdateScript_LoadGameObjectFromBundle("ui/screen.ab", "screen", function(template)
        window = GameObject.Clone(template, GameObject.Find("GUI_ROOT"))
        window:SetActive(not hidden)
        stages = window:FindChild("Stages"):GetComponent("Text")
        retry = window:FindChild("Retry")
        refresh()
    end)
end

function Screen.Show(line)
    print("sample: " .. line)
    lines[#lines + 1] = line
    refresh()
end

-- Hides the window, so that the world shows; the stages are still printed.
function Screen.Hide()
    hidden = true
    if window then
        window:SetActive(false)
    end
end

-- Waits until the player presses "Retry", or `seconds` have passed.
function Screen.OfferRetry(seconds)
    local pressed = false
    local button
    local deadline = Time.Real + seconds
    WaitUntil(function()
        -- The window may arrive while the offer stands.
        if retry and not button then
            retry:SetActive(true)
            button = retry:GetComponent("Button")
            button.Clicked:Add(function() pressed = true end)
        end
        return pressed or Time.Real >= deadline
    end)
    if button then
        button.Clicked:Clear()
        retry:SetActive(false)
    end
end

return Screen
