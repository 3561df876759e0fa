/*
 * Gives a loader its entry's JSON and turns the references in it into live objects. A reference is
 * split into bundle, target and component, looked up in the bundle it names, and for a node or
 * component followed into a template's tree. What it leads to is held by the context, because the
 * callers get raw pointers.
 */
#include "engine/assets/kinds/load_context.h"

#include "engine/assets/built_in.h"
#include "engine/assets/names.h"
#include "engine/assets/trees/template.h"
#include "engine/assets/trees/tree_reader.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

bool IsNodeOrComponent(const std::type_info& type) {
    const TypeInfo* info = TypeInfo::Find(type);
    return type == typeid(Node) || (info && info->DerivesFrom(typeid(Component)));
}

}  // namespace

LoadContext::LoadContext(Bundle& bundle, std::string_view entry_path, Bytes content)
    : m_bundle(bundle), m_entry_path(entry_path), m_content(std::move(content)) {}

LoadContext::~LoadContext() = default;

std::string_view LoadContext::AssetName() const {
    return EntryPath::Parse(m_entry_path).name;
}

std::string LoadContext::Location() const {
    return Format("{0}:{1}", m_bundle.Name(), m_entry_path);
}

void LoadContext::Fail(std::string_view problem) const {
    throw FormatError("{0}: {1}", Location(), problem);
}

Authored LoadContext::Json() {
    return ParseJson(AsText(m_content));
}

Authored LoadContext::ParseJson(std::string_view text) {
    // The returned view reads from the document, so the document is stored in the context and not
    // left as a local.
    return m_documents.emplace_back(text, Location()).Root(this);
}

Object* LoadContext::Resolve(const Authored& reference, const WantedClass& wanted) {
    const Reference parsed = Reference::Parse(reference.AsText());
    // "ui/common.ab:button@Image" loads the template "button" and then selects the `Image` on its
    // root. A wanted `Node` takes this way too, without a component in the text.
    if (!parsed.component.empty() || IsNodeOrComponent(wanted.type)) {
        if (const Shared<Template> other = FindAsset(parsed, WantedClass::Of<Template>()).As<Template>()) {
            m_templates.emplace_back(other);
            return &SelectOnNode(other->Root(), reference, wanted);
        }
    } else if (const Shared<Asset> asset = FindAsset(parsed, wanted)) {
        (asset.As<Template>() ? m_templates : m_resolved).push_back(asset);
        return asset.get();
    }

    const std::string problem =
        Format("there is no {0} '{1}'", BareClassName(wanted.type), reference.AsText());
    // Reached when the look-up came back empty. "button" and "builtin:button" raise here, while
    // "ui/common.ab:button" logs a warning and yields null.
    if (parsed.bundle.empty() || parsed.bundle == Reference::kBuiltIn) {
        reference.Fail(problem);
    }
    // Bundles are updated and opened one by one, so a gap in another one must not cost this one its asset.
    LogWarning("{0}: {1} in the open bundles", reference.Location(), problem);
    return nullptr;
}

Shared<Asset> LoadContext::FindAsset(const Reference& reference, const WantedClass& wanted) const {
    if (reference.bundle.empty()) {
        return m_bundle.Load(reference.target, wanted);
    }
    if (reference.bundle == Reference::kBuiltIn) {
        return BuiltIn::Load(reference.target, wanted);
    }
    // A bundle that is not open is not opened here; it counts as a missing asset.
    const Shared<Bundle> other = Bundle::FindOpen(reference.bundle);
    return other ? other->Load(reference.target, wanted) : nullptr;
}

}  // namespace engine
