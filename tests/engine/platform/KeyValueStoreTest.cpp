/*
 * Checks by way of real files that the store gives back what was put into it: a test sets values,
 * opens the store again on the same path and reads what reached the disk. Other tests get in its
 * way with a damaged file, a blocked folder, a file size limit, a second store or a kill in the
 * middle of saving. The captured log has to stay empty or to report a fault a set number of times.
 */
#include "engine/platform/KeyValueStore.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class KeyValueStoreTest : public testing::Test {
protected:
    void reopen() { m_store.open(m_file); }

    LogCapture m_log;
    TempFolder m_folder;
    const std::filesystem::path m_file = m_folder.path() / "data" / "saves.db";
    // Declared last, so it is destroyed first, while the folder that holds its file and the log
    // are still there.
    KeyValueStore m_store;
};

TEST_F(KeyValueStoreTest, KeepsEveryTypeAcrossRuns) {
    // The length is given because the text holds a zero byte, where a plain C string would end: 24
    // characters, then the zero and 0xff, make 26.
    const std::string awkward("'); DROP TABLE store; --\0\xff", 26);
    reopen();
    m_store.setBool("sound", false);
    m_store.setInt("score", -2'000'000'000);
    m_store.setFloat("ratio", 0.1f);
    m_store.setDouble("time", 1.7e12 + 0.25);
    m_store.setString(awkward, awkward);
    m_store.setString("digits", "007");
    m_store.setString("empty", "");
    reopen();

    EXPECT_EQ(*m_store.find("sound"), KeyValueStore::Value(false));
    EXPECT_EQ(m_store.getInt("score"), -2'000'000'000);
    EXPECT_EQ(m_store.getFloat("ratio"), 0.1f);
    EXPECT_EQ(m_store.getDouble("time"), 1.7e12 + 0.25);
    EXPECT_EQ(m_store.getString(awkward), awkward);
    EXPECT_EQ(m_store.getString("digits"), "007");
    EXPECT_EQ(m_store.getString("empty", "fallback"), "");
    EXPECT_THAT(m_log.lines(), IsEmpty());
}

TEST_F(KeyValueStoreTest, AValueThatDoesNotConvertGivesTheFallback) {
    m_store.setString("text", "5");
    m_store.setDouble("huge", 1e12);
    m_store.setInt("one", 1);

    EXPECT_EQ(m_store.getInt("missing", 9), 9);
    EXPECT_EQ(m_store.getInt("text", 9), 9);
    EXPECT_EQ(m_store.getInt("huge", 9), 9);
    EXPECT_EQ(m_store.getString("one", "none"), "none");
    EXPECT_TRUE(m_store.getBool("one"));
}

TEST_F(KeyValueStoreTest, ADamagedFileIsSetAsideAndNeverOverwritten) {
    reopen();
    m_store.setString("long", std::string(50'000, 'x'));
    m_store.close();
    const std::string truncated = m_folder.read(m_file).substr(0, 10'000);
    const std::string garbage(5'000, '?');

    for (const std::string& damaged : {truncated, garbage}) {
        // The second pass finds the store open from the first, and it must let go of the file
        // before the test replaces it.
        m_store.close();
        m_folder.write(m_file, damaged);
        reopen();
        EXPECT_EQ(m_store.find("long"), nullptr);
        m_store.setInt("fresh", 1);
        reopen();
        EXPECT_EQ(m_store.getInt("fresh"), 1);
    }
    EXPECT_EQ(m_folder.read("data/saves.db.damaged-1"), truncated);
    EXPECT_EQ(m_folder.read("data/saves.db.damaged-2"), garbage);
    EXPECT_THAT(m_log.linesWith("is damaged"), SizeIs(2));
}

TEST_F(KeyValueStoreTest, PlayGoesOnWhenTheFolderCannotBeMade) {
    m_folder.write("data", "a file in the way");
    reopen();
    m_store.setInt("score", 3);
    m_store.flush();
    EXPECT_EQ(m_store.getInt("score"), 3);
    EXPECT_THAT(m_log.linesWith(m_file.string()), SizeIs(1));
}

TEST_F(KeyValueStoreTest, AFullDiskIsReportedOnceAndItsWritesAreMadeUpLater) {
    reopen();
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{0, usual.rlim_max};
    // A write past the limit raises this signal, which would end the process; ignored, it lets the
    // write fail with an error the store can report.
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &full);
    for (const char* key : {"first", "second"}) {
        m_store.setInt(key, 1);
        m_store.flush();
    }
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_THAT(m_log.linesWith("cannot be written"), SizeIs(1));

    reopen();
    EXPECT_EQ(m_store.getInt("first") + m_store.getInt("second"), 2);
}

TEST_F(KeyValueStoreTest, ASecondCopyReadsButNeverWrites) {
    reopen();
    m_store.setInt("level", 5);
    m_store.flush();

    KeyValueStore second;
    second.open(m_file);
    EXPECT_EQ(second.getInt("level"), 5);
    EXPECT_TRUE(m_log.contains("another copy"));

    m_store.setInt("level", 10);
    m_store.flush();
    // The second store writes last: had it saved its 6, the 10 would be gone after the reopening.
    second.setInt("level", 6);
    second.close();
    reopen();
    EXPECT_EQ(m_store.getInt("level"), 10);
}

constexpr int kCells = 200;

/// Saves one generation of every cell after another, and tells the pipe of each that is committed.
[[noreturn]] void saveForEver(const std::filesystem::path& file, int pipe) {
    KeyValueStore store;
    store.open(file);
    for (int generation = store.getInt("0") + 1;; ++generation) {
        for (int cell = 0; cell < kCells; ++cell) {
            store.setInt(std::to_string(cell), generation);
        }
        // Has to come before the pipe is told, or the test could expect a generation that a kill
        // kept off the disk.
        store.flush();
        if (write(pipe, &generation, sizeof generation) < 0) _exit(1);
    }
}

TEST_F(KeyValueStoreTest, AKillLeavesAWholeStateAndAllThatWasCommitted) {
    for (int round = 0; round < 20; ++round) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForEver(m_file, ends[1]);
        // While the test held this end open too, the read loop below would never see the pipe end.
        close(ends[1]);

        int committed = 0;
        EXPECT_GT(read(ends[0], &committed, sizeof committed), 0);
        usleep(round * 300);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Empties the pipe, so that committed ends as the last generation the child told of.
        while (read(ends[0], &committed, sizeof committed) > 0) {
        }
        close(ends[0]);

        reopen();
        const int generation = m_store.getInt("0");
        // A kill between the flush and the write leaves the file one generation ahead of the pipe,
        // so more than committed is right as well.
        ASSERT_GE(generation, committed);
        for (int cell = 0; cell < kCells; ++cell) {
            ASSERT_EQ(m_store.getInt(std::to_string(cell)), generation);
        }
        m_store.close();
    }
    EXPECT_THAT(m_log.lines(), IsEmpty());
}

}  // namespace
