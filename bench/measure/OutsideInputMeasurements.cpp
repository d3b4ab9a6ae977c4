#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "bench/measure/DrawnGame.h"
#include "bench/measure/Measurements.h"
#include "bench/measure/Process.h"
#include "bench/measure/Report.h"
#include "bench/measure/ScratchFolder.h"
#include "engine/app/Runtime.h"
#include "engine/core/Utf8.h"
#include "engine/platform/HttpClient.h"
#include "screens/shell/XMLScene.h"
#include "services/BubblesClient.h"
#include "services/Pictures.h"
#include "services/TokenMask.h"
#include "services/UrlEncoding.h"
#include "shared/JsonDictionaryConverter.h"
#include "tools/drive/GameDriver.h"
#include "tools/drive/soak/CostlyPictures.h"
#include "tools/drive/soak/HostileGame.h"
#include "tools/drive/soak/HostileReplies.h"

using namespace engine;
using enum Target::Bound;

namespace {

std::vector<std::string> NumberedNames(int count) {
    std::vector<std::string> names;
    for (int member = 0; member < count; ++member) {
        names.push_back(fmt::format("m{}", member));
    }
    return names;
}

std::string ObjectOfMembers(const std::vector<std::string>& names) {
    std::string text = "{";
    for (std::size_t member = 0; member < names.size(); ++member) {
        text += fmt::format(R"({}"{}":{})", member == 0 ? "" : ",", names[member], member);
    }
    return text + "}";
}

/// The pictures within the caps that cost their decoders the most, each of the costliest form of its kind.
void MeasurePictures() {
    for (const auto& [what, bytes] : MakeCostlyPictures()) {
        const double decoding = TimeOf([&] { DecodePicture(bytes); });
        PrintRow("decoding a picture from outside", fmt::format("{}, {} KB", what, bytes.size() / 1024), decoding,
                 {Under, 0.5, "s"});
    }
}

void MeasureReading(std::string_view what, const std::vector<std::string>& names) {
    const std::string reply = ObjectOfMembers(names);
    const double reading = TimeOf([&] {
        const Dictionary* dictionary = JsonDictionaryConverter::sharedConverter()->dictionaryFrom(reply.c_str());
        if (!dictionary || dictionary->count() != static_cast<int>(names.size())) {
            throw DriveError("the reply was not read whole");
        }
    });
    PrintRow(what, fmt::format("{} members", names.size()), reading, {Under, 0.5, "s"});
}

/// Setting members and finding one after each, as code that reads a dictionary while it fills it does.
void MeasureSettingAndFinding(int members) {
    const std::vector<std::string> names = NumberedNames(members);
    const double time = TimeOf([&] {
        const RefPtr<Dictionary> dictionary = make<Dictionary>();
        for (int member = 0; member < members; ++member) {
            dictionary->set(names[member], make<JsonNumber>(member));
            if (!dictionary->get(names[member / 2])) throw DriveError("a member was not found");
        }
    });
    PrintRow("setting a dictionary's members and finding one after each", fmt::format("{} members", members), time,
             {Under, 0.5, "s"});
}

/// What it takes to read the reply of each shape with the most values that are still read.
void MeasureCostliestReplies() {
    constexpr std::size_t kBytes = HttpRequest::kMostReplyBytes;
    for (const ValueShape shape : kValueShapes) {
        // The search's refusals are no news.
        const LogSink sink = setLogSink([](LogLevel, std::string_view) {});
        const std::size_t items = CountMostItemsRead(shape, kBytes);
        const std::string reply = MakeReplyOfValues(shape, kBytes, items);
        setLogSink(sink);
        malloc_trim(0);
        // The first lets go of the search's own peak, so that the second gives what is held now.
        TakePeakMegabytes();
        const double before = TakePeakMegabytes();
        const double reading = TimeOf([&] {
            if (!JsonDictionaryConverter::sharedConverter()->dictionaryFrom(reply.c_str())) {
                throw DriveError("the reply was not read");
            }
            drainAutoreleasePool();
        });
        const double growth = TakePeakMegabytes() - before;
        const std::string measured =
            fmt::format("{} {} in {:.1f} MB, in {:.2f} s", items, NameOf(shape), reply.size() / 1e6, reading);
        PrintRow("memory to read the costliest reply that is read", measured, growth, {Under, 32, "MB"});
    }
}

}  // namespace

