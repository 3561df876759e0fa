-- The chat, "lua.chat": a small window on the map screen that shows the world channel, and the figure's own
-- words on it, sent as a player would type them. What anybody says on the world channel comes back from the
-- server into the window, and what the figure says also pops up over its head. The server's bot writes to each
-- player privately once; the window turns to that conversation, which shows the letter's emoticon as a picture
-- and its link as coloured text, and a click on the link opens the guide that its value names.

local Chat = {}

local CHAT_BUNDLE = "ui/chat.ab"
local WORLD, PRIVATE = 1, 4
local TEXT_MESSAGE = 0
local GREETING = "Hello, meadow!"
-- The server's bot, who writes to the figure.
local BOT_ID, BOT_NAME = 9001, "Bramble"
-- Longer than any message may be.
local RAMBLING = string.rep("la ", 60)
local BUBBLE_SECONDS = 4
-- The guides that the letters' links open, by the links' values.
local GUIDES = {
    ["guide:field"] = "The field guide: click the ground to walk there, or drag the joystick on the left. "
        .. "Mind the monsters by the pond.",
}
local GUIDE_SECONDS = 6

-- The chat's table, which the chat service calls by its functions' names.
SampleChat = {}

function SampleChat:OnPublicSend(sent, channel)
    Chat.lastSend = sent
end

function SampleChat:OnPirvateReceive(_, id, name, text)
    if not Chat.heard then
        return
    end
    Say("%s writes privately: \"%s\"", name, text)
    Chat.letter = {id = id, name = name, text = text}
end

-- A click on a link: where in the label (x, y), the label's name, the link's text and its value.
function SampleChat:OnHRefClick(x, y, which, name, value, node)
    local guide = GUIDES[value]
    if not guide then
        LuaHelper.LogWarning("no guide for the link \"" .. tostring(value) .. "\"")
        return
    end
    CSGUIManager.Instance:ShowToast(guide, GUIDE_SECONDS)
    Say("the link \"%s\" opens the guide: \"%s\"", name, guide)
    Chat.clicked = value
end

