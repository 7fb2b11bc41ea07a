/*
 * Runs HTTP requests side by side on one background thread through libcurl's multi interface.
 * Sending queues a `Transfer` under a mutex and wakes the thread, which moves it into the curl
 * session, drives it and hands the outcome to its completion. The queue, the count of unfinished
 * requests and the stop flag are shared under that mutex, while running transfers belong to the
 * thread alone. Closing the transport wakes the thread, which fails what is left before it ends.
 */
#include "engine/http/http_transport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;
constexpr int kIdlePollMilliseconds = 60'000;

/// One request and its answer. The library keeps pointers into it, so it never moves.
class Transfer {
public:
    Transfer(HttpRequest request, HttpTransport::Completion completion, const std::string& trustedCertificates)
        : m_request(std::move(request)), m_completion(std::move(completion)) {
        Set(CURLOPT_URL, m_request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // What was sent in private must not be sent again in the clear.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, IsPrivate(m_request.url) ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps curl from using signals for its timeouts, which does not suit a program with
        // several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // Or giving up would wait for a name look-up that hangs.
        // Curl takes 0 as no limit at all, so a timeout that truncates to 0, such as 0.0004
        // seconds, becomes 1 ms.
        Set(CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(m_request.timeout * 1000)));
        Set(CURLOPT_ERRORBUFFER, m_error.data());
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        if (m_request.method == HttpMethod::Head) Set(CURLOPT_NOBODY, 1L);
        if (m_request.method == HttpMethod::Post) AttachJson();
        if (!trustedCertificates.empty()) {
            // Curl copies the data because of the flag, so this local blob may go out of scope
            // after the call. The blob's pointer is not const, hence the cast.
            curl_blob certificates{.data = const_cast<char*>(trustedCertificates.data()),
                                   .len = trustedCertificates.size(),
                                   .flags = CURL_BLOB_COPY};
            Set(CURLOPT_CAINFO_BLOB, &certificates);
        }
    }

    // The handle must have left the session by now, which `Remove` sees to. The header list goes
    // last because the handle refers to it.
    ~Transfer() {
        curl_easy_cleanup(m_handle);
        curl_slist_free_all(m_headers);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* Handle() const { return m_handle; }

    void Finish(CURLcode result) {
        // Tested first, because curl reports an aborted write only as a general write error.
        if (m_tooLong) return Fail(fmt::format("The answer is longer than {} bytes", m_request.maxResponseBytes));
        if (result != CURLE_OK) return Fail(m_error[0] ? m_error.data() : curl_easy_strerror(result));
        long status = 0;
        curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        // An answer outside 2xx keeps its status and body, and gets an error text besides.
        HttpResponse response{.status = static_cast<int>(status), .body = std::move(m_body)};
        if (!response.Succeeded()) response.error = fmt::format("HTTP status {}", status);
        m_completion(std::move(response));
    }

    void Fail(std::string error) { m_completion({.error = std::move(error)}); }

private:
    // `curl_easy_setopt` is variadic and converts nothing, so each value must already have the
    // exact type the option expects; that is why numbers are passed as long or `curl_off_t`.
    void Set(CURLoption option, auto value) { curl_easy_setopt(m_handle, option, value); }

    static bool IsPrivate(std::string_view url) {
        constexpr std::string_view kScheme = "https:";
        return url.size() >= kScheme.size() &&
               std::ranges::equal(url.substr(0, kScheme.size()), kScheme, {}, [](char c) {
                   return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
               });
    }

    void AttachJson() {
        m_headers = curl_slist_append(m_headers, "Content-Type: application/json; charset=utf-8");
        // A header without a value removes the one curl would add itself, so a large body is not
        // held back waiting for the server's go-ahead.
        m_headers = curl_slist_append(m_headers, "Expect:");
        Set(CURLOPT_HTTPHEADER, m_headers);
        // Curl does not copy this body, so `m_request.json` must stay unchanged until the transfer
        // is over.
        Set(CURLOPT_POSTFIELDS, m_request.json.data());
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.json.size()));
        // A redirect would otherwise turn it into a GET, which succeeds without the body having arrived.
        Set(CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
    }

    // Called for each piece of the body as it arrives; the ignored parameter is the element size,
    // which curl always gives as 1. With a limit of 10 and 6 bytes held, 4 more are accepted,
    // while 5 more abort the transfer.
    static size_t Receive(char* bytes, size_t, size_t count, void* context) {
        Transfer& self = *static_cast<Transfer*>(context);
        self.m_tooLong = self.m_body.size() + count > self.m_request.maxResponseBytes;
        if (self.m_tooLong) return CURL_WRITEFUNC_ERROR;
        self.m_body.append(bytes, count);
        return count;
    }

    HttpRequest m_request;
    HttpTransport::Completion m_completion;
    // Created by its initializer, so it exists before the constructor's body sets options on it.
    CURL* m_handle = curl_easy_init();
    curl_slist* m_headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> m_error{};
    std::string m_body;
    bool m_tooLong = false;
};

