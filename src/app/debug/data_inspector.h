#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace Configs {

/// Asks the scripts for a record, which they put into it for a developer to look at.
class DataInspector : public engine::Component {
public:
    static void Describe(engine::Type<DataInspector>& type);

    void RequestRefresh();

    void AddDict(const std::string& name, std::string value) { dataDict.Set(name, std::move(value)); }
    void RemoveDict(const std::string& name) { dataDict.Remove(name); }
    /// Of a repeated key the last value holds. Raises, and changes nothing, when there are fewer values.
    void SetDict(const std::vector<std::string>& keys, const std::vector<std::string>& values);

    std::string typo;
    std::string key;
    std::string handle;
    engine::OrderedMap<std::string, std::string> dataDict;
};

}  // namespace Configs
