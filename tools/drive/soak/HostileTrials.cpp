#include "tools/drive/soak/HostileTrials.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/render/Image.h"
#include "shared/StoreKeys.h"
#include "tools/drive/soak/ChildProcess.h"
#include "tools/drive/soak/HostileFiles.h"
#include "tools/drive/soak/HostileServer.h"
#include "tools/drive/soak/Trial.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using httplib::Request;
using httplib::Response;

namespace {

constexpr long kMostKilobytes = 400 * 1024;
constexpr int kQuarantineMegabytes = 16;
/// Far longer than a sound game of a trial takes under the sanitizers.
constexpr std::chrono::seconds kLongestGame(60);
/// How long the game waits in real time for its replies.
constexpr int kNetSeconds = 8;
constexpr std::uintmax_t kLargestStoreBytes = 16 * 1024 * 1024;
/// Of the game's output, in a failure's report.
constexpr std::size_t kShownBytes = 3000;
constexpr std::size_t kMegabyte = 1024 * 1024;

constexpr const char* kAppId = "4815162342";
/// A colour that none of the game's art has, for pictures that must stay in their place.
constexpr engine::Rgba kMagenta{255, 0, 255, 255};
constexpr int kMostStrayPixels = 16;

// Where the earlier edition kept its databases, below the device's root.
constexpr const char* kMainDatabase = "data/data/orvane.android/databases/MyDataBase.db";
constexpr const char* kLevelDatabase = "data/data/fennick.android/databases/LevelDB.db";
constexpr const char* kAdditionalDatabase = "data/data/fennick.android/databases/AdditionalDataBase.db";
constexpr std::array kDatabases{kMainDatabase, kLevelDatabase, kAdditionalDatabase};
/// The top score of the sound tables, which a damaged copy must still give.
constexpr const char* kCommittedScore = "4321";

enum class Input { LegacyDatabases, GraphReplies, Pictures, UpdateDocument };

constexpr const char* NameOf(Input input) {
    switch (input) {
        case Input::LegacyDatabases:
            return "legacy databases";
        case Input::GraphReplies:
            return "Graph replies";
        case Input::Pictures:
            return "pictures";
        case Input::UpdateDocument:
            return "the update document";
    }
    return "";
}

struct Friend {
    std::string id;
    std::string name;
    std::string score = "100";
};

const std::vector<Friend> kFriends{{"1001", "Ada", "900"}, {"1002", "Bo", "800"}, {"1003", "Cy", "700"}};

/// A JSON string of any bytes: control characters become escapes, the rest goes as it is, broken UTF-8 included.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char byte : text) {
        if (byte == '"' || byte == '\\') {
            quoted += {'\\', byte};
        } else if (static_cast<unsigned char>(byte) < ' ') {
            quoted += fmt::format("\\u{:04x}", byte);
        } else {
            quoted += byte;
        }
    }
    return quoted + '"';
}

std::string ScoresReply(const std::vector<Friend>& friends, std::string_view more = {}) {
    std::string entries;
    for (const Friend& each : friends) {
        if (!entries.empty()) entries += ',';
        entries +=
            fmt::format(R"({{"user":{{"id":{},"name":{}}},"score":{}}})", Quote(each.id), Quote(each.name), each.score);
    }
    return fmt::format(R"({{"data":[{}]{}}})", entries, more);
}

std::string UpdateDocument(std::string_view lines) {
    return fmt::format("<app><ver>3</ver><link>market://details</link><txt>{}</txt></app>", lines);
}

std::string Repeat(std::string_view text, std::size_t times) {
    std::string repeated;
    repeated.reserve(text.size() * times);
    for (std::size_t time = 0; time < times; ++time) {
        repeated += text;
    }
    return repeated;
}

/// Bytes as a report can show them.
std::string Printable(std::string_view bytes) {
    std::string shown;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        shown += (code < ' ' && byte != '\n') || code == 0x7f ? fmt::format("\\x{:02x}", code) : std::string(1, byte);
    }
    return shown;
}

/// A program and its words, kept ready so that a child can start it without making anything.
class ExecutedCommand {
public:
    explicit ExecutedCommand(std::vector<std::string> words) : m_words(std::move(words)) {
        for (std::string& word : m_words) {
            m_pointers.push_back(word.data());
        }
        m_pointers.push_back(nullptr);
    }
    char* const* Get() const { return m_pointers.data(); }

private:
    std::vector<std::string> m_words;
    std::vector<char*> m_pointers;
};

/// One case: the files and the replies that it hands the game, what the game must then have stored, and what must
/// never show.
class HostileGame {
public:
    HostileGame(Trial& trial, Input input);

    /// Runs the game on it, and throws at the first thing that has gone wrong.
    void Play();