void MeasureOutsideInput() {
    MeasurePictures();
    constexpr int kMembers = 160'000;
    constexpr std::size_t kNamesOfOneHash = 100'000;
    MeasureReading("reading a reply object", NumberedNames(kMembers));
    MeasureReading("reading names that share one hash", MakeNamesOfOneHash(kNamesOfOneHash));
    MeasureSettingAndFinding(kMembers);
    MeasureCostliestReplies();

    DrawnGame game;
    game.Run("open menu");
    game.Draw();
    for (const int length : {30'000, 200'000}) {
        // What the last one left for reuse would hide what this one needs.
        game.Draw();
        malloc_trim(0);
        const double before = TakePeakMegabytes();
        const double showing = TimeOf([&] {
            Scene* scene = XMLScene::createScene();
            scene->getScreen<XMLScene>()->initSceneData("link", std::string(length, 'W') + '\n');
            Director::instance().pushScene(scene);
            game.runFrames(1);
            game.Draw();
            Director::instance().popScene();
            game.runFrames(1);
        });
        const double growth = TakePeakMegabytes() - before;
        const std::string measured = fmt::format("a line of {} characters, in {:.2f} s", length, showing);
        PrintRow("memory to show an update message", measured, growth, {Under, 100, "MB"});
    }
}

namespace {

struct ShownMessage {
    double seconds = 0;
    double megabytes = 0;
};

/// Pushes the update screen with the message and draws its first frame.
ShownMessage ShowUpdateMessage(DrawnGame& game, const std::string& message) {
    // What the last one left for reuse would hide what this one needs.
    game.Draw();
    malloc_trim(0);
    TakePeakMegabytes();
    const double before = TakePeakMegabytes();
    const double seconds = TimeOf([&] {
        Scene* scene = XMLScene::createScene();
        scene->getScreen<XMLScene>()->initSceneData("link", message);
        Director::instance().pushScene(scene);
        game.runFrames(1);
        game.Draw();
        Director::instance().popScene();
        game.runFrames(1);
    });
    return {seconds, TakePeakMegabytes() - before};
}

/// A frame longer than this holds the game: it is a stall, as the hostile trials judge it.
constexpr double kStallSeconds = 0.5;

/// A message of 10 lines of 40 letters, each letter as `letterOf` gives it for its place.
std::string MessageOfLetters(const auto& letterOf) {
    std::string message;
    for (int line = 0; line < 10; ++line) {
        for (int letter = 0; letter < 40; ++letter) {
            message += letterOf(line * 40 + letter);
        }
        message += '\n';
    }
    return message;
}

/// The messages whose first frames cost the most: letters of the most characters that a letter keeps, after its
/// bound has left out the rest of them, and emoji of several characters.
std::vector<std::pair<std::string_view, std::string>> CostlyMessages() {
    // The combining marks of Unicode's first block, which stack above and below their base, in turn.
    constexpr char32_t kFirstMark = 0x300, kMarks = 0x70;
    constexpr int kMarksOfALetter = 31;
    const auto stacked = [&](int place) {
        std::string letter = "e";
        for (int mark = 0; mark < kMarksOfALetter; ++mark) {
            appendUtf8(letter, kFirstMark + static_cast<char32_t>(place + mark) % kMarks);
        }
        return letter;
    };
    const auto joined = [](int) { return "\U0001F468" + Repeat("\u200D\U0001F468", 16); };
    const auto family = [](int) { return std::string("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"); };
    const auto flag = [](int place) {
        constexpr std::string_view kFlags[] = {"\U0001F1EB\U0001F1F7", "\U0001F1E9\U0001F1EA", "\U0001F1EF\U0001F1F5",
                                               "\U0001F1E7\U0001F1F7"};
        return std::string(kFlags[place % std::size(kFlags)]);
    };
    return {{"letters of a base and 31 marks, 30 of them kept", MessageOfLetters(stacked)},
            {"letters of 17 joined emoji, 16 of them kept", MessageOfLetters(joined)},
            {"family emoji", MessageOfLetters(family)},
            {"flags", MessageOfLetters(flag)}};
}

}  // namespace

