/*
 * Runs an HTTP or HTTPS server on its own thread within the test process, answering from set
 * answers first, then from a folder, and spoiling answers on demand. The constructor binds, starts
 * the thread and returns once the server runs; httplib's workers then hand each request to
 * State::Handle, which records it, takes a planned fault and builds the response. Test calls and
 * workers meet in State, whose mutex guards the answers, faults, requests and resume count. A
 * stalled answer waits there until Resume or the destructor wakes it.
 */
#include "support/engine/http_server.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "engine/base/error.h"
#include "support/engine/temp_folder.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
// For every test program. The server's library is built without the sanitizer, which then takes the library's
// own locking for races. So are the sound server's client, which OpenAL starts even for the loopback device,
// and the software graphics driver with its worker threads.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n"
           "called_from_lib:libpulse.so\n"
           "called_from_lib:libpulsecommon\n"
           "called_from_lib:swrast_dri.so\n";
}
#endif
#endif

namespace support {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kContentType = "application/octet-stream";
constexpr const char* kCertificateName = "certificate.pem";
/// Each stalled answer holds one.
constexpr int kThreadCount = 16;

// The defaults make an empty Answer a 404 without a body, which Find returns when it has nothing
// for a path.
struct Answer {
    int status = 404;
    std::string body;
    std::string location;
};

struct PlannedFault {
    HttpServer::Fault fault = HttpServer::Fault::None;
    int times = 0;
    /// How many resumes there had been when the fault was set.
    int resumes = 0;
};

// Issuer and subject are the same name and the certificate is signed with its own new key, so a
// client has to be given the written file to trust it.
std::unique_ptr<httplib::Server> MakeTlsServer(const engine::Path& certificate_file) {
    constexpr long kDay = 24L * 60 * 60;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> owner(X509_new(), &X509_free);
    X509* certificate = owner.get();
    X509_set_version(certificate, X509_VERSION_3);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -kDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kDay);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, engine::AsBytes(kHost).data(), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    // Clients match an IP address against the alternative names, not the common name. X509_add_ext
    // stores a copy, so the extension is freed here.
    X509_EXTENSION* address = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(certificate, address, -1);
    X509_EXTENSION_free(address);
    X509_set_pubkey(certificate, key.get());
    // Signing comes last because the signature covers the fields set above.
    X509_sign(certificate, key.get(), EVP_sha256());

    const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(certificate_file.c_str(), "w"),
                                                         &BIO_free);
    PEM_write_bio_X509(file.get(), certificate);
    return std::make_unique<httplib::SSLServer>(certificate, key.get());
}

HttpServer::Request Record(const httplib::Request& request) {
    HttpServer::Request record{.method = request.method,
                               .path = request.path,
                               .target = request.target,
                               .content_type = request.get_header_value("Content-Type"),
                               .body = request.body};
    // A field name sent twice leaves one value; of repeated parts, the last overwrites the others.
    record.fields.insert(request.params.begin(), request.params.end());
    for (const auto& [name, part] : request.files) {
        record.parts[name] = {part.content, part.filename, part.content_type};
    }
    return record;
}

}  // namespace

struct HttpServer::State {
    TempFolder scratch;
    std::unique_ptr<httplib::Server> server;
    std::string url;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable resumed;
    int resume_count = 0;
    bool stopping = false;
    engine::Path folder;
    std::map<std::string, Answer> answers;
    std::map<std::string, PlannedFault> faults;
    std::vector<Request> requests;

    Answer Find(const std::string& path) const {
        if (const auto answer = answers.find(path); answer != answers.end()) {
            return answer->second;
        }
        // Drops the leading slash: "/a/b.bin" becomes "a/b.bin" in the folder. The file is read
        // anew at each request.
        const std::string name = path.substr(1);
        if (folder.empty() || !engine::IsContainedPath(name) || !engine::FileExists(folder / name)) {
            return {};
        }
        return {.status = 200, .body = std::string(engine::AsText(engine::ReadFile(folder / name)))};
    }

    // Needs the mutex held. A path without a fault gets an entry with times 0, which reads as no
    // fault. With times 2, two requests take the fault and the third is answered normally.
    PlannedFault TakeFault(const std::string& path) {
        PlannedFault& planned = faults[path];
        if (planned.times <= 0) {
            return {};
        }
        --planned.times;
        return planned;
    }

    // Locks the mutex itself, so the caller must not hold it. False means the server is ending and
    // the rest of the body is given up.
    bool AwaitResume(int count_before) {
        std::unique_lock lock(mutex);
        resumed.wait(lock, [&] { return stopping || resume_count != count_before; });
        return !stopping;
    }

