#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "bench/measure/DrawnGame.h"
#include "bench/measure/Measurements.h"
#include "bench/measure/Report.h"
#include "bench/measure/ScratchFolder.h"
#include "engine/platform/HttpClient.h"
#include "tools/drive/soak/HostileFiles.h"
#include "tools/drive/soak/HostileGame.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

/// Far longer than the pictures take to arrive and be decoded.
constexpr std::chrono::seconds kLongestWait(120);
constexpr const char* kLoggedIn =
    "java HasInternetConnection true\njava IsLoggedIn true\njava GetAccessToken T\njava GetAppId 1\n";

}  // namespace

void MeasurePicturesArriving() {
    const ScratchFolder folder;
    HostileServer server(folder.GetPath());
    const std::string scores = ScoresReply(NumberedFriends());
    const std::string picture = MakeCostliestPicture();
    // The scores wait for the screen to be open, so that every picture arrives while frames are measured.
    std::atomic<bool> isMeasuring = false;
    server.SetHandler([&](const httplib::Request& request, httplib::Response& response) {
        const bool isPicture = request.path.find("/picture") != std::string::npos;
        for (const Clock::time_point end = Clock::now() + kLongestWait; !isMeasuring && Clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        response.set_content(isPicture ? picture : scores, "application/octet-stream");
    });
    setenv("QUILLET_GRAPH_HOST", server.GetUrl().c_str(), 1);

    DrawnGame game;
    HttpClient::instance().setSettings({.caFile = server.GetTrustFile()});
    game.Run(std::string(kLoggedIn) + "open HighScoresLayer");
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
    PrintRow("the longest frame while pictures arrive", fmt::format("ten of the costliest, in {} frames", frames),
             longest, {Target::Bound::Under, 0.5, "s"});
}