CURLM* OpenSession() {
    // A static local, so curl's global set-up runs once, however many transports open a session.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

}  // namespace

class HttpTransport::Driver {
public:
    explicit Driver(std::string trustedCertificates) : m_trustedCertificates(std::move(trustedCertificates)) {}

    ~Driver() {
        // No thread means that nothing was ever sent, so there is no session to close either.
        if (!m_thread.joinable()) return;
        {
            const std::scoped_lock lock(m_mutex);
            m_stopping = true;
        }
        // Without this the thread could sleep in its poll for up to a minute. The lock is released
        // first because the thread needs it to see the flag, and the session is closed only after
        // the join because the thread uses it until then.
        curl_multi_wakeup(m_session);
        m_thread.join();
        curl_multi_cleanup(m_session);
    }

    void Send(HttpRequest request, Completion completion) {
        const std::scoped_lock lock(m_mutex);
        if (!m_thread.joinable()) {
            // Opened before the thread starts, since the thread uses it at once, and before the
            // first `Transfer`, so that curl's global set-up precedes its handle.
            m_session = OpenSession();
            m_thread = std::thread([this] { Drive(); });
        }
        m_waiting.push_back(
            std::make_unique<Transfer>(std::move(request), std::move(completion), m_trustedCertificates));
        ++m_unfinished;
        // A wake-up that comes while the thread is not polling is remembered and ends its next
        // poll at once, so a new request is not left lying in the queue.
        curl_multi_wakeup(m_session);
    }

    // True at once if nothing was sent. A completion must not call this: its own request still
    // counts as unfinished, so it would hold up the transport's thread until the timeout.
    bool WaitUntilIdle(float timeout) {
        std::unique_lock lock(m_mutex);
        return m_finished.wait_for(lock, std::chrono::duration<double>(timeout), [this] { return m_unfinished == 0; });
    }

private:
    // Each round takes in new requests, lets curl do what it can without blocking, reports the
    // finished ones and sleeps until there is activity or a wake-up. The last call that returns
    // false has still emptied the queue into `m_running`, so requests that never got going are
    // cancelled with the rest.
    void Drive() {
        while (StartWaitingTransfers()) {
            int running = 0;
            curl_multi_perform(m_session, &running);
            FinishEndedTransfers();
            curl_multi_poll(m_session, nullptr, 0, kIdlePollMilliseconds, nullptr);
        }
        while (!m_running.empty()) Remove(m_running.begin()->first)->Fail("The request was cancelled");
    }

    /// False once the transport is closing.
    bool StartWaitingTransfers() {
        const std::scoped_lock lock(m_mutex);
        for (std::unique_ptr<Transfer>& transfer : std::exchange(m_waiting, {})) {
            CURL* handle = transfer->Handle();
            curl_multi_add_handle(m_session, handle);
            // Only the owning pointer moves into the map; the `Transfer` keeps its address, on
            // which curl's pointers depend.
            m_running.emplace(handle, std::move(transfer));
        }
        return !m_stopping;
    }

    void FinishEndedTransfers() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(m_session, &left)) {
            const CURLcode result = message->data.result;  // Removing the transfer frees the message.
            // Runs the completion without the lock, so it may call `Send`. The `Transfer` is
            // destroyed at the end of this statement, before the count drops.
            Remove(message->easy_handle)->Finish(result);
            const std::scoped_lock lock(m_mutex);
            // Lowered only after the completion has returned, so a request sent from within it is
            // already counted and a waiter does not see a false idle moment in between.
            --m_unfinished;
            m_finished.notify_all();
        }
    }

    // The handle must be in `m_running`. It leaves the session before the caller gets ownership,
    // because the `Transfer` cleans the handle up when destroyed.
    std::unique_ptr<Transfer> Remove(CURL* handle) {
        curl_multi_remove_handle(m_session, handle);
        return std::move(m_running.extract(handle).mapped());
    }

    const std::string m_trustedCertificates;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::vector<std::unique_ptr<Transfer>> m_waiting;
    int m_unfinished = 0;
    bool m_stopping = false;
    CURLM* m_session = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> m_running;  ///< Only the thread touches it.
    std::thread m_thread;
};

HttpTransport::HttpTransport(std::string trustedCertificates)
    : m_driver(std::make_unique<Driver>(std::move(trustedCertificates))) {}

// Defined here, where `Driver` is a complete type, as the `unique_ptr` needs in order to delete
// it.
HttpTransport::~HttpTransport() = default;

void HttpTransport::Send(HttpRequest request, Completion completion) {
    m_driver->Send(std::move(request), std::move(completion));
}

bool HttpTransport::WaitUntilIdle(float timeout) { return m_driver->WaitUntilIdle(timeout); }

}  // namespace engine
