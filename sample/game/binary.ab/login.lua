-- "lua.login": the login window. The player types a name, picks a server from the list and presses Enter.

local Login = {}

local BUNDLE = "ui/login.ab"
local ROW_STEP = 52 -- a row's height and the gap below it
local LIST_PADDING = 8
local MARK = "> "

-- The table that the window calls: its Enter button is wired to "OnEnter".
local LoginWindow = {}

function LoginWindow:OnEnter()
    self.entered = true
end

-- One row a server; a click on a row chooses it.
local function fillServers(root, servers)
    local list = root:FindChild("Panel/Servers")
    local template = list:FindChild("Row")
    local labels = {}
    local function choose(index)
        LoginWindow.chosen = index
        for i, label in ipairs(labels) do
            label.Text = (i == index and MARK or "") .. servers[i].name
        end
    end
    for i in ipairs(servers) do
        local row = GameObject.Clone(template, list)
        row:SetActive(true)
        row:GetComponent("RectTransform").AnchoredPosition = {x = 0, y = -LIST_PADDING - (i - 1) * ROW_STEP}
        labels[i] = row:FindChild("Label"):GetComponent("Text")
        row:GetComponent("Button").Clicked:Add(function() choose(i) end)
    end
    choose(1)
end

-- Shows the window and waits for Enter; `pressEnter` presses it for a player who is not there. Returns the
-- name and the chosen server, and closes the window.
function Login.Ask(servers, name, pressEnter)
    local window, field
    UIManager.LoadWindowGeneric("login", BUNDLE, "login", false, false, function(_, prefab, bundle)
        window = UIManager.CreateWindow(prefab, -1, bundle)
        CS.BindWindow(window, LoginWindow)
        field = window.GameObject:FindChild("Panel/Name"):GetComponent("InputField")
        field.Text = name
        fillServers(window.GameObject, servers)
    end)
    WaitUntil(function() return window end)
    if pressEnter then
        LoginWindow:OnEnter()
    end
    WaitUntil(function() return LoginWindow.entered end)
    local typed, server = field.Text, servers[LoginWindow.chosen]
    window:DestroySelf()
    return typed ~= "" and typed or name, server
end

return Login
