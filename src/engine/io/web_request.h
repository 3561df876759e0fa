#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/delegate.h"
#include "engine/base/text/text.h"
#include "engine/io/url.h"

namespace engine {

class Transfer;

enum class RequestMethod {
    Get,
    /// Sends the fields URL-encoded.
    PostForm,
    PostMultipart,
};

struct FormField {
    std::string name;
    /// Any bytes.
    std::string value;
    // For a file in a multipart form.
    std::string file_name = {};
    std::string content_type = {};
};

struct RequestOptions {
    /// An http, https or file URL, or a plain path. Certificates are checked, a redirect leads to http or
    /// https only, and never from https to http.
    std::string url;
    RequestMethod method = RequestMethod::Get;
    std::vector<FormField> fields;
    /// For the whole exchange, on the machine's clock. With 0 it gives up only after a minute of silence.
    double timeout_seconds = 0;
    /// A longer body is a transport error.
    std::optional<std::int64_t> max_body_bytes;
    /// A PEM file of the certificates to trust, in place of the system's.
    Path trusted_certificates;
};

/// One exchange with a server, or the reading of one file, in the background. Main thread only.
///
///     const Shared<WebRequest> request = WebRequest::Send({.url = url, .timeout_seconds = 30});
///     co_await request;
class WebRequest : public Object {
public:
    using Completion = Delegate<void(WebRequest&)>;

    /// The request completes at the start of a frame, never inside this call, whatever is wrong with it.
    /// One with a completion keeps itself alive; one without is cancelled when its last owner lets go.
    static Shared<WebRequest> Send(RequestOptions options, Completion completion = {});
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return m_url; }
    bool IsDone() const { return m_done; }

    /// The server's last status code, 200 for a file that was read, and 0 without an answer.
    int Status() const { return m_status; }
    /// Why no whole answer arrived. None when one did, whatever its status.
    const OptionalText& TransportError() const { return m_transport_error; }
    /// A whole answer with a status from 200 to 299.
    bool Succeeded() const;

    /// Empty until done, and after a transport error.
    const Bytes& Body() const { return m_body; }
    /// Hands the body over without a copy.
    Bytes TakeBody();
    /// The body without a byte order mark.
    std::string Text() const;

    std::int64_t ReceivedBytes() const;
    /// 0 while it is not known.
    std::int64_t TotalBytes() const;
    /// From 0 to 1; 1 when done.
    float Progress() const;

    /// Makes the request done at once, with a transport error and without calling its completion. Harmless
    /// when it is done.
    void Cancel();

private:
    WebRequest() = default;

    void Complete();
    /// Marks the request done. Gives the completion, which nobody else will call.
    Completion Settle();

    std::string m_url;
    std::shared_ptr<Transfer> m_transfer;
    Completion m_completion;
    bool m_done = false;
    int m_status = 0;
    OptionalText m_transport_error;
    Bytes m_body;
};

}  // namespace engine
