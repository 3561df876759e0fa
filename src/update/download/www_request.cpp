/*
 * Sends GET and form POST requests, each in a routine of its own, and passes the text or the error
 * to a callback. The public calls fill in the options; Start adds the common limits and files the
 * routine under a new id, and Exchange removes the id when the answer is there. Cancelling stops
 * the routine before it gets to its callback.
 */
#include "update/download/www_request.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/types/type.h"
#include "update/update_defines.h"

namespace UpdateSystem {
namespace {

std::string Summary(const engine::RequestOptions& options) {
    std::string text = options.url;
    for (const engine::FormField& field : options.fields) {
        text += engine::Format(" {0}={1}", field.name, field.value);
    }
    return text;
}

}  // namespace

REGISTER_CLASS(WWWRequest, engine::Component);
REGISTER_CLASS(WWWRequest_BISystem, engine::Component);

FormFields FieldsFromPairs(const std::vector<std::string>& pairs) {
    FormFields fields;
    // Two steps at a time: a, 1, b, 2 gives a=1 and b=2. With three texts the last name asks for
    // index 3, and At raises.
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        if (std::ranges::find(fields, pairs[i], &engine::FormField::name) != fields.end()) {
            throw engine::KeyError("the form has the field '{0}' twice", pairs[i]);
        }
        fields.push_back({pairs[i], engine::At(pairs, i + 1)});
    }
    return fields;
}

int WWWRequest::HttpGetRequest(std::string url, Callback callback) {
    engine::RequestOptions options;
    options.url = std::move(url);
    return Start(std::move(options), std::move(callback));
}

int WWWRequest::HttpPostRequest(std::string url, FormFields fields, Callback callback) {
    engine::RequestOptions options;
    options.url = std::move(url);
    options.method = engine::RequestMethod::PostForm;
    options.fields = std::move(fields);
    return Start(std::move(options), std::move(callback));
}

int WWWRequest::Start(engine::RequestOptions options, Callback callback) {
    options.timeout_seconds = UpdateDefines::webRequestTimeout;
    options.max_body_bytes = UpdateDefines::kLongestTextAnswer;
    const int id = ++m_guid;
    m_Requests[id] = StartRoutine(Exchange(id, std::move(options), std::move(callback)));
    return id;
}

engine::Routine WWWRequest::Exchange(int id, engine::RequestOptions options, Callback callback) {
    if (enableLog) {
        engine::Log("begin request {0}", Summary(options));
    }
    // The options are copied, not moved, because the log and the test of the method below still
    // read them.
    const auto request = engine::WebRequest::Send(options);
    co_await request;

    engine::OptionalText text;
    engine::OptionalText error;
    if (UpdateDefines::IsWebRequestFinishOK(*request, error)) {
        text = request->Text();
    }
    if (enableLog) {
        engine::Log("end request {0} {1}", Summary(options), error);
    }
    // A failed POST is logged even with enableLog off. A failed GET then reaches only its
    // callback.
    if (error && options.method == engine::RequestMethod::PostForm) {
        engine::LogError("error is :{0}", error);
    }
    // Removed before the callback, so that cancelling this id from inside it finds nothing to
    // stop.
    m_Requests.erase(id);
    callback.CallIfSet(text, error);
}

void WWWRequest::CancelHttpRequest(int id) {
    // An unknown id yields an empty node, which skips the stop.
    if (const auto request = m_Requests.extract(id)) {
        request.mapped().Stop();
    }
}

void WWWRequest::CancelAllHttpRequest() {
    m_Requests.clear();
    // Needed besides the clearing, which only forgets the handles: Exchange drops its own in the
    // same way and runs on.
    StopAllRoutines();
}

void WWWRequest_BISystem::HttpPostRequest(std::string url, FormFields fields) {
    // With an empty callback the answer goes nowhere, but Exchange still logs a failure.
    WWWRequest::Instance()->HttpPostRequest(std::move(url), std::move(fields), {});
}

}  // namespace UpdateSystem
