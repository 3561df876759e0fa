/*
 * Sends a request for a record as a global event and holds the entries that the scripts write back
 * through the Lua methods bound below. The message carries this component itself, so the receiver
 * knows where to put the answer.
 */
#include "app/debug/data_inspector.h"

#include "core/loop/msg_dispatcher.h"
#include "engine/lua/bindings.h"
#include "engine/scene/types/type.h"

namespace Configs {

REGISTER_CLASS(DataInspector, engine::Component);

void DataInspector::Describe(engine::Type<DataInspector>& type) {
    type.Field("typo", &DataInspector::typo)
        .Field("key", &DataInspector::key)
        .Field("handle", &DataInspector::handle)
        .Method("RequestRefresh", &DataInspector::RequestRefresh);
}

void DataInspector::RequestRefresh() {
    if (!typo.empty()) {
        GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::ON_INSPECTOR, {typo, key, this});
    }
}

void DataInspector::SetDict(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    engine::OrderedMap<std::string, std::string> entries;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Keys a, b, a with values 1, 2, 3 give a=3 and b=2; values beyond the last key are
        // ignored.
        entries.Set(keys[i], engine::At(values, i));
    }
    dataDict = std::move(entries);
}

LUA_BINDINGS(lua) {
    lua.Class<DataInspector>("DataInspector")
        .Method("AddDict", &DataInspector::AddDict)
        .Method("RemoveDict", &DataInspector::RemoveDict)
        .Method("SetDict", &DataInspector::SetDict);
}

}  // namespace Configs
