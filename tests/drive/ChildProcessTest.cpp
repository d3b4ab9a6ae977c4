#include "tools/drive/soak/ChildProcess.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "tests/support/TempFolder.h"
#include "tools/drive/Arguments.h"
#include "tools/drive/soak/HostileServer.h"

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr const char* kHandlerWord = "the test's exit handler has run in a child";

pid_t g_testProcess = 0;
/// An exit handler cannot be taken back, so the one test that needs it has it speak only while that test runs.
bool g_handlerSpeaks = false;

/// A child that ends through exit() runs it, as it would run whatever else its parent has registered.
void SpeakInAChild() {
    if (g_handlerSpeaks && getpid() != g_testProcess) std::fputs(kHandlerWord, stdout);
}

/// Has SpeakInAChild speak for as long as it lives.
class SpeakingExitHandler {
public:
    SpeakingExitHandler() {
        static const bool registered = [] {
            g_testProcess = getpid();
            return std::atexit(SpeakInAChild) == 0;
        }();
        EXPECT_TRUE(registered);
        g_handlerSpeaks = true;
    }
    SpeakingExitHandler(const SpeakingExitHandler&) = delete;
    SpeakingExitHandler& operator=(const SpeakingExitHandler&) = delete;
    ~SpeakingExitHandler() { g_handlerSpeaks = false; }
};

/// Sets PATH for as long as it lives, and then gives it back.
class ProgramFolders {
public:
    explicit ProgramFolders(const std::string& folders) : m_previous(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", folders.c_str(), 1);
    }
    ProgramFolders(const ProgramFolders&) = delete;
    ProgramFolders& operator=(const ProgramFolders&) = delete;
    ~ProgramFolders() { setenv("PATH", m_previous.c_str(), 1); }

private:
    std::string m_previous;
};

TEST(ChildProcessTest, AProgramThatCannotBeRunEndsItsChildAtOnceWithAWord) {
    const SpeakingExitHandler handler;
    const TempFolder folder;
    const ProgramFolders noOpenssl(folder.path());
    try {
        HostileServer server(folder.path(), [](const httplib::Request&, httplib::Response&) {});
        FAIL() << "the servers have certificates without openssl";
    } catch (const DriveError& error) {
        EXPECT_THAT(error.what(), HasSubstr("openssl cannot be run"));
        EXPECT_THAT(error.what(), HasSubstr("exit status 127"));
        EXPECT_THAT(error.what(), Not(HasSubstr(kHandlerWord)));
    }
}

/// What the child printed, without the lines of the sanitizers' own runtime: forked from a test program that has
/// other threads, as the HTTP and decoding workers are, LeakSanitizer says on its way out that it could not stop them.
std::string WithoutSanitizerLines(const std::string& output) {
    static const std::regex kSanitizerLine(R"(==\d+==[^\n]*\n)");
    return std::regex_replace(output, kSanitizerLine, "");
}

TEST(ChildProcessTest, WhatAChildPrintsIsAllThatItGives) {
    ChildProcess child([] { std::fputs("a word", stdout); });
    EXPECT_EQ(child.Wait(), std::nullopt);
    EXPECT_EQ(WithoutSanitizerLines(child.GetOutput()), "a word");
}

TEST(ChildProcessTest, ProgramsAreFoundInTheFoldersOfThePath) {
    const TempFolder folder;
    const ProgramFolders folders("/no/such/folder:" + folder.path().string() + ":/bin");
    EXPECT_EQ(FindProgram("sh"), "/bin/sh");
    EXPECT_EQ(FindProgram("no-such-program"), "");
}

}  // namespace