void MeasureWideMessages() {
    // The widest character there is, filling the lines that the message keeps.
    const std::string wide = MessageOfLetters([](int) { return std::string("\ufdfd"); });
    const auto costly = CostlyMessages();
    constexpr struct {
        Size size;
        int dpi;
    } kShapes[] = {{{720, 1280}, 320}, {{1080, 2400}, 420}, {{768, 1024}, 132}};
    for (const auto& [size, dpi] : kShapes) {
        DrawnGame game(size, dpi);
        game.Run("open menu");
        game.Draw();
        // The first is paid once, for the screen's pictures and the faces' files.
        ShowUpdateMessage(game, "New levels!\n");
        const ShownMessage plain = ShowUpdateMessage(game, "New levels!\n");
        const ShownMessage widest = ShowUpdateMessage(game, wide);
        const std::string measured =
            fmt::format("{:.0f}x{:.0f}: {:.1f} MB, {:.2f} s against {:.2f} s for one line", size.width, size.height,
                        widest.megabytes, widest.seconds, plain.seconds);
        PrintRatio(fmt::format("first frame of an update message of 10 lines of 40 U+FDFD, at {:.0f}x{:.0f}",
                               size.width, size.height),
                   widest.seconds, plain.seconds, 3);
        PrintRow("memory that it grows the game by", measured, widest.megabytes, {Under, 100, "MB"});
        for (const auto& [what, message] : costly) {
            const ShownMessage shown = ShowUpdateMessage(game, message);
            PrintRow(fmt::format("first frame of an update message of 10 lines of 40 {}, at {:.0f}x{:.0f}", what,
                                 size.width, size.height),
                     fmt::format("{:.1f} x one line's, {:.1f} MB", shown.seconds / plain.seconds, shown.megabytes),
                     shown.seconds, {Under, kStallSeconds, "s"});
        }
    }
}

