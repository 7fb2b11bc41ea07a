/*
 * Sends requests to a local test server and checks when their answers come back. Replies that have
 * arrived are held until a frame step, which then calls the owner's callback or completes the
 * task.
 */
#include "engine/http/web.h"

#include <thread>

#include "engine/http/echo_request.h"
#include "support/scene_test.h"
#include "support/test_server.h"

namespace engine {
namespace {

using WebTest = SceneTest;

TEST_F(WebTest, AnswersComeWithAFrameAndOnlyToOwnersThatStillLive) {
    TestServer server;
    server.AlwaysReply({.body = "hello"});
    std::vector<std::string> answers;
    const auto keep = [&](const HttpResponse& response) { answers.push_back(response.body); };
    Web::Send({.url = server.Url()}, {&listener, keep});
    {
        Entity shortLived;
        // The owner dies at the end of this block, before a frame delivers its answer, so "hello"
        // is heard once and not twice.
        Web::Send({.url = server.Url()}, {&shortLived, keep});
    }
    const Task<HttpResponse> refused = Web::Send({.url = TestServer::RefusingUrl()});

    ASSERT_TRUE(Web::WaitUntilIdle(60));
    EXPECT_THAT(answers, testing::IsEmpty());
    EXPECT_FALSE(refused.IsDone());
    Step();
    EXPECT_THAT(answers, testing::ElementsAre("hello"));
    EXPECT_FALSE(refused.Result().Succeeded());
}

TEST_F(WebTest, TheRunEndsWithoutWaitingForASilentServer) {
    TestServer server;
    server.AlwaysReply({.hang = true});
    Web::Send({.url = server.Url(), .timeout = 3600}, {&listener, [](const HttpResponse&) { ADD_FAILURE(); }});
    // The request must be open at the server before the run is replaced, or the test would not
    // cover a pending answer.
    server.WaitForRequests(1);
    StartRuntime();
    Step();
}

TEST(EchoRequest, LoopbackRepliesAndAMalformedAddressDoesNot) {
    EXPECT_FALSE(EchoRequest("nowhere").HasReply());
    EchoRequest echo("127.0.0.1");
    if (!echo.WasSent()) GTEST_SKIP() << "This system does not let programs send echoes";
    while (!echo.HasReply()) std::this_thread::yield();
}

}  // namespace
}  // namespace engine
