/*
 * Keeps the building of At's error message out of its template.
 */
#include "engine/base/error.h"

namespace engine {

void ThrowBadIndex(std::int64_t index, std::size_t size) {
    throw IndexError("index {0} is out of range: there are {1} elements", index, size);
}

}  // namespace engine
