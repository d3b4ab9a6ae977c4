#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

/// The resident memory of a process, in megabytes.
double GetResidentMegabytes(pid_t process);
/// The most memory that this process has held since the last call, in megabytes; the next call measures afresh.
double TakePeakMegabytes();

/// Another program, which runs until it is waited for or this object dies. Failures throw std::runtime_error.
class Process {
public:
    /// Where there is a `log`, the program's output and errors go to that file.
    explicit Process(std::vector<std::string> command, const std::string& log = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// Throws unless the program ends with success.
    void Wait();

    pid_t GetId() const { return m_id; }
    /// The time that all its threads have run for.
    double GetProcessorSeconds() const;

private:
    std::string m_name;
    pid_t m_id = 0;
};