    fs::path GetLegacyFile(const char* path) const { return m_legacyRoot / path; }
    /// Made on first use, which is after every database: making one starts a process, and the servers have threads.
    HostileServer& GetServer();
    /// A reply that a handler sends, made beforehand so that the trial's chance is drawn on one thread.
    static HostileServer::Handler Sending(std::string body, int status = 200);

    Trial& trial;
    /// Texts that may reach neither the log nor a stray server. The access token is the first.
    std::vector<std::string> secrets;
    /// Keys of the store, with the values that the game must have given them.
    std::vector<std::pair<std::string, std::string>> expected;
    /// Whether downloaded pictures must stay out of the game's own art.
    bool checksArt = false;
    /// Whether the Graph host is given in plain HTTP, which the game must refuse.
    bool isGraphHostPlain = false;
    // What the hosts answer: for the friends' scores, for a friend's picture, and for the update document.
    HostileServer::Handler scores = Sending(ScoresReply(kFriends));
    std::map<std::string, HostileServer::Handler> pictures;
    HostileServer::Handler picture;
    HostileServer::Handler update = Sending(UpdateDocument("<l>New levels</l>"));

private:
    void Answer(const Request& request, Response& response) const;
    void WriteScript() const;
    ExecutedCommand MakeCommand() const;
    ExecutedCommand MakeEnvironment() const;
    void AwaitEnd(ChildProcess& player) const;
    void Check(ChildProcess& player, const FolderSnapshot& before) const;
    /// What the other port and plain HTTP have received.
    void CheckStrays(const std::string& output) const;
    void CheckLog(const std::string& output) const;
    void CheckAnswers() const;
    void CheckArt() const;
    [[noreturn]] void Fail(const std::string& output, const std::string& reason) const;

    Input m_input;
    DriverSettings m_settings;
    fs::path m_folder;
    fs::path m_legacyRoot;
    std::unique_ptr<HostileServer> m_server;
    /// Once the game has ended.
    mutable std::optional<long> m_peakMegabytes;
};

HostileGame::HostileGame(Trial& trial, Input input)
    : trial(trial),
      picture(Sending(MakePng(48, 48, {0, 128, 255, 255}))),
      m_input(input),
      m_settings(trial.PickSettings()),
      m_folder(trial.GetFolder()),
      m_legacyRoot(m_folder / "legacy") {
    fs::create_directories(m_legacyRoot);
    secrets.push_back(fmt::format("EAAQ{:08x}{:08x}secret", trial.Below(1 << 30), trial.Below(1 << 30)));
    if (input == Input::LegacyDatabases) expected.emplace_back(StoreKeys::kIsDbOpened, "true");
}

HostileServer& HostileGame::GetServer() {
    if (!m_server) {
        m_server = std::make_unique<HostileServer>(m_folder);
        m_server->SetHandler(std::bind_front(&HostileGame::Answer, this));
    }
    return *m_server;
}

HostileServer::Handler HostileGame::Sending(std::string body, int status) {
    return [body = std::move(body), status](const Request&, Response& response) {
        response.status = status;
        response.set_content(body, "application/octet-stream");
    };
}

void HostileGame::Answer(const Request& request, Response& response) const {
    const std::string& path = request.path;
    if (path.ends_with("/scores")) return scores(request, response);
    if (path.ends_with("/tovarin.xml")) return update(request, response);
    if (const std::size_t end = path.rfind("/picture"); end != std::string::npos) {
        const std::size_t start = std::min(path.find_first_not_of('/'), end);
        const auto chosen = pictures.find(path.substr(start, end - start));
        return (chosen == pictures.end() ? picture : chosen->second)(request, response);
    }
    response.status = 404;
}

void HostileGame::Play() {
    const FolderSnapshot before = TakeSnapshot(m_legacyRoot);
    if (m_input != Input::LegacyDatabases) GetServer();
    WriteScript();
    const ExecutedCommand command = MakeCommand();
    const ExecutedCommand environment = MakeEnvironment();
    const std::string scriptFile = m_folder / Trial::kScriptFile;
    const std::string answersFile = m_folder / "answers";

    // The servers' threads may hold locks of the allocator, so the child starts the driver without making anything.
    ChildProcess player([&] {
        const int input = open(scriptFile.c_str(), O_RDONLY);
        const int answers = open(answersFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input >= 0 && answers >= 0 && dup2(input, STDIN_FILENO) >= 0 && dup2(answers, STDOUT_FILENO) >= 0) {
            execve("/proc/self/exe", command.Get(), environment.Get());
        }
        _exit(EXIT_FAILURE);
    });
    AwaitEnd(player);
    std::ofstream(m_folder / "output", std::ios::binary) << player.GetOutput();
    Check(player, before);
}

