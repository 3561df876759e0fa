-- "lua.login": the login window. The player types a name, picks a server from the list and presses Enter (the
-- button or the key).

local Screen = require("luakit.screen")
local Screens = require("lua.screens")

local Login = {}

local BUNDLE = "ui/login.ab"
local ROW_HEIGHT = 56 -- a row and the gap above it
local MARK = "> "
-- How long a player who is not there looks at the window before pressing Enter.
local LOOK_SECONDS = 0.5

-- The table that the window calls: its Enter button is wired to "OnEnter".
local LoginWindow = {}

function LoginWindow:OnEnter()
    self.entered = true
end

-- The server list's table. The list is a recycling one: it asks for the rows in sight only, and fills the cell
-- objects of rows that scroll away with others.
local ServerList = {chosen = 1}

function ServerList:OnSetCellView(index, cell, view)
    local mark = index == self.chosen and MARK or ""
    view.GameObject:FindChild("Back/Label"):GetComponent("Text").Text = mark .. self.servers[index].name
end

ServerList.OnRefreshCellView = ServerList.OnSetCellView

-- A click on a row chooses its server.
function ServerList:CellCall(index)
    self.chosen = index
    self.list:DoRefreshActiveCellViews()
end

-- Shows the window and waits for Enter; `pressEnter` presses it for a player who is not there. Returns the
-- name and the chosen server, and closes the window.
function Login.Ask(servers, name, pressEnter)
    local window, field
    LoginWindow.entered = false
    UIManager.LoadWindowGeneric("login", BUNDLE, "login", false, false, function(_, prefab, bundle)
        window = UIManager.CreateWindow(prefab, -1, bundle)
        CS.BindWindow(window, LoginWindow)
        local panel = window.GameObject:FindChild("Panel")
        field = panel:FindChild("Name"):GetComponent("InputField")
        field.Text = name
        -- The player can type at once.
        field:Focus()
        ServerList.servers = servers
        ServerList.list = panel:FindChild("Servers"):GetComponent("ReelkitLua")
        CS.BindWindow(ServerList.list, ServerList)
        ServerList.list:InitData(#servers, ROW_HEIGHT)
        -- Only now does the update window give way, so that no frame between the two is empty.
        Screen.Close()
    end)
    WaitUntil(function() return window end)
    if pressEnter then
        -- A moment for the window to come up in place of the update window, and its picture.
        WaitForSeconds(LOOK_SECONDS)
        Screens.Take("login")
        LoginWindow:OnEnter()
    end
    -- The Enter key does what the button does.
    WaitUntil(function() return LoginWindow.entered or Input.WasKeyPressed(Key.Enter) end)
    local typed, server = field.Text, servers[ServerList.chosen]
    -- The update window shows the way into the game, and the login window stays until it is up.
    Screen.Open(function() window:DestroySelf() end)
    return typed ~= "" and typed or name, server
end

return Login
