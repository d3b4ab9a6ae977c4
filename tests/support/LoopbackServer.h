#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "tests/support/TempFolder.h"

/// A real HTTP or HTTPS server on a free port of 127.0.0.1, for as long as it lives. `handler` answers every GET, POST
/// and DELETE, on one of the server's threads.
class LoopbackServer {
public:
    enum class Scheme { Http, Https };

    explicit LoopbackServer(httplib::Server::Handler handler, Scheme scheme = Scheme::Http);
    ~LoopbackServer();

    /// Such as "http://127.0.0.1:40123".
    const std::string& url() const { return m_url; }
    /// The HTTPS server's self-signed certificate, made out to 127.0.0.1 alone and shared by every HTTPS server of the
    /// process. Trust it through HttpSettings::caFile.
    std::string certificateFile() const { return m_folder.path() / "certificate.pem"; }

    /// For a handler: makes the connection break in the middle of the reply.
    static void drop(httplib::Response& response);
    /// A handler for a Graph host: a friend's picture gets `picture`, and any other request `scores`.
    static httplib::Server::Handler answerScoresAndPictures(std::string scores, std::string picture);

private:
    TempFolder m_folder;
    std::unique_ptr<httplib::Server> m_server;
    std::string m_url;
    std::jthread m_thread;
};
