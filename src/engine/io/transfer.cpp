#include "engine/io/transfer.h"

#include <algorithm>

#include <curl/curl.h>

#include "engine/base/error.h"
#include "engine/base/numbers.h"

namespace engine {
namespace {

constexpr const char* kWebProtocols = "http,https";
constexpr long kMaxRedirects = 10;
constexpr long kSilenceSeconds = 60;
constexpr long kReceiveBufferBytes = 256L * 1024;
/// The most that is set aside on the strength of a server's word alone.
constexpr std::int64_t kMaxReservedBytes = 64 << 20;
constexpr int kStatusOk = 200;

std::string EncodeForm(const std::vector<FormField>& fields) {
    std::vector<std::string> pairs;
    for (const FormField& field : fields) {
        pairs.push_back(EscapeUrl(field.name) + '=' + EscapeUrl(field.value));
    }
    return Join(pairs, "&");
}

/// The game also makes file URLs by putting "file://" before a path as it stands, so both readings count.
Path PathOfFileUrl(std::string_view url) {
    const std::string_view literal = url.substr(std::string_view("file://").size());
    const std::string unescaped = UnescapeUrl(literal.substr(0, literal.find_first_of("?#")));
    return unescaped.find('\0') == unescaped.npos && FileExists(unescaped) ? Path(unescaped) : Path(literal);
}

const char* NullIfEmpty(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

}  // namespace

struct Transfer::Connection {
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form{nullptr, &curl_mime_free};
    char error_text[CURL_ERROR_SIZE] = {};
    bool has_been_secure = false;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{curl_easy_init(), &curl_easy_cleanup};

    /// An option that does not take may be one that protects the exchange.
    void Set(CURLoption option, auto value) const {
        if (const CURLcode result = curl_easy_setopt(handle.get(), option, value)) {
            throw IoError("the request cannot be set up: {0}", curl_easy_strerror(result));
        }
    }

    template <class T>
    T Get(CURLINFO info) const {
        T value{};
        curl_easy_getinfo(handle.get(), info, &value);
        return value;
    }
};

Transfer::Transfer(RequestOptions options) : m_options(std::move(options)) {}
Transfer::~Transfer() = default;

void* Transfer::Begin() {
    try {
        if (m_options.url.find('\0') != std::string::npos) {
            throw IoError("the address is malformed");
        }
        if (IsWebUrl(m_options.url)) {
            Connect();
            return m_connection->handle.get();
        }
        ReadLocalFile();
    } catch (const std::exception& error) {
        m_outcome = {.error = error.what()};
        m_connection.reset();
    }
    return nullptr;
}

void Transfer::End(int result) {
    m_outcome.status = static_cast<int>(m_connection->Get<long>(CURLINFO_RESPONSE_CODE));
    if (result != CURLE_OK) {
        m_outcome.body = Bytes();
        if (!m_outcome.error) {
            const char* detail = m_connection->error_text;
            m_outcome.error = *detail ? detail : curl_easy_strerror(static_cast<CURLcode>(result));
        }
    }
    m_connection.reset();
}

void Transfer::ReadLocalFile() {
    const std::string scheme = UrlScheme(m_options.url);
    if (!scheme.empty() && scheme != "file") {
        throw IoError("the protocol '{0}' is not supported", scheme);
    }
    if (m_options.method != RequestMethod::Get) {
        throw IoError("a form can be posted to an http or https address only");
    }
    const Path path = scheme.empty() ? Path(m_options.url) : PathOfFileUrl(m_options.url);
    if (!FileExists(path)) {
        throw IoError("there is no file '{0}'", path.string());
    }
    RequireAllowedSize(std::filesystem::file_size(path));
    m_outcome = {.status = kStatusOk, .body = ReadFile(path)};
    m_received = m_total = std::ssize(m_outcome.body);
}

void Transfer::Connect() {
    m_connection = std::make_unique<Connection>();
    Connection& connection = *m_connection;
    connection.Set(CURLOPT_URL, ReplaceAll(m_options.url, " ", "%20").c_str());
    connection.Set(CURLOPT_ERRORBUFFER, connection.error_text);
    connection.Set(CURLOPT_USERAGENT, "tolvane");
    connection.Set(CURLOPT_NOSIGNAL, 1L);
    // Ending a transfer must not hold up the others until its name look-up returns.
    connection.Set(CURLOPT_QUICK_EXIT, 1L);
    connection.Set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);

