/*
 * Runs three small HTTP servers on the loopback address, two over TLS with newly made certificates
 * and one in plain HTTP, and builds the bad replies that they send. The constructor makes the
 * certificates and binds the ports, so the addresses are known before Start sets a thread
 * listening on each. Requests to the first server go to the given handler, while the other two
 * keep what reaches them in a list behind a mutex. Long replies are produced piece by piece on the
 * servers' threads and look at a shared stop flag as they go, which the destructor raises before
 * it stops the servers.
 */
#include "tools/drive/soak/HostileServer.h"

#include <fmt/core.h>
#include <unistd.h>

#include <fstream>
#include <string_view>
#include <thread>

#include "tools/drive/Arguments.h"
#include "tools/drive/soak/ChildProcess.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kHost = "127.0.0.1";
// A stalled reply holds one of these threads until it ends, so four at once leave a server none
// for a further request.
constexpr int kThreadsPerServer = 4;
/// The longest that a reply goes on: longer than the game waits for one in a trial, shorter than the trial.
constexpr std::chrono::seconds kLongestReply(20);
// The step in which a stalled reply waits, and so about the longest that it outlasts the stop
// flag.
constexpr std::chrono::milliseconds kDawdle(50);
constexpr std::chrono::seconds kLongestStart(5);
constexpr std::size_t kBlockBytes = 64 * 1024;

/// What a shell gives for a program that it cannot run.
constexpr int kCannotRunStatus = 127;

/// The servers' threads may already run, so the child makes nothing: what exec needs is made here, and a child that
/// cannot run the program says so with a word made beforehand and ends at once, running none of this process's
/// handlers on the way out.
void MakeCertificate(const fs::path& certificate, const fs::path& key) {
    const std::string program = FindProgram("openssl");
    // Without -nodes openssl would ask for a passphrase for the key. The address stands in
    // subjectAltName as an IP entry, since that is where a client that checks an address looks.
    const ExecutedCommand command({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                                   "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                                   "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    constexpr std::string_view kCannotRun = "openssl cannot be run\n";
    ChildProcess openssl([&] {
        // execv returns only when it fails, so the lines after it run just for a program that is
        // missing or cannot be started.
        if (!program.empty()) execv(program.c_str(), command.Get());
        [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, kCannotRun.data(), kCannotRun.size());
        _exit(kCannotRunStatus);
    });
    if (const auto failure = openssl.Wait()) {
        throw DriveError(fmt::format("no certificate can be made ({}): {}", *failure, openssl.GetOutput()));
    }
}

/// `filler` over and over, at least kBlockBytes long, and long enough to be read from any place within `filler`.
std::string MakeBlock(const std::string& filler) {
    std::string block;
    // `filler` must not be empty, or the loop never ends. For one of 41 bytes it stops at 65,600
    // bytes, the first multiple of 41 to reach 65,536 + 41.
    while (block.size() < kBlockBytes + filler.size()) {
        block += filler;
    }
    return block;
}

}  // namespace

// One server, its address and the thread that runs it. Members are destroyed in reverse order
// after the destructor has stopped the server, so the thread is joined while the server it uses
// still exists.
struct HostileServer::Listener {
    std::unique_ptr<httplib::Server> server;
    std::string url;
    std::jthread thread;

    Listener(std::unique_ptr<httplib::Server> made, const char* scheme, const httplib::Server::Handler& handler)
        : server(std::move(made)) {
        // The library deletes the pool itself, hence the bare new.
        server->new_task_queue = [] { return new httplib::ThreadPool(kThreadsPerServer); };
        // Every path, line ends included, which a hostile id may bring and "." would not match.
        constexpr const char* kEveryPath = R"([\s\S]*)";
        server->Get(kEveryPath, handler).Post(kEveryPath, handler).Delete(kEveryPath, handler);
        // Stopping would otherwise wait for the game's idle connection.
        server->set_keep_alive_max_count(1);
        const int port = server->bind_to_any_port(kHost);
        if (port < 0) throw DriveError(fmt::format("no port of {} is free", kHost));
        url = fmt::format("{}://{}:{}", scheme, kHost, port);
    }

    void Listen() {
        thread = std::jthread([this] { server->listen_after_bind(); });
        const Clock::time_point end = Clock::now() + kLongestStart;
        while (!server->is_running()) {
            if (Clock::now() > end) throw DriveError(fmt::format("{} does not listen", url));
            std::this_thread::yield();
        }
    }

    ~Listener() { server->stop(); }
};

HostileServer::HostileServer(const fs::path& folder, Handler handler) : m_folder(folder) {
    // The certificate of the other port is trusted too, so that a request that strays there gets
    // through TLS and can be recorded.
    std::ofstream trusted(GetTrustFile());
    for (const std::string name : {"hosts", "other"}) {
        const fs::path certificate = folder / (name + ".pem");
        const fs::path key = folder / (name + ".key");
        MakeCertificate(certificate, key);
        trusted << std::ifstream(certificate).rdbuf();
        m_listeners.push_back(
            std::make_unique<Listener>(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str()), "https",
                                       name == "hosts" ? handler : MakeRecorder()));
    }
    m_listeners.push_back(std::make_unique<Listener>(std::make_unique<httplib::Server>(), "http", MakeRecorder()));
}

