#pragma once

#include <string>

#include "engine/scene/transform.h"

// Small records for the authored fields of components.

namespace GameCore {

struct IntKeyIntValue {
    static void Describe(engine::Type<IntKeyIntValue>& type);

    int key = 0;
    int value = 0;
};

struct TransformIntPairing {
    static void Describe(engine::Type<TransformIntPairing>& type);

    int key = 0;
    engine::Handle<engine::Transform> go;
};

struct NamedObject {
    static void Describe(engine::Type<NamedObject>& type);

    std::string _ldikey;
};

}  // namespace GameCore
