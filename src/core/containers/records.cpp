#include "core/containers/records.h"

#include "engine/scene/types/type.h"

namespace GameCore {

void IntKeyIntValue::Describe(engine::Type<IntKeyIntValue>& type) {
    type.Field("key", &IntKeyIntValue::key).Field("value", &IntKeyIntValue::value);
}

void TransformIntPairing::Describe(engine::Type<TransformIntPairing>& type) {
    type.Field("key", &TransformIntPairing::key).Field("go", &TransformIntPairing::go);
}

void NamedObject::Describe(engine::Type<NamedObject>& type) {
    type.Field("_ldikey", &NamedObject::_ldikey);
}

}  // namespace GameCore
