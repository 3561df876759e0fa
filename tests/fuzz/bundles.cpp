// Bundles as a download brings them, and the JSON assets in them: templates are copied into the scene and
// destroyed again.
//
// Input: one byte that picks a mode, then either the archive itself, or entries (kind, content) that are
// packed into a well-formed bundle, so that the JSON readers are reached quickly.

#include <array>
#include <cstdint>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/assets/bundles/bundle.h"
#include "engine/assets/bundles/bundle_writer.h"
#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "fuzz/fuzz_input.h"
#include "support/engine/frames.h"

namespace {

constexpr std::array kExtensions = {".template", ".asset", ".material", ".sprite",  ".controller",
                                    ".scene",    ".bytes", ".shader",   ".manifest"};

engine::Bytes BundleOf(FuzzedDataProvider& input) {
    std::vector<engine::BundleEntry> entries;
    while (input.remaining_bytes() > 0 && entries.size() < 8) {
        const char* extension =
            kExtensions[input.ConsumeIntegralInRange<std::size_t>(0, kExtensions.size() - 1)];
        std::string path = "e" + std::to_string(entries.size()) + extension;
        entries.push_back({std::move(path), input.ConsumeRandomLengthString(2048)});
    }
    return engine::WriteBundle(entries, "fuzz.ab");
}

void Use(const engine::Shared<engine::Bundle>& bundle) {
    for (const std::string& name : bundle->AssetNames()) {
        engine::Guarded([&] {
            const engine::Shared<engine::Asset> asset = bundle->Load(name);
            if (const auto original = asset.As<engine::Template>()) {
                engine::Destroy(engine::Clone(original->Root()));
            }
        });
    }
    engine::Guarded([&] { (void)bundle->LoadAll(); });
    bundle->Close(engine::LoadedAssets::Discard);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picked = fuzz::Pick(data, size);
    if (!picked) {
        return 0;
    }
    FuzzedDataProvider input(picked->rest.data(), picked->rest.size());
    engine::Bytes content =
        picked->pick % 2 == 0 ? input.ConsumeRemainingBytes<std::uint8_t>() : BundleOf(input);
    if (const auto bundle = engine::Bundle::FromMemory(std::move(content), "fuzz.ab")) {
        Use(bundle);
    }
    support::RunFrames(1);
    return 0;
}
