/*
 * Loads an action file into default values and a record tree, and builds live node trees from
 * those records. FromBytes runs one reader through the whole file, while CreateAction walks the
 * records depth first and can be repeated for further trees. Building moves the cursors inside the
 * records, so it changes the source although the parameters stay as loaded.
 */
#include "actions/files/action_data_source.h"

#include "actions/files/action_file_reader.h"
#include "actions/runtime/action.h"
#include "actions/runtime/action_pool.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/log.h"

namespace ActionSystem {
namespace {

/// A key and a type code without payload.
constexpr std::size_t kSmallestDefault = sizeof(std::int32_t) + 1;

}  // namespace

engine::Shared<ActionDataSource> ActionDataSource::CreateTextAsset(const engine::TextAsset& asset) {
    return FromBytes(asset.GetBytes(), asset.Name());
}

engine::Shared<ActionDataSource> ActionDataSource::FromBytes(engine::ByteView bytes, std::string name) {
    auto source = engine::MakeShared<ActionDataSource>();
    ActionFileReader reader(bytes, name);
    source->Read(reader);
    // The value is not kept, but its 8 bytes must be consumed to reach the text behind them.
    reader.ReadInt64();
    source->assetInstanceID = reader.ReadString();
    // The reader only views this name for its error messages, so the name is moved away after the
    // last read.
    source->name = std::move(name);
    return source;
}

void ActionDataSource::Read(ActionFileReader& reader) {
    const std::size_t count = reader.ReadByte();
    reader.ExpectItems(count, kSmallestDefault, "default values");
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t key = reader.ReadInt32();
        // For a repeated key the later default wins.
        mDefaultSharedValues.insert_or_assign(key, ActionData::ReadValue(reader));
    }
    mRootData.ReadAction(reader);
}

const ActionValue* ActionDataSource::FindSharedVariable(std::int32_t key) const {
    const auto found = mDefaultSharedValues.find(key);
    return found == mDefaultSharedValues.end() ? nullptr : &found->second;
}

bool ActionDataSource::TryGetSharedVariable(std::int32_t key, ActionValue& value) const {
    const ActionValue* found = FindSharedVariable(key);
    if (found) {
        value = *found;
    }
    return found != nullptr;
}

engine::Shared<Action> ActionDataSource::CreateAction(ActionData& record) {
    engine::Shared<Action> node = ActionPool::Instance().Alloc(record.typeid_);
    if (!node) {
        return nullptr;
    }
    // Must come before ReadActionData, or a second node from this record would start where the
    // first one stopped.
    record.BeginRead();
    node->ReadActionData(record);
    for (ActionData& child_record : record.children) {
        engine::Shared<Action> child = CreateAction(child_record);
        if (!child) {
            node->KillSelf();
            return nullptr;
        }
        // A leaf with children in its record: the tree is not built, as for an unknown kind.
        const bool appended = engine::Guarded([&] { node->Append(child); });
        if (!appended) {
            // Append raised, so the child is killed in its own right besides the node.
            child->KillSelf();
            node->KillSelf();
            return nullptr;
        }
    }
    return node;
}

}  // namespace ActionSystem
