-- "lua.screens": the sample's screens as a player sees them. Each screen is checked for things drawn over each
-- other: a name plate, a floating number, a bar, a notice, a button or a window that covers another is told.
-- With the setting `sample.screens`, a folder, a picture of each screen is saved there as NAME.png.

local Screens = {}

-- How far two things may reach into each other, in pixels of the screen, before one covers the other: the
-- outlines of texts.
local SLACK = 2
-- Alpha below which a text or a notice has faded away.
local FADED = 0.05

local folder = AppDataModel.AppConfig_GetString("sample.screens") or ""
local capturing = false

-- The screen rectangle of a rect transform as the camera of its canvas films it: left, bottom, right, top.
local function screenRect(rect, camera, width)
    local local_ = rect.Rect
    local x, w = local_.x, local_.width
    if width and width < w then
        x, w = x + (w - width) / 2, width
    end
    local a = camera:WorldToScreenPoint(rect:TransformPoint(Vector3(x, local_.y, 0)))
    local b = camera:WorldToScreenPoint(rect:TransformPoint(Vector3(x + w, local_.y + local_.height, 0)))
    return {math.min(a.x, b.x), math.min(a.y, b.y), math.max(a.x, b.x), math.max(a.y, b.y)}
end

local function cameraOf(node)
    local canvas = node:GetComponentInParents("Canvas")
    return canvas and canvas.WorldCamera or CSGUIManager.Instance.UICamera
end

local function shown(node)
    return node and node.ActiveInHierarchy
end

-- Adds what `node` shows to `items`, when it shows: `width` narrows a text's rectangle to its letters.
local function add(items, what, node, width, group)
    if not shown(node) then
        return
    end
    local rect = node:GetComponent("RectTransform")
    local box = screenRect(rect, cameraOf(node), width)
    -- Hidden by a scale of 0, as plates and bars are.
    if box[3] - box[1] < 1 or box[4] - box[2] < 1 then
        return
    end
    items[#items + 1] = {what = what, box = box, node = node, group = group}
end

local function addText(items, what, node, group)
    local label = node and node:GetComponent("Text")
    if shown(node) and label and label.Text ~= "" and label.Color.a > FADED then
        add(items, what .. " \"" .. label.Text .. "\"", node, label.PreferredWidth, group)
    end
end

local function find(root, path)
    local rect = root and UIHelper.FindRectTransform(root, path)
    return rect and rect.GameObject
end

-- The plates over the creatures' heads: each name and each bar.
local function plates(items)
    local root = GameObject.Find("GUI_ROOT")
    for _, plate in ipairs(root and root:GetComponentsInChildren("HUDComponent") or {}) do
        local node = plate.GameObject
        if shown(node) then
            local name = find(node, "Name")
            local label = name and name:GetComponent("Text")
            -- A plate's name and bar are one plate.
            addText(items, "the name", name, node)
            add(items, "the bar of " .. (label and label.Text or "a plate"), find(node, "HP"), nil, node)
            add(items, "the bubble over " .. (label and label.Text or "a plate"), find(node, "Bubble(Clone)"), nil, node)
        end
    end
end

-- The floating texts and the notices.
local function texts(items)
    local root = GameObject.Find("GUI_ROOT")
    for _, number in ipairs(root and root:GetComponentsInChildren("CSGUIHUDController") or {}) do
        addText(items, "the floating text", number.GameObject)
    end
    local notices = GameObject.Find("SystemMsgTip")
    for _, tip in ipairs(notices and notices:GetComponentsInChildren("TipText") or {}) do
        local group = tip.GameObject:GetComponent("CanvasGroup")
        if not group or group.Alpha > FADED then
            add(items, "the notice", tip.GameObject)
        end
    end
    add(items, "the marquee", find(notices, "HorseRaceLamp"))
end

-- The windows of the map's screen, by their bundles, and the nodes in them that a player looks at or presses.
local WINDOW_PARTS = {
    {"the mini map", "ui/minimap.ab", "MiniMap"},
    {"the joystick", "ui/joystick.ab", "Joystick"},
    {"the button Slash", "ui/skillbar.ab", "Slot1"},
    {"the button Spark", "ui/skillbar.ab", "Slot2"},
    {"the button Character", "ui/character.ab", "Open"},
    {"the character window", "ui/character.ab", "Panel"},
    {"the player's bars", "ui/playerbar.ab", "Frame"},
    {"the chat window", "ui/chat.ab", "Panel"},
}

local function windows(items)
    local root = GameObject.Find("GUI_ROOT")
    local shownWindows = {}
    for _, window in ipairs(root and root:GetComponentsInChildren("CSGUIWindowLua") or {}) do
        shownWindows[window.GameObject.Name] = window.GameObject
    end
    for _, part in ipairs(WINDOW_PARTS) do
        add(items, part[1], find(shownWindows[part[2] .. "(Clone)"], part[3]))
    end
    -- The icons of the player's buffs over the skill bar.
    local buffs = find(shownWindows["ui/skillbar.ab(Clone)"], "Buffs")
    for _, icon in ipairs(buffs and buffs:Children() or {}) do
        add(items, "the buff icon", icon)
    end
end

local function overlap(a, b)
    return a[1] + SLACK < b[3] and b[1] + SLACK < a[3] and a[2] + SLACK < b[4] and b[2] + SLACK < a[4]
end

local function within(node, other)
    local at = node.Transform
    while at do
        if at.GameObject == other then
            return true
        end
        at = at.Parent
    end
    return false
end

-- Whether one of the two lies in the other, or both are parts of one thing, as a plate's name and bar are.
local function related(a, b)
    return within(a.node, b.node) or within(b.node, a.node) or (a.group ~= nil and a.group == b.group)
end

-- What covers what on the screen now, as lines; none when nothing does.
function Screens.Overlaps()
    local items = {}
    plates(items)
    texts(items)
    windows(items)
    local found = {}
    for i = 1, #items do
        for j = i + 1, #items do
            local a, b = items[i], items[j]
            if overlap(a.box, b.box) and not related(a, b) then
                found[#found + 1] = a.what .. " and " .. b.what
            end
        end
    end
    return found
end

-- Checks the screen `name` and says what it finds, and saves its picture when the setting asks for one. Waits for the picture.
function Screens.Take(name)
    local found = Screens.Overlaps()
    if #found == 0 then
        Tell("nothing is drawn over a name, a number or a button on the screen \"%s\"", name)
    else
        Tell("on the screen \"%s\", these are drawn over each other: %s", name, table.concat(found, "; "))
    end
    if folder == "" or capturing then
        return
    end
    capturing = true
    local done
    ScreenShotHelper.CaptureScreenshot(function(saved, path)
        if saved then
            os.rename(path, folder .. "/" .. name .. ".png")
        else
            LuaHelper.LogError("the picture of the screen \"" .. name .. "\" could not be saved")
        end
        done = true
    end)
    WaitUntil(function() return done end)
    capturing = false
end

-- The same, while the caller goes on.
function Screens.TakeAside(name)
    StartCoroutine(Screens.Take, name)
end

return Screens
