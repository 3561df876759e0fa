#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "actions/files/action_data.h"
#include "actions/runtime/action_value.h"
#include "engine/base/bytes.h"
#include "engine/base/handle.h"
#include "engine/base/object.h"

namespace engine {
class TextAsset;
}

namespace ActionSystem {

class Action;
class ActionFileReader;

/// One action file: the default values of its shared variables and its tree of node records. Once loaded
/// it lasts for the process, and so do the records that its nodes refer to.
class ActionDataSource : public engine::Object {
public:
    /// From the bytes of a text asset, named after it. Raises FormatError for a file that cannot be read.
    static engine::Shared<ActionDataSource> CreateTextAsset(const engine::TextAsset& asset);
    static engine::Shared<ActionDataSource> FromBytes(engine::ByteView bytes, std::string name);

    /// The defaults and the root record.
    void Read(ActionFileReader& reader);

    /// False when the file gives no default for the key.
    bool TryGetSharedVariable(std::int32_t key, ActionValue& value) const;
    /// Null when the file gives no default for the key.
    const ActionValue* FindSharedVariable(std::int32_t key) const;

    /// A live node and its subtree, with nodes from the node pool. None when a record in it has a kind
    /// without a class: the nodes made so far go back to the pool.
    static engine::Shared<Action> CreateAction(ActionData& record);
    engine::Shared<Action> Create() { return CreateAction(mRootData); }

    std::map<std::int32_t, ActionValue> mDefaultSharedValues;
    ActionData mRootData;
    std::string assetInstanceID;
    std::string name;
};

}  // namespace ActionSystem
