/*
 * Turns a JSON record into an asset of the class that its "type" key names, with fields read from
 * the same record.
 */
#include "engine/assets/kinds/asset_kind.h"
#include "engine/base/text/format.h"
#include "engine/scene/types/type_info.h"

namespace engine {
namespace {

Assets LoadDataAsset(LoadContext& context) {
    const Authored record = context.Json();
    const Authored class_name = record["type"];
    const TypeInfo* type = TypeInfo::Find(class_name.AsText());
    if (!type || !type->DerivesFrom(typeid(Asset))) {
        class_name.Fail(Format("there is no asset class '{0}'", class_name.AsText()));
    }
    // Owned before the fields are read, so a raise in `ReadFields` frees the object.
    const Shared<Object> asset = std::shared_ptr<Object>(type->Create());
    type->ReadFields(asset.get(), record, {"type"});
    return {asset.As<Asset>()};
}

// Lists no classes, since the class is known only after reading.
[[maybe_unused]] const bool kRegistered = RegisterAssetKind(".asset", &LoadDataAsset);

}  // namespace
}  // namespace engine
