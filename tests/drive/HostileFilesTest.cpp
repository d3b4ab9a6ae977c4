/*
 * Checks the files that the soak run feeds to the game, and the snapshots that tell whether a
 * folder has changed. The pictures go through the engine's own decoder. The databases are left in
 * the middle of a transaction and then opened by SQLite itself, whose recovery decides which score
 * is read. The snapshots are taken before and after some changes and compared as text.
 */
#include "tools/drive/soak/HostileFiles.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <tuple>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/soak/Trial.h"

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

namespace {

/// The top score that a database gives once SQLite has opened it, and so recovered it.
std::string ReadTopScore(const fs::path& file) {
    sqlite3* database = nullptr;
    char** cells = nullptr;
    int rows = 0;
    int columns = 0;
    sqlite3_open(file.c_str(), &database);
    sqlite3_get_table(database, "SELECT score FROM ScoresTable", &cells, &rows, &columns, nullptr);
    // The first cell is the column's name and the second its first value. A failed query leaves
    // the row count at 0 and gives "none".
    const std::string score = rows == 1 ? cells[1] : "none";
    sqlite3_free_table(cells);
    sqlite3_close(database);
    return score;
}

TEST(HostileFilesTest, PicturesDecodeToTheirSizeAndColourUnlessTruncated) {
    constexpr Colour kTeal{0, 128, 128, 255};
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {700, 1}, {64, 900}}) {
        const std::optional<engine::Image> picture = engine::Image::decode(MakePng(width, height, kTeal));
        ASSERT_TRUE(picture) << width << "x" << height;
        EXPECT_EQ(picture->getSize(), engine::Size(width, height));
        // The last pixel is read because it comes right only when the rows before it were unpacked
        // in step.
        EXPECT_EQ(picture->at(width - 1, height - 1), (engine::Rgba{0, 128, 128, 255}));
    }
    // The last argument cuts the picture short, and the decoder must then give nothing rather than
    // a part.
    EXPECT_FALSE(engine::Image::decode(MakePng(64, 64, kTeal, true)));
    const auto giant = engine::Image::decode(MakePng(8000, 8000, kTeal));
    ASSERT_TRUE(giant);
    EXPECT_EQ(giant->getSize(), engine::Size(8000, 8000));
}

TEST(HostileFilesTest, ADatabaseLeftInATransactionKeepsAHotJournal) {
    const TempFolder folder;
    const fs::path file = folder.path() / "left.db";
    // Some 3 MB of rows do not fit into a cache of ten pages, so SQLite writes changed pages to
    // the database before any commit. It must first save the old pages in the journal, which is
    // what makes the journal hot: without it, the 9999 could not be undone.
    MakeDatabase(file, GetSoundTables() + R"(PRAGMA cache_size=10; CREATE TABLE Filler(bytes); BEGIN;
        UPDATE ScoresTable SET score = 9999;
        INSERT INTO Filler WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 3000)
            SELECT randomblob(1000) FROM n;)");
    ASSERT_TRUE(fs::exists(folder.path() / "left.db-journal"));
    // This read is what rolls the transaction back and removes the journal, so the journal is
    // looked for both before and after it.
    EXPECT_EQ(ReadTopScore(file), "4321");
    EXPECT_FALSE(fs::exists(folder.path() / "left.db-journal"));

    EXPECT_THROW(MakeDatabase(folder.path() / "bad.db", "CREATE TABLE;"), DriveError);
}

TEST(HostileFilesTest, ATransactionOverTwoDatabasesTornAsItCommitsIsUndoneUnlessItsSuperJournalHasGone) {
    // Whether the process ends after the removal of the super-journal, whether that file is then emptied, and whether
    // SQLite then takes the transaction as committed.
    const std::tuple<const char*, bool, bool, bool> cases[] = {
        {"before the removal", false, false, false},
        {"after the removal", true, false, true},
        {"before the removal, with the super-journal emptied since", false, true, true},
    };
    for (const auto& [name, isCommitted, isEmptied, readsCommitted] : cases) {
        SCOPED_TRACE(name);
        const TempFolder folder;
        const fs::path main = folder.path() / "main.db";
        const fs::path other = folder.path() / "other.db";
        MakeDatabase(main, GetSoundTables());
        MakeDatabase(other, GetSoundTables());
        // The statements change both databases in one transaction, so each has a journal that
        // names a common super-journal. Removing that file is the moment of commit: while it
        // exists both journals are rolled back, and once it has gone both are stale.
        MakeTornTransaction(main, other, "UPDATE ScoresTable SET score = 5555; UPDATE other.ScoresTable SET score = 6",
                            isCommitted);
        ASSERT_TRUE(fs::exists(folder.path() / "main.db-journal"));
        ASSERT_TRUE(fs::exists(folder.path() / "other.db-journal"));
        std::vector<fs::path> superJournals;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with("main.db-mj")) superJournals.push_back(entry.path());
        }
        // Stops the test before the first element is taken from an empty list.
        ASSERT_EQ(superJournals.size(), isCommitted ? 0u : 1u);
        // On Unix, SQLite takes an empty file for a missing one, so emptying the super-journal
        // commits the transaction just as its removal would.
        if (isEmptied) fs::resize_file(superJournals.front(), 0);

        // SQLite itself, on the files in place.
        EXPECT_EQ(ReadTopScore(main), readsCommitted ? "5555" : "4321");
        // Recovery of the first database must leave the super-journal in place while this one's
        // journal still names it, or the two would disagree.
        EXPECT_EQ(ReadTopScore(other), readsCommitted ? "6" : "4321");
    }
}

TEST(HostileFilesTest, SnapshotsTellEveryChangeWithoutReadingAFifo) {
    const TempFolder folder;
    folder.write("a/db", "rows");
    // Opening a fifo that has no writer blocks, so a snapshot that tried to read it would hang
    // here.
    ASSERT_EQ(mkfifo((folder.path() / "a/fifo").c_str(), 0600), 0);
    // Following this link would read without end.
    fs::create_symlink("/dev/zero", folder.path() / "link");
    const FolderSnapshot before = TakeSnapshot(folder.path());
    EXPECT_EQ(CompareSnapshots(before, TakeSnapshot(folder.path())), "");

    // The length stays at four bytes, so a comparison of sizes alone would miss the change.
    folder.write("a/db", "rowz");
    folder.write("a/db-wal", "");
    fs::remove(folder.path() / "link");
    const std::string changes = CompareSnapshots(before, TakeSnapshot(folder.path()));
    EXPECT_THAT(changes, HasSubstr("a/db was a file of 4 bytes"));
    EXPECT_THAT(changes, HasSubstr("a/db-wal has appeared"));
    EXPECT_THAT(changes, HasSubstr("link is gone"));
    EXPECT_THAT(changes, Not(HasSubstr("fifo")));
}

}  // namespace
