/*
 * Turns script tables into property bags and reads typed values back out of them. CheckDataProp
 * and CheckDataPropArray each start a BagReader, whose ReadBag, ReadValue and ReadArray call one
 * another down the nested tables: a bag's table value becomes an array, and that array's tables
 * become bags one level deeper. The entries stay sorted by key, which both Add and Find rely on.
 */
#include "script/calls/data_prop.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "script/host/lua_manager.h"

namespace Lua {
namespace {

using engine::Value;

/// A table can hold itself, or the same table many times on each level.
constexpr int kDeepestNesting = 32;
// The depth limit alone does not bound the work: if each level lists the next one twice, level 20
// already has 2^20 bags.
constexpr int kMostValues = 1 << 20;

// One reader serves one conversion, so the value count covers the whole tree and not a single bag.
class BagReader {
public:
    explicit BagReader(lua::Stack& stack) : m_stack(stack) {}

    engine::Shared<DataProp> ReadBag(int table, int depth) {
        if (depth > kDeepestNesting) {
            throw engine::Error("a property bag is nested more than {0} deep", kDeepestNesting);
        }
        const engine::Shared<DataProp> bag = LuaManager::GetDataProp();
        // Keys are cut to integers before they are added, so 1.2 and 1.9 both become 1 and the
        // second one raises KeyError.
        m_stack.ForEach(table, [&](int key, int value) { bag->Add(ReadKey(key), ReadValue(value, depth)); });
        return bag;
    }

    DataPropArray ReadArray(int table, int depth) {
        DataPropArray bags;
        for (int i = 1, length = m_stack.Length(table); i <= length; ++i) {
            CountValue();
            const lua::StackGuard guard(m_stack);
            m_stack.PushItem(table, i);
            // An item that is no table still takes its place, so positions match the script's
            // list. The nested read gets the absolute top index, since -1 would move with its own
            // pushes.
            bags.push_back(m_stack.IsTable(-1) ? ReadBag(m_stack.Top(), depth + 1) : nullptr);
        }
        return bags;
    }

private:
    void CountValue() {
        if (++m_value_count > kMostValues) {
            throw engine::Error("a property bag holds more than {0} values", kMostValues);
        }
    }

    int ReadKey(int index) const {
        switch (m_stack.TypeAt(index)) {
            case lua::Type::Number:
                return engine::Truncate(m_stack.ToNumber(index));
            case lua::Type::String:
                // The text "12.9" gives key 12, and a text that is no number gives 0, as do keys
                // of other types.
                return engine::Truncate(engine::TryParse<double>(m_stack.ToText(index)).value_or(0));
            default:
                return 0;
        }
    }

    Value ReadValue(int index, int depth) {
        CountValue();
        switch (m_stack.TypeAt(index)) {
            case lua::Type::Boolean:
                return m_stack.ToBool(index);
            case lua::Type::Number:
                return m_stack.ToNumber(index);
            case lua::Type::String:
                return m_stack.ToText(index);
            case lua::Type::Table: {
                // A table value is read as a list from 1 to its length, so one with only text keys
                // yields an empty array.
                const DataPropArray bags = ReadArray(index, depth);
                return engine::Values(bags.begin(), bags.end());
            }
            default:
                // The runtime's 64-bit integers do not report the type Number, so they arrive here
                // and are told apart before the value is tried as an object.
                return m_stack.IsInt64(index) ? Value(static_cast<std::int64_t>(m_stack.ToInteger(index)))
                                              : Value(m_stack.TryObject(index));
        }
    }

    lua::Stack& m_stack;
    int m_value_count = 0;
};

/// Of anything but a text.
double NumberOf(const Value& value) {
    if (value.Is<bool>()) {
        return value.As<bool>() ? 1 : 0;
    }
    return value.IsNone() ? 0 : value.ToDouble();
}

}  // namespace

void DataProp::Add(Key key, Value value) {
    // The first entry not below the key is either the duplicate or the place where inserting keeps
    // the order.
    const auto place = std::ranges::lower_bound(m_entries, key.number, {}, &Entry::key);
    if (place != m_entries.end() && place->key == key.number) {
        throw engine::KeyError("a property bag has the key {0} twice", key.number);
    }
    m_entries.insert(place, {key.number, std::move(value)});
}

// The pointer leads into the entry vector, so it is good only until the next Add or Clear.
const Value* DataProp::Find(Key key) const {
    const auto entry = std::ranges::lower_bound(m_entries, key.number, {}, &Entry::key);
    return entry != m_entries.end() && entry->key == key.number ? &entry->value : nullptr;
}

int DataProp::GetInt32(Key key, int fallback) const {
    const Value* value = Find(key);
    return value ? ToInt32(*value) : fallback;
}

float DataProp::GetSingle(Key key, float fallback) const {
    const Value* value = Find(key);
    return value ? ToSingle(*value) : fallback;
}

std::optional<DataPropArray> DataProp::GetArray(Key key) const {
    const Value* value = Find(key);
    if (!value || !value->Is<engine::Values>()) {
        return std::nullopt;
    }
    DataPropArray bags;
    for (const Value& item : value->As<engine::Values>()) {
        // An item that holds no bag becomes an empty entry, which keeps the positions that
        // ReadArray set.
        DataProp* bag = item.AsObject<DataProp>();
        bags.push_back(bag ? engine::ShareOf(*bag) : nullptr);
    }
    return bags;
}

int DataProp::ToInt32(const Value& value) {
    return value.Is<std::string>() ? engine::Parse<int>(value.As<std::string>())
                                   : engine::RoundChecked(NumberOf(value));
}

float DataProp::ToSingle(const Value& value) {
    return value.Is<std::string>() ? engine::Parse<float>(value.As<std::string>())
                                   : static_cast<float>(NumberOf(value));
}

engine::Shared<DataProp> CheckDataProp(lua::Stack& stack, int index) {
    if (!stack.IsTable(index)) {
        engine::LogError("CheckStringDict type error");
        return nullptr;
    }
    return BagReader(stack).ReadBag(stack.Absolute(index), 0);
}

DataPropArray CheckDataPropArray(lua::Stack& stack, int index) {
    // Unlike CheckDataProp, which logs and returns nothing, this raises for a value that is no
    // table.
    stack.RequireType(index, lua::Type::Table);
    return BagReader(stack).ReadArray(stack.Absolute(index), 0);
}

}  // namespace Lua
