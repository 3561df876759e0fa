#include "engine/io/web_request.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/base/immortal.h"
#include "engine/io/byte_order_mark.h"
#include "engine/io/transfer.h"
#include "engine/io/transfer_thread.h"

namespace engine {
namespace {

/// Owns the running requests that have a completion to call.
struct AwaitedRequests {
    std::unordered_set<Shared<WebRequest>> requests;
};

}  // namespace

Shared<WebRequest> WebRequest::Send(RequestOptions options, Completion completion) {
    const Shared<WebRequest> request = std::shared_ptr<WebRequest>(new WebRequest());
    request->m_url = options.url;
    request->m_transfer = std::make_shared<Transfer>(std::move(options));
    if (completion) {
        request->m_completion = std::move(completion);
        Immortal<AwaitedRequests>().requests.insert(request);
    }
    StartTransfer(request->m_transfer, [weak = std::weak_ptr<WebRequest>(request)] {
        if (const auto alive = weak.lock()) {
            alive->Complete();
        }
    });
    return request;
}

WebRequest::~WebRequest() {
    if (!m_done && m_transfer) {
        m_transfer->Cancel();
    }
}

bool WebRequest::Succeeded() const {
    return !m_transport_error && m_status / 100 == 2;
}

Bytes WebRequest::TakeBody() {
    return std::exchange(m_body, {});
}

std::string WebRequest::Text() const {
    return std::string(WithoutByteOrderMark(AsText(m_body)));
}

std::int64_t WebRequest::ReceivedBytes() const {
    return m_transfer->ReceivedBytes();
}

std::int64_t WebRequest::TotalBytes() const {
    return m_transfer->TotalBytes();
}

float WebRequest::Progress() const {
    if (m_done) {
        return 1;
    }
    const auto total = static_cast<float>(TotalBytes());
    return total > 0 ? std::min(static_cast<float>(ReceivedBytes()) / total, 1.0f) : 0;
}

void WebRequest::Cancel() {
    if (m_done) {
        return;
    }
    const Shared<WebRequest> alive = ShareOf(*this);
    m_transfer->Cancel();
    m_transport_error = "the request was cancelled";
    Settle();
}

void WebRequest::Complete() {
    if (m_done) {
        return;
    }
    Transfer::Outcome outcome = m_transfer->TakeOutcome();
    m_status = outcome.status;
    m_transport_error = std::move(outcome.error);
    m_body = std::move(outcome.body);
    Settle().CallIfSet(*this);
}

WebRequest::Completion WebRequest::Settle() {
    m_done = true;
    Immortal<AwaitedRequests>().requests.erase(ShareOf(*this));
    return std::exchange(m_completion, {});
}

}  // namespace engine
