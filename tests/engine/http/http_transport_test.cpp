/*
 * Sends real requests through HttpTransport to servers run by the test, and checks both the answer
 * and what the server received. Most tests set the server's reply, then use Fetch, which turns the
 * callback into a returned value. The tests of HTTPS and of closing build a transport of their
 * own, because they need a certificate or have to destroy it while a request is running.
 */
#include "engine/http/http_transport.h"

#include <future>

#include <gmock/gmock.h>

#include "support/test_server.h"

namespace engine {
namespace {

using testing::HasSubstr;

class HttpTransportTest : public testing::Test {
protected:
    // The callback writes to a local variable, so this must not return before the transport is
    // idle. If no answer comes within the wait, the expectation fails and the response is a
    // default one.
    HttpResponse Fetch(HttpRequest request) {
        HttpResponse answer;
        m_transport.Send(std::move(request), [&](HttpResponse response) { answer = std::move(response); });
        EXPECT_TRUE(m_transport.WaitUntilIdle(60));
        return answer;
    }

    void RedirectTo(const std::string& location) {
        // The location is captured by value because the handler outlives this call. Only "/"
        // redirects, so any other path ends the chain with a default reply, and a location of "/"
        // makes a loop.
        m_server.SetHandler([location](const TestServer::Request& request) {
            return request.path == "/" ? TestServer::Reply{.status = 302, .location = location} : TestServer::Reply();
        });
    }

    TestServer m_server;
    HttpTransport m_transport;
};

TEST_F(HttpTransportTest, SpeaksHeadGetAndJsonPost) {
    // The length is given because the text has a zero in it, where a plain literal would end.
    const std::string bytes("a\0b", 3);
    m_server.AlwaysReply({.body = bytes});

    EXPECT_EQ(Fetch({.url = m_server.Url("/picture")}).body, bytes);
    const HttpResponse head = Fetch({.method = HttpMethod::Head, .url = m_server.Url()});
    EXPECT_TRUE(head.Succeeded());
    EXPECT_EQ(head.body, "");
    EXPECT_TRUE(Fetch({.method = HttpMethod::Post, .url = m_server.Url("/in"), .json = "[\"é\"]"}).Succeeded());

    using testing::FieldsAre;
    EXPECT_THAT(m_server.Requests(),
                testing::ElementsAre(FieldsAre("GET", "/picture", "", ""), FieldsAre("HEAD", "/", "", ""),
                                     FieldsAre("POST", "/in", "application/json; charset=utf-8", "[\"é\"]")));
}

TEST_F(HttpTransportTest, TellsAnErrorStatusFromNoAnswer) {
    m_server.AlwaysReply({.status = 404});
    const HttpResponse missing = Fetch({.url = m_server.Url()});
    EXPECT_EQ(missing.status, 404);
    EXPECT_THAT(missing.error, HasSubstr("404"));

    m_server.AlwaysReply({.hang = true});
    // Three ways to get no status: a refused connection, a server that hangs until the timeout,
    // and a URL without a host.
    for (const std::string& url : {TestServer::RefusingUrl(), m_server.Url(), std::string("http://")}) {
        const HttpResponse response = Fetch({.url = url, .timeout = 0.1f});
        EXPECT_EQ(response.status, 0) << url;
        EXPECT_NE(response.error, "") << url;
    }
}

TEST_F(HttpTransportTest, RefusesAnAnswerOverTheSizeLimit) {
    m_server.AlwaysReply({.body = std::string(100'000, 'x')});
    // The limit itself is still allowed, and one byte over it is not. A refused answer must not
    // leave part of its body behind.
    EXPECT_TRUE(Fetch({.url = m_server.Url(), .maxResponseBytes = 100'000}).Succeeded());
    const HttpResponse response = Fetch({.url = m_server.Url(), .maxResponseBytes = 99'999});
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(response.body, "");
}

TEST_F(HttpTransportTest, FollowsRedirectsOnlyToTheWeb) {
    RedirectTo("/moved");
    EXPECT_TRUE(Fetch({.method = HttpMethod::Post, .url = m_server.Url(), .json = "{}"}).Succeeded());
    // The redirected POST must arrive with its body, not turn into an empty request.
    EXPECT_EQ(m_server.Requests().back().body, "{}");

    RedirectTo("/");
    EXPECT_THAT(Fetch({.url = m_server.Url()}).error, HasSubstr("redirects"));

    // Each address is tried both directly and as the target of a redirect, since a check of the
    // first URL alone would miss the second.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1:1/"}) {
        RedirectTo(url);
        EXPECT_THAT(Fetch({.url = url}).error, HasSubstr("Protocol"));
        EXPECT_THAT(Fetch({.url = m_server.Url()}).error, HasSubstr("Protocol"));
    }
}

TEST_F(HttpTransportTest, FromHttpsFollowsRedirectsToHttpsOnly) {
    TestServer secure(TestServer::Security::Tls);
    // This transport knows the server's certificate, while m_transport from the fixture does not,
    // which the last check relies on.
    HttpTransport transport(secure.Certificate());
    const auto fetch = [&](const std::string& location) {
        secure.SetHandler([location](const TestServer::Request& request) {
            return request.path == "/" ? TestServer::Reply{.status = 302, .location = location} : TestServer::Reply();
        });
        HttpResponse answer;
        transport.Send({.method = HttpMethod::Post, .url = secure.Url(), .json = R"({"secret":1})"},
                       [&](HttpResponse response) { answer = std::move(response); });
        EXPECT_TRUE(transport.WaitUntilIdle(60));
        return answer;
    };

    EXPECT_TRUE(fetch(secure.Url("/moved")).Succeeded());
    EXPECT_EQ(secure.Requests().back().body, R"({"secret":1})");
    EXPECT_THAT(fetch(m_server.Url("/moved")).error, HasSubstr("Protocol"));
    // An error alone would not prove this, since the body could have been sent before the request
    // failed.
    EXPECT_THAT(m_server.Requests(), testing::IsEmpty()) << "nothing went out in the clear";
    EXPECT_THAT(Fetch({.url = secure.Url()}).error, HasSubstr("certificate")) << "the system does not know it";
}

TEST_F(HttpTransportTest, ASilentServerHoldsUpNeitherOtherRequestsNorClosing) {
    m_server.SetHandler([](const auto& request) { return TestServer::Reply{.hang = request.path == "/silent"}; });
    // Both are declared outside the block so that they outlive the transport, whose closing still
    // calls the callback that writes to abandoned.
    HttpResponse abandoned;
    std::promise<int> status;
    {
        HttpTransport transport;
        transport.Send({.url = m_server.Url("/silent"), .timeout = 3600}, [&](HttpResponse r) { abandoned = r; });
        // Makes sure that the silent request is under way before the second one is sent. Otherwise
        // the second could simply go first.
        m_server.WaitForRequests(1);
        transport.Send({.url = m_server.Url()}, [&](const HttpResponse& r) { status.set_value(r.status); });
        // Waits on a promise because the transport will not be idle here: the silent request has
        // an hour to run.
        EXPECT_EQ(status.get_future().get(), 200);
        EXPECT_FALSE(transport.WaitUntilIdle(0));
    }
    // Leaving the block destroyed the transport, which had to end the request with an error rather
    // than wait out its timeout or drop the callback.
    EXPECT_THAT(abandoned.error, HasSubstr("cancelled"));
}

}  // namespace
}  // namespace engine
