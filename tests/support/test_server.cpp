#include "support/test_server.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

namespace engine {
namespace {

constexpr auto kPatience = std::chrono::seconds(30);

/// A proxy named in the environment must not take the tests' requests off this machine.
[[maybe_unused]] const int kBypassProxies = setenv("no_proxy", "*", 1);

}  // namespace

struct TestServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    std::mutex mutex;
    std::condition_variable changed;
    Handler handler = [](const Request&) { return Reply(); };
    std::vector<Request> requests;
    bool closing = false;

    void Serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        requests.push_back({request.method, request.path, request.get_header_value("Content-Type"), request.body});
        const Reply reply = handler(requests.back());
        changed.notify_all();
        changed.wait(lock, [&] { return closing || !reply.hang; });

        response.status = reply.status;
        response.set_content(reply.body, "application/octet-stream");
        if (!reply.location.empty()) response.set_header("Location", reply.location);
    }
};

TestServer::TestServer() : m_state(std::make_unique<State>()) {
    State& state = *m_state;
    const auto serve = [&state](const auto& request, auto& response) { state.Serve(request, response); };
    state.server.Get(".*", serve).Post(".*", serve);
    state.server.set_keep_alive_max_count(1);  // An idle connection would hold up the destructor.
    state.port = state.server.bind_to_any_port("127.0.0.1");
    if (state.port < 0) throw std::runtime_error("Cannot listen on the loopback interface");
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    while (!state.server.is_running()) std::this_thread::yield();
}

TestServer::~TestServer() {
    {
        const std::scoped_lock lock(m_state->mutex);
        m_state->closing = true;
    }
    m_state->changed.notify_all();
    m_state->server.stop();
    m_state->thread.join();
}

std::string TestServer::RefusingUrl() { return "http://127.0.0.1:1/"; }

std::string TestServer::Url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", m_state->port, path);
}

void TestServer::SetHandler(Handler handler) {
    const std::scoped_lock lock(m_state->mutex);
    m_state->handler = std::move(handler);
}

void TestServer::AlwaysReply(const Reply& reply) {
    SetHandler([reply](const Request&) { return reply; });
}

std::vector<TestServer::Request> TestServer::Requests() const { return WaitForRequests(0); }

std::vector<TestServer::Request> TestServer::WaitForRequests(size_t count) const {
    std::unique_lock lock(m_state->mutex);
    if (!m_state->changed.wait_for(lock, kPatience, [&] { return m_state->requests.size() >= count; })) {
        ADD_FAILURE() << "The server got " << m_state->requests.size() << " requests instead of " << count;
    }
    return m_state->requests;
}

}  // namespace engine
