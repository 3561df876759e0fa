#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundles/bundle.h"
#include "engine/assets/bundles/bundle_writer.h"
#include "engine/assets/trees/template.h"
#include "engine/scene/node.h"

namespace support {

/// Pairs of entry name and content: {{"door.template", "{}"}, {"rawdata.lang.bytes", table}}.
using BundleEntries = std::vector<engine::BundleEntry>;

/// The content of a bundle file, for a server to hand out.
std::string BundleBytes(const BundleEntries& entries);
/// Creates the file's folders too, and returns its path.
engine::Path WriteBundle(const engine::Path& path, const BundleEntries& entries);
/// The bundle that holds the manifest, from pairs of a bundle and its direct dependencies.
engine::Path WriteManifestBundle(
    const engine::Path& path, const std::vector<std::pair<std::string, std::vector<std::string>>>& bundles);

/// An open bundle without a file. Others can refer to it by its name while it lives.
engine::Shared<engine::Bundle> MakeBundle(const BundleEntries& entries, std::string name = "test.ab");

/// The root is called `name` unless the JSON names it.
engine::Shared<engine::Template> MakeTemplate(std::string_view json, std::string_view name = "Test");
/// A live copy of such a template, without "(Clone)" in its name.
engine::Handle<engine::Node> Instantiate(std::string_view json, engine::Handle<engine::Node> parent = {});

}  // namespace support