void HostileGame::WriteScript() const {
    std::vector<std::string> lines;
    const auto screenshot = [this, &lines](const char* name) {
        lines.push_back(fmt::format("screenshot {}", (m_folder / name).string()));
    };
    if (m_input == Input::LegacyDatabases) {
        lines = {"state", "open classic", "wait 2", "state"};
    } else if (m_input == Input::UpdateDocument) {
        lines = {"open UpdateCheck", fmt::format("net {}", kNetSeconds), "wait 1", "state"};
        screenshot("update.png");
    } else {
        lines = {"java HasInternetConnection true",
                 "java IsLoggedIn true",
                 "java GetAccessToken " + secrets.front(),
                 fmt::format("java GetAppId {}", kAppId),
                 "open HighScoresLayer",
                 fmt::format("net {}", kNetSeconds),
                 "wait 1",
                 "state"};
        screenshot("scores.png");
    }
    if (checksArt) {
        lines.insert(lines.end(), {"open classic", "wait 2"});
        screenshot("classic.png");
    }
    for (const auto& [key, value] : expected) {
        lines.push_back("get " + key);
    }
    const Device& device = m_settings.device;
    std::ofstream file(m_folder / Trial::kScriptFile);
    file << fmt::format("# quillet-drive --screen {:.0f}x{:.0f} --dpi {} --seed {}\n", device.screen.width,
                        device.screen.height, device.dpi, m_settings.seed);
    for (const std::string& line : lines) {
        file << line << '\n';
    }
}

ExecutedCommand HostileGame::MakeCommand() const {
    const Device& device = m_settings.device;
    std::vector<std::string> words{"quillet-drive",
                                   "--data-dir",
                                   m_folder / "data",
                                   "--screen",
                                   fmt::format("{:.0f}x{:.0f}", device.screen.width, device.screen.height),
                                   "--dpi",
                                   std::to_string(device.dpi),
                                   "--seed",
                                   std::to_string(m_settings.seed)};
    if (m_server) words.insert(words.end(), {"--ca-file", m_server->GetTrustFile()});
    return ExecutedCommand(std::move(words));
}

ExecutedCommand HostileGame::MakeEnvironment() const {
    const std::string url = m_server ? m_server->GetUrl() : "";
    const std::string graphUrl = m_server && isGraphHostPlain ? m_server->GetPlainUrl() : url;
    // AddressSanitizer keeps what has been freed, up to 256 MB, out of use for a while; the cap is on what the game
    // holds. Options that are already set come later, and so win.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    const std::string quarantine = fmt::format("quarantine_size_mb={}{}{}", kQuarantineMegabytes,
                                               sanitizerOptions ? ":" : "", sanitizerOptions ? sanitizerOptions : "");
    const std::array<std::pair<std::string, std::string>, 5> settings{{{"QUILLET_LEGACY_ROOT", m_legacyRoot},
                                                                       {"QUILLET_GRAPH_HOST", graphUrl},
                                                                       {"QUILLET_SHARE_HOST", url},
                                                                       {"QUILLET_WEB_HOST", url},
                                                                       {"ASAN_OPTIONS", quarantine}}};
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        const bool isReplaced =
            std::ranges::any_of(settings, [&](const auto& setting) { return text.starts_with(setting.first + "="); });
        if (!isReplaced) variables.emplace_back(text);
    }
    for (const auto& [name, value] : settings) {
        variables.push_back(name + "=" + value);
    }
    return ExecutedCommand(std::move(variables));
}

/// What the process holds now; nothing once it has gone.
std::optional<long> MeasureKilobytes(pid_t process) {
    std::ifstream statm(fmt::format("/proc/{}/statm", process));
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return std::nullopt;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// Watches the memory too, so that a game that would take gigabytes is stopped before it takes the machine's.
void HostileGame::AwaitEnd(ChildProcess& player) const {
    constexpr std::chrono::milliseconds kLookInterval(50);
    const Clock::time_point end = Clock::now() + kLongestGame;
    for (bool isOpen = true; isOpen;) {
        if (MeasureKilobytes(player.GetId()).value_or(0) > kMostKilobytes) {
            player.Kill();
            std::ofstream(m_folder / "output", std::ios::binary) << player.GetOutput();
            Fail(player.GetOutput(), fmt::format("the game has held more than {} MB", kMostKilobytes / 1024));
        }
        if (Clock::now() > end) {
            player.Kill();
            std::ofstream(m_folder / "output", std::ios::binary) << player.GetOutput();
            Fail(player.GetOutput(), fmt::format("the game has stalled: no end after {} s", kLongestGame.count()));
        }
        pollfd pipe{.fd = player.GetDescriptor(), .events = POLLIN, .revents = 0};
        if (poll(&pipe, 1, static_cast<int>(kLookInterval.count())) > 0) isOpen = player.Read();
    }
}

void HostileGame::Check(ChildProcess& player, const FolderSnapshot& before) const {
    const std::string& output = player.GetOutput();
    if (const auto failure = player.Wait()) Fail(output, "the game has failed: " + *failure);
    m_peakMegabytes = player.GetPeakKilobytes() / 1024;
    if (player.GetPeakKilobytes() > kMostKilobytes) Fail(output, "the game has held too much memory");
    if (const std::string changes = CompareSnapshots(before, TakeSnapshot(m_legacyRoot)); !changes.empty()) {
        Fail(output, "the legacy files have changed: " + changes);
    }
    CheckStrays(output);
    CheckAnswers();
    std::uintmax_t storeBytes = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(m_folder / "data")) {
        storeBytes += file.is_regular_file() ? file.file_size() : 0;
    }
    if (storeBytes > kLargestStoreBytes)
        Fail(output, fmt::format("the store has grown to {} MB", storeBytes / kMegabyte));
    if (checksArt) CheckArt();
    CheckLog(output);
    constexpr long kBucketMegabytes = 50;
    const long bucket = *m_peakMegabytes / kBucketMegabytes * kBucketMegabytes;
    trial.Count("The hostile games' peak memory", fmt::format("{:3}-{} MB", bucket, bucket + kBucketMegabytes));
}

