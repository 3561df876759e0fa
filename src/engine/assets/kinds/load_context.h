#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/assets/json.h"
#include "engine/base/bytes.h"
#include "engine/scene/types/authored.h"

namespace engine {

class Bundle;
struct Reference;

/// What a loader is given: one entry's content, where it came from, and the way to other assets.
class LoadContext final : public ReferenceResolver {
public:
    LoadContext(Bundle& bundle, std::string_view entry_path, Bytes content);
    ~LoadContext() override;

    Bundle& GetBundle() const { return m_bundle; }
    /// "icons" for the entry "ui/icons.sprite".
    std::string_view AssetName() const;
    /// The bundle and the entry, for messages.
    std::string Location() const;
    /// Raises a FormatError that names the location.
    [[noreturn]] void Fail(std::string_view problem) const;

    ByteView Content() const { return m_content; }
    Bytes TakeContent() { return std::move(m_content); }

    /// The content as JSON, whose references this context resolves: `ReadAs<Shared<Texture>>(json["map"])`.
    Authored Json();
    /// The same for JSON that is only a part of the content. The result lasts as long as the context.
    Authored ParseJson(std::string_view text);

    /// A reference to an asset, or to a node or component of a template. See docs/asset-formats.md.
    Object* Resolve(const Authored& reference, const WantedClass& wanted) override;
    /// The templates that references have led into so far. The entry's assets keep them alive.
    const Assets& ReferredTemplates() const { return m_templates; }

private:
    Shared<Asset> FindAsset(const Reference& reference, const WantedClass& wanted) const;

    Bundle& m_bundle;
    std::string_view m_entry_path;
    Bytes m_content;
    std::vector<JsonDocument> m_documents;
    Assets m_templates;
    Assets m_resolved;
};

}  // namespace engine
