#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/base/bytes.h"
#include "engine/base/log.h"

namespace fuzz {

/// An input whose first byte picks what the target tries, and whose rest is what it reads.
struct PickedInput {
    std::uint8_t pick;
    engine::ByteView rest;
};

/// Turns the log off, as every target runs millions of inputs that are meant to fail, and splits the input.
/// None for an empty input.
inline std::optional<PickedInput> Pick(const std::uint8_t* data, std::size_t size) {
    engine::SetLogEnabled(false);
    if (size == 0) {
        return std::nullopt;
    }
    return PickedInput{data[0], engine::ByteView(data + 1, size - 1)};
}

/// The state that a target keeps from one input to the next, made on first use.
template <class World>
World& Kept() {
    static World world;
    return world;
}

}  // namespace fuzz

/// Makes the target's kept state before the fuzzing engine's first input, so that its making is not taken for
/// the work of an input.
#define TOLVANE_FUZZ_KEEPS(World)                                          \
    extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) { \
        ::fuzz::Kept<World>();                                             \
        return 0;                                                          \
    }
