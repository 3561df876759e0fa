#pragma once

#include <string>
#include <string_view>

/// The names of the 32 layers. Layer 0 is "Default"; the application names the others.
namespace engine::Layers {

inline constexpr int kCount = 32;

/// Raises IndexError outside 0 to 31.
void SetName(int layer, std::string name);
/// Empty for a layer without a name, or out of range.
std::string NameOf(int layer);
/// -1 for an unknown name.
int Find(std::string_view name);
/// The bits of the layers with these names; an unknown name adds none.
int MaskOf(std::initializer_list<std::string_view> names);

}  // namespace engine::Layers
