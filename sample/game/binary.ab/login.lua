-- "lua.login": the login window. The player types a name, picks a server from the list and presses Enter.

local Login = {}

local BUNDLE = "ui/login.ab"
local ROW_HEIGHT = 56 -- a row and the gap above it
local MARK = "> "

-- The table that the window calls: its Enter button is wired to "OnEnter".
local LoginWindow = {}

function LoginWindow:OnEnter()
    self.entered = true
end

-- The server list's table. The list is a recycling one: it asks for the rows in sight only, and fills the cell
-- objects of rows that scroll away with others.
local ServerList = {chosen = 1}

function ServerList:GetNumberOfCells()
    return #self.servers
end

function ServerList:GetCellSize(index)
    return ROW_HEIGHT
end

function ServerList:FillCell(cell, index)
    local mark = index == self.chosen and MARK or ""
    cell:FindChild("Back/Label"):GetComponent("Text").Text = mark .. self.servers[index].name
    local clicked = cell:FindChild("Back"):GetComponent("Button").Clicked
    clicked:Clear()
    clicked:Add(function()
        self.chosen = index
        self.delegate:Reload()
    end)
end

-- Shows the window and waits for Enter; `pressEnter` presses it for a player who is not there. Returns the
-- name and the chosen server, and closes the window.
function Login.Ask(servers, name, pressEnter)
    local window, field
    UIManager.LoadWindowGeneric("login", BUNDLE, "login", false, false, function(_, prefab, bundle)
        window = UIManager.CreateWindow(prefab, -1, bundle)
        CS.BindWindow(window, LoginWindow)
        local panel = window.GameObject:FindChild("Panel")
        field = panel:FindChild("Name"):GetComponent("InputField")
        field.Text = name
        ServerList.servers = servers
        ServerList.delegate = panel:FindChild("Servers"):GetComponent("CSGUILuaListDelegate")
        ServerList.delegate:Bind(ServerList)
    end)
    WaitUntil(function() return window end)
    if pressEnter then
        LoginWindow:OnEnter()
    end
    WaitUntil(function() return LoginWindow.entered end)
    local typed, server = field.Text, servers[ServerList.chosen]
    window:DestroySelf()
    return typed ~= "" and typed or name, server
end

return Login