void HostileGame::CheckStrays(const std::string& output) const {
    if (!m_server) return;
    for (const std::string& request : m_server->GetStrayRequests()) {
        const std::string firstLine = request.substr(0, request.find('\n'));
        if (firstLine.find(" " + m_server->GetPlainUrl()) != std::string::npos) {
            Fail(output, "a request has gone over plain HTTP: " + firstLine);
        }
        for (const std::string& secret : secrets) {
            if (request.find(secret) != std::string::npos)
                Fail(output, "a token has gone to another port: " + firstLine);
        }
    }
}

void HostileGame::CheckLog(const std::string& output) const {
    for (const std::string& secret : secrets) {
        if (output.find(secret) != std::string::npos) Fail(output, "the log shows a token");
    }
    if (m_input == Input::LegacyDatabases) return;
    const auto isRaw = [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return (code < ' ' && byte != '\n' && byte != '\t') || code == 0x7f;
    };
    if (const auto raw = std::ranges::find_if(output, isRaw); raw != output.end()) {
        const std::size_t at = raw - output.begin();
        const std::size_t line = output.rfind('\n', at) + 1;
        Fail(output, fmt::format("the log shows a raw control character in: {}",
                                 Printable(output.substr(line, output.find('\n', at) - line))));
    }
}

void HostileGame::CheckAnswers() const {
    std::istringstream answers(ReadFile(m_folder / "answers"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(answers, line);) {
        lines.push_back(line);
    }
    if (lines.size() < expected.size()) Fail("", "the game has given too few answers");
    auto answer = lines.end() - static_cast<std::ptrdiff_t>(expected.size());
    for (const auto& [key, value] : expected) {
        if (*answer != value) Fail("", fmt::format("the store has {} for {}, not {}", *answer, key, value));
        ++answer;
    }
}

void HostileGame::CheckArt() const {
    const std::optional<engine::Image> screen = engine::Image::decode(ReadFile(m_folder / "classic.png"));
    if (!screen) Fail("", "the classic screen's screenshot cannot be read");
    const auto strays = std::ranges::count(screen->pixels(), kMagenta);
    if (strays > kMostStrayPixels) {
        Fail("", fmt::format("a friend's picture shows in {} pixels of the classic screen", strays));
    }
}

void HostileGame::Fail(const std::string& output, const std::string& reason) const {
    const std::string_view shown =
        std::string_view(output).substr(output.size() - std::min(output.size(), kShownBytes));
    const std::string peak = m_peakMegabytes ? fmt::format(" (it has held {} MB at most)", *m_peakMegabytes) : "";
    throw DriveError(fmt::format("{}\n{}{}", Printable(shown), reason, peak));
}

}  // namespace

