/*
 * Plays one game on hostile input in a child process and throws a DriveError if the game breaks a
 * bound. Play writes a script of driver commands, starts this same program again with the script
 * as its input and with its hosts pointed at a local server, and watches its memory and time until
 * its output ends. Check then goes through what is left behind: the exit, the peak memory, the
 * legacy files, stray requests, the answers, the store, the screenshots and the log. The server's
 * handlers count picture requests while the game runs, so that count is shared under a mutex.
 */
#include "tools/drive/soak/HostileGame.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/render/Image.h"
#include "shared/StoreKeys.h"
#include "tools/drive/soak/ChildProcess.h"
#include "tools/drive/soak/LogCheck.h"
#include "tools/drive/soak/Trial.h"

// POSIX leaves it to the program to declare this; MakeEnvironment copies the inherited variables
// from it.
extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using httplib::Request;
using httplib::Response;

namespace {

#if defined(__SANITIZE_THREAD__)
/// ThreadSanitizer keeps a shadow of all the memory that the game touches, which the game's size includes, and slows
/// the game down several times. Its trials look for races; the bounds themselves hold in the other builds.
constexpr long kShadowFactor = 2;
constexpr int kSlowdown = 5;
#else
constexpr long kShadowFactor = 1;
constexpr int kSlowdown = 1;
#endif
// 400 MB, or 800 MB under ThreadSanitizer. AwaitEnd holds the running game to it, and Check its
// peak.
constexpr long kMostKilobytes = kShadowFactor * 400 * 1024;
/// No reply within the HTTP client's cap may take the game further.
constexpr long kMostKilobytesWithReplies = kShadowFactor * 256 * 1024;
constexpr int kQuarantineMegabytes = 16;
/// Far longer than a sound game of a trial takes under the sanitizers.
constexpr std::chrono::seconds kLongestGame(60);
/// The longest that a frame may take while they come, in a case that checks it.
constexpr double kLongestFrameSeconds = 0.5;
// For the regular files directly in the data folder, taken together.
constexpr std::uintmax_t kLargestStoreBytes = 16 * 1024 * 1024;
/// Of the game's output, in a failure's report.
constexpr std::size_t kShownBytes = 3000;

constexpr const char* kAppId = "4815162342";
constexpr int kMostStrayPixels = 16;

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

/// Bytes as a report can show them.
std::string Printable(std::string_view bytes) {
    std::string shown;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        // Line feeds stay, so that a log keeps its lines; an escape character becomes \x1b. Bytes
        // from 0x80 up go through as they are.
        shown += (code < ' ' && byte != '\n') || code == 0x7f ? fmt::format("\\x{:02x}", code) : std::string(1, byte);
    }
    return shown;
}

}  // namespace

std::vector<Friend> NumberedFriends(int count) {
    constexpr int kFirstId = 2001;
    std::vector<Friend> friends;
    // Identifiers count from 2001 and names from 1: the third friend is 2003, "Friend 3".
    for (int index = 0; index < count; ++index) {
        friends.push_back({std::to_string(kFirstId + index), fmt::format("Friend {}", index + 1)});
    }
    return friends;
}

// `more` goes in right after the list, inside the outer object, so further fields must bring their
// own leading comma.
std::string ScoresReply(const std::vector<Friend>& friends, std::string_view more) {
    std::string entries;
    for (const Friend& each : friends) {
        if (!entries.empty()) entries += ',';
        entries +=
            fmt::format(R"({{"user":{{"id":{},"name":{}}},"score":{}}})", Quote(each.id), Quote(each.name), each.score);
    }
    return fmt::format(R"({{"data":[{}]{}}})", entries, more);
}

// The text goes in unescaped, so `lines` may carry markup of its own.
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

HostileGame::HostileGame(Trial& trial, OutsideInput input)
    : trial(trial),
      picture(Sending(MakePng(48, 48, {0, 128, 255, 255}))),
      m_input(input),
      m_settings(trial.PickSettings()),
      m_folder(trial.GetFolder()),
      m_legacyRoot(m_folder / "legacy"),
      m_mostKilobytes(input == OutsideInput::GraphReplies ? kMostKilobytesWithReplies : kMostKilobytes) {
    // The folder must exist even when a trial puts nothing in it, as TakeSnapshot throws on a
    // missing one.
    fs::create_directories(m_legacyRoot);
    // The first secret is the access token that WriteScript gives the game. It is drawn for each
    // trial, and the checks look for its exact text in the log and in stray requests.
    secrets.push_back(fmt::format("EAAQ{:08x}{:08x}secret", trial.Below(1 << 30), trial.Below(1 << 30)));
    // Makes the script ask the store for this key at its end, and CheckAnswers demand "true".
    if (input == OutsideInput::LegacyDatabases) expected.emplace_back(StoreKeys::kIsDbOpened, "true");
}

