#pragma once

#include <optional>
#include <vector>

#include "engine/base/value.h"
#include "engine/lua/convert.h"

namespace Lua {

/// The agreed keys; the starts and ends only mark ranges. Scripts may use any other integer too.
enum class DataPropKey {
    eCommonStart,
    eID,
    eName,
    eIndex,
    eText,
    eCount,
    eGUID,
    eActive,
    eFlag,
    ePrefabIndex,
    eMeshText,
    eIcon,
    eImage,
    eCommonEnd,

    eContainerStart,
    eChildIndex,
    eChildPrefabIndex,
    eChildType,
    eChilds,
    eContanierEnd,

    eItemStart = 1000,
    eItemID,
    eItemIcon,
    eItemText,
    eItemCount,
    eItemIndex,
    eItemName,
    eItemQuality,
    eItemGray,
    eItemSeries,
    eItemActive,
    eItemBindFlag,
    eItemUpFlag,
    eItemUnableFlag,
    eItemSelectFlag,
    eItemCountEX,
    eItemBackIcon,
    eItemTime,
    eItemDataPro,
    eItemEnd,

    eUIActorSceneStart = 2000,
    eUIActorScene_weaponID,
    eUIActorScene_wingID,
    eUIActorScene_skillID,
    eUIActorSceneEnd,

    eMAX,
};

class DataProp;
/// An entry is empty where the script's list held no table.
using DataPropArray = std::vector<engine::Shared<DataProp>>;

/// Values by integer key, which a script hands over as one table. Take it as a `Shared<DataProp>` and read it
/// during the call: with the next frame the bag is emptied for another caller.
class DataProp : public engine::Object {
public:
    struct Key {
        Key(DataPropKey key) : number(static_cast<int>(key)) {}
        Key(int key) : number(key) {}

        int number;
    };

    struct Entry {
        int key = 0;
        /// None, a bool, a double, a text, a signed 64-bit integer, an object, or an array of bags.
        engine::Value value;
    };

    /// Raises KeyError for a key that is present.
    void Add(Key key, engine::Value value);
    void Clear() { m_entries.clear(); }

    /// Null for an absent key.
    const engine::Value* Find(Key key) const;
    bool ContainsKey(Key key) const { return Find(key) != nullptr; }
    /// In the order of their keys.
    const std::vector<Entry>& Entries() const { return m_entries; }

    /// The default is for an absent key only: a value that does not convert raises. Halves round to even.
    int GetInt32(Key key, int fallback) const;
    float GetSingle(Key key, float fallback) const;
    /// None for an absent key and for any other kind of value.
    std::optional<DataPropArray> GetArray(Key key) const;

    static int ToInt32(const engine::Value& value);
    static float ToSingle(const engine::Value& value);

private:
    std::vector<Entry> m_entries;
};

/// Logs an error and gives none for what is no table.
engine::Shared<DataProp> CheckDataProp(lua::Stack& stack, int index);
DataPropArray CheckDataPropArray(lua::Stack& stack, int index);

}  // namespace Lua

template <>
struct engine::lua::Convert<engine::Shared<Lua::DataProp>> {
    static Shared<Lua::DataProp> Get(Stack& stack, int index) { return Lua::CheckDataProp(stack, index); }
    static Match Fits(Stack& stack, int index) { return stack.IsTable(index) ? Match::Exact : Match::Loose; }
};

template <>
struct engine::lua::Convert<Lua::DataPropArray> {
    static Lua::DataPropArray Get(Stack& stack, int index) { return Lua::CheckDataPropArray(stack, index); }
    static Match Fits(Stack& stack, int index) { return stack.IsTable(index) ? Match::Exact : Match::No; }
};
