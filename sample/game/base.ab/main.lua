-- The sample's entry module, "luakit.main". It brings the content up to date from the content server, and
-- then hands over to the game's own scripts, which arrive in the bundle that it has just patched.

local LUA_UPDATE_FINISH = 39 -- the content is up to date: start loading
local BASE_GROUP = 0
local PARALLEL_DOWNLOADS = 4
local RETRY_SECONDS = 3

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

-- Repeats `attempt` until it succeeds. Each failure is shown, and a new attempt starts after a pause;
-- `sample.retries` (default: without end) limits how many.
function WithRetries(what, attempt)
    local retries = AppDataModel.AppConfig_GetInt("sample.retries", -1)
    local left = retries < 0 and math.huge or retries
    while true do
        local problem = attempt()
        if not problem then
            return true
        end
        -- The last line says why; those before it say where.
        local why = string.format("%s is out of reach: %s", what, problem:match("[^\n]*$"))
        Say("%s", why)
        left = left - 1
        if left < 0 then
            LuaHelper.LogError("giving up: " .. what .. " stays out of reach")
            Application.Quit()
            return false
        end
        Say("retrying in %d seconds", RETRY_SECONDS)
        Screen.OfferRetry(why, RETRY_SECONDS)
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
            Say("downloading %3d%% %s", math.floor(share * 100), path)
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
    local ok = WithRetries("the content server", function()
        local problem
        problem, release = fetchFileList(url)
        return problem
    end)
    if not ok then
        return
    end
    Say("the content server has release %d", release)
    ResourceHelper.SetCDNBaseURL(url)
    if not WithRetries("a download", downloadBaseGroup) then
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
    StartCoroutine(update)
end