namespace {

/// A reply that costs the mask much, as a unit repeated to the length that a reply may have, and the request that it
/// answers.
struct MaskedReply {
    std::string_view what;
    std::string unit;
    std::string request;
};

/// The mask with as many secrets held as the log keeps, which share a long start as the forms of one token do, so that
/// near misses hold the search inside them.
void MeasureMaskingManySecrets() {
    constexpr int kHeldSecrets = 64;
    std::string each, nearMisses;
    for (int secret = 0; secret < kHeldSecrets; ++secret) {
        const std::string held = fmt::format("EAAQ0123456789abcdef{:02}", secret);
        addLogSecret(held);
        each += held + ' ';
        nearMisses += held.substr(0, held.size() - 1);
    }
    const MaskedReply replies[] = {
        {"each of them in turn", each, ""},
        {"each of them but its last letter", nearMisses, ""},
    };
    for (const MaskedReply& reply : replies) {
        const std::string text = Repeat(reply.unit, HttpRequest::kMostReplyBytes / reply.unit.size());
        const double masking = TimeOf([&] { MaskSecrets(text, reply.request); });
        PrintRow("masking a 4 MB reply, 64 secrets held", reply.what, masking, {Under, 0.1, "s"});
    }
    clearLogSecrets();
}

/// A token of `bytes` whose forms cost the most: each of its characters is escaped in most of them, in up to six bytes,
/// and each escape makes a form of its own.
std::string LongToken(std::size_t bytes) {
    const std::string token = Repeat("'&<=>\"\\\t\u00e9/+`", bytes / 13 + 1);
    return token.substr(0, bytes);
}

/// What the game grows by while the Java side gives it a token and it opens the high-score screen, whose requests carry
/// it, to a host that refuses them.
void MeasureGivenToken(std::string_view what, std::size_t bytes) {
    setenv("QUILLET_GRAPH_HOST", "https://127.0.0.1:9", 1);
    const LogSink sink = setLogSink([](LogLevel, std::string_view) {});
    GameDriver game;
    game.Run("open menu");
    malloc_trim(0);
    TakePeakMegabytes();
    const double before = TakePeakMegabytes();
    const double seconds = TimeOf([&] {
        game.Run("java HasInternetConnection true\njava IsLoggedIn true\njava GetAccessToken " + LongToken(bytes) +
                 "\njava GetAppId 1\nopen HighScoresLayer\nwait 1");
    });
    const double growth = TakePeakMegabytes() - before;
    PrintRow("memory to take a token from the Java side and send it", fmt::format("{}, in {:.2f} s", what, seconds),
             growth, {Under, 32, "MB"});
    unsetenv("QUILLET_GRAPH_HOST");
}

/// Masking a line about a request whose token is a value from outside, as long as an address in a reply can be, and
/// about one that carries the longest token taken, whose forms are made for the first line about it.
void MeasureMaskingForLongSentValues() {
    constexpr std::string_view kWhat = "masking a line about a request that carries a token";
    constexpr std::string_view kLine = "Received Http: a reply";
    const std::string value =
        PercentEncode(LongToken(HttpRequest::kMostReplyBytes)).substr(0, HttpRequest::kMostReplyBytes);
    const std::string request = "https://host/a.png?access_token=" + value;
    malloc_trim(0);
    TakePeakMegabytes();
    const double before = TakePeakMegabytes();
    const double masking = TimeOf([&] { MaskSecrets(kLine, request); });
    const double growth = TakePeakMegabytes() - before;
    PrintRow(kWhat, fmt::format("of 4 MB, held in no form, in {:.1f} MB", growth), masking * 1000, {Under, 100, "ms"});
    const std::string longest = "https://host/me?access_token=" + PercentEncode(LongToken(kMostAccessTokenBytes));
    const double first = TimeOf([&] { MaskSecrets(kLine, longest); });
    const double next = TimeOf([&] { MaskSecrets(kLine, longest); });
    PrintRow(kWhat, "of 2 KB, the longest taken: the first line", first * 1000, {Under, 100, "ms"});
    PrintRow(kWhat, "of 2 KB, the longest taken: each next line", next * 1000, {Under, 100, "ms"});
}

/// The longest frame, and what the game grows by, while it asks for the pictures of friends whose ids are each `label`
/// and a value as long and as costly as the longest token, and until they have come.
struct AskedPictures {
    double longestFrame = 0;
    double megabytes = 0;
};

AskedPictures AskForPicturesOfIds(std::string_view label, int friends) {
    const ScratchFolder folder;
    const std::string picture = MakePng(8, 8, {0, 128, 255, 255});
    // The replies wait until every request has been sent, so that all of them are in flight together.
    std::atomic<bool> areAllSent = false;
    HostileServer server(folder.GetPath(), [&](const httplib::Request&, httplib::Response& response) {
        constexpr std::chrono::seconds kLongestWait(60);
        for (const auto end = std::chrono::steady_clock::now() + kLongestWait;
             !areAllSent && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        response.set_content(picture, "image/png");
    });
    server.Start();
    setenv("QUILLET_GRAPH_HOST", server.GetUrl().c_str(), 1);
    const LogSink sink = setLogSink([](LogLevel, std::string_view) {});
    GameDriver game;
    HttpClient::instance().setSettings({.caFile = server.GetTrustFile()});
    game.Run("open menu");
    malloc_trim(0);
    TakePeakMegabytes();
    const double before = TakePeakMegabytes();
    AskedPictures asked;
    // With the rest of the address that follows it in the request, the value is as long as the longest token taken.
    constexpr std::size_t kValueBytes = kMostAccessTokenBytes - std::string_view("0000/picture?type=square").size();
    // The rows of a screen ask for their pictures in one frame.
    asked.longestFrame = TimeOf([&] {
        for (int index = 0; index < friends; ++index) {
            const std::string id = fmt::format("{}?{}={:04}{}", 2001 + index, label, index, LongToken(kValueBytes));
            BubblesClient::getInstance()->fbGetFriendProfileImage(id, fbEProfileImageType::Square, [](Sprite*) {});
        }
        game.runFrames(1);
    });
    areAllSent = true;
    while (Runtime::awaitsOutside()) {
        asked.longestFrame = std::max(asked.longestFrame, TimeOf([&] { game.runFrames(1); }));
    }
    asked.megabytes = TakePeakMegabytes() - before;
    setLogSink(sink);
    unsetenv("QUILLET_GRAPH_HOST");
    return asked;
}

/// Friends' ids that a reply gives may name an access token, which is none of the game's: its pictures' requests cost
/// no more than those of the same ids under another label.
void MeasureIdsThatNameAToken() {
    for (const int friends : {10, 32}) {
        const AskedPictures named = AskForPicturesOfIds("access_token", friends);
        const AskedPictures other = AskForPicturesOfIds("other_label", friends);
        const std::string what = fmt::format("{} friends whose ids name a token of 2 KB", friends);
        PrintRow("the longest frame while pictures are asked for", what, named.longestFrame, {Under, 0.1, "s"});
        PrintRow("memory while pictures are asked for, beyond the same ids under another label",
                 fmt::format("{}: {:.1f} MB against {:.1f} MB", what, named.megabytes, other.megabytes),
                 named.megabytes - other.megabytes, {Under, 20, "MB"});
    }
}

}  // namespace

void MeasureMasking() {
    const std::string token = "EAAQ0123456789abcdefsecret";
    const std::string sent = "access_token=" + token;
    const std::string labelled = "xaccess_token=y";
    const std::string periodic = std::string(200, 'a') + 'b';
    const MaskedReply replies[] = {
        {"the game's token after each label", sent, sent},
        {"addresses whose password is a label", "://:access_token=v@", sent},
        {"a token that holds the label", labelled, "access_token=" + labelled},
        {"a token of one letter and another, among its first", "a", "access_token=" + periodic},
        {"labels of one letter", "access_token=x&", sent},
        {"a token of one letter at every other byte", "ab", "access_token=a"},
        {"addresses with many hosts", "//u:p@@", sent},
        {"percent-encoded addresses with many hosts", "%2F%2Fu%3Ap%40%40", sent},
        {"addresses percent-encoded twice with many hosts", "%252F%252Fu%253Ap%2540%2540", sent},
        {"addresses after a scheme and one backslash, with many hosts", "https:\\u:p@@", sent},
        {"backslashes", "\\", sent},
    };
    for (const MaskedReply& reply : replies) {
        // The whole of the longest reply, though the log takes only the start of it.
        const std::string text = Repeat(reply.unit, HttpRequest::kMostReplyBytes / reply.unit.size());
        const double masking = TimeOf([&] { MaskSecrets(text, reply.request); });
        PrintRow("masking a 4 MB reply", reply.what, masking, {Under, 0.1, "s"});
    }
    MeasureMaskingManySecrets();
    MeasureMaskingForLongSentValues();
    MeasureGivenToken("2 KB, the longest taken", kMostAccessTokenBytes);
    MeasureGivenToken("1 MB, taken as none", 1 << 20);
    MeasureIdsThatNameAToken();
}