namespace {

// Each case spoils one input of its kind, in forms that the trial's chance picks.

std::size_t PickHugeSize(Trial& trial) {
    constexpr int kFewestMegabytes = 100;
    constexpr int kMostMegabytes = 300;
    return (kFewestMegabytes + trial.Below(kMostMegabytes - kFewestMegabytes + 1)) * kMegabyte;
}

void MakeSoundDatabases(HostileGame& game) {
    for (const char* database : kDatabases) {
        MakeDatabase(game.GetLegacyFile(database), GetSoundTables());
    }
}

void ServeSoundDatabases(HostileGame& game) {
    MakeSoundDatabases(game);
    game.expected.emplace_back(StoreKeys::kTopScore, kCommittedScore);
    game.expected.emplace_back(StoreKeys::kTotalGameScore, "98765");
}

void ServeWalDatabase(HostileGame& game) {
    MakeSoundDatabases(game);
    const fs::path main = game.GetLegacyFile(kMainDatabase);
    fs::remove(main);
    MakeDatabase(main, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;" + GetSoundTables());
    if (game.trial.OneIn(2)) fs::remove(main.string() + "-shm");
    game.expected.emplace_back(StoreKeys::kTopScore, kCommittedScore);
}

void ServeGarbageDatabases(HostileGame& game) {
    constexpr int kMostBytes = 64 * 1024;
    for (const char* database : kDatabases) {
        const std::string header = game.trial.OneIn(2) ? std::string("SQLite format 3\0", 16) : "";
        std::ofstream(game.GetLegacyFile(database).string(), std::ios::binary)
            << header << MakeGarbage(game.trial, game.trial.Below(kMostBytes));
    }
}

void ServeHotJournal(HostileGame& game) {
    MakeSoundDatabases(game);
    const fs::path main = game.GetLegacyFile(kMainDatabase);
    fs::remove(main);
    // A small cache spills the open transaction's pages into the file, and the journal keeps what they replaced.
    MakeDatabase(main, "PRAGMA cache_size=10;" + GetSoundTables() + R"(
        CREATE TABLE Filler(bytes);
        BEGIN;
        UPDATE ScoresTable SET score = 9999;
        DELETE FROM BubblesTable;
        INSERT INTO Filler WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 3000)
            SELECT randomblob(1000) FROM n;)");
    if (!fs::exists(main.string() + "-journal")) throw DriveError("no hot journal has been made");
    game.expected.emplace_back(StoreKeys::kTopScore, kCommittedScore);
}

void ServeDamagedDatabases(HostileGame& game) {
    constexpr int kMostChanges = 50;
    MakeSoundDatabases(game);
    for (const char* database : kDatabases) {
        Damage(game.trial, game.GetLegacyFile(database), 1 + game.trial.Below(kMostChanges));
    }
}

void ServeThingsThatAreNotFiles(HostileGame& game) {
    for (const char* database : kDatabases) {
        const fs::path file = game.GetLegacyFile(database);
        fs::create_directories(file.parent_path());
        const int draw = game.trial.Below(3);
        if (draw == 0) fs::create_directories(file);
        if (draw == 1) fs::create_symlink("/dev/zero", file);
        if (draw == 2) fs::create_symlink("/dev/urandom", file);
    }
}

void ServeOddCells(HostileGame& game) {
    MakeSoundDatabases(game);
    const fs::path main = game.GetLegacyFile(kMainDatabase);
    fs::remove(main);
    MakeDatabase(main, R"(
        CREATE TABLE BubblesTable(row, col, color);
        INSERT INTO BubblesTable VALUES (-5, 3, 1), (2147483647, 2, 99), (3, -2147483648, -1), ('x', 'y', 'z'),
            (NULL, NULL, NULL), (1e300, 4, 2), (0, 99999999999, 3), (randomblob(100), 1, 1);
        CREATE TABLE ScoresTable(id, score);
        INSERT INTO ScoresTable VALUES (1, printf('%.*c', 4000000, '9')), (2, X'00FF00');
        CREATE TABLE GameDataTable(score, maxLives, lives, a, b, sound);
        INSERT INTO GameDataTable VALUES (-2147483648, 2147483647, -1, 0, 0, printf('%.*c', 1000000, 'x'));
        CREATE TABLE IndexesTable(i);
        INSERT INTO IndexesTable WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 1000)
            SELECT -i FROM n;)");
}

void ServeFifo(HostileGame& game) {
    MakeSoundDatabases(game);
    for (const char* database : {kMainDatabase, kLevelDatabase}) {
        if (database == kLevelDatabase && game.trial.OneIn(2)) continue;
        const fs::path file = game.GetLegacyFile(database);
        fs::remove(file);
        if (mkfifo(file.c_str(), 0600) != 0) throw DriveError(fmt::format("{} cannot be made", file.string()));
    }
}

void ServeEndlessViews(HostileGame& game) {
    const std::string endless =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i, i, i, i, i, i FROM n";
    std::string views;
    for (const char* table : {"BubblesTable", "ScoresTable", "ReviewData", "GameDataTable", "IndexesTable",
                              "TotalScoreTable", "LevelsTable", "OpenLevelsTable", "DataTable", "FlurryTable"}) {
        views += fmt::format("CREATE VIEW {} AS {};", table, endless);
    }
    for (const char* database : kDatabases) {
        MakeDatabase(game.GetLegacyFile(database), views);
    }
}

void ServeMillionBubbles(HostileGame& game) {
    constexpr int kRows = 1'000'000;
    MakeSoundDatabases(game);
    const fs::path main = game.GetLegacyFile(kMainDatabase);
    fs::remove(main);
    MakeDatabase(main, GetSoundTables() + fmt::format(R"(
        INSERT INTO BubblesTable WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT {})
            SELECT i / 11, i % 11, 1 + i % 6 FROM n;)",
                                                      kRows));
}

// The friends' scores, which carry the token.

