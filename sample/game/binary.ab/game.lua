-- The game's own scripts, "lua.game". Once loading is over they log in to the game server and enter the
-- game; the client then synchronises its clock with the server's.

-- Which release of the content is installed: the content server has a newer one than the package.
local RELEASE = require("lua.release")
local Login = require("lua.login")
local World = require("lua.world")
local Leave = require("lua.leave")

local INITLOAD_FINISH, PING_CHANGE = 40, 69
local STATE_LOGIN, STATE_GAME = 4, 5
-- The sample's own system: system 1 is the game's movement.
local LOGIN_SYSTEM, LOGIN, ENTER = 2, 1, 2
local ACCOUNT = "Tamsin"
local TOAST_SECONDS = 3
-- How often the client asks for the latency, which also tells it when the server falls silent.
local LATENCY_SECONDS = 6
-- Between rounds, in which the music fades out and nothing else happens.
local ROUND_PAUSE_SECONDS = 5
-- Server times count seconds from 2010-01-01 00:00 at UTC+8; any time of our years is past this one.
local SHORT_EPOCH, SERVER_ZONE, YEAR_2020 = 1262275200, 8 * 3600, 315532800

-- `roundsPlayed` counts the rounds that have ended, when the setting "sample.rounds" asks for several.
local Game = {roundsPlayed = 0}
local replies = {}

local function setting(key)
    return AppDataModel.AppConfig_GetString(key)
end

-- Every message that the schema describes arrives here.
function OnRecvPacket(system, message, ...)
    local handler = World.handlers[system * 256 + message]
    if handler then
        handler(...)
    else
        replies[system * 256 + message] = {...}
    end
end

local function awaitReply(system, message)
    local key = system * 256 + message
    WaitUntil(function() return replies[key] end)
    local fields = replies[key]
    replies[key] = nil
    return unpack(fields)
end

local function connect(host, port)
    local connected, problem
    NetworkHelper.SetOnSocketCommunicateDelegate(function() connected = true end)
    NetworkHelper.SetOnSocketErrorEventDelegate(function(_, code, message)
        problem = problem or (code .. " " .. message)
    end)
    NetworkHelper.Connect(host, port, 0)
    WaitUntil(function() return connected or problem end)
    return not connected and problem or nil
end

local function onFirstPing()
    MessageInterface.RemoveEventListener(PING_CHANGE, onFirstPing)
    Tell("the game server answers in %d ms", GameInterface.PingTime)
end

-- One visit: the login window, the connection, the login, the game and its map. True once the world has
-- settled, when asked to wait for that, or as soon as it is shown.
local function visit(servers, waitToSettle)
    local name, server = Login.Ask(servers, ACCOUNT, AppDataModel.AppConfig_GetBool("sample.autoLogin", false))
    Say("connecting to the game server at %s:%d", server.host, server.port)
    local where = string.format("%s:%d", server.host, server.port)
    if not WithRetries("the game server", where, function() return connect(server.host, server.port) end) then
        return false
    end

    CS.SendNetPacket(LOGIN_SYSTEM, LOGIN, 0, name)
    local result, role = awaitReply(LOGIN_SYSTEM, LOGIN)
    if result ~= 0 then
        Application.Fail("the server refused the login: " .. tostring(result))
        return false
    end
    Say("logged in as %s", role)
    CSGUIManager.Instance:ShowToast("Welcome, " .. role, TOAST_SECONDS)
    ApplicationStateController.ChangeState(STATE_LOGIN)

    CS.SendNetPacket(LOGIN_SYSTEM, ENTER, 0)
    awaitReply(LOGIN_SYSTEM, ENTER)
    ApplicationStateController.ChangeState(STATE_GAME)
    Say("entered the game")
    GameInterface.SendPlayerNotify("You have entered the game")
    GameInterface.SendHorseLampMessage("Welcome to the lawn, " .. role .. ": the obstacle comes down soon")

    -- The check asks first after a whole interval; the game goes on meanwhile, and the first answer is told
    -- when it comes.
    MessageInterface.AddEventListener(PING_CHANGE, onFirstPing)
    NetworkHelper.SetOnSocketTimeoutDelegate(function(_, _, _, silence)
        LuaHelper.LogWarning(string.format("the game server has not answered for %.0f s", silence))
    end)
    GameInterface.StartTimeoutCheck(LATENCY_SECONDS)

    WaitUntil(function() return LuaHelper.GetServerTimeInSecond() > YEAR_2020 end)
    local now = LuaHelper.GetServerTimeInSecond()
    Say("the server's clock says %s", os.date("!%Y-%m-%d %H:%M:%S", now + SHORT_EPOCH + SERVER_ZONE))

    if not World.Enter() then
        return false
    end
    if waitToSettle then
        WaitUntil(World.HasSettled)
    end
    return true
end

-- Back to the login window: the figure and the music go, and the connection closes. The map stays until the
-- next one replaces it.
local function leave()
    World.Leave()
    MessageInterface.RemoveEventListener(PING_CHANGE, onFirstPing)
    GameInterface.StopTimeoutCheck()
    NetworkHelper.Disconnect(0)
    ApplicationStateController.ChangeState(STATE_LOGIN)
end

local function play()
    NetworkHelper.InitNetWorkProtocolParser("config/protocol/protocols.bytes")
    local host, port = setting("sample.gameHost"), AppDataModel.AppConfig_GetInt("sample.gamePort", 0)
    local servers = {{name = string.format("Sample server  %s:%d", host, port), host = host, port = port}}
    -- More than one round, for a long run: each leaves the game and comes back.
    local rounds = AppDataModel.AppConfig_GetInt("sample.rounds", 1)
    local quitWhenDone = AppDataModel.AppConfig_GetBool("sample.quitWhenDone", false)
    -- Leaves by Escape once the world has settled, as a player who is done would.
    local leaveByEscape = setting("sample.escape") == "leave"
    for round = 1, rounds do
        local last = round == rounds
        if not visit(servers, quitWhenDone or leaveByEscape or not last) then
            Application.Quit()
            return
        end
        if not last then
            leave()
            Game.roundsPlayed = round
            Say("round %d is over", round)
            WaitForSeconds(ROUND_PAUSE_SECONDS)
        end
    end
    if leaveByEscape then
        Leave.PressEscapeAndLeave()
    elseif quitWhenDone then
        Application.Quit()
    end
end

function Game.Start()
    Say("the game's scripts of %s are running", RELEASE)
    MessageInterface.AddEventListener(INITLOAD_FINISH, function()
        Say("loading is complete")
        Leave.Watch()
        -- Whatever stops the play stops the game.
        StartCoroutine(function()
            local ok, problem = pcall(play)
            if not ok then
                Application.Fail(tostring(problem))
            end
        end)
    end)
end

return Game
