#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/io/web_request.h"

namespace UpdateSystem {

using FormFields = std::vector<engine::FormField>;

/// From name, value, name, value, ... Raises for half a pair and for a repeated name.
FormFields FieldsFromPairs(const std::vector<std::string>& pairs);

/// Small HTTP exchanges whose answer is a text. Ids count up from 1.
class WWWRequest : public GameCore::SharedSingletonBehaviour<WWWRequest> {
public:
    /// Gets either the text or the error. It may be empty.
    using Callback =
        engine::Delegate<void(const engine::OptionalText& text, const engine::OptionalText& error)>;

    /// Logs the beginning and the end of each request.
    static inline bool enableLog = false;

    int HttpGetRequest(std::string url, Callback callback);
    int HttpPostRequest(std::string url, FormFields fields, Callback callback);

    /// Its callback is never called. An unknown or finished id is ignored.
    void CancelHttpRequest(int id);
    void CancelAllHttpRequest();

private:
    int Start(engine::RequestOptions options, Callback callback);
    engine::Routine Exchange(int id, engine::RequestOptions options, Callback callback);

    std::map<int, engine::RoutineHandle> m_Requests;
    int m_guid = 0;
};

/// Posts statistics, and ignores the answer.
class WWWRequest_BISystem : public GameCore::SharedSingletonBehaviour<WWWRequest_BISystem> {
public:
    void HttpPostRequest(std::string url, FormFields fields);
};

}  // namespace UpdateSystem