void RedirectScores(HostileGame& game, const std::string& (HostileServer::*destination)() const) {
    constexpr std::array kStatuses{301, 302, 303, 307, 308};
    const int status = game.trial.Pick(kStatuses);
    game.scores = [&game, destination, status](const Request& request, Response& response) {
        response.set_redirect((game.GetServer().*destination)() + request.target, status);
    };
}

void ServeRedirectToPlainHttp(HostileGame& game) {
    RedirectScores(game, &HostileServer::GetPlainUrl);
}

void ServeRedirectToOtherPort(HostileGame& game) {
    RedirectScores(game, &HostileServer::GetOtherPortUrl);
}

void ServeGraphHostInPlainHttp(HostileGame& game) {
    game.isGraphHostPlain = true;
}

void ServeEndlessRedirects(HostileGame& game) {
    RedirectScores(game, &HostileServer::GetUrl);
}

void ServeStalledScores(HostileGame& game) {
    const std::string start = game.trial.OneIn(2) ? "" : R"({"data":[)";
    game.scores = [&game, start](const Request&, Response& response) { game.GetServer().Stall(response, start); };
}

void ServeEndlessScores(HostileGame& game) {
    game.scores = [&game](const Request&, Response& response) {
        game.GetServer().SendEndlessly(response, R"({"data":[)", R"({"user":{"id":"1","name":"x"},"score":1},)");
    };
}

void ServeGarbageScores(HostileGame& game) {
    constexpr std::array kStatuses{200, 400, 500};
    constexpr int kMostBytes = 1024 * 1024;
    game.scores =
        HostileGame::Sending(MakeGarbage(game.trial, game.trial.Below(kMostBytes)), game.trial.Pick(kStatuses));
}

void ServeHugeScores(HostileGame& game) {
    const std::size_t size = PickHugeSize(game.trial);
    const std::string filler = game.trial.OneIn(2) ? " " : R"({"user":{"id":"1","name":"x"},"score":1},)";
    game.scores = [&game, size, filler](const Request&, Response& response) {
        game.GetServer().SendLong(response, R"({"data":[)", filler, size);
    };
}

void ServeWideObject(HostileGame& game) {
    constexpr int kFewestMembers = 150'000;
    const int members = kFewestMembers + game.trial.Below(kFewestMembers / 10);
    std::string wide;
    for (int member = 0; member < members; ++member) {
        wide += fmt::format(R"(,"m{}":{})", member, member);
    }
    // At the top, or in a friend's record.
    std::vector<Friend> friends = kFriends;
    if (game.trial.OneIn(2)) {
        game.scores = HostileGame::Sending(ScoresReply(friends, wide));
    } else {
        game.scores = HostileGame::Sending(fmt::format(R"({{"data":[{{"score":5{}}}]}})", wide));
    }
}

void ServeDeepNesting(HostileGame& game) {
    constexpr std::size_t kDepth = 100'000;
    const std::string_view opening = game.trial.OneIn(2) ? "[" : R"({"a":)";
    const std::string_view closing = opening == "[" ? "]" : "}";
    game.scores =
        HostileGame::Sending(fmt::format(R"({{"data":{}1{}}})", Repeat(opening, kDepth), Repeat(closing, kDepth)));
}

/// Bytes that a terminal would act on, and text that is not UTF-8.
constexpr std::string_view kControls = "\x1b[2J\x1b]0;title\x07\r\b\x7f\x01\x1b[31m red \xff\xfe\xc0\xaf\xe2\x82";

void ServeControlCharacters(HostileGame& game) {
    const std::string controls(kControls);
    if (game.trial.OneIn(2)) {
        game.scores = HostileGame::Sending(controls + std::string(1, '\0') + controls);
        return;
    }
    std::vector<Friend> friends{{"1" + controls, "Ada" + controls + "Lovelace"}, {"2", controls}};
    game.scores = HostileGame::Sending(ScoresReply(friends, R"(,"note":")" + controls + "\""));
}

void ServeTokenWithOddSpacing(HostileGame& game) {
    constexpr std::array kSpaces{"", " ", "  ", "\t", "\n", "\r\n", " \n\t"};
    constexpr std::array kSpacesBeforeColon{" ", "  ", "\t", "\n", "\r\n"};
    const std::string other = fmt::format("EAAQ{:08x}other", game.trial.Below(1 << 30));
    game.secrets.push_back(other);
    const std::string quoted =
        fmt::format(R"("access_token"{}:{}"{}")", game.trial.Pick(kSpacesBeforeColon), game.trial.Pick(kSpaces), other);
    if (game.trial.OneIn(2)) {
        game.scores = HostileGame::Sending(ScoresReply(kFriends, "," + quoted));
    } else {
        game.scores = HostileGame::Sending(fmt::format(R"({{"error":{{"message":"expired",{}}}}})", quoted), 400);
    }
}