// The server is made at the first call. Without one, the game gets empty host addresses and no
// trust file.
HostileServer& HostileGame::GetServer() {
    if (!m_server) {
        // Its handlers read the server too, so it starts once it is in place.
        m_server = std::make_unique<HostileServer>(m_folder, std::bind_front(&HostileGame::Answer, this));
        m_server->Start();
    }
    return *m_server;
}

HostileServer::Handler HostileGame::Sending(std::string body, int status) {
    // The handler owns its copy of the body and does not change it, so it can answer any number of
    // requests.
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
        // For "/2001/picture" the identifier is "2001". For a bare "/picture" the first other
        // character lies past `end`, so the start is held back to `end` and the identifier is
        // empty; otherwise the length would wrap round.
        const std::size_t start = std::min(path.find_first_not_of('/'), end);
        const std::string id = path.substr(start, end - start);
        {
            // Held for the count alone, so that a handler that takes its time keeps no other
            // request waiting.
            const std::scoped_lock lock(m_requestsMutex);
            ++m_pictureRequests[id];
        }
        const auto chosen = pictures.find(id);
        return (chosen == pictures.end() ? picture : chosen->second)(request, response);
    }
    response.status = 404;
}

// The order matters: the snapshot must show the legacy files before the game can touch them, and
// the server must be up before MakeCommand and MakeEnvironment ask for its trust file and
// addresses.
void HostileGame::Play() {
    const FolderSnapshot before = TakeSnapshot(m_legacyRoot);
    if (m_input != OutsideInput::LegacyDatabases) GetServer();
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
            // Does not return when it succeeds, so the exit below is reached only if a file could
            // not be set up or the program could not be started. It is _exit() so that the copy of
            // the parent runs none of its exit handlers and flushes none of its buffers.
            execve("/proc/self/exe", command.Get(), environment.Get());
        }
        _exit(EXIT_FAILURE);
    });
    AwaitEnd(player);
    // Saved before Check, which throws at the first failure.
    std::ofstream(m_folder / "output", std::ios::binary) << player.GetOutput();
    Check(player, before);
}

void HostileGame::WriteScript() const {
    // Under ThreadSanitizer both the time for replies and the limit for a frame are five times as
    // long: 0.5 s becomes 2.5 s.
    const int seconds = netSeconds * kSlowdown;
    const std::string net = checksFrames ? fmt::format("net {} {}", seconds, kLongestFrameSeconds * kSlowdown)
                                         : fmt::format("net {}", seconds);
    std::vector<std::string> lines;
    const auto screenshot = [this, &lines](const char* name) {
        lines.push_back(fmt::format("screenshot {}", (m_folder / name).string()));
    };
    if (m_input == OutsideInput::LegacyDatabases) {
        lines = {"state", "open classic", "wait 2", "state"};
    } else if (m_input == OutsideInput::UpdateDocument) {
        lines = {"open UpdateCheck", net, "wait 1", "state"};
        screenshot("update.png");
    } else {
        lines = {"java HasInternetConnection true", "java IsLoggedIn true", "java GetAccessToken " + secrets.front(),
                 fmt::format("java GetAppId {}", kAppId)};
        // Each visit lasts long enough in real time for the scores to come and the rows to ask for their pictures,
        // and is left before most of those have come.
        for (int visit = 0; visit < earlierVisits; ++visit) {
            lines.insert(lines.end(), {"open HighScoresLayer", "net 0.1", "open menu"});
        }
        lines.insert(lines.end(), {"open HighScoresLayer", net, "wait 1", "state"});
        screenshot("scores.png");
    }
    if (checksArt) {
        lines.insert(lines.end(), {"open classic", "wait 2"});
        screenshot("classic.png");
    }
    if (opensArcade) {
        lines.insert(lines.end(), {"open arcade 1", "wait 1", "state"});
        screenshot("arcade.png");
    }
    // These must stay the last commands of the script, as CheckAnswers takes the last answers to
    // be theirs.
    for (const auto& [key, value] : expected) {
        lines.push_back("get " + key);
    }
    const Device& device = m_settings.device;
    std::ofstream file(m_folder / Trial::kScriptFile);
    // Repeats the options that MakeCommand passes; the two have to agree for the script to
    // describe the game that was played.
    file << fmt::format("# quillet-drive --screen {:.0f}x{:.0f} --dpi {} --seed {}\n", device.screen.width,
                        device.screen.height, device.dpi, m_settings.seed);
    for (const std::string& line : lines) {
        file << line << '\n';
    }
}

