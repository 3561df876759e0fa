-- "lua.minimap": the mini map in the top right corner. The widget draws the picture of the field, the main
-- player's marker and the way of a walk; the sample adds a dot for every other creature on the map, coloured by
-- its side: the other players and the pet are friends, the NPC stands apart, and the monsters are foes. A dead
-- monster's dot goes.

local MiniMap = {}

local BUNDLE = "ui/minimap.ab"
-- Map pixels for each metre, and where the world's origin lies on the map, as the widget has them.
local RATE, OFFSET = 9.6, -96
-- The sides of the creatures, by kind: each names the dot's template.
local SIDES = {OtherPlayer = "Friend", PlayerPet = "Friend", NPC = "Neutral", Monster = "Foe"}
-- How often the dots look for creatures that came or went, and how often they follow those they know. Once
-- this many looks in a row have found the same creatures, the map has them all and stops looking: a search of
-- the whole tree makes lists, and an idle frame makes nothing.
local LOOK_SECONDS, PLACE_SECONDS, SETTLED_LOOKS = 1, 0.2, 3
-- How far a creature moves, in map pixels, before its dot follows.
local LEAST_MOVE = 0.5

local function creatures(kind)
    return EntityManager.Instance.entityRoot.GameObject:GetComponentsInChildren(kind)
end

-- The dots of the creatures that stand on the map now; the others' are put away for the next. Returns how
-- many there are.
local function look(dots)
    local seen, count = {}, 0
    for kind, side in pairs(SIDES) do
        for _, creature in ipairs(creatures(kind)) do
            local key = tostring(creature.Handle)
            seen[key] = true
            count = count + 1
            if not dots.known[key] and not creature.IsDead then
                local spare = table.remove(dots.spare[side])
                local dot = spare or GameObject.Clone(dots.templates[side], dots.parent)
                dot:SetActive(true)
                -- The transform is taken once: an object handed to the script is garbage when dropped, and
                -- collecting it is work that an idle frame should not make.
                dots.known[key] = {creature = creature, transform = creature.GameObject.Transform, dot = dot,
                                   side = side}
            end
        end
    end
    for key, known in pairs(dots.known) do
        if not seen[key] then
            known.dot:SetActive(false)
            table.insert(dots.spare[known.side], known.dot)
            dots.known[key] = nil
        end
    end
    return count
end

local function place(dots)
    for key, known in pairs(dots.known) do
        local creature = known.creature
        if IsAlive(creature) and not creature.IsDead then
            local at = known.transform.Position
            local x, y = at.x * RATE + OFFSET, at.z * RATE + OFFSET
            if not known.x or math.abs(x - known.x) + math.abs(y - known.y) > LEAST_MOVE then
                known.dot.Transform.AnchoredPosition = Vector2(x, y)
                known.x, known.y = x, y
            end
        else
            known.dot:SetActive(false)
            table.insert(dots.spare[known.side], known.dot)
            dots.known[key] = nil
        end
    end
end

local function follow(dots)
    local looked, count = -LOOK_SECONDS, -1
    while true do
        if dots.same < SETTLED_LOOKS and Time.Now >= looked + LOOK_SECONDS then
            local now = look(dots)
            dots.same = now == count and dots.same + 1 or 0
            looked, count = Time.Now, now
        end
        place(dots)
        -- Frame by frame: a timed wait would make a callback each time.
        local placed = Time.Now
        repeat
            WaitForNextFrame()
        until Time.Now >= placed + PLACE_SECONDS
    end
end

-- Opens the mini map, and returns its window once it is up.
function MiniMap.Open()
    local window
    UIManager.LoadWindowGeneric("minimap", BUNDLE, "minimap", false, false, function(_, prefab, bundle)
        window = UIManager.CreateWindow(prefab, -1, bundle)
    end)
    WaitUntil(function() return window end)
    local map = UIHelper.FindRectTransform(window.GameObject, "MiniMap").GameObject
    local dots = {known = {}, spare = {}, templates = {}, parent = map:FindChild("Creatures"), same = 0}
    for _, side in pairs(SIDES) do
        dots.templates[side] = map:FindChild("Templates/" .. side)
        dots.spare[side] = {}
    end
    MiniMap.dots, MiniMap.parent = dots, dots.parent
    MiniMap.following = StartCoroutine(follow, dots)
    return window
end

-- Has the map look for creatures again, for those that came after it stopped looking.
function MiniMap.LookAgain()
    if MiniMap.dots then
        MiniMap.dots.same = 0
    end
end

-- The dots of the creatures that the map shows now, by their side: {Friend = 3, ...}.
function MiniMap.Sides()
    local sides = {}
    for _, dot in ipairs(MiniMap.parent and MiniMap.parent:Children() or {}) do
        if dot.ActiveSelf then
            local side = dot.Name:gsub("%(Clone%)$", "")
            sides[side] = (sides[side] or 0) + 1
        end
    end
    return sides
end

function MiniMap.Leave()
    if MiniMap.following then
        StopCoroutine(MiniMap.following)
        MiniMap.following = nil
    end
    MiniMap.dots, MiniMap.parent = nil, nil
end

return MiniMap
