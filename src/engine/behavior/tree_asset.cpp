/*
 * Turns an authored tree into a BehaviorTreeAsset, refusing unknown keys, tasks, fields and
 * references on the way. Read drives one TreeReader through three steps whose order matters:
 * variables first, since task fields look them up by name; then the tasks, depth first from the
 * root; then references between tasks, which need the ids of the whole tree. Names and ids thereby
 * become indices into the asset's two vectors. The loader for .tree assets and Check both go
 * through Read, so they differ only in whether a task must have code.
 */
#include "engine/behavior/tree_asset.h"

#include <limits>
#include <map>

#include "engine/assets/json.h"
#include "engine/assets/kinds/asset_kind.h"
#include "engine/base/text/format.h"
#include "engine/scene/types/authored.h"

namespace engine {
namespace {

using TaskDefinition = BehaviorTreeAsset::TaskDefinition;
using VariableDefinition = BehaviorTreeAsset::VariableDefinition;

// A misspelt key is reported at its own place instead of being ignored; a missing key is left to
// the callers.
void CheckKeys(const Authored& record, std::initializer_list<std::string_view> allowed) {
    for (const std::string& key : record.Keys()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            record[key].Fail(Format("there is no key '{0}' here", key));
        }
    }
}

VariableType ReadType(const Authored& name) {
    return static_cast<VariableType>(name.AsEnumerator(VariableTypeNames()));
}

template <class Item>
Values ReadList(const Authored& list, Item read) {
    Values values;
    for (const Authored& item : list.Items()) {
        values.push_back(read(item));
    }
    return values;
}

std::int32_t ReadInt(const Authored& value) {
    return static_cast<std::int32_t>(
        value.AsInteger(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t ReadLong(const Authored& value) {
    return value.AsInteger(std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max());
}

Value ReadConstant(const Authored& value, VariableType type) {
    switch (type) {
        // An untyped slot spells out its kind: {"type": "long", "value": 5} becomes an int64 5,
        // and without "value" it takes the default of long, 0. An inner "any" is refused, so the
        // recursion goes one level deep.
        case VariableType::Any: {
            CheckKeys(value, {"type", "value"});
            const VariableType held = ReadType(value["type"]);
            if (held == VariableType::Any) {
                value["type"].Fail("a value needs a type of its own");
            }
            const std::optional<Authored> content = value.Find("value");
            return content ? ReadConstant(*content, held) : DefaultValue(held);
        }
        case VariableType::Bool:
            return value.AsBool();
        case VariableType::Int:
            return ReadInt(value);
        case VariableType::Int64:
            return ReadLong(value);
        case VariableType::Float:
            return static_cast<float>(value.AsNumber());
        case VariableType::String:
            return value.AsText();
        case VariableType::Vector3: {
            const std::vector<Authored> items = value.Items();
            if (items.size() != 3) {
                value.Fail("a vector3 has three numbers");
            }
            return Vector3(static_cast<float>(items[0].AsNumber()), static_cast<float>(items[1].AsNumber()),
                           static_cast<float>(items[2].AsNumber()));
        }
        case VariableType::Color: {
            const std::vector<Authored> items = value.Items();
            if (items.size() != 3 && items.size() != 4) {
                value.Fail("a color has three or four numbers");
            }
            const auto channel = [&](std::size_t i) { return static_cast<float>(items[i].AsNumber()); };
            // Alpha is optional: [1, 0.5, 0] reads as those three channels with alpha 1.
            return Color{channel(0), channel(1), channel(2), items.size() == 4 ? channel(3) : 1.0f};
        }
        // A file cannot name a live object, so only null is accepted, and it gives an empty Value.
        case VariableType::Object:
        case VariableType::Transform:
            if (!value.IsNull()) {
                value.Fail("a scene object is set by the tree's owner, not written in the file");
            }
            return Value();
        case VariableType::Weak:
            if (!value.IsNull()) {
                value.Fail("a weak pointer is set by the tree's owner, not written in the file");
            }
            return Value();
        case VariableType::StringList:
            return ReadList(value, [](const Authored& item) { return Value(item.AsText()); });
        case VariableType::IntList:
            return ReadList(value, [](const Authored& item) { return Value(ReadInt(item)); });
        case VariableType::Int64List:
            return ReadList(value, [](const Authored& item) { return Value(ReadLong(item)); });
    }
    value.Fail("unknown type");
}

// A task reference parked until all ids are known. It holds positions, not pointers, because the
// task and field vectors still grow while the tree is read.
struct PendingReference {
    int task = 0;
    std::size_t field = 0;
    Authored id;
};

// Reads one tree. Ids, pending references and the variable pointer carry over between the steps,
// so a second tree needs a new reader, or its ids would mix with the first tree's.
class TreeReader {
public:
    explicit TreeReader(bool need_code) : m_need_code(need_code) {}

    // Appends in file order, which fixes the positions that fields refer to. The reader keeps a
    // pointer to `variables`, so the vector must outlive the reading of the tasks.
    void ReadVariables(const Authored& list, std::vector<VariableDefinition>& variables) {
        for (const Authored& item : list.Items()) {
            CheckKeys(item, {"name", "type", "value"});
            VariableDefinition variable;
            variable.name = item["name"].AsText();
            for (const VariableDefinition& earlier : variables) {
                if (earlier.name == variable.name) {
                    item["name"].Fail(Format("the variable '{0}' is there twice", variable.name));
                }
            }
            const std::optional<Authored> type = item.Find("type");
            variable.type = type ? ReadType(*type) : VariableType::Any;
            const std::optional<Authored> value = item.Find("value");
            // An untyped variable may be plainly null. ReadConstant would look for a type and
            // value record in it, so this case comes first.
            if (value && variable.type == VariableType::Any && value->IsNull()) {
                variable.value = Value();
            } else {
                variable.value = value ? ReadConstant(*value, variable.type) : DefaultValue(variable.type);
            }
            variables.push_back(std::move(variable));
        }
        m_variables = &variables;
    }

    // Appends the task, then its subtree by recursion, and returns the task's index. If the root's
    // first child has a child of its own, the root is 0, the first child 1, the grandchild 2 and
    // the second child 3, and the root's `children` are 1 and 3.
    int ReadTask(const Authored& record, std::vector<TaskDefinition>& tasks) {
        CheckKeys(record, {"task", "id", "fields", "children"});
        const Authored kind = record["task"];
        const TaskInfo* info = TaskRegistry::Find(kind.AsText());
        if (!info) {
            kind.Fail(Format("there is no task '{0}'", kind.AsText()));
        }
        // A null `create` marks a kind that the registry describes but cannot make here.
        if (m_need_code && !info->create) {
            kind.Fail(Format("the task '{0}' is not built into this program", kind.AsText()));
        }
        // The task is tracked by index because the recursion below grows `tasks`, and a reference
        // held across it could dangle.
        const int index = static_cast<int>(tasks.size());
        tasks.push_back({.info = info});
        if (const std::optional<Authored> id = record.Find("id")) {
            const int number = ReadInt(*id);
            if (!m_ids.emplace(number, index).second) {
                id->Fail(Format("two tasks have the id {0}", number));
            }
            tasks[static_cast<std::size_t>(index)].id = number;
        }
        if (const std::optional<Authored> fields = record.Find("fields")) {
            for (const std::string& name : fields->Keys()) {
                ReadField(*info, (*fields)[name], name, index, tasks);
            }
        }
        std::vector<Authored> children;
        if (const std::optional<Authored> list = record.Find("children")) {
            children = list->Items();
        }
        CheckChildCount(*info, kind, children.size());
        for (const Authored& child : children) {
            // The result goes into a local first: in a single statement, tasks[index].children
            // would be evaluated before ReadTask, which may reallocate `tasks` and leave push_back
            // with a dangling vector.
            const int child_index = ReadTask(child, tasks);
            tasks[static_cast<std::size_t>(index)].children.push_back(child_index);
        }
        return index;
    }

    // Runs after the whole tree is read, so a field may refer to a task further down the file. If
    // the task at index 3 has the id 7, a field holding 7 gets index 3.
    void ResolveReferences(std::vector<TaskDefinition>& tasks) {
        for (const PendingReference& pending : m_references) {
            const int number = ReadInt(pending.id);
            const auto found = m_ids.find(number);
            if (found == m_ids.end()) {
                pending.id.Fail(Format("no task has the id {0}", number));
            }
            tasks[static_cast<std::size_t>(pending.task)].fields[pending.field].index = found->second;
        }
    }

private:
    // Appends one definition for a field present in the file. An explicit null on a Variable field
    // still adds one, with the source Nothing, whereas a field left out adds none.
    void ReadField(const TaskInfo& info, const Authored& value, const std::string& name, int task,
                   std::vector<TaskDefinition>& tasks) {
        const TaskField* field = info.FindField(name);
        if (!field) {
            value.Fail(Format("the task '{0}' has no field '{1}'", info.name, name));
        }
        BehaviorTreeAsset::FieldDefinition definition{.field = field};
        // The reference stays valid because nothing in this method adds a task.
        std::vector<BehaviorTreeAsset::FieldDefinition>& fields =
            tasks[static_cast<std::size_t>(task)].fields;
        switch (field->form) {
            case FieldForm::TaskReference:
                definition.from = FieldSource::From::Task;
                // fields.size() is the position that the push_back at the end fills, so nothing
                // may be appended to `fields` in between.
                m_references.push_back({task, fields.size(), value});
                break;
            case FieldForm::Variable:
                if (value.IsNull()) {
                    break;
                }
                // Other records, such as the type and value pair of an untyped constant, fall
                // through and are read as constants.
                if (value.IsRecord() && value.Find("var")) {
                    CheckKeys(value, {"var"});
                    definition.from = FieldSource::From::Variable;
                    definition.index = VariableIndex(value["var"], field->type);
                    break;
                }
                [[fallthrough]];
            case FieldForm::Plain:
                definition.from = FieldSource::From::Constant;
                definition.constant = ReadConstant(value, field->type);
                break;
        }
        fields.push_back(std::move(definition));
    }

    // ReadVariables has ruled out duplicate names, so the first match is the only one. A field of
    // type Any takes any variable, but a typed field refuses a variable declared as any, since the
    // types must be equal.
    int VariableIndex(const Authored& name, VariableType wanted) const {
        for (std::size_t i = 0; i < m_variables->size(); ++i) {
            const VariableDefinition& variable = (*m_variables)[i];
            if (variable.name != name.AsText()) {
                continue;
            }
            if (wanted != VariableType::Any && variable.type != wanted) {
                name.Fail(Format("the variable '{0}' is {1}, the field wants {2}", variable.name,
                                 EnumName(variable.type), EnumName(wanted)));
            }
            return static_cast<int>(i);
        }
        name.Fail(Format("the tree has no variable '{0}'", name.AsText()));
    }

    static void CheckChildCount(const TaskInfo& info, const Authored& where, std::size_t count) {
        switch (info.kind) {
            case TaskKind::Action:
            case TaskKind::Conditional:
                if (count != 0) {
                    where.Fail(Format("the task '{0}' has no children", info.name));
                }
                break;
            case TaskKind::Decorator:
                if (count != 1) {
                    where.Fail(Format("the decorator '{0}' has one child", info.name));
                }
                break;
            case TaskKind::Composite:
                if (count == 0) {
                    where.Fail(Format("the composite '{0}' needs children", info.name));
                }
                break;
        }
    }

    bool m_need_code;
    const std::vector<VariableDefinition>* m_variables = nullptr;
    // Authored id to index among the tasks. A task without an id has no entry, so no reference can
    // reach it.
    std::map<int, int> m_ids;
    std::vector<PendingReference> m_references;
};

Assets LoadTree(LoadContext& context) {
    return {BehaviorTreeAsset::Read(context.Json(), std::string(context.AssetName()))};
}

// Initialising this constant performs the registration; nothing here reads its value, hence the
// attribute.
[[maybe_unused]] const bool kRegistered = RegisterAssetKind<BehaviorTreeAsset>(".tree", &LoadTree);

}  // namespace

Shared<BehaviorTreeAsset> BehaviorTreeAsset::Read(const Authored& tree, std::string name, bool need_code) {
    CheckKeys(tree, {"variables", "root"});
    auto asset = MakeShared<BehaviorTreeAsset>();
    asset->SetName(std::move(name));
    TreeReader reader(need_code);
    // An empty list stands in for absent variables, so that ReadVariables still runs and sets the
    // pointer VariableIndex dereferences.
    const JsonDocument no_variables("[]", tree.Location());
    const std::optional<Authored> variables = tree.Find("variables");
    reader.ReadVariables(variables ? *variables : no_variables.Root(), asset->m_variables);
    reader.ReadTask(tree["root"], asset->m_tasks);
    reader.ResolveReferences(asset->m_tasks);
    return asset;
}

// The asset that Read builds is dropped; the call matters only for the errors it raises.
void BehaviorTreeAsset::Check(std::string_view json, const std::string& location) {
    const JsonDocument document(json, location);
    Read(document.Root(), "", false);
}

}  // namespace engine
