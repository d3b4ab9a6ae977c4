#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/// The outside world of a hostile trial, on 127.0.0.1: an HTTPS server that plays every host, and two more that its
/// redirects may lead to, one on another port and one in plain HTTP. The HTTPS servers have certificates of their own,
/// made at the start. What reaches the other two is recorded, since nothing that carries a token may go there. Every
/// reply is bounded in bytes and in time, and ends as the servers stop.
class HostileServer {
public:
    using Handler = std::function<void(const httplib::Request& request, httplib::Response& response)>;

    /// The certificates and their keys go into `folder`. `handler` answers every request to the hosts, on the servers'
    /// threads; it is given before they start, and never changes.
    HostileServer(const std::filesystem::path& folder, Handler handler);
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;
    ~HostileServer();

    /// Starts the servers' threads, once what their handlers read is ready, and returns when they listen.
    void Start();

    /// Such as "https://127.0.0.1:40123".
    const std::string& GetUrl() const;
    const std::string& GetOtherPortUrl() const;
    const std::string& GetPlainUrl() const;
    /// The certificates of both HTTPS servers, for the game to trust.
    std::filesystem::path GetTrustFile() const { return m_folder / "trusted.pem"; }

    /// The requests that have reached the other two servers, each as its method, its address, its headers and its body.
    std::vector<std::string> GetStrayRequests() const;

    // Replies for handlers, each of which ends when the servers stop.

    /// `size` bytes: `start`, then `filler` over and over.
    void SendLong(httplib::Response& response, std::string start, std::string filler, std::size_t size) const;
    /// `start`, then `filler` for as long as the game reads it, up to a time limit.
    void SendEndlessly(httplib::Response& response, std::string start, std::string filler) const;
    /// `start`, then nothing until the time limit.
    void Stall(httplib::Response& response, std::string start) const;

private:
    struct Listener;

    httplib::Server::Handler MakeRecorder();
    void Record(const std::string& url, const httplib::Request& request, httplib::Response& response);
    /// Sleeps a little; false once the time of a reply is up or the servers stop.
    bool Dawdle(std::chrono::steady_clock::time_point end) const;

    std::filesystem::path m_folder;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_strays;
    std::atomic<bool> m_isStopping = false;
    // The hosts, the other port, plain HTTP.
    std::vector<std::unique_ptr<Listener>> m_listeners;
};