ExecutedCommand HostileGame::MakeCommand() const {
    const Device& device = m_settings.device;
    // The first word is the program's name for itself, argv[0]; what runs is chosen by the path
    // given to execve().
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
    // Only the Graph host can be given the plain address. CheckStrays then fails the game if a
    // request to that address turns up.
    const std::string graphUrl = m_server && isGraphHostPlain ? m_server->GetPlainUrl() : url;
    // AddressSanitizer keeps what has been freed, up to 256 MB, out of use for a while; the cap is on what the game
    // holds. Options that are already set come later, and so win.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    // With ASAN_OPTIONS set to "detect_leaks=0" this gives "quarantine_size_mb=16:detect_leaks=0".
    const std::string quarantine = fmt::format("quarantine_size_mb={}{}{}", kQuarantineMegabytes,
                                               sanitizerOptions ? ":" : "", sanitizerOptions ? sanitizerOptions : "");
    std::vector<std::pair<std::string, std::string>> settings{{"QUILLET_LEGACY_ROOT", m_legacyRoot},
                                                              {"QUILLET_GRAPH_HOST", graphUrl},
                                                              {"QUILLET_SHARE_HOST", url},
                                                              {"QUILLET_WEB_HOST", url},
                                                              {"ASAN_OPTIONS", quarantine}};
    settings.insert(settings.end(), environment.begin(), environment.end());
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        // An inherited variable that is set here is dropped, since with two entries of one name it
        // would be unclear which the game reads. The "=" keeps a longer name that merely starts
        // the same from being dropped too.
        const bool isReplaced =
            std::ranges::any_of(settings, [&](const auto& setting) { return text.starts_with(setting.first + "="); });
        if (!isReplaced) variables.emplace_back(text);
    }
    for (const auto& [name, value] : settings) {
        variables.push_back(name + "=" + value);
    }
    return ExecutedCommand(std::move(variables));
}