    connection.Set(CURLOPT_PROTOCOLS_STR, kWebProtocols);
    connection.Set(CURLOPT_REDIR_PROTOCOLS_STR,
                   UrlScheme(m_options.url) == "https" ? "https" : kWebProtocols);
    connection.Set(CURLOPT_FOLLOWLOCATION, 1L);
    connection.Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    if (!m_options.trusted_certificates.empty()) {
        connection.Set(CURLOPT_CAINFO, m_options.trusted_certificates.c_str());
        connection.Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }

    if (m_options.timeout_seconds > 0) {
        connection.Set(CURLOPT_TIMEOUT_MS, long{CeilToInt(m_options.timeout_seconds * 1000)});
    } else {
        connection.Set(CURLOPT_CONNECTTIMEOUT, kSilenceSeconds);
        connection.Set(CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
        connection.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    }

    connection.Set(CURLOPT_WRITEDATA, this);
    connection.Set(
        CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t, std::size_t size, void* self) -> std::size_t {
            return static_cast<Transfer*>(self)->Receive(AsBytes({data, size})) ? size : CURL_WRITEFUNC_ERROR;
        });
    connection.Set(CURLOPT_PREREQDATA, this);
    connection.Set(
        CURLOPT_PREREQFUNCTION, +[](void* self, char*, char*, int, int) {
            return static_cast<Transfer*>(self)->AllowNextHop() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
        });
    AttachForm();
}

void Transfer::AttachForm() {
    Connection& connection = *m_connection;
    if (m_options.method == RequestMethod::PostForm) {
        connection.Set(CURLOPT_COPYPOSTFIELDS, EncodeForm(m_options.fields).c_str());
    } else if (m_options.method == RequestMethod::PostMultipart) {
        connection.form.reset(curl_mime_init(connection.handle.get()));
        for (const FormField& field : m_options.fields) {
            curl_mimepart* part = curl_mime_addpart(connection.form.get());
            curl_mime_name(part, field.name.c_str());
            curl_mime_data(part, field.value.data(), field.value.size());
            curl_mime_filename(part, NullIfEmpty(field.file_name));
            curl_mime_type(part, NullIfEmpty(field.content_type));
        }
        connection.Set(CURLOPT_MIMEPOST, connection.form.get());
    }
}

void Transfer::RequireAllowedSize(std::uintmax_t size) const {
    if (m_options.max_body_bytes && std::cmp_greater(size, *m_options.max_body_bytes)) {
        throw IoError("the body is longer than {0} bytes", *m_options.max_body_bytes);
    }
}

bool Transfer::Receive(ByteView bytes) {
    Bytes& body = m_outcome.body;
    try {
        if (body.empty()) {
            m_total =
                std::max<curl_off_t>(m_connection->Get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), 0);
            RequireAllowedSize(m_total);
            body.reserve(std::min(TotalBytes(), kMaxReservedBytes));
        }
        RequireAllowedSize(body.size() + bytes.size());
        body.insert(body.end(), bytes.begin(), bytes.end());
    } catch (const std::exception& error) {
        m_outcome.error = error.what();
        return false;
    }
    m_received = std::ssize(body);
    return true;
}

// The list of protocols cannot stop a chain that begins with http, passes through https and drops back.
bool Transfer::AllowNextHop() {
    const bool secure = UrlScheme(m_connection->Get<const char*>(CURLINFO_EFFECTIVE_URL)) == "https";
    if (m_connection->has_been_secure && !secure) {
        m_outcome.error = "a redirect from https to http was refused";
        return false;
    }
    m_connection->has_been_secure = secure;
    return true;
}

}  // namespace engine