function SampleChat:OnPublicReceive(_, channel, _, _, name, text)
    if channel ~= WORLD or not Chat.heard then
        return
    end
    Say("the world channel: %s says \"%s\"", name, text)
    Chat.heard[#Chat.heard + 1] = {name = name, text = text}
    local player = Chat.player
    if player and name == player.EntityName then
        player:SetChatDialogue(text, BUBBLE_SECONDS)
        if player:IsChatDialogue() then
            Say("a bubble over the figure's head says \"%s\"", text)
        end
    end
end

-- The texts of the rows that the window's list shows, oldest first.
local function rows()
    local texts = {}
    for _, row in ipairs(Chat.content:Children()) do
        local box = row.ActiveSelf and row:GetComponent("CSGUIChatBoxBase")
        if box then
            texts[#texts + 1] = box.text
        end
    end
    return texts
end

local function say(text)
    Chat.lastSend = nil
    ChatInterface.Req_SendPublicMsg(WORLD, text, false, TEXT_MESSAGE)
    return Chat.lastSend
end

-- Waits until the window's list shows `count` rows.
local function awaitRows(count)
    WaitUntil(function() return #rows() >= count end)
    Say("the chat window shows %d messages", #rows())
end

-- Opens the window over the map of the main player `player`; once per visit of the map.
function Chat.Open(player)
    if not Chat.channelsMade then
        -- The channels' buffers are made once in the client's life.
        ChatInterface.Initialize()
        Chat.channelsMade = true
    end
    ChatInterface.BindLua("SampleChat")
    Chat.player, Chat.heard = player, {}
    local opened
    UIManager.LoadWindowGeneric("chat", CHAT_BUNDLE, "chat", false, false, function(_, prefab, bundle)
        Chat.window = UIManager.CreateWindow(prefab, -1, bundle)
        opened = true
    end)
    WaitUntil(function() return opened end)
    -- The list starts with what the channel has heard so far.
    ChatWindow.Instance:SetCurrentChannelMain(WORLD, true)
    Chat.content = UIHelper.FindRectTransform(Chat.window.GameObject, "Panel/List/Content").GameObject
    Chat.title = UIHelper.FindRectTransform(Chat.window.GameObject, "Panel/Title").GameObject:GetComponent("Text")
    Say("the chat window shows the world channel")
end

-- The figure speaks on the world channel within the chat's rules: a text that is too long is refused, and so is
-- a second message before the channel's cool-down is over.
function Chat.Talk()
    if not say(RAMBLING) then
        Say("the chat refuses a message of %d characters", #RAMBLING)
    end
    if say(GREETING) then
        Say("the figure says \"%s\" on the world channel", GREETING)
    end
    if not say(GREETING) then
        Say("the chat refuses a second message so soon")
    end
    WaitUntil(function()
        for _, heard in ipairs(Chat.heard) do
            if heard.text == GREETING then
                return true
            end
        end
    end)
end

-- Waits until the others on the world channel have said `count` things, and the window shows them with the
-- figure's own words.
function Chat.AwaitOthers(count)
    WaitUntil(function()
        local others = 0
        for _, heard in ipairs(Chat.heard) do
            if heard.name ~= Chat.player.EntityName then
                others = others + 1
            end
        end
        return others >= count
    end)
    awaitRows(count + 1)
end

-- The label of the last row of the window's list that shows pictures and links: the others' rows do.
local function letterLabel()
    local found
    for _, row in ipairs(Chat.content:Children()) do
        local field = row.ActiveSelf and UIHelper.FindRectTransform(row, "ChatField")
        found = field and field.GameObject:GetComponent("LinkImageText") or found
    end
    return found
end

-- Whether a picture shows below the label.
local function showsPicture(label)
    for _, child in ipairs(label.GameObject:Children()) do
        local picture = child.ActiveSelf and child:GetComponent("Image")
        if picture and picture.Enabled then
            return true
        end
    end
    return false
end

-- Turns the window to the conversation with the server's bot, as a player would, and waits until it shows the
-- bot's letter: the bot writes to each player once, so a player it has written to before finds the letter in the
-- conversation read back from the history. Then checks that the letter shows its emoticon as a picture and its
-- link as text.
function Chat.ReadLetter()
    ChatWindow.Instance:SetCurrentChannelMain(PRIVATE, true)
    ChatInterface.SetPrivateChatActorIdAndName(BOT_ID, BOT_NAME)
    ChatInterface.SetCurrentChatByActorID(BOT_ID)
    Chat.title.Text = BOT_NAME
    local label
    -- A letter read back from a damaged history may show garbled: the play waits for a whole one then.
    local function shown()
        label = letterLabel()
        return label ~= nil and showsPicture(label) and not label.Text:find("<a;", 1, true)
            and label.Text:find("the field guide", 1, true) ~= nil
    end
    WaitUntil(function() return Chat.letter ~= nil or shown() end)
    -- A new letter: the private channel shows the conversation with the partner who wrote last.
    if Chat.letter then
        ChatWindow.Instance:SetCurrentChannelMain(PRIVATE, true)
        Chat.title.Text = Chat.letter.name
    end
    WaitUntil(shown)
    Say("the chat window shows %s's letter with an emoticon", BOT_NAME)
    local shown = label.Text
    if shown:find("<a;", 1, true) or not shown:find("the field guide", 1, true) then
        LuaHelper.LogError("the letter's link shows as \"" .. shown .. "\"")
        return
    end
    Say("the letter's link reads \"the field guide\"")
    -- A play without a player follows the link, as the label does when the link is clicked; a player clicks it.
    if AppDataModel.AppConfig_GetBool("sample.quitWhenDone", false) then
        ChatInterface.OnHRefClickEvent(label.GameObject.Name, 0, 0, "the field guide", "guide:field", label.GameObject)
        WaitUntil(function() return Chat.clicked ~= nil end)
    end
end

function Chat.Leave()
    if Chat.window then
        Chat.window:DestroySelf()
    end
    ChatInterface.UnBindLua()
    Chat.window, Chat.content, Chat.player, Chat.heard, Chat.title, Chat.letter, Chat.clicked =
        nil, nil, nil, nil, nil, nil, nil
end

return Chat
