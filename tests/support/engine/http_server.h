#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/files.h"

namespace support {

/// A real web server on a free port of 127.0.0.1, for as long as it lives. It answers GET and POST alike,
/// with 404 for what it does not have. Paths begin with "/" and have no query.
class HttpServer {
public:
    enum class Security { Plain, Tls };

    enum class Fault {
        None,
        /// Announces the whole body, sends half and hangs up.
        Cut,
        /// Sends as many bytes, with one of them changed.
        Corrupt,
        /// Sends half the body, and the rest once Resume is called; after that resume it holds up nothing.
        Stall,
        /// Answers 503.
        Refuse,
    };

    struct Upload {
        std::string content;
        std::string file_name;
        std::string content_type;
    };

    struct Request {
        std::string method;
        /// Unescaped.
        std::string path;
        /// The path and the query as they were sent.
        std::string target;
        std::string content_type;
        std::string body;
        /// Of the query and of a URL-encoded form.
        std::map<std::string, std::string> fields;
        /// Of a multipart form.
        std::map<std::string, Upload> parts;
    };

    explicit HttpServer(Security security = Security::Plain);
    ~HttpServer();

    std::string Url(std::string_view path = "") const;
    /// The self-signed certificate of a TLS server, which is valid for 127.0.0.1 only.
    engine::Path CertificateFile() const;

    /// For the paths that have no set answer.
    void ServeFolder(const engine::Path& folder);
    void Serve(const std::string& path, std::string body, int status = 200);
    void Redirect(const std::string& path, std::string location);

    /// Spoils the next `times` answers for the path.
    void SetFault(const std::string& path, Fault fault, int times = std::numeric_limits<int>::max());
    /// Lets the answers go on that are stalled now, and those of the stalls set so far that are yet to come.
    void Resume();

    /// Oldest first.
    std::vector<Request> Requests() const;
    int RequestCount(std::string_view path) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace support
