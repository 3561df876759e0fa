#pragma once

#include <cstdint>

/// The one source of random numbers. Main thread only.
namespace engine::Random {

void Seed(std::uint64_t seed);

/// Includes `low` and excludes `high`; `low` when they are equal. They may come in either order.
int Range(int low, int high);
/// Includes both ends.
float Range(float low, float high);

}  // namespace engine::Random
