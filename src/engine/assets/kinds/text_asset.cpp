/*
 * Makes a text asset from an entry's bytes as they are; a byte order mark is skipped on reading
 * and stays in `GetBytes`.
 */
#include "engine/assets/kinds/text_asset.h"

#include "engine/assets/kinds/asset_kind.h"

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

Assets LoadText(LoadContext& context) {
    // Moves the bytes out, so the context has no content afterwards.
    return {MakeShared<TextAsset>(context.TakeContent())};
}

[[maybe_unused]] const bool kRegistered =
    RegisterAssetKind<TextAsset>(".bytes", &LoadText) && RegisterAssetKind<TextAsset>(".txt", &LoadText) &&
    RegisterAssetKind<TextAsset>(".lua", &LoadText) && RegisterAssetKind<TextAsset>(".json", &LoadText);

}  // namespace

std::string_view TextAsset::Text() const {
    // The result is a view into `m_bytes`, so it must not outlive them.
    const std::string_view text = AsText(m_bytes);
    return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

}  // namespace engine
