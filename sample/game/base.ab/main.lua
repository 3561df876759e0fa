-- The sample's entry module, "luakit.main". It brings the content up to date from the content server, and
-- then hands over to the game's own scripts, which arrive in the bundle that it has just patched.

local LUA_UPDATE_FINISH = 39 -- the content is up to date: start loading
local BASE_GROUP = 0
local PARALLEL_DOWNLOADS = 4
-- The first pause before another attempt; each failure after it doubles the pause, up to the longest.
local FIRST_RETRY_SECONDS = 3
local LONGEST_RETRY_SECONDS = 48

local function setting(key)
    return AppDataModel.AppConfig_GetString(key)
end

-- Each stage is printed as soon as it is reached, also when the output goes to a file.
io.stdout:setvbuf("line")

local Screen = require("luakit.screen")

-- Shows a stage, on the screen and in the output.
function Say(text, ...)
    Screen.Show(string.format(text, ...))
end

-- Prints a line that the screen shows in its own way, or not at all.
function Tell(text, ...)
    Screen.Show(string.format(text, ...), true)
end

-- The pause before the attempt after `failures` failed ones.
function RetryPause(failures)
    return math.min(FIRST_RETRY_SECONDS * 2 ^ (failures - 1), LONGEST_RETRY_SECONDS)
end

-- What a player can make of a failure: "Failed to connect to 127.0.0.1 port 80: Couldn't connect to server"
-- says "Couldn't connect to server.", and "111 Connection refused" says "Connection refused.".
local function plainWords(problem)
    local text = problem:match("([^:]*)$"):gsub("^[%s%d]+", ""):gsub("[%s.]+$", "")
    return text:sub(1, 1):upper() .. text:sub(2) .. "."
end

-- Repeats `attempt` until it succeeds. Each failure is shown, and a new attempt starts after a pause that
-- grows with each failure in a row. It gives up, and the application fails with an error that names `where`,
-- once `sample.retries` attempts after the first have failed (default: no limit), or when the next attempt
-- would start more than `sample.giveUpSeconds` (default 30) after the first failure.
function WithRetries(what, where, attempt)
    local retries = AppDataModel.AppConfig_GetInt("sample.retries", -1)
    local giveUpSeconds = AppDataModel.AppConfig_GetInt("sample.giveUpSeconds", 30)
    local left = retries < 0 and math.huge or retries
    local failures = 0
    local firstFailure
    while true do
        local problem = attempt()
        if not problem then
            return true
        end
        -- The last line says why; those before it say where.
        local why = problem:match("[^\n]*$")
        Tell("%s is out of reach: %s", what, why)
        firstFailure = firstFailure or Time.Real
        failures = failures + 1
        left = left - 1
        local pause = RetryPause(failures)
        if left < 0 or Time.Real + pause - firstFailure > giveUpSeconds then
            Application.Fail(string.format("giving up: %s at %s stays out of reach after %d attempts: %s",
                what, where, failures, why))
            Application.Quit()
            return false
        end
        Tell("retrying in %d seconds", pause)
        Screen.OfferRetry(what, plainWords(why), pause)
    end
end

local function fetchFileList(url)
    local problem, release = Await(function(done)
        ResourceHelper.DownloadFileListManifest(url .. "/assetbundleServerInfo.bytes", done)
    end)
    return problem, release
end

local function downloadBaseGroup()
    local finished, problem
    local mebibytes = ResourceHelper.DownloadGroup(BASE_GROUP, false, PARALLEL_DOWNLOADS,
        function(share, path)
            Screen.SetProgress(share)
            Tell("downloading %3d%% %s", math.floor(share * 100), path)
        end,
        function(error)
            finished, problem = true, error
        end)
    if mebibytes <= 0 then
        Screen.SetProgress(1)
        Say("the content is up to date")
        return nil
    end
    Say("downloading %d KiB", math.ceil(mebibytes * 1024))
    WaitUntil(function() return finished end)
    return problem
end

local function update()
    local url = setting("sample.contentURL") .. "/" .. setting("assetBundlePath")
    Say("checking %s for a newer release", url)
    local release
    local ok = WithRetries("the content server", url, function()
        local problem
        problem, release = fetchFileList(url)
        return problem
    end)
    if not ok then
        return
    end
    Say("the content server has release %d", release)
    ResourceHelper.SetCDNBaseURL(url)
    if not WithRetries("a download", url, downloadBaseGroup) then
        return
    end

    -- Tables and the game's scripts come from the bundles that may have just been replaced.
    ResourceHelper.ReLoadConfigBundle()
    ResourceHelper.ReLoadBinaryBundle()
    require("lua.game").Start()
    MessageInterface.SendMessage(LUA_UPDATE_FINISH)
end

-- What the application tells the scripts.
LuaApplication = {
    onQuitApplication = function()
        Say("goodbye")
    end,
}

function Main()
    Screen.Open()
    -- Without the content, or the game's scripts, nothing can go on.
    StartCoroutine(function()
        local ok, problem = pcall(update)
        if not ok then
            Application.Fail(tostring(problem))
        end
    end)
end
