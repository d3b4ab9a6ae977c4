/*
 * Reads memory figures from Linux's /proc and runs other programs as child processes. A child is
 * spawned by the constructor and known by its process id, which becomes zero once Wait has
 * collected it. Wait lets the program end by itself, while the destructor asks a program that is
 * still owned to stop and then collects it. Processor time can be read only while the id still
 * names the child, so it has to be asked for before Wait.
 */
#include "bench/measure/Process.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <utility>

double GetResidentMegabytes(pid_t process) {
    // The other files that tell this are only estimates.
    std::ifstream totals(fmt::format("/proc/{}/smaps_rollup", process));
    double kilobytes = 0;
    for (std::string word; totals >> word;) {
        // The kernel gives the figure in kilobytes, so 51200 is returned as 50.
        if (word == "Rss:" && totals >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("the program that is being measured has ended");
}

double TakePeakMegabytes() {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:" && status >> kilobytes) break;
    }
    // Writing 5 sets the peak back to what is held now.
    std::ofstream("/proc/self/clear_refs") << "5";
    return kilobytes / 1024;
}

Process::Process(std::vector<std::string> command, const std::string& log) : m_name(command.front()) {
    std::vector<char*> words;
    for (std::string& word : command) {
        words.push_back(word.data());
    }
    // The list must end with a null pointer. The others point into `command`, which lives until
    // the constructor returns.
    words.push_back(nullptr);

    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    if (!log.empty()) {
        posix_spawn_file_actions_addopen(&redirections, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         S_IRUSR | S_IWUSR);
        // Errors share the descriptor opened just above, and so its position in the file, and
        // neither stream overwrites the other.
        posix_spawn_file_actions_adddup2(&redirections, STDOUT_FILENO, STDERR_FILENO);
    }
    const int error = posix_spawnp(&m_id, words.front(), &redirections, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&redirections);
    if (error != 0) throw std::runtime_error(m_name + " cannot be started");
}

Process::~Process() {
    if (m_id == 0) return;
    kill(m_id, SIGTERM);
    waitpid(m_id, nullptr, 0);
}

void Process::Wait() {
    int status = 0;
    // The id is cleared before the status is checked, so that after a throw the destructor does
    // not signal or wait for an id that is no longer ours.
    waitpid(std::exchange(m_id, 0), &status, 0);
    if (status != 0) throw std::runtime_error(m_name + " failed");
}

double Process::GetProcessorSeconds() const {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(m_id, &clock) != 0 || clock_gettime(clock, &time) != 0) {
        throw std::runtime_error(m_name + " has ended");
    }
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}
