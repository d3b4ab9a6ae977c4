#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "tools/drive/Driver.h"
#include "tools/drive/soak/HostileFiles.h"
#include "tools/drive/soak/HostileServer.h"

class ChildProcess;
class ExecutedCommand;
class Trial;

// One game of a hostile trial, and what its cases build their replies from.

constexpr std::size_t kMegabyte = 1024 * 1024;
/// A colour that none of the game's art has, for pictures that must stay in their place.
constexpr engine::Rgba kMagenta{255, 0, 255, 255};

enum class OutsideInput { LegacyDatabases, GraphReplies, Pictures, UpdateDocument };

constexpr const char* NameOf(OutsideInput input) {
    switch (input) {
        case OutsideInput::LegacyDatabases:
            return "legacy databases";
        case OutsideInput::GraphReplies:
            return "Graph replies";
        case OutsideInput::Pictures:
            return "pictures";
        case OutsideInput::UpdateDocument:
            return "the update document";
    }
    return "";
}

struct Friend {
    std::string id;
    std::string name;
    std::string score = "100";
};

inline const std::vector<Friend> kFriends{{"1001", "Ada", "900"}, {"1002", "Bo", "800"}, {"1003", "Cy", "700"}};

/// Friends with numbers for identifiers and in their names, as many as a high-score screen shows by default.
std::vector<Friend> NumberedFriends(int count = 10);
std::string ScoresReply(const std::vector<Friend>& friends, std::string_view more = {});
std::string UpdateDocument(std::string_view lines);
std::string Repeat(std::string_view text, std::size_t times);

/// One case: the files and the replies that it hands the game, what the game must then have stored, and what must
/// never show.
class HostileGame {
public:
    HostileGame(Trial& trial, OutsideInput input);

    /// Runs the game on it, and throws at the first thing that has gone wrong.
    void Play();

    std::filesystem::path GetLegacyFile(const char* path) const { return m_legacyRoot / path; }
    /// Made on first use, which is after every database: making one starts a process, and the servers have threads.
    HostileServer& GetServer();
    /// A reply that a handler sends, made beforehand so that the trial's chance is drawn on one thread.
    static HostileServer::Handler Sending(std::string body, int status = 200);

    Trial& trial;
    /// Texts that may reach neither the log nor a stray server. The access token is the first.
    std::vector<std::string> secrets;
    /// Lines that the outside input tries to add to the log after line ends of its own, which no line may start with.
    std::vector<std::string> forgedLines;
    /// Keys of the store, with the values that the game must have given them.
    std::vector<std::pair<std::string, std::string>> expected;
    /// Whether downloaded pictures must stay out of the game's own art.
    bool checksArt = false;
    /// Whether an arcade level opens after the rest, which logs what the texture cache holds.
    bool opensArcade = false;
    /// Whether every frame must end within half a second while the replies come: the game must go on answering.
    bool checksFrames = false;
    /// How many times the high-score screen is opened and left before the visit that the case looks at.
    int earlierVisits = 0;
    /// How long the game waits in real time for its replies, and so for the pictures that come with them.
    int netSeconds = 8;
    /// Whether every friend's picture must then be on show, a field of kMagenta under a band of noise.
    bool checksPicturesShown = false;
    /// How many times each friend's picture may be asked for over all the visits; any number when it is 0.
    int mostRequestsForAPicture = 0;
    /// Whether the Graph host is given in plain HTTP, which the game must refuse.
    bool isGraphHostPlain = false;
    /// More of the game's environment, by name.
    std::vector<std::pair<std::string, std::string>> environment;
    // What the hosts answer: for the friends' scores, for a friend's picture, and for the update document.
    HostileServer::Handler scores = Sending(ScoresReply(kFriends));
    std::map<std::string, HostileServer::Handler> pictures;
    HostileServer::Handler picture;
    HostileServer::Handler update = Sending(UpdateDocument("<l>New levels</l>"));

private:
    void Answer(const httplib::Request& request, httplib::Response& response) const;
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
    void CheckPicturesShown() const;
    void CheckPictureRequests() const;
    [[noreturn]] void Fail(const std::string& output, const std::string& reason) const;

    OutsideInput m_input;
    DriverSettings m_settings;
    std::filesystem::path m_folder;
    std::filesystem::path m_legacyRoot;
    /// How often each friend's picture has been asked for, counted on the servers' threads; made before the servers,
    /// so that it outlasts them.
    mutable std::mutex m_requestsMutex;
    mutable std::map<std::string, int> m_pictureRequests;
    std::unique_ptr<HostileServer> m_server;
    /// The most memory that the game may hold.
    long m_mostKilobytes;
    /// Once the game has ended.
    mutable std::optional<long> m_peakMegabytes;
};
