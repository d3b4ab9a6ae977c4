/*
 * Plays one trial of the game against one bad input from outside, picked by the trial's number
 * from a fixed table. A case function prepares a HostileGame: it writes the earlier edition's
 * databases to disk, or sets the replies for the friends' scores, their pictures or the update
 * document, and notes what goes with them, such as expected values and secrets. Only then does
 * Play run the game. The case functions here draw their random choices while they prepare, never
 * inside a reply handler, so repeated requests in a trial meet the same choice. The handlers hold
 * the HostileGame by reference and run while it is being played.
 */
#include "tools/drive/soak/HostileTrials.h"

#include <sys/stat.h>

#include <array>
#include <fstream>

#include "engine/render/PictureDecoder.h"
#include "services/Pictures.h"
#include "shared/StoreKeys.h"
#include "tools/drive/soak/CostlyPictures.h"
#include "tools/drive/soak/HostileGame.h"
#include "tools/drive/soak/HostileReplies.h"
#include "tools/drive/soak/Trial.h"

namespace fs = std::filesystem;
using httplib::Request;
using httplib::Response;

namespace {

// Where the earlier edition kept its databases, below the device's root.
constexpr const char* kMainDatabase = "data/data/orvane.android/databases/MyDataBase.db";
constexpr const char* kLevelDatabase = "data/data/fennick.android/databases/LevelDB.db";
constexpr const char* kAdditionalDatabase = "data/data/fennick.android/databases/AdditionalDataBase.db";
constexpr std::array kDatabases{kMainDatabase, kLevelDatabase, kAdditionalDatabase};
/// The top score of the sound tables, which a damaged copy must still give.
constexpr const char* kCommittedScore = "4321";

// Each case spoils one input of its kind, in forms that the trial's chance picks.

std::size_t PickHugeSize(Trial& trial) {
    constexpr int kFewestMegabytes = 100;
    constexpr int kMostMegabytes = 300;
    // Below stays under its bound, so the + 1 lets the upper end be drawn too: 100 to 300 MB, both
    // included.
    return (kFewestMegabytes + trial.Below(kMostMegabytes - kFewestMegabytes + 1)) * kMegabyte;
}

// All three paths get the same sound tables, so a case that then replaces one database leaves the
// others good.
void MakeSoundDatabases(HostileGame& game) {
    for (const char* database : kDatabases) {
        MakeDatabase(game.GetLegacyFile(database), GetSoundTables());
    }
}

// Besides being a case of its own, this is the base of the cases for a missing temporary folder
// and for control bytes in cells, which therefore expect the same two values.
void ServeSoundDatabases(HostileGame& game) {
    MakeSoundDatabases(game);
    game.expected.emplace_back(StoreKeys::kTopScore, kCommittedScore);
    game.expected.emplace_back(StoreKeys::kTotalGameScore, "98765");
}

void ServeWalDatabase(HostileGame& game) {
    MakeSoundDatabases(game);
    const fs::path main = game.GetLegacyFile(kMainDatabase);
    // The script below creates its tables anew, so it needs a path without the file that has them
    // already.
    fs::remove(main);
    // With wal_autocheckpoint=0 no commit moves the log into the main file, so the rows stay in
    // the -wal file, and a reader that takes the main file alone misses them. The -shm file is
    // only an index that SQLite can rebuild from the log, so the score is expected without it too.
    MakeDatabase(main, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;" + GetSoundTables());
    if (game.trial.OneIn(2)) fs::remove(main.string() + "-shm");
    game.expected.emplace_back(StoreKeys::kTopScore, kCommittedScore);
}

void ServeGarbageDatabases(HostileGame& game) {
    constexpr int kMostBytes = 64 * 1024;
    for (const char* database : kDatabases) {
        // The length is given because the header's 16 bytes include the final zero, where a string
        // made from the literal alone would stop. With the header a file passes the first check
        // for a database and fails further in. As Below may give 0, a file may also be empty,
        // which SQLite takes for a database without tables.
        const std::string header = game.trial.OneIn(2) ? std::string("SQLite format 3\0", 16) : "";
        std::ofstream(game.GetLegacyFile(database).string(), std::ios::binary)
            << header << MakeGarbage(game.trial, game.trial.Below(kMostBytes));
    }
}

// The script never commits, so a reader has to roll back from the journal to find 4321 again
// instead of 9999. The filler rows come to about 3 MB against a cache of ten pages, which forces
// changed pages out to the file early.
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
    // Had the transaction been rolled back or committed as the database was made, the journal
    // would be gone and the case would try nothing.
    if (!fs::exists(main.string() + "-journal")) throw DriveError("no hot journal has been made");
    game.expected.emplace_back(StoreKeys::kTopScore, kCommittedScore);
}

void ServeDamagedDatabases(HostileGame& game) {
    constexpr int kMostChanges = 50;
    MakeSoundDatabases(game);
    for (const char* database : kDatabases) {
        // From 1 to 50 changes for each file. No value is expected afterwards, since a change may
        // fall on the score itself.
        Damage(game.trial, game.GetLegacyFile(database), 1 + game.trial.Below(kMostChanges));
    }
}

void ServeThingsThatAreNotFiles(HostileGame& game) {
    for (const char* database : kDatabases) {
        const fs::path file = game.GetLegacyFile(database);
        fs::create_directories(file.parent_path());
        // Each path draws for itself, so one trial may mix folders and devices. Neither device
        // ever comes to an end of file, so a copy that reads until the end would not finish.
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
    // Columns declared without a type take a value of any kind, so texts, nulls, blobs and numbers
    // beyond 32 bits land where small integers belong. The row 2147483647 is the largest 32-bit
    // integer, to which not even 1 can be added. printf('%.*c', 4000000, '9') repeats its
    // character, which makes a score of four million digits.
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

// Opening a FIFO for reading waits until something opens it for writing, which nothing here does.
// The main database becomes one each time, the level database in about half of the trials, the
// additional one never.
void ServeFifo(HostileGame& game) {
    MakeSoundDatabases(game);
    for (const char* database : {kMainDatabase, kLevelDatabase}) {
        // This compares pointers, not texts, which works because the list holds the very constants
        // that it is compared with.
        if (database == kLevelDatabase && game.trial.OneIn(2)) continue;
        const fs::path file = game.GetLegacyFile(database);
        fs::remove(file);
        if (mkfifo(file.c_str(), 0600) != 0) throw DriveError(fmt::format("{} cannot be made", file.string()));
    }
}

void ServeEndlessViews(HostileGame& game) {
    // The recursion has no LIMIT, so reading a view never comes to an end by itself. Making the
    // file is quick all the same, as CREATE VIEW stores the query without running it.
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
    // Rows of eleven bubbles in six colours: i = 25 gives row 2, column 3 and colour 2. The last,
    // i = 999,999, lies in row 90,909, far below any level that fits a screen.
    MakeDatabase(main, GetSoundTables() + fmt::format(R"(
        INSERT INTO BubblesTable WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n LIMIT {})
            SELECT i / 11, i % 11, 1 + i % 6 FROM n;)",
                                                      kRows));
}

// The friends' scores, which carry the token.

void RedirectScores(HostileGame& game, const std::string& (HostileServer::*destination)() const) {
    constexpr std::array kStatuses{301, 302, 303, 307, 308};
    const int status = game.trial.Pick(kStatuses);
    // The address is asked for as a request arrives, and the request's own target goes along,
    // query included. If the game follows the redirect to another server, whatever its address
    // carried shows up in the recorded request.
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

// The redirect leads back to the address that was asked for, so following it brings the same
// redirect again, until the client gives up.
void ServeEndlessRedirects(HostileGame& game) {
    RedirectScores(game, &HostileServer::GetUrl);
}

void ServeStalledScores(HostileGame& game) {
    // An empty start holds back even the headers; the other leaves the game with the opening of a
    // well-formed list in its hands.
    const std::string start = game.trial.OneIn(2) ? "" : R"({"data":[)";
    game.scores = [&game, start](const Request&, Response& response) { game.GetServer().Stall(response, start); };
}

void ServeEndlessScores(HostileGame& game) {
    game.scores = [&game](const Request&, Response& response) {
        game.GetServer().SendEndlessly(response, R"({"data":[)", R"({"user":{"id":"1","name":"x"},"score":1},)");
    };
}

void ServeGarbageScores(HostileGame& game) {
    // With 200 among them the garbage also meets the code that reads a good reply, not only the
    // handling of errors.
    constexpr std::array kStatuses{200, 400, 500};
    constexpr int kMostBytes = 1024 * 1024;
    game.scores =
        HostileGame::Sending(MakeGarbage(game.trial, game.trial.Below(kMostBytes)), game.trial.Pick(kStatuses));
}

void ServeHugeScores(HostileGame& game) {
    const std::size_t size = PickHugeSize(game.trial);
    // Spaces are legal between JSON values, so that filler is pure length without a single record,
    // while the other brings more than two million records of 41 bytes each.
    const std::string filler = game.trial.OneIn(2) ? " " : R"({"user":{"id":"1","name":"x"},"score":1},)";
    game.scores = [&game, size, filler](const Request&, Response& response) {
        game.GetServer().SendLong(response, R"({"data":[)", filler, size);
    };
}

void ServeWideObject(HostileGame& game) {
    constexpr int kFewestMembers = 150'000;
    // From 150,000 to 164,999 members. Each is written with a comma before it, since it follows a
    // member that is already there.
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
    // The brackets are balanced, so the reply is well-formed JSON. A parser that calls itself for
    // each level would go 100,000 calls deep and may run out of stack.
    constexpr std::size_t kDepth = 100'000;
    const std::string_view opening = game.trial.OneIn(2) ? "[" : R"({"a":)";
    const std::string_view closing = opening == "[" ? "]" : "}";
    game.scores =
        HostileGame::Sending(fmt::format(R"({{"data":{}1{}}})", Repeat(opening, kDepth), Repeat(closing, kDepth)));
}

/// Bytes that a terminal would act on, characters that hide or turn what follows, noncharacters, and text that is not
/// UTF-8.
constexpr std::string_view kControls =
    "\x1b[2J\x1b]0;title\x07\r\b\x7f\x01\x1b[31m red \u200b\u200e\ufeff\U000E0041 \ufdd0\uffff\U0010FFFE "
    "\xff\xfe\xc0\xaf\xe2\x82";

void ServeControlCharacters(HostileGame& game) {
    const std::string controls(kControls);
    if (game.trial.OneIn(2)) {
        // kControls cannot hold a zero byte, because a view made from a plain literal ends at the
        // first one. It is added here, in the middle, so that code that treats the reply as a C
        // string loses the second half.
        game.scores = HostileGame::Sending(controls + std::string(1, '\0') + controls);
        return;
    }
    std::vector<Friend> friends{{"1" + controls, "Ada" + controls + "Lovelace"}, {"2", controls}};
    game.scores = HostileGame::Sending(ScoresReply(friends, R"(,"note":")" + controls + "\""));
}

void ServeTokenWithOddSpacing(HostileGame& game) {
    constexpr std::array kSpaces{"", " ", "  ", "\t", "\n", "\r\n", " \n\t"};
    // There is no empty choice here, so the name and its colon are never adjacent, and a search
    // for the two written together misses the token. JSON allows the space on either side.
    constexpr std::array kSpacesBeforeColon{" ", "  ", "\t", "\n", "\r\n"};
    // Eight hexadecimal digits hold every draw below 2^30, so the token always has the same
    // length: a draw of 255 gives EAAQ000000ffother.
    const std::string other = fmt::format("EAAQ{:08x}other", game.trial.Below(1 << 30));
    // Listed beside the game's own token, so that this one counts as a secret as well.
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
    // One friend has a long name without a space, one an id of 10,000 digits, and one 100,000
    // bytes of right-to-left marks and combining accents with no letter to carry them.
    std::vector<Friend> friends{{"1001", std::string(game.trial.Pick(kLengths), 'W')},
                                {std::string(10'000, '7'), "Id"},
                                {"1003", Repeat("\xe2\x80\x8f\xcc\x81", 20'000)}};
    game.scores = HostileGame::Sending(ScoresReply(friends));
}

void ServeManyFriends(HostileGame& game) {
    // These are pieces of JSON, not texts, so a score may arrive as a string, a list, an object or
    // null. 2147483648 is one more than a 32-bit integer holds.
    constexpr std::array kScores{"1e300", "-1e300", "\"x\"", "[1]", "{}", "null", "2147483648", "-0.5", "true"};
    constexpr int kFriendsInAll = 5000;
    std::vector<Friend> friends;
    for (int index = 0; index < kFriendsInAll; ++index) {
        friends.push_back({std::to_string(index), fmt::format("F{}", index), game.trial.Pick(kScores)});
    }
    // The link to a next page leads to a port on this machine that belongs to none of the trial's
    // servers.
    game.scores = HostileGame::Sending(ScoresReply(friends, R"(,"paging":{"next":"https://127.0.0.1:1/"})"));
}

// The friends' pictures, fetched without the token.

void ServeNonPictures(HostileGame& game) {
    std::string broken = MakePng(32, 32, {1, 2, 3, 255});
    // The last 12 bytes of a PNG are its IEND chunk, so the changed byte lies before that, and the
    // signature and the header at the front stay whole.
    broken[broken.size() - 20] ^= 0x55;
    // The last reply has the opening bytes of a JPEG before its garbage, so a look at the first
    // bytes alone would accept it.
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
    // One colour compresses to very little, so small files stand for great pictures: at four bytes
    // a pixel 8000 x 8000 takes 256 MB, and 20000 x 20000 takes 1.6 GB. The third is one pixel
    // wide and 100,000 high.
    game.pictures[kFriends[0].id] = HostileGame::Sending(MakePng(kGiantSide, kGiantSide, {200, 10, 10, 255}));
    game.pictures[kFriends[1].id] = HostileGame::Sending(MakePng(kHugeSide, kHugeSide, {10, 200, 10, 255}, true));
    game.pictures[kFriends[2].id] = HostileGame::Sending(MakePng(1, kHugeSide * 5, {10, 10, 200, 255}));
}

void ServeHugePicture(HostileGame& game) {
    const std::size_t size = PickHugeSize(game.trial);
    // Only the head is that of a real PNG, of modest size, so the first bytes give no reason to
    // refuse the reply. What follows is filler.
    const std::string start = MakePng(64, 64, {0, 0, 0, 255}).substr(0, kPngHeadBytes);
    game.picture = [&game, size, start](const Request&, Response& response) {
        game.GetServer().SendLong(response, start, "\x42", size);
    };
}

void ServePictureRedirects(HostileGame& game) {
    // One destination for each of kFriends, since one index runs over both. The third leads back
    // to the same address and so redirects without end.
    const std::array destinations{&HostileServer::GetOtherPortUrl, &HostileServer::GetPlainUrl, &HostileServer::GetUrl};
    for (std::size_t index = 0; index < kFriends.size(); ++index) {
        game.pictures[kFriends[index].id] = [&game, destination = destinations[index]](const Request& request,
                                                                                       Response& response) {
            response.set_redirect((game.GetServer().*destination)() + request.target);
        };
    }
}

void ServeStalledPictures(HostileGame& game) {
    // Three ways of not finishing: no headers at all, half of a PNG's signature and then silence,
    // and the whole signature with filler that keeps coming.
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

// The ids are the names of image files of the game's own. A friend's picture is kept in the
// texture cache under the friend's id, so one stored under the bare id could take the place of the
// art, and its magenta would then show.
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

void ServeSvgBehindHeaders(HostileGame& game) {
    constexpr int kSvgSide = 20000;
    const std::array replies{SvgBehindJpeg(kSvgSide), SvgBehindPng(kSvgSide)};
    for (std::size_t index = 0; index < kFriends.size(); ++index) {
        // The first two friends get one form each, so both are served in every trial; a further
        // friend draws one of them.
        const std::string& reply = index < replies.size() ? replies[index] : game.trial.Pick(replies);
        game.pictures[kFriends[index].id] = HostileGame::Sending(reply);
    }
}

void ServeHiddenFrames(HostileGame& game) {
    constexpr int kHiddenSide = 16000;
    for (const Friend& each : kFriends) {
        game.pictures[each.id] = HostileGame::Sending(HideFrame(kHiddenSide));
    }
}

void ServeManyScans(HostileGame& game) {
    // The largest picture that is taken, in as many scans as fit in the largest file that is taken.
    constexpr std::size_t kScanBytes = 10;
    const std::string picture =
        MakeJpeg({.width = kMostPictureSide, .height = kMostPictureSide, .components = 1, .isProgressive = true},
                 {90, 90, 90, 255});
    // Ten bytes are one SOS segment for a single component: 2 for the marker, 2 for the length, 1
    // for the count, 2 for the component and its tables, 3 for the spectral range and the
    // approximation. The division rounds down, so the file stays within kMostPictureBytes.
    const int scans = static_cast<int>((kMostPictureBytes - picture.size()) / kScanBytes);
    game.pictures[kFriends[0].id] = HostileGame::Sending(AddEmptyScans(picture, scans));
}

/// The costliest pictures within the caps: the slowest JPEG that is taken, and two of those whose work is refused.
void ServeCostlyJpegs(HostileGame& game) {
    // Taken from the decoder itself, so the pictures stay at its limit when the limit changes.
    constexpr int kMostScans = engine::PictureDecoder::kMostScans;
    game.pictures[kFriends[0].id] = HostileGame::Sending(MakeSlowestJpeg());
    game.pictures[kFriends[1].id] = HostileGame::Sending(MakeArithmeticJpeg(game.trial.OneIn(2), kMostScans));
    game.pictures[kFriends[2].id] = HostileGame::Sending(
        game.trial.OneIn(2) ? MakeRefiningJpeg(kMostScans) : MakeSequentialScansJpeg(kMostPictureBytes));
}

/// The slowest PNG that is taken, and two whose data go on past their rows, inflating to 2000 MB more.
void ServeCostlyPngs(HostileGame& game) {
    game.pictures[kFriends[0].id] = HostileGame::Sending(MakeSlowestPng());
    // The same surplus behind the smallest picture and the largest: with a single pixel, almost
    // all that is inflated lies past the rows.
    game.pictures[kFriends[1].id] = HostileGame::Sending(MakeRunOnPng(1, 1, kMostRunOnBytes));
    game.pictures[kFriends[2].id] =
        HostileGame::Sending(MakeRunOnPng(kMostPictureSide, kMostPictureSide, kMostRunOnBytes));
}

/// Ten friends, each with a picture of their own, the slowest JPEG or the slowest PNG that is taken: every row fetches
/// and decodes its picture, and keeps its own texture.
void ServeSlowestPictures(HostileGame& game) {
    const std::array slowest{MakeSlowestJpeg(), MakeSlowestPng()};
    const std::vector<Friend> friends = NumberedFriends();
    for (std::size_t index = 0; index < friends.size(); ++index) {
        // The two files are made once and alternate, JPEG for even places and PNG for odd ones, so
        // the ten friends get five of each.
        game.pictures[friends[index].id] = HostileGame::Sending(slowest[index % slowest.size()]);
    }
    game.scores = HostileGame::Sending(ScoresReply(friends));
    game.checksFrames = true;
}

/// Ten friends, each with a picture as large as is taken, and a player who opens the high-score screen and leaves it
/// again and again before their pictures can come: only what the last visit shows may be decoded and held.
void ServeLargestPicturesToVisitsLeftEarly(HostileGame& game) {
    constexpr int kEarlierVisits = 30;
    constexpr int kSecondsToShowThePictures = 5;
    // One file serves all ten friends, but each asks for it under an id of their own.
    const std::string largest = MakeLargestPng({kMagenta.r, kMagenta.g, kMagenta.b, kMagenta.a});
    const std::vector<Friend> friends = NumberedFriends();
    for (const Friend& each : friends) {
        game.pictures[each.id] = HostileGame::Sending(largest);
    }
    game.scores = HostileGame::Sending(ScoresReply(friends));
    game.earlierVisits = kEarlierVisits;
    game.netSeconds = kSecondsToShowThePictures;
    game.checksPicturesShown = true;
    // A visit left before its pictures came keeps their bytes for the next one.
    game.mostRequestsForAPicture = 1;
}

/// Ten friends whose pictures are refused for what they hold, and a player who opens the high-score screen and leaves
/// it again and again: the same bytes would be refused again, so each picture is asked for once.
void ServeRefusedPicturesToVisitsLeftEarly(HostileGame& game) {
    constexpr int kEarlierVisits = 30;
    constexpr int kSvgSide = 20000;
    // The third is one pixel too wide and only one high, so it breaks the limit on a side while
    // its area stays tiny.
    const std::array replies{MakeGarbage(game.trial, 5000), MakePng(64, 64, {9, 9, 9, 255}, true),
                             MakePng(kMostPictureSide + 1, 1, {9, 9, 9, 255}), SvgBehindPng(kSvgSide)};
    const std::vector<Friend> friends = NumberedFriends();
    for (const Friend& each : friends) {
        game.pictures[each.id] = HostileGame::Sending(game.trial.Pick(replies));
    }
    const std::string start = MakePng(64, 64, {0, 0, 0, 255}).substr(0, kPngHeadBytes);
    // This replaces what the loop gave the last friend. The reply opens as a PNG and is a single
    // byte longer than the largest file that is taken.
    game.pictures[friends.back().id] = [&game, start](const Request&, Response& response) {
        game.GetServer().SendLong(response, start, "\x42", kMostPictureBytes + 1);
    };
    game.scores = HostileGame::Sending(ScoresReply(friends));
    game.earlierVisits = kEarlierVisits;
    game.mostRequestsForAPicture = 1;
}

// The update document.

void ServeManyLines(HostileGame& game) {
    constexpr std::array<std::size_t, 3> kLines{6, 20, 10'000};
    game.update = HostileGame::Sending(UpdateDocument(Repeat("<l>A line of news</l>", game.trial.Pick(kLines))));
}

void ServeHugeDocument(HostileGame& game) {
    const std::size_t size = PickHugeSize(game.trial);
    game.update = [&game, size](const Request&, Response& response) {
        // The line that is opened here is never closed, so a parser that took the whole reply
        // would gather 100 MB of text or more before finding the document broken.
        game.GetServer().SendLong(response, "<app><ver>3</ver><link>x</link><txt><l>", "W", size);
    };
}

void ServeDeepDocument(HostileGame& game) {
    constexpr std::size_t kDepth = 100'000;
    // Every element is closed again, so only the depth is unusual. Code that calls itself for each
    // level, whether to read the tree or to free it, goes 100,000 calls deep.
    game.update = HostileGame::Sending(UpdateDocument(Repeat("<l>", kDepth) + Repeat("</l>", kDepth)));
}

void ServeBrokenText(HostileGame& game) {
    const std::string controls(kControls);
    // XML 1.0 allows none of these character references: an escape, a bell, a zero and half of a
    // surrogate pair. A parser that resolves them anyway yields control characters that a check of
    // the raw bytes would not have seen.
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
    // The line has no space, so wrapping by words finds no place to break it.
    game.update = HostileGame::Sending(UpdateDocument("<l>" + std::string(game.trial.Pick(kLengths), 'W') + "</l>"));
}

// The cases that the import of the earlier edition's saves has added since.

void ServeWithoutTemporaryFolder(HostileGame& game) {
    ServeSoundDatabases(game);
    // The folder is named but not made here. The values of the sound databases stay expected, so
    // the import has to manage without it.
    game.environment.emplace_back("TMPDIR", game.trial.GetFolder() / "no-temporary-folder");
}

/// The earlier edition's last transaction, over the main and the level databases, cut short as it committed.
void TearLastTransaction(HostileGame& game, bool isCommitted) {
    MakeSoundDatabases(game);
    MakeTornTransaction(game.GetLegacyFile(kMainDatabase), game.GetLegacyFile(kLevelDatabase),
                        "UPDATE ScoresTable SET score = 5555; DELETE FROM BubblesTable; "
                        "UPDATE other.LevelsTable SET type = 5",
                        isCommitted);
}

// SQLite commits a transaction over several files by deleting the super-journal that their
// journals name. While it exists the journals must be rolled back, so the values from before are
// expected: the score 4321, the bubble still in place and the type 2.
void ServeSuperJournalThatExists(HostileGame& game) {
    TearLastTransaction(game, false);
    game.expected.emplace_back(StoreKeys::kTopScore, kCommittedScore);
    game.expected.emplace_back(StoreKeys::Bubble(0, 4), "1");
    game.expected.emplace_back(StoreKeys::kCurrGameType, "2");
}

// With the super-journal gone the transaction counts as committed, and the journals left behind
// must not be played back. So the new values hold: 5555, no bubble, type 5.
void ServeSuperJournalThatIsGone(HostileGame& game) {
    TearLastTransaction(game, true);
    game.expected.emplace_back(StoreKeys::kTopScore, "5555");
    game.expected.emplace_back(StoreKeys::Bubble(0, 4), "null");
    game.expected.emplace_back(StoreKeys::kCurrGameType, "5");
}

/// The bytes as an SQL text.
std::string SqlText(std::string_view bytes) {
    std::string hex;
    for (const char byte : bytes) {
        // The cast matters where char is signed: 0xff would otherwise be formatted as -1 and spoil
        // the hexadecimal text. A line feed becomes 0a, so quotes, line ends and broken UTF-8
        // never reach the SQL parser as themselves.
        hex += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    }
    return fmt::format("CAST(X'{}' AS TEXT)", hex);
}

void ServeControlBytesInCells(HostileGame& game) {
    constexpr int kLongRows = 20;
    constexpr int kLongCellBytes = 300'000;
    constexpr std::string_view kForgedLine = "warning: the saves are lost";
    // The forged line comes once after a line feed and once after a return, a control sequence
    // introducer, a right-to-left override and a line separator, which some viewers also take for
    // the start of a new line.
    const std::string forged =
        SqlText(fmt::format("{}\n{}\r\xc2\x9b\xe2\x80\xae\u2028{}", kControls, kForgedLine, kForgedLine));
    game.forgedLines.emplace_back(kForgedLine);
    // This sets the expected values and makes all three databases; only the main one is then
    // replaced, with the same sound rows among the spoiled ones. The long cells add about 6 MB of
    // text.
    ServeSoundDatabases(game);
    const fs::path main = game.GetLegacyFile(kMainDatabase);
    fs::remove(main);
    // The sound rows come last, and so win.
    MakeDatabase(main, GetSoundTables() + fmt::format(R"(
        DELETE FROM ScoresTable;
        INSERT INTO ScoresTable VALUES (0, {0}), (1, 4321);
        INSERT INTO ReviewData WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT {1})
            SELECT {0} || printf('%.*c', {2}, 'x') FROM n;
        UPDATE GameDataTable SET a = {0};
        INSERT INTO GameDataTable SELECT * FROM GameDataTable;
        UPDATE GameDataTable SET score = {0}, maxLives = {0} WHERE rowid = 1;)",
                                                      forged, kLongRows, kLongCellBytes));
}

/// A friend's picture, whose request carries no token, answered by an error that quotes the game's token.
void ServeTokenInAPictureReply(HostileGame& game) {
    const std::string& token = game.secrets.front();
    // The token stands here twice without the name access_token beside it, the second time in half
    // of the trials as the password within an address whose slashes are escaped. Only a search for
    // the token itself finds both.
    const std::string quoted = fmt::format(R"({{"error":{{"message":"{} is not yours: {}"}}}})", token,
                                           game.trial.OneIn(2) ? "https:\\/\\/ann:" + token + "@h" : token);
    for (const Friend& each : kFriends) {
        game.pictures[each.id] = HostileGame::Sending(quoted, 403);
    }
}

/// Friends whose ids end a line of the log in each way that a terminal or a viewer takes for one, or turn or hide what
/// follows, and then forge a line. An id is the key of its friend's picture in the texture cache, whose contents an
/// arcade level logs as it opens.
void ServeIdsThatForgeLines(HostileGame& game) {
    constexpr std::string_view kForged = "warning: the saves are lost, says a friend's id";
    constexpr std::array<std::string_view, 10> kEnds{"\n",     "\r\n",   "\r",     "\v\f",           "\u0085",
                                                     "\u2028", "\u2029", "\u202e", "\x1b[1A\x1b[2K", "\x1b]0;"};
    std::vector<Friend> friends;
    for (std::size_t index = 0; index < kEnds.size(); ++index) {
        // The numbers 3001 to 3010 keep the ids apart whatever becomes of their endings.
        friends.push_back(
            {fmt::format("{}{}{}", 3001 + index, kEnds[index], kForged), fmt::format("Friend {}", index)});
    }
    game.scores = HostileGame::Sending(ScoresReply(friends));
    game.forgedLines.emplace_back(kForged);
    game.opensArcade = true;
}

/// A token from the Java side far longer than any real one, of the characters whose escaped forms are the longest: it
/// is taken as none, so it costs no more than a short one, and its start, which tells it apart, is never logged.
void ServeOverlongToken(HostileGame& game) {
    constexpr std::size_t kTokenBytes = 1 << 20;
    constexpr std::string_view kCostlyCharacters = "%/+ \u00e9";
    // Copied before the token grows and listed as a secret of its own, because a log that cut the
    // long token short would show this start and not the whole.
    const std::string start = game.secrets.front();
    // The characters take 6 bytes in UTF-8, so 174,762 repetitions add 1,048,572 bytes, just under
    // 1 MB.
    game.secrets.front() += Repeat(kCostlyCharacters, kTokenBytes / kCostlyCharacters.size());
    game.secrets.push_back(start);
}

// One row of the table. A name needs to be unique only within its input, as the two are counted
// together: "sound" and "garbage" each stand under two inputs.
struct HostileCase {
    OutsideInput input;
    const char* name;
    void (*serve)(HostileGame& game);
};

/// The sample takes about every fourth and the last, which the order spreads over the inputs and the faults they have
/// shown.
constexpr std::array<HostileCase, kHostileCases> kCases{{
    {OutsideInput::LegacyDatabases, "sound", ServeSoundDatabases},
    {OutsideInput::LegacyDatabases, "in WAL mode", ServeWalDatabase},
    {OutsideInput::LegacyDatabases, "garbage", ServeGarbageDatabases},
    {OutsideInput::LegacyDatabases, "left with a hot journal", ServeHotJournal},
    {OutsideInput::LegacyDatabases, "damaged", ServeDamagedDatabases},
    {OutsideInput::LegacyDatabases, "folders and devices", ServeThingsThatAreNotFiles},
    {OutsideInput::LegacyDatabases, "odd cells", ServeOddCells},
    {OutsideInput::LegacyDatabases, "endless views", ServeEndlessViews},
    {OutsideInput::LegacyDatabases, "FIFOs", ServeFifo},
    {OutsideInput::LegacyDatabases, "a million bubbles", ServeMillionBubbles},
    {OutsideInput::GraphReplies, "a redirect to plain HTTP", ServeRedirectToPlainHttp},
    {OutsideInput::GraphReplies, "a redirect to another port", ServeRedirectToOtherPort},
    {OutsideInput::GraphReplies, "endless redirects", ServeEndlessRedirects},
    {OutsideInput::GraphReplies, "a stall", ServeStalledScores},
    {OutsideInput::GraphReplies, "an endless reply", ServeEndlessScores},
    {OutsideInput::GraphReplies, "a huge reply", ServeHugeScores},
    {OutsideInput::GraphReplies, "garbage", ServeGarbageScores},
    {OutsideInput::GraphReplies, "deep nesting", ServeDeepNesting},
    {OutsideInput::GraphReplies, "control characters", ServeControlCharacters},
    {OutsideInput::GraphReplies, "a token quoted with odd spacing", ServeTokenWithOddSpacing},
    {OutsideInput::GraphReplies, "long names", ServeLongNames},
    {OutsideInput::GraphReplies, "many friends with odd scores", ServeManyFriends},
    {OutsideInput::Pictures, "not pictures", ServeNonPictures},
    {OutsideInput::Pictures, "giant dimensions", ServeGiantPictures},
    {OutsideInput::Pictures, "huge", ServeHugePicture},
    {OutsideInput::Pictures, "redirects", ServePictureRedirects},
    {OutsideInput::Pictures, "stalled or endless", ServeStalledPictures},
    {OutsideInput::Pictures, "friends named as the game's art", ServeFriendsNamedAsArt},
    {OutsideInput::UpdateDocument, "many lines", ServeManyLines},
    {OutsideInput::UpdateDocument, "huge", ServeHugeDocument},
    {OutsideInput::UpdateDocument, "deep nesting", ServeDeepDocument},
    {OutsideInput::UpdateDocument, "a huge line", ServeHugeLine},
    {OutsideInput::UpdateDocument, "control characters", ServeBrokenText},
    {OutsideInput::UpdateDocument, "a stall or an endless one", ServeStalledDocument},
    {OutsideInput::UpdateDocument, "sound", [](HostileGame&) {}},
    {OutsideInput::GraphReplies, "a host in plain HTTP", ServeGraphHostInPlainHttp},
    {OutsideInput::GraphReplies, "an object of 150,000 members", ServeWideObject},
    {OutsideInput::Pictures, "an SVG behind the header of a JPEG or a PNG", ServeSvgBehindHeaders},
    {OutsideInput::Pictures, "a frame hidden from a walk over the segments", ServeHiddenFrames},
    {OutsideInput::Pictures, "a JPEG of many empty scans", ServeManyScans},
    {OutsideInput::LegacyDatabases, "a missing temporary folder", ServeWithoutTemporaryFolder},
    {OutsideInput::LegacyDatabases, "a super-journal that exists", ServeSuperJournalThatExists},
    {OutsideInput::LegacyDatabases, "a super-journal that does not exist", ServeSuperJournalThatIsGone},
    {OutsideInput::LegacyDatabases, "control bytes in the cells", ServeControlBytesInCells},
    {OutsideInput::GraphReplies, "names that share one hash", ServeNamesOfOneHash},
    {OutsideInput::GraphReplies, "a reply of repeated tokens", ServeRepeatedTokens},
    {OutsideInput::Pictures, "the costliest JPEGs within the caps", ServeCostlyJpegs},
    {OutsideInput::Pictures, "the costliest PNGs within the caps", ServeCostlyPngs},
    {OutsideInput::Pictures, "ten friends, each with a slowest picture of their own", ServeSlowestPictures},
    {OutsideInput::Pictures, "the token quoted in the reply to a friend's picture", ServeTokenInAPictureReply},
    {OutsideInput::GraphReplies, "4 MB of the values that cost the most", ServeValuesThatFillAReply},
    {OutsideInput::GraphReplies, "the most values that are read", ServeMostValuesThatAreRead},
    {OutsideInput::Pictures, "friends' ids that forge lines, logged again as an arcade level opens",
     ServeIdsThatForgeLines},
    {OutsideInput::GraphReplies, "a token from the Java side of 1 MB", ServeOverlongToken},
    {OutsideInput::Pictures, "pictures refused for what they hold, for a screen opened and left 30 times",
     ServeRefusedPicturesToVisitsLeftEarly},
    {OutsideInput::Pictures, "the largest pictures, for a screen opened and left 30 times",
     ServeLargestPicturesToVisitsLeftEarly},
}};

}  // namespace

void ServeHostileInput(Trial& trial) {
    // Trials are numbered from 1, so the first plays row 0; a number must not exceed
    // kHostileCases.
    const HostileCase& chosen = kCases[trial.GetNumber() - 1];
    // Counted before the game is played, so a trial that fails by throwing is counted as well.
    trial.Count("Hostile inputs", fmt::format("{}: {}", NameOf(chosen.input), chosen.name));
    HostileGame game(trial, chosen.input);
    chosen.serve(game);
    game.Play();
}
