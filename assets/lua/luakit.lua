-- The runtime's start module, "luakit.luakit": value types, coroutine waits and the optional loop.
-- A package carries it as the asset "luakit" of "base.ab", or as the file "luakit/luakit.lua".

local function clamp01(t)
    return math.max(0, math.min(1, t))
end

-- Value types ---------------------------------------------------------------------------------------------

-- A class of tables with the given fields. Class(...) and Class.New(...) make one; a field that is left out
-- takes its default.
local function valueType(fields, defaults)
    local class = {}
    class.__index = class

    function class.New(...)
        local value = {}
        for i, field in ipairs(fields) do
            value[field] = select(i, ...) or defaults[field] or 0
        end
        return setmetatable(value, class)
    end

    function class:Clone()
        local copy = {}
        for _, field in ipairs(fields) do
            copy[field] = self[field]
        end
        return setmetatable(copy, class)
    end

    function class.__eq(a, b)
        for _, field in ipairs(fields) do
            if math.abs(a[field] - b[field]) > 1e-5 then
                return false
            end
        end
        return true
    end

    function class:__tostring()
        local parts = {}
        for i, field in ipairs(fields) do
            parts[i] = string.format("%g", self[field])
        end
        return "(" .. table.concat(parts, ", ") .. ")"
    end

    return setmetatable(class, {__call = function(_, ...) return class.New(...) end})
end

-- A value type whose operators work field by field, on two values or on a value and a number.
local function linearType(fields, defaults)
    local class = valueType(fields, defaults or {})

    local function fieldwise(operate)
        return function(a, b)
            local result = {}
            for _, field in ipairs(fields) do
                result[field] = operate(type(a) == "number" and a or a[field], type(b) == "number" and b or b[field])
            end
            return setmetatable(result, class)
        end
    end

    class.__add = fieldwise(function(a, b) return a + b end)
    class.__sub = fieldwise(function(a, b) return a - b end)
    class.__mul = fieldwise(function(a, b) return a * b end)
    class.__div = fieldwise(function(a, b) return a / b end)

    function class:__unm()
        return self * -1
    end

    function class.Lerp(from, to, t)
        return from + (to - from) * clamp01(t)
    end

    return class
end

local function vectorType(fields)
    local class = linearType(fields)

    function class.Dot(a, b)
        local sum = 0
        for _, field in ipairs(fields) do
            sum = sum + a[field] * b[field]
        end
        return sum
    end

    function class:Length()
        return math.sqrt(self:Dot(self))
    end

    function class.Distance(a, b)
        return (a - b):Length()
    end

    -- Zero stays zero.
    function class:Normalized()
        local length = self:Length()
        return length > 1e-5 and self / length or class.New()
    end

    return class
end

Vector2 = vectorType({"x", "y"})
Vector3 = vectorType({"x", "y", "z"})
Vector4 = vectorType({"x", "y", "z", "w"})
Color = linearType({"r", "g", "b", "a"}, {a = 1})
Rect = valueType({"x", "y", "width", "height"}, {})
Quaternion = valueType({"x", "y", "z", "w"}, {w = 1})

function Vector3.Cross(a, b)
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x)
end

function Quaternion.AngleAxis(degrees, axis)
    local half = math.rad(degrees) / 2
    local v = axis:Normalized() * math.sin(half)
    return Quaternion(v.x, v.y, v.z, math.cos(half))
end

-- Turns about z, then x, then y.
function Quaternion.Euler(x, y, z)
    local turn = Quaternion.AngleAxis
    return turn(y, Vector3(0, 1, 0)) * turn(x, Vector3(1, 0, 0)) * turn(z, Vector3(0, 0, 1))
end

-- With a quaternion, that rotation followed by this one; with a Vector3, that vector turned.
function Quaternion.__mul(q, other)
    local u, v = Vector3(q.x, q.y, q.z), Vector3(other.x, other.y, other.z)
    if not other.w then
        return v + u:Cross(u:Cross(v) + v * q.w) * 2
    end
    local axis = v * q.w + u * other.w + u:Cross(v)
    return Quaternion(axis.x, axis.y, axis.z, q.w * other.w - u:Dot(v))
end

-- Coroutines ----------------------------------------------------------------------------------------------

local stopped = setmetatable({}, {__mode = "k"})

local function resume(thread, ...)
    if stopped[thread] then
        return
    end
    local ok, problem = coroutine.resume(thread, ...)
    if not ok then
        LuaHelper.LogError(debug.traceback(thread, tostring(problem)))
    end
end

-- Runs the function up to its first wait. An error ends it and is logged.
function StartCoroutine(body, ...)
    local thread = coroutine.create(body)
    resume(thread, ...)
    return thread
end

function StopCoroutine(thread)
    stopped[thread] = true
end

-- Calls `start` with a callback, waits until that is called, and gives its arguments. This makes a wait of any
-- native operation that calls back, at once or later.
function Await(start)
    local thread, isMain = coroutine.running()
    assert(thread and not isMain, "only a coroutine can wait")
    local results, waiting
    start(function(...)
        if not results then
            results = {count = select("#", ...), ...}
            if waiting then
                resume(thread)
            end
        end
    end)
    if not results then
        waiting = true
        coroutine.yield()
    end
    return unpack(results, 1, results.count)
end

function WaitForNextFrame()
    Await(LuaWait.NextFrame)
end

function WaitForEndOfFrame()
    Await(LuaWait.EndOfFrame)
end

function WaitForFixedUpdate()
    Await(LuaWait.FixedStep)
end

function WaitForSeconds(seconds)
    Await(function(done) LuaWait.Seconds(done, seconds) end)
end

function WaitForRealSeconds(seconds)
    Await(function(done) LuaWait.RealSeconds(done, seconds) end)
end

function WaitUntil(condition)
    while not condition() do
        WaitForNextFrame()
    end
end

-- The loop, which runs when "enableLuaLooper" is set --------------------------------------------------------

Loop = {}

-- A change makes a new list, so that a listener can add and remove while the old one is walked.
local listeners = {fixedUpdate = {}, update = {}, lateUpdate = {}}

-- `step` is "fixedUpdate", "update" or "lateUpdate". The listener gets the step's length in seconds.
function Loop.add(step, listener)
    local list = {unpack(listeners[step])}
    table.insert(list, listener)
    listeners[step] = list
end

function Loop.remove(step, listener)
    local list = {}
    for _, each in ipairs(listeners[step]) do
        if each ~= listener then
            table.insert(list, each)
        end
    end
    listeners[step] = list
end

function Loop.run(step, seconds)
    for _, listener in ipairs(listeners[step]) do
        local ok, problem = xpcall(listener, debug.traceback, seconds)
        if not ok then
            LuaHelper.LogError(tostring(problem))
        end
    end
end
