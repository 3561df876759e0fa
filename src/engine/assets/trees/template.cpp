/*
 * Wraps a dormant node tree as an asset that owns it: the tree is destroyed with the asset or when
 * it is discarded.
 */
#include "engine/assets/trees/template.h"

#include "engine/assets/kinds/asset_kind.h"
#include "engine/assets/trees/tree_reader.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

Assets LoadTemplate(LoadContext& context) {
    return {Template::Create(ReadTemplateTree(context))};
}

[[maybe_unused]] const bool kRegistered = RegisterAssetKind<Template>(".template", &LoadTemplate);

}  // namespace

Template::Template(Node& root) : Asset(root.Name()), m_root(root), m_authored_name(root.Name()) {}

Template::~Template() {
    DestroyNow(m_root);
}

Shared<Template> Template::Create(Node& root) {
    // The constructor is private, out of reach of `std::make_shared`. The root can be told its
    // owner only once a shared pointer exists.
    const std::shared_ptr<Template> created(new Template(root));
    root.SetOwningAsset(created);
    return created;
}

// Null also when the owner is an asset of another class.
Shared<Template> Template::Owning(const Node& root) {
    return std::dynamic_pointer_cast<Template>(root.OwningAsset());
}

void Template::SetName(std::string name) {
    // A discarded template has no root left, and then only the asset is renamed.
    if (m_root) {
        m_root->SetName(name);
    }
    Asset::SetName(std::move(name));
}

void Template::WillDiscard() {
    DestroyNow(m_root);
}

}  // namespace engine
