-- The chat, "lua.chat": a small window on the map screen that shows the world channel, and the figure's own
-- words on it, sent as a player would type them. What anybody says on the world channel comes back from the
-- server into the window, and what the figure says also pops up over its head.

local Chat = {}

local CHAT_BUNDLE = "ui/chat.ab"
local WORLD = 1
local TEXT_MESSAGE = 0
local GREETING = "Hello, meadow!"
-- Longer than any message may be.
local RAMBLING = string.rep("la ", 60)
local BUBBLE_SECONDS = 4

-- The chat's table, which the chat service calls by its functions' names.
SampleChat = {}

function SampleChat:OnPublicSend(sent, channel)
    Chat.lastSend = sent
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

function Chat.Leave()
    if Chat.window then
        Chat.window:DestroySelf()
    end
    ChatInterface.UnBindLua()
    Chat.window, Chat.content, Chat.player, Chat.heard = nil, nil, nil, nil
end

return Chat
