#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LoopbackServer.h"

/// A loopback server that gives every request the same reply, and records it.
class CannedServer {
public:
    struct Reply {
        std::string body = {};
        int status = 200;
        bool isDropped = false;
    };

    explicit CannedServer(LoopbackServer::Scheme scheme = LoopbackServer::Scheme::Http)
        : m_server(std::bind_front(&CannedServer::answer, this), scheme) {}

    const std::string& url() const { return m_server.url(); }
    std::string certificateFile() const { return m_server.certificateFile(); }

    void reply(Reply reply) {
        const std::lock_guard lock(m_mutex);
        m_reply = std::move(reply);
    }

    /// The requests since the last call: each as its method, its path and query, and any encoding and body.
    std::vector<std::string> takeRequests() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_requests, {});
    }

private:
    void answer(const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        std::string& line = m_requests.emplace_back(request.method);
        for (const std::string& part : {request.target, request.get_header_value("Content-Encoding"), request.body}) {
            if (!part.empty()) line += " " + part;
        }

        response.status = m_reply.status;
        if (m_reply.isDropped) {
            LoopbackServer::drop(response);
        } else {
            response.set_content(m_reply.body, "application/octet-stream");
        }
    }

    std::mutex m_mutex;
    Reply m_reply;
    std::vector<std::string> m_requests;
    LoopbackServer m_server;
};
