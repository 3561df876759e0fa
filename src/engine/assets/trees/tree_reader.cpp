/*
 * Builds a tree of dormant nodes from a JSON document in two passes. The first works through a
 * growing queue of records: each record names its node, settles its components, and queues further
 * records for its overrides and for its children, whose nodes it creates at once. The second sets
 * placements and component fields, when the document's nodes and ids all exist. Until the reading
 * succeeds, the tree hangs under one holder node that the reader's destructor destroys.
 * SelectOnNode makes the last step of a reference, from the node that was reached to the object
 * that is meant.
 */
#include "engine/assets/trees/tree_reader.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

#include "engine/assets/built_in.h"
#include "engine/assets/names.h"
#include "engine/assets/trees/template.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/types/field_codec.h"

namespace engine {
namespace {

// Instances of instances multiply, so a few lines could otherwise ask for any number of nodes.
constexpr int kMostObjects = 250'000;
// CheckSize tests this before it goes down to the children, so it bounds its own recursion as
// well. An instance counts from where it hangs: with its root at depth 90, a descendant seven
// levels further down fails at 97.
constexpr int kDeepestTree = 96;
constexpr std::size_t kMostComponentsOnNode = 256;

constexpr auto kNodeKeys =
    std::to_array<std::string_view>({"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                                     "transform", "components", "children", "template", "overrides"});
constexpr auto kSceneKeys = std::to_array<std::string_view>({"nodes"});

void CheckKeys(const Authored& record, std::span<const std::string_view> known) {
    for (const std::string& key : record.Keys()) {
        if (std::ranges::find(known, key) == known.end()) {
            record[key].Fail("there is no such field");
        }
    }
}

// An absent list reads as an empty one, so callers need no case for it.
std::vector<Authored> ItemsOf(const Authored& record, std::string_view key) {
    const std::optional<Authored> list = record.Find(key);
    return list ? list->Items() : std::vector<Authored>();
}

int ReadLayer(const Authored& value) {
    if (!value.IsText()) {
        return static_cast<int>(value.AsInteger(0, Layers::kCount - 1));
    }
    const int layer = Layers::Find(value.AsText());
    if (layer < 0) {
        value.Fail(Format("there is no layer '{0}'", value.AsText()));
    }
    return layer;
}

// The name may belong to a class of quite another family, hence the second test. The dereference
// at the end depends on Fail throwing.
const TypeInfo& ReadClass(const Authored& name, const std::type_info& base) {
    const TypeInfo* type = TypeInfo::Find(name.AsText());
    if (!type || !type->DerivesFrom(base)) {
        name.Fail(Format("there is no {0} class '{1}'", ToLower(BareClassName(base)), name.AsText()));
    }
    return *type;
}

void ReadPlacement(Transform& transform, const Authored& record) {
    if (const auto position = record.Find("position")) {
        transform.SetLocalPosition(ReadAs<Vector3>(*position));
    }
    if (const auto rotation = record.Find("rotation")) {
        transform.SetLocalRotation(ReadAs<Quaternion>(*rotation));
    }
    if (const auto scale = record.Find("scale")) {
        transform.SetLocalScale(scale->IsNumber() ? Vector3(ReadAs<float>(*scale)) : ReadAs<Vector3>(*scale));
    }
}

/// Runs a step that class code takes part in, and gives its errors the record's location.
template <class Step>
void Locating(const Authored& record, Step step) {
    try {
        step();
    } catch (const FormatError&) {
        // Passed on as it is: a nested record that failed has already given its own location,
        // which is nearer to the mistake than this one.
        throw;
    } catch (const Error& error) {
        record.Fail(error.what());
    }
}

/// Makes all nodes and components first and sets their fields afterwards, so references may lead forward.
class TreeReader final : public ReferenceResolver {
public:
    explicit TreeReader(LoadContext& context) : m_context(context), m_holder(Node::CreateDormant("")) {}
    TreeReader(const TreeReader&) = delete;
    TreeReader& operator=(const TreeReader&) = delete;
    ~TreeReader() override { DestroyNow(m_holder); }

    Node& ReadTemplate() {
        const Authored record = Document();
        m_top = MakeNode(record, *m_holder);
        // Without a name of its own the root takes the asset's, even where it is an instance and
        // has just been named after its template.
        if (!record.Find("name")) {
            m_top->SetName(std::string(m_context.AssetName()));
        }
        Finish();
        // Taken out from under the holder, or the destructor would destroy the result along with
        // it.
        m_top->SetParent({}, Placement::KeepLocal);
        return *m_top;
    }

    Node& ReadScene() {
        const Authored record = Document();
        CheckKeys(record, kSceneKeys);
        // A scene has no single top node, so "/Door" starts at the holder and finds a root of that
        // name.
        m_top = m_holder;
        for (const Authored& root : record["nodes"].Items()) {
            MakeNode(root, *m_holder);
        }
        Finish();
        // Giving up m_holder keeps the destructor from destroying the node that is returned.
        return *std::exchange(m_holder, nullptr);
    }

    // The records call back here through the resolver that Document() hands them. A relative path
    // starts at m_current, so it has a meaning only while SetFields is at work.
    Object* Resolve(const Authored& reference, const WantedClass& wanted) override {
        const Reference parsed = Reference::Parse(reference.AsText());
        if (!parsed.IsInner()) {
            return m_context.Resolve(reference, wanted);
        }
        const Handle<Node> node = FindNode(parsed.target);
        // The holder is not in the document, yet "/" alone leads to it in a scene.
        if (!node || node == m_holder) {
            reference.Fail(Format("there is no node '{0}'", parsed.target));
        }
        return &SelectOnNode(*node, reference, wanted);
    }

private:
    struct ComponentRecord {
        /// Empty for the transform, which a later component may still replace.
        Handle<Component> component;
        Authored record;
    };

    struct NodeRecord {
        Handle<Node> node;
        Authored record;
        std::vector<ComponentRecord> components;
    };

    Authored Document() {
        BuiltIn::ApplySettings();
        return {m_context.Json().Json(), m_context.Location(), this};
    }

    void Finish() {
        // Shaping appends the children's records, which keeps deep trees off the stack.
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            // The reference stays good while Shape appends, because push_back on a deque moves no
            // element; on a vector it could. Iterators would not survive it, which is why the loop
            // goes by index and asks for the size each time.
            Shape(m_nodes[i]);
        }
        // Goes in the order of the queue, so where two records reach the same node, the fields of
        // the later one win.
        for (const NodeRecord& each : m_nodes) {
            SetFields(each);
        }
    }

    Handle<Node> MakeNode(const Authored& record, Node& parent) {
        CheckKeys(record, kNodeKeys);
        const Handle<Node> node = MakeInstanceOrEmpty(record, parent);
        int depth = 0;
        // Counts the parent and all above it, the holder included, so a node directly under the
        // holder is at depth 1 at least.
        for (const Node* above = &parent; above; above = above->RawParent()) {
            ++depth;
        }
        CheckSize(*node, depth, record);
        m_nodes.push_back({node, record, {}});
        return node;
    }

    Handle<Node> MakeInstanceOrEmpty(const Authored& record, Node& parent) {
        if (const auto reference = record.Find("template")) {
            const auto original = ReadAs<Shared<Template>>(*reference);
            if (!original) {
                reference->Fail("the template is not to be had");
            }
            // Only the root of the instance gets a record, from MakeNode; the nodes below it get
            // one just through Override. The ids in the template's own document therefore never
            // enter m_ids.
            const Handle<Node> instance = Clone(original->Root(), parent);
            instance->SetName(original->AuthoredName());
            return instance;
        }
        const Handle<Node> node = Node::Create("Node", parent);
        // The parent's own "layer" is in force by now, since Shape reads the identity of a node
        // before it makes the children.
        node->SetLayer(parent.Layer());
        return node;
    }

    // An instance counts in full, not as one object: a template of 250 objects used 1,000 times
    // reaches the limit exactly, and the next object fails.
    void CheckSize(const Node& node, int depth, const Authored& record) {
        Count(1 + static_cast<int>(node.Components().size()), record);
        if (depth > kDeepestTree) {
            record.Fail(Format("the tree is deeper than {0} nodes", kDeepestTree));
        }
        for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) {
            CheckSize(*child, depth + 1, record);
        }
    }

    void Count(int objects, const Authored& record) {
        m_object_count += objects;
        if (m_object_count > kMostObjects) {
            record.Fail(Format("the tree has more than {0} nodes and components", kMostObjects));
        }
    }

    void Shape(NodeRecord& each) {
        Node& node = *each.node;
        const Authored& record = each.record;
        ReadIdentity(node, record);

        if (const auto transform = record.Find("transform")) {
            if (const auto type = transform->Find("type")) {
                node.AddComponent(ReadClass(*type, typeid(Transform)));
            }
            each.components.push_back({nullptr, *transform});
        }
        for (const Authored& component : ItemsOf(record, "components")) {
            Locating(component, [&] { ClaimComponent(each, component); });
        }
        // Looked up before this record's children are made, so a path reaches only what the node
        // already has. A rename in one override cannot upset the path of the next, because
        // Override merely queues them.
        if (const auto overrides = record.Find("overrides")) {
            for (const std::string& path : overrides->Keys()) {
                Override(node.FindChild(path), (*overrides)[path]);
            }
        }
        for (const Authored& child : ItemsOf(record, "children")) {
            MakeNode(child, node);
        }
    }

    void ReadIdentity(Node& node, const Authored& record) {
        if (const auto name = record.Find("name")) {
            node.SetName(name->AsText());
        }
        if (const auto tag = record.Find("tag")) {
            node.SetTag(tag->AsText());
        }
        if (const auto layer = record.Find("layer")) {
            // Covers the nodes that an instance brought too. An override of one of them is shaped
            // later and can still change its part.
            node.SetLayerOfTree(ReadLayer(*layer));
        }
        if (const auto active = record.Find("active")) {
            node.SetActive(active->AsBool());
        }
        // emplace inserts nothing for an id that is taken, which is how a duplicate shows.
        if (const auto id = record.Find("id"); id && !m_ids.emplace(id->AsText(), node).second) {
            id->Fail(Format("another node has the id '{0}'", id->AsText()));
        }
    }

    // Queues a further record for a node that exists. It skips CheckSize, since the instance was
    // counted when it was made.
    void Override(Handle<Node> node, const Authored& record) {
        CheckKeys(record, kNodeKeys);
        if (!node) {
            record.Fail("the template has no such node");
        }
        if (const auto other = record.Find("template")) {
            other->Fail("an override cannot replace a node");
        }
        m_nodes.push_back({node, record, {}});
    }

    /// An instance brings components along, and so does a class that requires another. A record means the
    /// first of those that no earlier record meant, and only failing that a new one.
    void ClaimComponent(NodeRecord& each, const Authored& record) {
        const TypeInfo& type = ReadClass(record["type"], typeid(Component));
        if (type.DerivesFrom(typeid(Transform))) {
            each.node->AddComponent(type);
            each.components.push_back({nullptr, record});
            return;
        }
        // Suppose the node came with components A and B of one class. The first record of that
        // class skips none and claims A, the second skips one and claims B, and the third skips
        // two, finds no more and adds a new one. Only the exact class counts, not a derived one.
        auto skipped = std::ranges::count_if(each.components, [&](const ComponentRecord& earlier) {
            return earlier.component && &earlier.component->Description() == &type;
        });
        for (const auto& component : each.node->Components()) {
            if (&component->Description() == &type && skipped-- == 0) {
                each.components.push_back({component.get(), record});
                return;
            }
        }
        // Claiming adds nothing, so only a new component is tested: a node that has 256 refuses
        // another.
        if (each.node->Components().size() >= kMostComponentsOnNode) {
            record.Fail(Format("the node has more than {0} components", kMostComponentsOnNode));
        }
        Count(1, record);
        each.components.push_back({each.node->AddComponent(type), record});
    }

    void SetFields(const NodeRecord& each) {
        m_current = each.node;
        // Comes before the components, so the fields of a "transform" record are written after
        // "position", "rotation" and "scale".
        ReadPlacement(each.node->GetTransform(), each.record);
        for (const ComponentRecord& fields : each.components) {
            Component& component = fields.component ? *fields.component : each.node->GetTransform();
            Locating(fields.record, [&] {
                component.Description().ReadFields(static_cast<Object*>(&component), fields.record, {"type"});
            });
        }
    }

    // "/a/b" starts at m_top, "#door/knob" at the node with the id "door", and anything else at
    // m_current, which an empty path returns unchanged. Once an id or a step finds nothing, the
    // node stays null through the remaining steps and the caller reports it.
    Handle<Node> FindNode(std::string_view path) const {
        Handle<Node> node = path.starts_with('/') ? m_top : m_current;
        std::vector<std::string> steps = Split(path, "/", EmptyParts::Drop);
        if (path.starts_with('#')) {
            const auto found = m_ids.find(steps.front().substr(1));
            node = found == m_ids.end() ? nullptr : found->second;
            steps.erase(steps.begin());
        }
        for (const std::string& step : steps) {
            if (node && step != ".") {
                node = step == ".." ? node->Parent() : node->FindChild(step);
            }
        }
        return node;
    }

    LoadContext& m_context;
    /// The parent of all that is read, so that one call destroys whatever a mistake leaves half made.
    Handle<Node> m_holder;
    /// Where paths that begin with "/" start.
    Handle<Node> m_top;
    /// The node whose fields are being set.
    Handle<Node> m_current;
    std::deque<NodeRecord> m_nodes;
    std::unordered_map<std::string, Handle<Node>> m_ids;
    int m_object_count = 0;
};

}  // namespace

Node& ReadTemplateTree(LoadContext& context) {
    return TreeReader(context).ReadTemplate();
}

Node& ReadSceneTree(LoadContext& context) {
    return TreeReader(context).ReadScene();
}

Object& SelectOnNode(Node& node, const Authored& reference, const WantedClass& wanted) {
    const std::string_view selector = Reference::Parse(reference.AsText()).component;
    if (selector.empty() && wanted.matches(node)) {
        return node;
    }

    // "AudioSource[1]" splits into the class and an index that counts from 0, so it means the
    // second match. An empty selector gives no parts and takes the first component that is wanted.
    const std::vector<std::string> parts = SplitAtAny(selector, "[]", EmptyParts::Drop);
    const TypeInfo* type = parts.empty() ? nullptr : TypeInfo::Find(parts[0]);
    // A name that is no known class goes straight to the failure instead of being treated as no
    // name.
    if (type || parts.empty()) {
        // A negative index, or one that is no number, becomes -1, which the countdown never brings
        // to 0, so the reference fails. The clamp also keeps a hugely negative index from
        // overflowing as it is decremented.
        int skipped = parts.size() > 1 ? std::max(TryParse<int>(parts[1]).value_or(-1), -1) : 0;
        for (const auto& component : node.Components()) {
            const bool named = !type || component->Description().DerivesFrom(*type);
            // The countdown must come last, so that it moves only for components that are both
            // named and wanted. Derived classes match here, unlike in ClaimComponent.
            if (named && wanted.matches(*component) && skipped-- == 0) {
                return *component;
            }
        }
    }
    reference.Fail(Format("'{0}' leads to no {1}", reference.AsText(), BareClassName(wanted.type)));
}

}  // namespace engine
