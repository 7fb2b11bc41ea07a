/*
 * Runs a small HTTP or HTTPS server on a thread of its own, so that tests can script replies and
 * inspect what was sent. A request goes through State::Serve, which records it, asks the handler
 * for a reply and wakes the threads that wait for requests. One mutex guards the handler, the list
 * of requests and the closing flag, and one condition variable announces changes to them. The
 * destructor sets that flag to let go of hanging replies before it joins the thread.
 */
#include "support/test_server.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace engine {
namespace {

constexpr auto kPatience = std::chrono::seconds(30);

/// A proxy named in the environment must not take the tests' requests off this machine.
[[maybe_unused]] const int kBypassProxies = setenv("no_proxy", "*", 1);

/// A key and a certificate that signs itself, for 127.0.0.1 for a day.
struct Identity {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), X509_free};

    Identity() {
        X509* const self = certificate.get();
        // X.509 counts versions from zero, so 2 means version 3, which extensions require.
        X509_set_version(self, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(self), 1);
        // Starting a minute in the past keeps the certificate valid if clocks differ slightly.
        X509_gmtime_adj(X509_getm_notBefore(self), -60);
        X509_gmtime_adj(X509_getm_notAfter(self), 24 * 60 * 60);
        X509_set_pubkey(self, key.get());
        X509_NAME* const name = X509_get_subject_name(self);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, as a certificate that signs itself needs.
        X509_set_issuer_name(self, name);
        for (const auto& [id, value] :
             {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509V3_CTX context;
            X509V3_set_ctx_nodb(&context);
            // The certificate is both issuer and subject here too.
            X509V3_set_ctx(&context, self, self, nullptr, nullptr, 0);
            X509_EXTENSION* const extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
            // X509_add_ext stores a copy, so the extension still has to be freed here.
            X509_add_ext(self, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Signing comes last because the signature covers the fields and extensions set above.
        if (!X509_sign(self, key.get(), EVP_sha256())) throw std::runtime_error("Cannot sign a test certificate");
    }

    std::string Pem() const {
        std::unique_ptr<BIO, decltype(&BIO_free)> memory{BIO_new(BIO_s_mem()), BIO_free};
        PEM_write_bio_X509(memory.get(), certificate.get());
        char* bytes = nullptr;
        const long size = BIO_get_mem_data(memory.get(), &bytes);
        // The bytes belong to the BIO, so they are copied into the string before it is freed.
        return {bytes, static_cast<std::size_t>(size)};
    }
};

std::unique_ptr<httplib::Server> MakeServer(const Identity* identity) {
    if (!identity) return std::make_unique<httplib::Server>();
    return std::make_unique<httplib::SSLServer>(identity->certificate.get(), identity->key.get());
}

}  // namespace

struct TestServer::State {
    std::unique_ptr<Identity> identity;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;

    std::mutex mutex;
    std::condition_variable changed;
    Handler handler = [](const Request&) { return Reply(); };
    std::vector<Request> requests;
    bool closing = false;

    void Serve(const httplib::Request& request, httplib::Response& response) {
        // The lock is held while the handler runs, so a handler must not call SetHandler, Requests
        // or WaitForRequests on the same server: the mutex is not recursive.
        std::unique_lock lock(mutex);
        requests.push_back({request.method, request.path, request.get_header_value("Content-Type"), request.body});
        const Reply reply = handler(requests.back());
        // Notifying before the wait lets WaitForRequests see a request whose reply hangs.
        changed.notify_all();
        // An ordinary reply passes straight through. A hanging one gives up the mutex while it
        // waits, so other requests and the test can still get at the state.
        changed.wait(lock, [&] { return closing || !reply.hang; });

        response.status = reply.status;
        response.set_content(reply.body, "application/octet-stream");
        if (!reply.location.empty()) response.set_header("Location", reply.location);
    }
};

TestServer::TestServer(Security security) : m_state(std::make_unique<State>()) {
    State& state = *m_state;
    if (security == Security::Tls) state.identity = std::make_unique<Identity>();
    state.server = MakeServer(state.identity.get());
    const auto serve = [&state](const auto& request, auto& response) { state.Serve(request, response); };
    state.server->Get(".*", serve).Post(".*", serve);
    state.server->set_keep_alive_max_count(1);  // An idle connection would hold up the destructor.
    // Binding before the thread starts makes the port known to Url as soon as the constructor
    // returns.
    state.port = state.server->bind_to_any_port("127.0.0.1");
    if (state.port < 0) throw std::runtime_error("Cannot listen on the loopback interface");
    state.thread = std::thread([&state] { state.server->listen_after_bind(); });
    while (!state.server->is_running()) std::this_thread::yield();
}

TestServer::~TestServer() {
    {
        // Setting the flag under the mutex means that a waiting reply cannot miss the change
        // between its check and its sleep.
        const std::scoped_lock lock(m_state->mutex);
        m_state->closing = true;
    }
    // Hanging replies must be woken first, or the join below would wait for them forever.
    m_state->changed.notify_all();
    m_state->server->stop();
    m_state->thread.join();
}

std::string TestServer::RefusingUrl() { return "http://127.0.0.1:1/"; }

std::string TestServer::Url(const std::string& path) const {
    return fmt::format("{}://127.0.0.1:{}{}", m_state->identity ? "https" : "http", m_state->port, path);
}

std::string TestServer::Certificate() const { return m_state->identity ? m_state->identity->Pem() : ""; }

void TestServer::SetHandler(Handler handler) {
    const std::scoped_lock lock(m_state->mutex);
    m_state->handler = std::move(handler);
}

void TestServer::AlwaysReply(const Reply& reply) {
    SetHandler([reply](const Request&) { return reply; });
}

// A count of zero is already met, so this returns a copy of the list without waiting.
std::vector<TestServer::Request> TestServer::Requests() const { return WaitForRequests(0); }

std::vector<TestServer::Request> TestServer::WaitForRequests(size_t count) const {
    std::unique_lock lock(m_state->mutex);
    // On a timeout the test fails but goes on, and the shorter list is returned, so check its size
    // before indexing.
    if (!m_state->changed.wait_for(lock, kPatience, [&] { return m_state->requests.size() >= count; })) {
        ADD_FAILURE() << "The server got " << m_state->requests.size() << " requests instead of " << count;
    }
    return m_state->requests;
}

}  // namespace engine
