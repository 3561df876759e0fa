#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Named layers that order drawing ahead of the sorting order and of distance. A layer's id is its distance
/// from "Default" in the list of names, so higher ids draw later and "Default" is 0.
namespace engine::SortingLayers {

/// From back to front. "Default" comes first unless the list places it. Until this is called the names are
/// the built-in "sorting_layers.json" list.
void SetNames(std::vector<std::string> names);
/// 0 for an unknown name.
int Find(std::string_view name);
/// Empty for an unknown id.
std::string NameOf(int id);

}  // namespace engine::SortingLayers