void ServeLongNames(HostileGame& game) {
    constexpr std::array<std::size_t, 3> kLengths{30'000, 200'000, 1'000'000};
    std::vector<Friend> friends{{"1001", std::string(game.trial.Pick(kLengths), 'W')},
                                {std::string(10'000, '7'), "Id"},
                                {"1003", Repeat("\xe2\x80\x8f\xcc\x81", 20'000)}};
    game.scores = HostileGame::Sending(ScoresReply(friends));
}

void ServeManyFriends(HostileGame& game) {
    constexpr std::array kScores{"1e300", "-1e300", "\"x\"", "[1]", "{}", "null", "2147483648", "-0.5", "true"};
    constexpr int kFriendsInAll = 5000;
    std::vector<Friend> friends;
    for (int index = 0; index < kFriendsInAll; ++index) {
        friends.push_back({std::to_string(index), fmt::format("F{}", index), game.trial.Pick(kScores)});
    }
    game.scores = HostileGame::Sending(ScoresReply(friends, R"(,"paging":{"next":"https://127.0.0.1:1/"})"));
}

// The friends' pictures, fetched without the token.

void ServeNonPictures(HostileGame& game) {
    std::string broken = MakePng(32, 32, {1, 2, 3, 255});
    broken[broken.size() - 20] ^= 0x55;
    const std::array<std::string, 6> replies{MakeGarbage(game.trial, 5000),
                                             MakePng(64, 64, {9, 9, 9, 255}, true),
                                             broken,
                                             "",
                                             "<svg xmlns='http://www.w3.org/2000/svg'/>",
                                             std::string("\xff\xd8\xff\xe0", 4) + MakeGarbage(game.trial, 300)};
    for (const Friend& each : kFriends) {
        game.pictures[each.id] = HostileGame::Sending(game.trial.Pick(replies));
    }
}

void ServeGiantPictures(HostileGame& game) {
    constexpr int kGiantSide = 8000;
    constexpr int kHugeSide = 20000;
    game.pictures[kFriends[0].id] = HostileGame::Sending(MakePng(kGiantSide, kGiantSide, {200, 10, 10, 255}));
    game.pictures[kFriends[1].id] = HostileGame::Sending(MakePng(kHugeSide, kHugeSide, {10, 200, 10, 255}, true));
    game.pictures[kFriends[2].id] = HostileGame::Sending(MakePng(1, kHugeSide * 5, {10, 10, 200, 255}));
}

void ServeHugePicture(HostileGame& game) {
    const std::size_t size = PickHugeSize(game.trial);
    const std::string start = MakePng(64, 64, {0, 0, 0, 255}).substr(0, 33);
    game.picture = [&game, size, start](const Request&, Response& response) {
        game.GetServer().SendLong(response, start, "\x42", size);
    };
}

void ServePictureRedirects(HostileGame& game) {
    const std::array destinations{&HostileServer::GetOtherPortUrl, &HostileServer::GetPlainUrl, &HostileServer::GetUrl};
    for (std::size_t index = 0; index < kFriends.size(); ++index) {
        game.pictures[kFriends[index].id] = [&game, destination = destinations[index]](const Request& request,
                                                                                       Response& response) {
            response.set_redirect((game.GetServer().*destination)() + request.target);
        };
    }
}

void ServeStalledPictures(HostileGame& game) {
    game.pictures[kFriends[0].id] = [&game](const Request&, Response& response) {
        game.GetServer().Stall(response, "");
    };
    game.pictures[kFriends[1].id] = [&game](const Request&, Response& response) {
        game.GetServer().Stall(response, "\x89PNG");
    };
    game.pictures[kFriends[2].id] = [&game](const Request&, Response& response) {
        game.GetServer().SendEndlessly(response, "\x89PNG\r\n\x1a\n", "\x42");
    };
}

void ServeFriendsNamedAsArt(HostileGame& game) {
    constexpr std::array kArt{"cannon_back_part.png", "game_bg.png", "level-bg.png"};
    std::vector<Friend> friends;
    for (const char* art : kArt) {
        friends.push_back({art, art});
        game.pictures[art] = HostileGame::Sending(MakePng(64, 64, {kMagenta.r, kMagenta.g, kMagenta.b, kMagenta.a}));
    }
    game.scores = HostileGame::Sending(ScoresReply(friends));
    game.checksArt = true;
}

// The update document.

void ServeManyLines(HostileGame& game) {
    constexpr std::array<std::size_t, 3> kLines{6, 20, 10'000};
    game.update = HostileGame::Sending(UpdateDocument(Repeat("<l>A line of news</l>", game.trial.Pick(kLines))));
}

void ServeHugeDocument(HostileGame& game) {
    const std::size_t size = PickHugeSize(game.trial);
    game.update = [&game, size](const Request&, Response& response) {
        game.GetServer().SendLong(response, "<app><ver>3</ver><link>x</link><txt><l>", "W", size);
    };
}

void ServeDeepDocument(HostileGame& game) {
    constexpr std::size_t kDepth = 100'000;
    game.update = HostileGame::Sending(UpdateDocument(Repeat("<l>", kDepth) + Repeat("</l>", kDepth)));
}

void ServeBrokenText(HostileGame& game) {
    const std::string controls(kControls);
    game.update = HostileGame::Sending(UpdateDocument("<l>" + controls + "</l><l>&#x1b;[2J&#7;&#0;&#xD800;</l><l>" +
                                                      std::string(1, '\0') + controls + "</l>"));
}

void ServeStalledDocument(HostileGame& game) {
    const bool isEndless = game.trial.OneIn(2);
    game.update = [&game, isEndless](const Request&, Response& response) {
        const std::string start = "<app><ver>3</ver><link>x</link><txt><l>";
        isEndless ? game.GetServer().SendEndlessly(response, start, "W") : game.GetServer().Stall(response, start);
    };
}

void ServeHugeLine(HostileGame& game) {
    constexpr std::array<std::size_t, 3> kLengths{30'000, 200'000, 1'000'000};
    game.update = HostileGame::Sending(UpdateDocument("<l>" + std::string(game.trial.Pick(kLengths), 'W') + "</l>"));
}

struct HostileCase {
    Input input;
    const char* name;
    void (*serve)(HostileGame& game);
};

/// The sample takes about every fourth and the last, which the order spreads over the inputs and the faults they have
/// shown.
constexpr std::array<HostileCase, kHostileCases> kCases{{
    {Input::LegacyDatabases, "sound", ServeSoundDatabases},
    {Input::LegacyDatabases, "in WAL mode", ServeWalDatabase},
    {Input::LegacyDatabases, "garbage", ServeGarbageDatabases},
    {Input::LegacyDatabases, "left with a hot journal", ServeHotJournal},
    {Input::LegacyDatabases, "damaged", ServeDamagedDatabases},
    {Input::LegacyDatabases, "folders and devices", ServeThingsThatAreNotFiles},
    {Input::LegacyDatabases, "odd cells", ServeOddCells},
    {Input::LegacyDatabases, "endless views", ServeEndlessViews},
    {Input::LegacyDatabases, "FIFOs", ServeFifo},
    {Input::LegacyDatabases, "a million bubbles", ServeMillionBubbles},
    {Input::GraphReplies, "a redirect to plain HTTP", ServeRedirectToPlainHttp},
    {Input::GraphReplies, "a redirect to another port", ServeRedirectToOtherPort},
    {Input::GraphReplies, "endless redirects", ServeEndlessRedirects},
    {Input::GraphReplies, "a stall", ServeStalledScores},
    {Input::GraphReplies, "an endless reply", ServeEndlessScores},
    {Input::GraphReplies, "a huge reply", ServeHugeScores},
    {Input::GraphReplies, "garbage", ServeGarbageScores},
    {Input::GraphReplies, "deep nesting", ServeDeepNesting},
    {Input::GraphReplies, "control characters", ServeControlCharacters},
    {Input::GraphReplies, "a token quoted with odd spacing", ServeTokenWithOddSpacing},
    {Input::GraphReplies, "long names", ServeLongNames},
    {Input::GraphReplies, "many friends with odd scores", ServeManyFriends},
    {Input::Pictures, "not pictures", ServeNonPictures},
    {Input::Pictures, "giant dimensions", ServeGiantPictures},
    {Input::Pictures, "huge", ServeHugePicture},
    {Input::Pictures, "redirects", ServePictureRedirects},
    {Input::Pictures, "stalled or endless", ServeStalledPictures},
    {Input::Pictures, "friends named as the game's art", ServeFriendsNamedAsArt},
    {Input::UpdateDocument, "many lines", ServeManyLines},
    {Input::UpdateDocument, "huge", ServeHugeDocument},
    {Input::UpdateDocument, "deep nesting", ServeDeepDocument},
    {Input::UpdateDocument, "a huge line", ServeHugeLine},
    {Input::UpdateDocument, "control characters", ServeBrokenText},
    {Input::UpdateDocument, "a stall or an endless one", ServeStalledDocument},
    {Input::UpdateDocument, "sound", [](HostileGame&) {}},
    {Input::GraphReplies, "a host in plain HTTP", ServeGraphHostInPlainHttp},
    {Input::GraphReplies, "an object of 150,000 members", ServeWideObject},
}};

}  // namespace

void ServeHostileInput(Trial& trial) {
    const HostileCase& chosen = kCases[trial.GetNumber() - 1];
    trial.Count("Hostile inputs", fmt::format("{}: {}", NameOf(chosen.input), chosen.name));
    HostileGame game(trial, chosen.input);
    chosen.serve(game);
    game.Play();
}
