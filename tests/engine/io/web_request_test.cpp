#include "engine/io/web_request.h"

#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/main_thread.h"
#include "support/engine/http_server.h"
#include "support/engine/temp_folder.h"
#include "support/engine/wait_until.h"

namespace engine {
namespace {

using support::HttpServer;
using testing::HasSubstr;
using Fault = HttpServer::Fault;

void RunUntil(const std::function<bool()>& condition) {
    ASSERT_TRUE(support::WaitUntil([&] {
        if (condition()) {
            return true;
        }
        RunPostedActions();
        return false;
    }));
}

Shared<WebRequest> Fetch(RequestOptions options) {
    const Shared<WebRequest> request = WebRequest::Send(std::move(options));
    EXPECT_FALSE(request->IsDone());
    RunUntil([&] { return request->IsDone(); });
    return request;
}

std::string ErrorOf(RequestOptions options) {
    const Shared<WebRequest> request = Fetch(std::move(options));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_TRUE(request->Body().empty());
    return request->TransportError().value_or("");
}

class Requests : public testing::Test {
protected:
    Requests() { m_server.Serve("/file", "0123456789"); }

    HttpServer m_server;
    const std::string m_url = m_server.Url("/file");
    support::TempFolder m_folder;
};

TEST_F(Requests, KeepStatusAndTransportErrorApart) {
    m_server.Serve("/broken", "why", 500);
    const auto broken = Fetch({.url = m_server.Url("/broken")});
    EXPECT_EQ(broken->Status(), 500);
    EXPECT_EQ(broken->Text(), "why");
    EXPECT_FALSE(broken->TransportError() || broken->Succeeded());

    const std::string closed = HttpServer().Url();
    EXPECT_NE(ErrorOf({.url = closed}), "");
}

TEST_F(Requests, MeetEachFaultOfTheServerOnce) {
    m_server.SetFault("/file", Fault::Cut, 1);
    EXPECT_NE(ErrorOf({.url = m_url}), "");
    m_server.SetFault("/file", Fault::Corrupt, 1);
    EXPECT_EQ(Fetch({.url = m_url})->Text(), "0123446789");
    m_server.SetFault("/file", Fault::Refuse, 1);
    EXPECT_EQ(Fetch({.url = m_url})->Status(), 503);
    EXPECT_TRUE(Fetch({.url = m_url})->Succeeded());
    EXPECT_EQ(m_server.RequestCount("/file"), 4);
}

TEST_F(Requests, AStalledOneShowsProgressAndHoldsUpNoOther) {
    m_server.SetFault("/file", Fault::Stall);
    const auto stalled = WebRequest::Send({.url = m_url});
    RunUntil([&] { return stalled->ReceivedBytes() == 5; });
    EXPECT_EQ(stalled->Progress(), 0.5f);

    const std::string large(5 << 20, 'x');
    m_folder.Write("a b/large", large);
    m_server.ServeFolder(m_folder.Root());
    EXPECT_TRUE(Fetch({.url = m_server.Url("/a b/large?v=1")})->Text() == large);
    EXPECT_THAT(ErrorOf({.url = m_url, .timeout_seconds = 0.05}), HasSubstr("timed out"));

    m_server.Resume();
    RunUntil([&] { return stalled->IsDone(); });
    EXPECT_EQ(stalled->Text(), "0123456789");
}

TEST_F(Requests, CompleteOnceUnlessCancelled) {
    m_server.SetFault("/file", Fault::Stall, 1);
    int completions = 0;
    const auto count = [&](WebRequest&) { completions += IsMainThread(); };
    const auto cancelled = WebRequest::Send({.url = m_url}, count);
    RunUntil([&] { return cancelled->ReceivedBytes() > 0; });
    cancelled->Cancel();
    EXPECT_TRUE(cancelled->IsDone() && cancelled->TransportError());
    m_server.Resume();

    WebRequest::Send({.url = m_url});
    const Handle<WebRequest> unowned = WebRequest::Send({.url = m_url}, count).get();
    RunUntil([&] { return !unowned; });
    EXPECT_EQ(completions, 1);
}

TEST_F(Requests, PostForms) {
    const std::string sound("\0\xFF\r\n", 4);
    Fetch({.url = m_url, .method = RequestMethod::PostForm, .fields = {{"z", "a&b=中"}, {"a b", ""}}});
    Fetch({.url = m_url, .method = RequestMethod::PostForm});
    Fetch({.url = m_url,
           .method = RequestMethod::PostMultipart,
           .fields = {{"voice", sound, "v.wav", "audio/wav"}, {"id", "7"}}});

    const auto seen = m_server.Requests();
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[0].content_type, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].body, "z=a%26b%3D%E4%B8%AD&a%20b=");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[2].parts.at("voice").content, sound);
    EXPECT_EQ(seen[2].parts.at("voice").file_name, "v.wav");
    EXPECT_EQ(seen[2].parts.at("id").content, "7");
}

