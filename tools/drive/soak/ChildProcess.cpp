/*
 * Runs a function in a forked process whose output and errors go into one pipe, which the parent
 * reads, searches and gathers. Waiting and killing both end in one routine that drains the pipe,
 * closes it and collects the status, after which the id is 0 and a further kill does nothing. It
 * also keeps words ready for exec and looks programs up in PATH.
 */
#include "tools/drive/soak/ChildProcess.h"

#include <fmt/core.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ranges>
#include <system_error>
#include <utility>

namespace {

/// An endless loop or a deadlock runs no frames, so only the real clock can catch it.
constexpr unsigned kLongestLifeSeconds = 30 * 60;

[[noreturn]] void RunChild(const std::function<void()>& body, int output) {
    // The kernel takes the thread that forked for the parent, so that thread must live as long as
    // the child is needed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // SIGALRM ends the process by default, and Wait() reports it as a run without an end.
    alarm(kLongestLifeSeconds);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    close(output);

    int status = EXIT_SUCCESS;
    try {
        body();
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        status = EXIT_FAILURE;
    }
    // Not _exit(): LeakSanitizer looks for leaks on the way out.
    std::exit(status);
}

}  // namespace

ExecutedCommand::ExecutedCommand(std::vector<std::string> words) : m_words(std::move(words)) {
    for (std::string& word : m_words) {
        // Points into m_words, which must not change afterwards: a short string keeps its
        // characters within itself, so moving it would move them.
        m_pointers.push_back(word.data());
    }
    m_pointers.push_back(nullptr);
}

std::string FindProgram(std::string_view program) {
    const char* path = std::getenv("PATH");
    const std::string_view folders = path ? path : "/bin:/usr/bin";
    for (const auto folder : std::views::split(folders, ':')) {
        // An empty folder is the working one.
        const std::string_view name(folder.begin(), folder.end());
        const std::string file = fmt::format("{}/{}", name.empty() ? "." : name, program);
        if (access(file.c_str(), X_OK) == 0) return file;
    }
    return "";
}

ChildProcess::ChildProcess(const std::function<void()>& body) {
    std::array<int, 2> ends{};
    // What is still buffered would be written by both processes.
    std::fflush(nullptr);
    // If fork() fails, m_id is -1, but a constructor that throws runs no destructor, so Kill()
    // never signals that id.
    if (pipe(ends.data()) != 0 || (m_id = fork()) < 0) {
        throw std::system_error(errno, std::generic_category(), "a process cannot be started");
    }
    const auto [readEnd, writeEnd] = ends;
    // Each side closes the end it does not use. If the parent kept the writing end, its reads
    // would never see the output end.
    close(m_id == 0 ? readEnd : writeEnd);
    if (m_id == 0) RunChild(body, writeEnd);
    m_pipe = readEnd;
}

bool ChildProcess::Read() {
    std::array<char, BUFSIZ> buffer;
    const ssize_t size = TEMP_FAILURE_RETRY(read(m_pipe, buffer.data(), buffer.size()));
    if (size > 0) m_output.append(buffer.data(), size);
    return size > 0;
}

bool ChildProcess::ReadUntil(std::string_view text) {
    do {
        // m_searched stays put on a miss, so a text split between two reads, "rea" and then "dy",
        // is still found.
        if (const std::size_t found = m_output.find(text, m_searched); found != std::string::npos) {
            m_searched = found + text.size();
            return true;
        }
    } while (Read());
    return false;
}

std::optional<std::string> ChildProcess::Wait() {
    const int status = Reap();
    if (WIFSIGNALED(status)) {
        if (WTERMSIG(status) == SIGALRM) return fmt::format("no end after {} s", kLongestLifeSeconds);
        return strsignal(WTERMSIG(status));
    }
    if (WEXITSTATUS(status) != EXIT_SUCCESS) return fmt::format("exit status {}", WEXITSTATUS(status));
    return std::nullopt;
}

bool ChildProcess::Kill() {
    if (m_id == 0) return false;
    // A process that has ended but is not yet collected keeps its own status, which is how the
    // result tells the two cases apart.
    kill(m_id, SIGKILL);
    const int status = Reap();
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int ChildProcess::Reap() {
    // Drained before the wait: a child blocked on a full pipe would never exit.
    while (Read()) {
    }
    close(std::exchange(m_pipe, -1));
    int status = 0;
    rusage usage{};
    TEMP_FAILURE_RETRY(wait4(m_id, &status, 0, &usage));
    m_peakKilobytes = usage.ru_maxrss;
    // The system may give a collected id to another process, so it must not be signalled again.
    m_id = 0;
    return status;
}
