#include <malloc.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/measure/DrawnGame.h"
#include "bench/measure/Measurements.h"
#include "bench/measure/Process.h"
#include "bench/measure/Report.h"
#include "bench/measure/ScratchFolder.h"
#include "engine/platform/HttpClient.h"
#include "services/Pictures.h"
#include "tools/drive/soak/CostlyPictures.h"
#include "tools/drive/soak/HostileGame.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

/// Far longer than the pictures take to arrive and be decoded.
constexpr std::chrono::seconds kLongestWait(120);
constexpr int kVisits = 60;
/// How long a player looks at the screen's pictures once they show.
constexpr int kLookingFrames = 60;
/// Long enough for what is drawn no more to be let go.
constexpr int kRestingFrames = 400;
constexpr const char* kLoggedIn =
    "java HasInternetConnection true\njava IsLoggedIn true\njava GetAccessToken T\njava GetAppId 1\n";

}  // namespace

void MeasurePicturesArriving() {
    const ScratchFolder folder;
    // Ten friends, each with a picture of their own, by turns the slowest JPEG and the slowest PNG that are taken.
    const std::vector<Friend> friends = NumberedFriends();
    const std::string scores = ScoresReply(friends);
    const std::array slowest{MakeSlowestJpeg(), MakeSlowestPng()};
    const auto pictureFor = [&](const std::string& path) -> const std::string& {
        for (std::size_t index = 0; index < friends.size(); ++index) {
            if (path.find("/" + friends[index].id + "/") != std::string::npos) return slowest[index % slowest.size()];
        }
        return slowest.front();
    };
    // The scores wait for the screen to be open, so that every picture arrives while frames are measured.
    std::atomic<bool> isMeasuring = false;
    HostileServer server(folder.GetPath(), [&](const httplib::Request& request, httplib::Response& response) {
        const bool isPicture = request.path.find("/picture") != std::string::npos;
        for (const Clock::time_point end = Clock::now() + kLongestWait; !isMeasuring && Clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        response.set_content(isPicture ? pictureFor(request.path) : scores, "application/octet-stream");
    });
    server.Start();
    setenv("QUILLET_GRAPH_HOST", server.GetUrl().c_str(), 1);

    DrawnGame game;
    HttpClient::instance().setSettings({.caFile = server.GetTrustFile()});
    game.Run(std::string(kLoggedIn) + "open HighScoresLayer");
    game.Draw();
    const double before = TakePeakMegabytes();
    isMeasuring = true;

    // Frames at a screen's pace, each drawn, until every picture shows.
    const std::chrono::duration<double> frame(Driver::kFrameSeconds);
    const Clock::time_point start = Clock::now();
    double longest = 0;
    int frames = 0;
    while (Runtime::awaitsOutside()) {
        if (Clock::now() - start > kLongestWait) throw DriveError("the pictures have not arrived");
        longest = std::max(longest, TimeOf([&] {
                               game.runFrames(1);
                               game.Draw();
                           }));
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(++frames * frame));
    }
    const double growth = TakePeakMegabytes() - before;
    PrintRow("the longest frame while pictures arrive", fmt::format("ten friends' own slowest, in {} frames", frames),
             longest, {Target::Bound::Under, 0.5, "s"});
    PrintRow("memory while pictures arrive", "ten friends' own of 2048 x 2048, and their rows", growth,
             {Target::Bound::Under, 100, "MB"});
}

void MeasurePicturesOfManyVisits() {
    const ScratchFolder folder;
    std::atomic<int> visit = 0;
    // Ten friends never seen before at every visit, each with a picture of the largest that a row keeps.
    const std::string picture = MakePng(kMostShownPictureSide, kMostShownPictureSide, {40, 90, 200, 255});
    HostileServer server(folder.GetPath(), [&](const httplib::Request& request, httplib::Response& response) {
        if (request.path.find("/picture") != std::string::npos) {
            return response.set_content(picture, "application/octet-stream");
        }
        std::vector<Friend> friends = NumberedFriends();
        for (Friend& newFriend : friends) {
            newFriend.id = fmt::format("{}-{}", visit.load(), newFriend.id);
        }
        response.set_content(ScoresReply(friends), "application/octet-stream");
    });
    server.Start();
    setenv("QUILLET_GRAPH_HOST", server.GetUrl().c_str(), 1);

    DrawnGame game;
    HttpClient::instance().setSettings({.caFile = server.GetTrustFile()});
    game.Run(kLoggedIn);
    const double before = GetResidentMegabytes(getpid());
    const auto drawFrames = [&game](int count) {
        for (int frame = 0; frame < count; ++frame) {
            game.runFrames(1);
            game.Draw();
        }
    };
    for (; visit < kVisits; ++visit) {
        game.Run("open HighScoresLayer");
        for (const Clock::time_point end = Clock::now() + kLongestWait; Runtime::awaitsOutside();) {
            if (Clock::now() > end) throw DriveError("the pictures have not arrived");
            drawFrames(1);
        }
        drawFrames(kLookingFrames);
        game.Run("open menu");
    }
    const double resident = GetResidentMegabytes(getpid()) - before;
    drawFrames(kRestingFrames);
    // What the game holds, without the free pages that the allocator keeps for the next visit.
    malloc_trim(0);
    const double held = GetResidentMegabytes(getpid()) - before;
    const std::string visits = fmt::format("{} visits, ten new friends' pictures of {} x {} at each", kVisits,
                                           kMostShownPictureSide, kMostShownPictureSide);
    PrintRow("resident memory that visits of the high-score screen grow the game by", visits, resident,
             {Target::Bound::Under, 200, "MB"});
    PrintRow("memory that the game holds a while after them, free pages given back", visits, held,
             {Target::Bound::Under, 128, "MB"});
}