    /// A stall waits for a resume after the fault was set: a request that comes after that resume is not
    /// held.
    void SendInHalves(const std::string& body, Fault fault, int count, httplib::Response& response) {
        // Runs after Handle has returned and released the mutex, so it holds its own copy of the
        // body. Of 5 bytes it sends 2, then 3. Returning false makes httplib drop the connection,
        // which is how Cut ends after the first half.
        const auto send = [=, this](std::size_t, std::size_t, httplib::DataSink& sink) {
            const std::size_t half = body.size() / 2;
            sink.write(body.data(), half);
            return fault == Fault::Stall && AwaitResume(count) && sink.write(&body[half], body.size() - half);
        };
        response.set_content_provider(body.size(), kContentType, send);
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex);
        requests.push_back(Record(request));
        // The fault is used up even if the answer has no body, in which case Cut, Stall and
        // Corrupt change nothing.
        const PlannedFault planned = TakeFault(request.path);
        const Fault fault = planned.fault;
        Answer answer = fault == Fault::Refuse ? Answer{.status = 503} : Find(request.path);
        response.status = answer.status;
        if (!answer.location.empty()) {
            response.set_header("Location", answer.location);
        }
        if (answer.body.empty()) {
            return;
        }
        if (fault == Fault::Cut || fault == Fault::Stall) {
            SendInHalves(answer.body, fault, planned.resumes, response);
            return;
        }
        if (fault == Fault::Corrupt) {
            // Flips the lowest bit of the middle byte: "abcd" becomes "abbd".
            answer.body[answer.body.size() / 2] ^= 1;
        }
        response.set_content(answer.body, kContentType);
    }
};

HttpServer::HttpServer(Security security) : m_state(std::make_unique<State>()) {
    const bool secure = security == Security::Tls;
    m_state->server = secure ? MakeTlsServer(CertificateFile()) : std::make_unique<httplib::Server>();
    httplib::Server& server = *m_state->server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreadCount); };
    // An idle connection would hold up the server's end for seconds.
    server.set_keep_alive_max_count(1);
    server.set_tcp_nodelay(true);
    const httplib::Server::Handler handle = [this](const auto& request, auto& response) {
        m_state->Handle(request, response);
    };
    server.Get(".*", handle);
    server.Post(".*", handle);

    // Binding before the thread starts gives the port for the URL, and lets a failure throw while
    // there is no thread to join.
    const int port = server.bind_to_any_port(kHost);
    if (port < 0) {
        throw engine::IoError("the test server found no free port");
    }
    m_state->url = engine::Format("{0}://{1}:{2}", secure ? "https" : "http", kHost, port);
    m_state->thread = std::thread([&server] { server.listen_after_bind(); });
    // A server that is not running yet would miss the order to stop.
    while (!server.is_running()) {
        std::this_thread::yield();
    }
}

HttpServer::~HttpServer() {
    {
        // Stalled workers are woken before the join, which would otherwise wait for them. Setting
        // the flag under the mutex keeps a worker that is about to wait from missing it.
        const std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->resumed.notify_all();
    m_state->server->stop();
    m_state->thread.join();
}

std::string HttpServer::Url(std::string_view path) const {
    return m_state->url + std::string(path);
}

engine::Path HttpServer::CertificateFile() const {
    return m_state->scratch / kCertificateName;
}

void HttpServer::ServeFolder(const engine::Path& folder) {
    const std::lock_guard lock(m_state->mutex);
    m_state->folder = folder;
}

void HttpServer::Serve(const std::string& path, std::string body, int status) {
    const std::lock_guard lock(m_state->mutex);
    // Replaces an earlier answer or redirect for the path; a fault set for it stays.
    m_state->answers[path] = {.status = status, .body = std::move(body)};
}

void HttpServer::Redirect(const std::string& path, std::string location) {
    const std::lock_guard lock(m_state->mutex);
    m_state->answers[path] = {.status = 302, .location = std::move(location)};
}

void HttpServer::SetFault(const std::string& path, Fault fault, int times) {
    const std::lock_guard lock(m_state->mutex);
    // Replaces the path's earlier fault. A stall set at resume count 3 holds requests until Resume
    // makes it 4; one set after that stores 4 and holds again.
    m_state->faults[path] = {fault, times, m_state->resume_count};
}

void HttpServer::Resume() {
    const std::lock_guard lock(m_state->mutex);
    ++m_state->resume_count;
    m_state->resumed.notify_all();
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

int HttpServer::RequestCount(std::string_view path) const {
    const std::lock_guard lock(m_state->mutex);
    return static_cast<int>(std::ranges::count(m_state->requests, path, &Request::path));
}

}  // namespace support
