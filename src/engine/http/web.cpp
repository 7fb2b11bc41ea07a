/*
 * Hands HTTP requests to the transport and passes each answer to its handler in the DeliverResults
 * stage. Send files the handler under a fresh number, and the transport's callback only queues
 * that number with the response; Deliver later matches the two. The task form takes the same path,
 * with a handler that completes the task's source.
 */
#include "engine/http/web.h"

#include <mutex>
#include <unordered_map>

#include "engine/http/http_transport.h"
#include "engine/scene/per_run.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

/// Only numbers and answers cross between the threads: the handlers hold references into the scene.
class Requests {
public:
    using Handler = std::function<void(const HttpResponse&)>;

    Requests() {
        Runtime::AddSystem(Stage::DeliverResults, [this] { Deliver(); });
    }

    void Send(HttpRequest request, Handler handler) {
        const uint64_t number = ++m_lastNumber;
        m_handlers.emplace(number, std::move(handler));
        m_transport.Send(std::move(request), [this, number](HttpResponse response) {
            const std::scoped_lock lock(m_mutex);
            m_answers.emplace_back(number, std::move(response));
        });
    }

    bool WaitUntilIdle(float timeout) { return m_transport.WaitUntilIdle(timeout); }

private:
    void Deliver() {
        // The queue is swapped out and the lock released before handlers run, so a handler can
        // call Send again without blocking the transport's callback.
        std::unique_lock lock(m_mutex);
        const auto answers = std::exchange(m_answers, {});
        lock.unlock();
        // Extracting removes the entry before the call, so each number must be answered only once.
        for (const auto& [number, response] : answers) m_handlers.extract(number).mapped()(response);
    }

    uint64_t m_lastNumber = 0;
    // Needs no lock, since the transport's callback never touches it.
    std::unordered_map<uint64_t, Handler> m_handlers;
    std::mutex m_mutex;
    std::vector<std::pair<uint64_t, HttpResponse>> m_answers;  ///< Guarded by the mutex.
    HttpTransport m_transport;                                 ///< Last: closing it adds answers.
};

PerRun<Requests> s_requests;

}  // namespace

void Web::Send(HttpRequest request, Callback<const HttpResponse&> onAnswer) {
    s_requests->Send(std::move(request), std::move(onAnswer));
}

Task<HttpResponse> Web::Send(HttpRequest request) {
    TaskSource<HttpResponse> source;
    s_requests->Send(std::move(request), [source](const HttpResponse& response) mutable { source.Complete(response); });
    return source.GetTask();
}

bool Web::WaitUntilIdle(float timeout) { return s_requests->WaitUntilIdle(timeout); }

}  // namespace engine
