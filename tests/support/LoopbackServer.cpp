/*
 * Runs an httplib server on a thread of its own, on a port that the system picks, with a
 * certificate made in memory for HTTPS. The constructor returns once the server is running, so its
 * URL works at once. The destructor only asks it to stop: the thread is the last member, so it is
 * destroyed first and joins while the server still exists.
 */
#include "tests/support/LoopbackServer.h"

#include <fmt/core.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr long kValiditySeconds = 3600;

// The disposer must return void, so BIO_free_all fits here and BIO_free, which returns an int,
// does not.
template <class T>
std::unique_ptr<T, void (*)(T*)> own(T* object, void (*dispose)(T*)) {
    return {object, dispose};
}

/// A key and a self-signed certificate made out to 127.0.0.1, which every HTTPS server of the process shares, so that
/// trusting one server's certificate trusts them all, as a redirect from one to another needs.
struct Identity {
    Identity() {
        X509_set_version(certificate, X509_VERSION_3);
        // Validity starts an hour back, so that a check made in the same second already finds the
        // certificate valid.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -kValiditySeconds);
        X509_gmtime_adj(X509_getm_notAfter(certificate), kValiditySeconds);
        X509_set_pubkey(certificate, key);

        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
        // An issuer equal to the subject, with a signature by its own key, makes the certificate
        // self-signed: a client can trust it directly, without a chain.
        X509_set_issuer_name(certificate, name);
        const std::string address = fmt::format("IP:{}", kHost);
        const auto hosts =
            own(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, address.c_str()), X509_EXTENSION_free);
        X509_add_ext(certificate, hosts.get(), -1);
        // Signing comes last, as the signature covers everything set above.
        X509_sign(certificate, key, EVP_sha256());
    }

    // Kept to the end of the process, as servers on other threads may still use them.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
};

std::unique_ptr<httplib::Server> makeTlsServer(const std::string& certificateFile) {
    // Made at the first HTTPS server, and only once even if several threads start servers
    // together.
    static const Identity identity;
    // The BIO is freed at the end of the statement, which flushes and closes the file, so it is
    // complete before any client reads it. The key is not written.
    PEM_write_bio_X509(own(BIO_new_file(certificateFile.c_str(), "w"), BIO_free_all).get(), identity.certificate);
    return std::make_unique<httplib::SSLServer>(identity.certificate, identity.key);
}

}  // namespace

LoopbackServer::LoopbackServer(httplib::Server::Handler handler, Scheme scheme) {
    const bool secure = scheme == Scheme::Https;
    // The certificate's folder exists by now, as m_folder is initialized before this body runs.
    m_server = secure ? makeTlsServer(certificateFile()) : std::make_unique<httplib::Server>();
    m_server->Get(".*", handler).Post(".*", handler).Delete(".*", handler);
    // Stopping would otherwise wait for the client's idle connection.
    m_server->set_keep_alive_max_count(1);

    // Binding before the thread starts makes the port known in time for the URL, and lets a
    // failure throw here, in the test's thread.
    const int port = m_server->bind_to_any_port(kHost);
    if (port < 0) throw std::runtime_error("cannot listen on loopback");
    m_url = fmt::format("{}://{}:{}", secure ? "https" : "http", kHost, port);
    m_thread = std::jthread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running()) {
        std::this_thread::yield();
    }
}

LoopbackServer::~LoopbackServer() {
    m_server->stop();
}

void LoopbackServer::drop(httplib::Response& response) {
    constexpr std::size_t kPromisedBytes = 1000;
    // Promises 1000 bytes, sends one and reports failure, so the client gets a body shorter than
    // its declared length.
    response.set_content_provider(kPromisedBytes, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("{", 1);
        return false;
    });
}

httplib::Server::Handler LoopbackServer::answerScoresAndPictures(std::string scores, std::string picture) {
    // The handler owns both texts, as it runs on the server's threads after this function has
    // returned.
    return [scores = std::move(scores), picture = std::move(picture)](const httplib::Request& request,
                                                                      httplib::Response& response) {
        const bool isPicture = request.target.find("/picture") != std::string::npos;
        response.set_content(isPicture ? picture : scores, "application/octet-stream");
    };
}
