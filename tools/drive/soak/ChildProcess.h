#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A program's words, or an environment, kept ready so that a child can hand them to exec without making anything.
/// Between fork() and exec a child of a process with threads may call only what a signal handler may: another thread
/// may have held the allocator's lock at the fork, and so it stays in the child.
class ExecutedCommand {
public:
    explicit ExecutedCommand(std::vector<std::string> words);
    char* const* Get() const { return m_pointers.data(); }

private:
    std::vector<std::string> m_words;
    std::vector<char*> m_pointers;
};

/// The file that exec would run for `program`, looked up in PATH as a shell does; empty when there is none.
std::string FindProgram(std::string_view program);

/// Runs a function in a process of its own, and gathers all that it prints. The game's singletons are fresh there as
/// long as the parent has never run the game. The child does not outlive this object, nor its parent.
class ChildProcess {
public:
    /// An exception that leaves `body` is printed, and fails the process.
    explicit ChildProcess(const std::function<void()>& body);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    pid_t GetId() const { return m_id; }
    /// For poll(): it is readable when Read() would not wait.
    int GetDescriptor() const { return m_pipe; }
    /// Waits for more output; false when there will be none.
    bool Read();
    /// Reads on to the next mention of `text`; false when the output ends first.
    bool ReadUntil(std::string_view text);
    const std::string& GetOutput() const { return m_output; }

    /// Waits for the end, and says what was wrong with it, if anything.
    std::optional<std::string> Wait();
    /// Sends SIGKILL and waits. False when the process had ended by itself.
    bool Kill();
    /// The most memory that the process has held at once, once it has ended.
    long GetPeakKilobytes() const { return m_peakKilobytes; }

private:
    int Reap();

    pid_t m_id = 0;
    int m_pipe = -1;
    std::string m_output;
    /// Where ReadUntil() goes on looking.
    std::size_t m_searched = 0;
    long m_peakKilobytes = 0;
};
