/*
 * Runs the trials of a plan in child processes, as many at once as there are cores, and gathers
 * their results. Run() fills the free places, then AttendToWorkers() waits on the pipes and hands
 * each worker that has ended to Conclude(). A pass has its printed counts added to the soak's
 * tally and its folder removed, while a failure is shown and keeps its folder. Once all trials
 * have finished, the tally and the commands to repeat the failures are printed.
 */
#include "tools/drive/soak/Soak.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <thread>

#include "tools/drive/soak/ChildProcess.h"
#include "tools/drive/soak/Trial.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kProgressInterval(10);
/// Of a failed trial's output: room for a sanitizer's report.
constexpr std::size_t kShownBytes = 6000;

// This is the child's side. A trial that throws does not reach PrintTally(), so its counts are not
// printed.
void RunTrial(const PlannedTrial& planned, std::uint32_t seed, const fs::path& folder) {
    fs::create_directory(folder);
    Trial trial(seed, planned.number, folder);
    planned.kind->run(trial);
    trial.PrintTally();
}

/// A trial under way.
struct Worker {
    Worker(const PlannedTrial& trial, std::uint32_t seed, const fs::path& root)
        : name(fmt::format("{}:{}", trial.kind->name, trial.number)),
          folder(root / fmt::format("{}-{}", trial.kind->name, trial.number)),
          process([&] { RunTrial(trial, seed, folder); }) {}

    std::string name;
    fs::path folder;
    // Must stay below the folder: members are built in the order of their declaration, and the
    // trial started here reads it.
    ChildProcess process;
};

fs::path MakeTemporaryFolder() {
    // mkdtemp() writes over the X's in place, so it needs a string that can be changed.
    std::string pattern = fs::temp_directory_path() / "quillet-soak-XXXXXX";
    if (!mkdtemp(pattern.data())) throw DriveError(fmt::format("{} cannot be made", pattern));
    return pattern;
}

// Cuts at the start of a line: of 10,000 bytes, the search for a newline begins at 4,000 and the
// result right after the one found.
std::string_view GetLastLines(std::string_view text) {
    return text.size() > kShownBytes ? text.substr(text.find('\n', text.size() - kShownBytes) + 1) : text;
}

class Soak {
public:
    Soak(const SoakPlan& plan, std::uint32_t seed, std::ostream& out) : m_plan(plan), m_seed(seed), m_out(out) {}

    bool Run() {
        // hardware_concurrency() may return 0, and then no worker would start and the loop below
        // would not end.
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        m_out << fmt::format("Soak with seed {}: {} trials on {} cores", m_seed, m_plan.size(), cores) << std::endl;
        for (auto next = m_plan.begin(); m_finished < m_plan.size();) {
            while (next != m_plan.end() && m_workers.size() < cores) {
                m_workers.emplace_back(*next++, m_seed, m_root);
            }
            AttendToWorkers();
            if (Clock::now() - m_lastProgress >= kProgressInterval) ShowProgress();
        }
        ShowProgress();
        ShowTally();
        // The folders of failed trials lie within the root, so a single failure keeps it.
        if (m_failed.empty()) fs::remove_all(m_root);
        for (const std::string& name : m_failed) {
            m_out << "FAILED: " << GetReplayCommand(name) << std::endl;
        }
        return m_failed.empty();
    }

private:
    void AttendToWorkers() {
        std::vector<pollfd> pipes;
        for (const Worker& worker : m_workers) {
            pipes.push_back({.fd = worker.process.GetDescriptor(), .events = POLLIN, .revents = 0});
        }
        // Returns after 10,000 ms at the latest, so that Run() can show its progress while the
        // trials are silent.
        poll(pipes.data(), pipes.size(), std::chrono::milliseconds(kProgressInterval).count());

        // The pipes were listed in the order of the workers, so both are walked in step, and
        // erase() gives the next worker.
        auto worker = m_workers.begin();
        for (const pollfd& pipe : pipes) {
            // A closed pipe may report POLLHUP without POLLIN, so any event leads to Read(), whose
            // false is taken as the end.
            const bool hasEnded = pipe.revents != 0 && !worker->process.Read();
            if (hasEnded) Conclude(*worker);
            worker = hasEnded ? m_workers.erase(worker) : std::next(worker);
        }
    }

    void Conclude(Worker& worker) {
        ++m_finished;
        if (const auto failure = worker.process.Wait()) return ShowFailure(worker, *failure);
        Trial::AddPrintedTally(worker.process.GetOutput(), m_tally);
        fs::remove_all(worker.folder);
    }

    std::string GetReplayCommand(const std::string& name) const {
        // A worker's name has the form KIND:N, which PlanSoak() reads back as that one trial.
        return fmt::format("quillet-drive --soak {} --seed {}", name, m_seed);
    }

    void ShowFailure(const Worker& worker, const std::string& failure) {
        m_failed.push_back(worker.name);
        m_out << fmt::format("\n{} has failed ({}). Its output ends:\n{}\n", worker.name, failure,
                             GetLastLines(worker.process.GetOutput()))
              << fmt::format("To repeat it: {}\nIts script or saves are in {}\n", GetReplayCommand(worker.name),
                             worker.folder.string())
              << std::endl;
    }

    void ShowProgress() {
        m_lastProgress = Clock::now();
        const std::chrono::duration<double> spent = m_lastProgress - m_start;
        m_out << fmt::format("{:5.0f} s: {} of {} trials done, {} failed", spent.count(), m_finished, m_plan.size(),
                             m_failed.size())
              << std::endl;
    }

    void ShowTally() {
        for (const auto& [heading, counts] : m_tally) {
            int total = 0;
            for (const auto& [name, count] : counts) {
                total += count;
            }
            m_out << fmt::format("{}: {}\n", heading, total);
            for (const auto& [name, count] : counts) {
                // Counts of 150 and 50 under one heading show as 75.0% and 25.0%.
                m_out << fmt::format("  {:7} {:5.1f}%  {}\n", count, 100.0 * count / total, name);
            }
        }
    }

    const SoakPlan& m_plan;
    std::uint32_t m_seed;
    std::ostream& m_out;
    fs::path m_root = MakeTemporaryFolder();
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastProgress = m_start;

    std::list<Worker> m_workers;
    std::size_t m_finished = 0;
    std::vector<std::string> m_failed;
    Tally m_tally;
};

}  // namespace

bool RunSoak(const SoakPlan& plan, std::uint32_t seed, std::ostream& out) {
    return Soak(plan, seed, out).Run();
}