httplib::Server::Handler HostileServer::MakeRecorder() {
    // The count is taken before the new listener is added, so it equals the index that the
    // listener will get: 1 for the other port, 2 for plain HTTP.
    return [this, listener = m_listeners.size()](const httplib::Request& request, httplib::Response& response) {
        Record(m_listeners[listener]->url, request, response);
    };
}

void HostileServer::Start() {
    for (const std::unique_ptr<Listener>& listener : m_listeners) {
        listener->Listen();
    }
}

HostileServer::~HostileServer() {
    // Clearing the listeners joins their threads, which would wait for the long replies to reach
    // their limits if the flag were not up first.
    m_isStopping = true;
    m_listeners.clear();
}

const std::string& HostileServer::GetUrl() const {
    return m_listeners[0]->url;
}

const std::string& HostileServer::GetOtherPortUrl() const {
    return m_listeners[1]->url;
}

const std::string& HostileServer::GetPlainUrl() const {
    return m_listeners[2]->url;
}

std::vector<std::string> HostileServer::GetStrayRequests() const {
    const std::scoped_lock lock(m_mutex);
    return m_strays;
}

void HostileServer::Record(const std::string& url, const httplib::Request& request, httplib::Response& response) {
    std::string text = fmt::format("{} {}{}\n", request.method, url, request.target);
    for (const auto& [name, value] : request.headers) {
        text += fmt::format("{}: {}\n", name, value);
    }
    text += request.body;
    {
        const std::scoped_lock lock(m_mutex);
        m_strays.push_back(std::move(text));
    }
    response.set_content("{}", "application/json");
}

// The length is announced at once and the bytes are made on demand, so a reply of hundreds of
// megabytes costs little more memory than one block.
void HostileServer::SendLong(httplib::Response& response, std::string start, std::string filler,
                             std::size_t size) const {
    response.set_content_provider(size, "application/octet-stream",
                                  [this, start = std::move(start), filler, block = MakeBlock(filler)](
                                      std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      if (m_isStopping) return false;
                                      if (offset < start.size())
                                          return sink.write(start.data() + offset,
                                                            std::min(length, start.size() - offset));
                                      // The filler goes on where the last piece left it, however
                                      // the library cuts the pieces: after a start of 9 bytes,
                                      // offset 100 of a filler of 41 gives (100 - 9) % 41 = 9.
                                      const std::size_t phase = (offset - start.size()) % filler.size();
                                      return sink.write(block.data() + phase, std::min(length, kBlockBytes));
                                  });
}

void HostileServer::SendEndlessly(httplib::Response& response, std::string start, std::string filler) const {
    response.set_chunked_content_provider(
        "application/octet-stream", [this, start = std::move(start), block = MakeBlock(filler),
                                     end = Clock::now() + kLongestReply](std::size_t offset, httplib::DataSink& sink) {
            if (m_isStopping) return false;
            if (Clock::now() > end) {
                sink.done();
                return true;
            }
            // An empty start must not be written: the offset would stay at 0 and the filler would
            // never begin.
            return offset == 0 && !start.empty() ? sink.write(start.data(), start.size())
                                                 : sink.write(block.data(), kBlockBytes);
        });
}

// With an empty start the handler itself waits, and not even the headers go out before it returns.
// Otherwise the headers and `start` are sent, the provider waits, and its false then breaks the
// reply off.
void HostileServer::Stall(httplib::Response& response, std::string start) const {
    const Clock::time_point end = Clock::now() + kLongestReply;
    if (start.empty()) {
        while (Dawdle(end)) {
        }
        return;
    }
    response.set_chunked_content_provider(
        "application/octet-stream", [this, start = std::move(start), end](std::size_t offset, httplib::DataSink& sink) {
            if (offset == 0) return sink.write(start.data(), start.size());
            while (Dawdle(end)) {
            }
            return false;
        });
}

bool HostileServer::Dawdle(Clock::time_point end) const {
    std::this_thread::sleep_for(kDawdle);
    return !m_isStopping && Clock::now() < end;
}
