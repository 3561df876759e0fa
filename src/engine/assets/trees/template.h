#pragma once

#include "engine/assets/asset.h"

namespace engine {

class Node;

/// A dormant node tree to make copies of: `Clone(door->Root(), parent)`. Copies keep the template alive.
class Template final : public Asset {
public:
    /// Takes over a root of Scene::Dormant(), and its name.
    static Shared<Template> Create(Node& root);
    /// The template whose root this is, or none.
    static Shared<Template> Owning(const Node& root);

    ~Template() override;

    /// Raises NullError once the template is discarded.
    Node& Root() const { return *m_root; }
    /// The name that the root had to begin with.
    const std::string& AuthoredName() const { return m_authored_name; }
    /// Renames the root too.
    void SetName(std::string name) override;

private:
    explicit Template(Node& root);
    void WillDiscard() override;

    Handle<Node> m_root;
    std::string m_authored_name;
};

}  // namespace engine