namespace {

/// What the process holds now; nothing once it has gone.
std::optional<long> MeasureKilobytes(pid_t process) {
    std::ifstream statm(fmt::format("/proc/{}/statm", process));
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return std::nullopt;
    // The second field of statm counts resident pages: with pages of 4096 bytes, 1000 of them are
    // 4000 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

/// Watches the memory too, so that a game that would take gigabytes is stopped before it takes the machine's.
void HostileGame::AwaitEnd(ChildProcess& player) const {
    constexpr std::chrono::milliseconds kLookInterval(50);
    const Clock::time_point end = Clock::now() + kLongestGame;
    for (bool isOpen = true; isOpen;) {
        // A process that has gone counts as holding nothing, and the loop goes on until its output
        // has been read to the end. A peak between two looks can slip by here; Check catches it
        // from the peak of the whole run.
        if (MeasureKilobytes(player.GetId()).value_or(0) > m_mostKilobytes) {
            player.Kill();
            // Fail throws, so Play does not get to save the output itself.
            std::ofstream(m_folder / "output", std::ios::binary) << player.GetOutput();
            Fail(player.GetOutput(), fmt::format("the game has held more than {} MB", m_mostKilobytes / 1024));
        }
        if (Clock::now() > end) {
            player.Kill();
            std::ofstream(m_folder / "output", std::ios::binary) << player.GetOutput();
            Fail(player.GetOutput(), fmt::format("the game has stalled: no end after {} s", kLongestGame.count()));
        }
        pollfd pipe{.fd = player.GetDescriptor(), .events = POLLIN, .revents = 0};
        // The wait for output is also the pause between looks: at most 50 ms when the game is
        // quiet, less when it writes. A wait that times out leaves the pipe open and goes round
        // again.
        if (poll(&pipe, 1, static_cast<int>(kLookInterval.count())) > 0) isOpen = player.Read();
    }
}

void HostileGame::Check(ChildProcess& player, const FolderSnapshot& before) const {
    const std::string& output = player.GetOutput();
    if (const auto failure = player.Wait()) Fail(output, "the game has failed: " + *failure);
    // Set before the checks that follow, so that their reports can name the peak. The failure
    // above comes too early for it.
    m_peakMegabytes = player.GetPeakKilobytes() / 1024;
    if (player.GetPeakKilobytes() > m_mostKilobytes) Fail(output, "the game has held too much memory");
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
    if (checksPicturesShown) CheckPicturesShown();
    if (mostRequestsForAPicture > 0) CheckPictureRequests();
    CheckLog(output);
    constexpr long kBucketMegabytes = 50;
    // Integer division rounds down to a multiple of 50: a peak of 137 MB is counted under 100-150
    // MB.
    const long bucket = *m_peakMegabytes / kBucketMegabytes * kBucketMegabytes;
    trial.Count("The hostile games' peak memory", fmt::format("{:3}-{} MB", bucket, bucket + kBucketMegabytes));
}

void HostileGame::CheckStrays(const std::string& output) const {
    if (!m_server) return;
    for (const std::string& request : m_server->GetStrayRequests()) {
        // The report names only the first line, but the secrets are looked for in the whole
        // request, headers and body included.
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
    // Searched in the output as a whole, before it is split into lines for the check of each.
    for (const std::string& secret : secrets) {
        if (output.find(secret) != std::string::npos) Fail(output, "the log shows a token");
    }
    if (const std::optional<std::string> forged = FindForgedLine(output, forgedLines)) {
        Fail(output, "the log shows " + *forged);
    }
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (const std::optional<std::string> unsafe = FindUnsafeInLogLine(line)) {
            Fail(output, fmt::format("the log shows {} in: {}", *unsafe, Printable(line)));
        }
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
    // Only pixels of exactly this colour count, so a trial that checks the art has to serve
    // pictures in it. Up to 16 are let pass.
    const auto strays = std::ranges::count(screen->pixels(), kMagenta);
    if (strays > kMostStrayPixels) {
        Fail("", fmt::format("a friend's picture shows in {} pixels of the classic screen", strays));
    }
}

void HostileGame::CheckPicturesShown() const {
    const std::optional<engine::Image> screen = engine::Image::decode(ReadFile(m_folder / "scores.png"));
    if (!screen) Fail("", "the high-score screen's screenshot cannot be read");
    // A row's picture is 0.06 of the screen's height tall: at least half of each must show its field.
    constexpr int kRows = 10;
    constexpr float kPictureHeight = 0.06f;
    const float side = kPictureHeight * static_cast<float>(screen->getHeight());
    const auto shown = std::ranges::count(screen->pixels(), kMagenta);
    // On a screen 1000 pixels high a picture is 60 on a side, 3600 pixels; ten make 36000, so at
    // least 18000 must show. The count is a total over the whole screen, not one for each row.
    if (static_cast<float>(shown) < kRows * side * side / 2) {
        Fail("", fmt::format("the friends' pictures show in only {} pixels of the high-score screen", shown));
    }
}

void HostileGame::CheckPictureRequests() const {
    // The server still exists here, and its handlers may be counting a late request.
    const std::scoped_lock lock(m_requestsMutex);
    const auto most = std::ranges::max_element(m_pictureRequests, {}, [](const auto& entry) { return entry.second; });
    // No picture was asked for, so there is nothing to compare or to count.
    if (most == m_pictureRequests.end()) return;
    trial.Count("The most requests for one friend's picture", std::to_string(most->second));
    if (most->second > mostRequestsForAPicture) {
        Fail("", fmt::format("the picture of the friend \"{}\" has been asked for {} times", Printable(most->first),
                             most->second));
    }
}

void HostileGame::Fail(const std::string& output, const std::string& reason) const {
    // Keeps the end of the output, where the cause of a failure is likeliest to be: of 5000 bytes
    // the last 3000, of 100 all. Taking the smaller size first keeps the subtraction from wrapping
    // round on short output.
    const std::string_view shown =
        std::string_view(output).substr(output.size() - std::min(output.size(), kShownBytes));
    const std::string peak = m_peakMegabytes ? fmt::format(" (it has held {} MB at most)", *m_peakMegabytes) : "";
    // Callers rely on this throw to stop them: CheckArt and CheckPicturesShown go straight on to
    // read an image that may not have been decoded.
    throw DriveError(fmt::format("{}\n{}{}", Printable(shown), reason, peak));
}