TEST_F(Requests, ReadFilesByUrlAndByPath) {
    const Path file = m_folder.Write("100%41 #中.txt", "\xEF\xBB\xBFtext");
    for (const std::string& url :
         {file.string(), FileUrl(file), FileUrl(file) + "?v=2", "file://" + file.string()}) {
        const auto request = Fetch({.url = url});
        EXPECT_EQ(request->Status(), 200) << url;
        EXPECT_EQ(request->Text(), "text") << url;
    }
    for (const std::string& url : {std::string(), std::string("/dev/zero"), FileUrl(m_folder.Root()),
                                   FileUrl(file) + "%00x", m_url + '\0'}) {
        EXPECT_NE(ErrorOf({.url = url}), "") << url;
    }
}

TEST_F(Requests, KeepToTheLimitOfTheBody) {
    for (const std::string& url : {m_url, m_folder.Write("file", "0123456789").string()}) {
        EXPECT_TRUE(Fetch({.url = url, .max_body_bytes = 10})->Succeeded());
        EXPECT_THAT(ErrorOf({.url = url, .max_body_bytes = 9}), HasSubstr("longer than 9"));
    }
}

TEST_F(Requests, CheckCertificatesAndTheirNames) {
    HttpServer secure(HttpServer::Security::Tls);
    secure.Serve("/", "secret");
    const Path trusted = secure.CertificateFile();
    const std::string other_name = ReplaceAll(secure.Url("/"), "127.0.0.1", "localhost");

    EXPECT_THAT(ErrorOf({.url = secure.Url("/")}), HasSubstr("certificate"));
    EXPECT_THAT(ErrorOf({.url = other_name, .trusted_certificates = trusted}), HasSubstr("subject name"));
    EXPECT_TRUE(secure.Requests().empty());
    EXPECT_EQ(Fetch({.url = secure.Url("/"), .trusted_certificates = trusted})->Text(), "secret");
}

TEST_F(Requests, FollowRedirectsUpToHttpsButNeverDown) {
    HttpServer secure(HttpServer::Security::Tls);
    const Path trusted = secure.CertificateFile();
    secure.Serve("/file", "secret");
    secure.Redirect("/down", m_url);
    m_server.Redirect("/up", secure.Url("/file"));
    m_server.Redirect("/up-and-down", secure.Url("/down"));

    EXPECT_EQ(Fetch({.url = m_server.Url("/up"), .trusted_certificates = trusted})->Text(), "secret");
    EXPECT_NE(ErrorOf({.url = secure.Url("/down"), .trusted_certificates = trusted}), "");
    EXPECT_NE(ErrorOf({.url = m_server.Url("/up-and-down"), .trusted_certificates = trusted}), "");
    EXPECT_EQ(secure.RequestCount("/down"), 2);
    EXPECT_EQ(m_server.RequestCount("/file"), 0);
}

TEST_F(Requests, ReachNoOtherProtocolAndEndRedirectLoops) {
    const std::string gopher = ReplaceAll(m_url, "http", "gopher");
    EXPECT_THAT(ErrorOf({.url = gopher}), HasSubstr("not supported"));
    for (const std::string& location : {gopher, FileUrl(m_folder.Write("private", "secret"))}) {
        m_server.Redirect("/away", location);
        EXPECT_THAT(ErrorOf({.url = m_server.Url("/away")}), HasSubstr("Protocol")) << location;
    }
    m_server.Redirect("/loop", "/loop");
    EXPECT_THAT(ErrorOf({.url = m_server.Url("/loop")}), HasSubstr("redirects"));
}

}  // namespace
}  // namespace engine
