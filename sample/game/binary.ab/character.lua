-- The character window, "lua.character": the button "Character" in the top left corner opens a panel with the
-- main player's name and figure, dressed as on the map. The figure stands on a stage of its own, far from the
-- map, whose camera films into a texture that the panel shows; a swipe with a finger or the mouse turns it.

local Screens = require("lua.screens")

local Character = {}

local BUNDLE, STAGE = "ui/character.ab", "ui/characterstage.ab"
-- The figure as the server dresses the main player: its body, sword and hair.
local BODY, HAIR_PART, HAIR, HAND_PART, SWORD = 100, 2, 5, 5, 7
-- The picture's size on the reference screen, and how many texture pixels it gets for each of its own.
local PICTURE_WIDTH, PICTURE_HEIGHT, SHARPNESS = 260, 210, 2
local DEPTH_BITS = 24
-- Degrees that the figure turns for each pixel of a swipe.
local TURN_PER_PIXEL = 0.25
-- Where the picture's middle is on the reference screen of 1280 by 720, from the bottom left, and how far the
-- automatic play swipes across it, in pixels of the reference screen, and in how many steps.
local REFERENCE_WIDTH, REFERENCE_HEIGHT = 1280, 720
local PICTURE_MIDDLE = Vector2(166, 436)
local SWIPE_LENGTH, SWIPE_STEPS = 180, 6
local LEFT_BUTTON = 0

-- The table that the window calls: its buttons are wired to "OnOpen" and "OnClose".
local Window = {}

function Window:OnOpen()
    Character.Show()
end

function Window:OnClose()
    Character.Hide()
end

-- The camera of the figure's stage, once the stage has come.
local function stageCamera()
    return Character.viewer and Character.viewer.GameObject:GetComponentInChildren("Camera")
end

local function figure()
    return Character.viewer and Character.viewer.GameObject:GetComponentInChildren("Actor")
end

-- Which way the figure looks, in degrees about the vertical.
local function heading()
    local forward = figure().Transform.Forward
    return math.deg(math.atan2(forward.x, forward.z))
end

-- Puts the button up; the panel stays shut until it is pressed. The windows of `under` lie where the panel
-- opens and rest out of sight while it is open, as the map's input does.
function Character.Open(name, under)
    Character.under = under or {}
    if Character.window then
        return
    end
    local opened
    UIManager.LoadWindowGeneric("character", BUNDLE, "character", false, false, function(_, prefab, bundle)
        Character.window = UIManager.CreateWindow(prefab, -1, bundle)
        CS.BindWindow(Character.window, Window)
        opened = true
    end)
    WaitUntil(function() return opened end)
    Character.panel = Character.window.GameObject:FindChild("Panel")
    Character.panel:FindChild("Title"):GetComponent("Text").Text = name
    Character.picture = Character.panel:FindChild("Figure"):GetComponent("RawImage")
end

-- Opens the panel: the figure's stage is made, and its camera films into the picture once it has come.
function Character.Show()
    if Character.viewer or not Character.panel then
        return
    end
    Character.panel:SetActive(true)
    for _, window in ipairs(Character.under) do
        window:SetActive(false)
    end
    local texture = RenderTexture.New(PICTURE_WIDTH * SHARPNESS, PICTURE_HEIGHT * SHARPNESS, DEPTH_BITS)
    local viewer = UIActor.Create(STAGE, BODY)
    viewer:LoadAttachment(HAIR_PART, HAIR)
    viewer:LoadAttachment(HAND_PART, SWORD)
    -- While the panel is open a swipe turns the figure, on the picture too; the map's own input rests meanwhile.
    viewer:EnableTouch(true)
    viewer:SetRotationSpeed(TURN_PER_PIXEL)
    GameInterface.EnablePlayerInput(false)
    Character.viewer, Character.texture = viewer, texture
    Character.picture.Texture = texture
    Character.filming = StartCoroutine(function()
        WaitUntil(function() return stageCamera() ~= nil end)
        local camera = stageCamera()
        camera.targetTexture = texture
        -- The stage's own layer, the one on which a figure that casts shadows draws, and the one of the parts
        -- that it holds. Nothing of the map comes into sight down here.
        camera.cullingMask = 2 ^ SceneDefault.LAYER_3DGUI + 2 ^ SceneDefault.LAYER_SHADOWCAST +
            2 ^ SceneDefault.LAYER_ACTOR
        Character.filming = nil
    end)
end

-- Shuts the panel: the stage goes, and with it the figure and the texture.
function Character.Hide()
    if not Character.viewer then
        return
    end
    if Character.filming then
        StopCoroutine(Character.filming)
        Character.filming = nil
    end
    Character.picture.Texture = nil
    Character.viewer:DisbaleTouch()
    Character.viewer:DestroySelf()
    Character.texture:Release()
    Character.viewer, Character.texture = nil, nil
    Character.panel:SetActive(false)
    for _, window in ipairs(Character.under) do
        window:SetActive(true)
    end
    GameInterface.EnablePlayerInput(true)
end

function Character.IsShown()
    return Character.viewer ~= nil
end

-- A drag across the picture, frame by frame, as a player would swipe with the mouse.
local function swipeAcross()
    local scale = Vector2(Screen.width / REFERENCE_WIDTH, Screen.height / REFERENCE_HEIGHT)
    local from = Vector2(PICTURE_MIDDLE.x * scale.x - SWIPE_LENGTH * scale.x / 2, PICTURE_MIDDLE.y * scale.y)
    local step = SWIPE_LENGTH * scale.x / SWIPE_STEPS
    Input.FeedMouseButton(LEFT_BUTTON, true, from)
    WaitForNextFrame()
    for index = 1, SWIPE_STEPS do
        Input.FeedMouseMove(Vector2(from.x + step * index, from.y))
        WaitForNextFrame()
    end
    Input.FeedMouseButton(LEFT_BUTTON, false, Vector2(from.x + SWIPE_LENGTH * scale.x, from.y))
    WaitForNextFrame()
end

-- For a player who is not there: presses the button, waits for the figure, swipes across it and says how far it
-- turned. `keepOpen` leaves the panel up for a look at the screen.
function Character.Play(keepOpen)
    Window:OnOpen()
    WaitUntil(function()
        local body = figure()
        return body ~= nil and body.GameObject:GetComponentInChildren("SkinnedRenderer") ~= nil and
            stageCamera() ~= nil and stageCamera().targetTexture ~= nil
    end)
    Say("the character window shows the figure")
    Screens.Take("character")
    local before = heading()
    swipeAcross()
    local turned = (heading() - before + 540) % 360 - 180
    Say("a swipe turns the figure by %d degrees", math.floor(math.abs(turned) + 0.5))
    if not keepOpen then
        Window:OnClose()
        Say("the character window is closed")
    end
end

-- Leaves the map: the panel and the button go.
function Character.Leave()
    -- The windows under the panel may have gone before it.
    Character.under = {}
    Character.Hide()
    if Character.window then
        Character.window:DestroySelf()
    end
    Character.window, Character.panel, Character.picture = nil, nil, nil
end

return Character
