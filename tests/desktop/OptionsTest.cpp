/*
 * Tests how the command line fills in the settings of the device, and where the game's data goes
 * by default. The device registers its options with the command line, and reading the arguments
 * then writes into the device's fields. A read that succeeds gives no value, and a bad one gives
 * the exit status 2 with a message on the error stream.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <sstream>

#include "desktop/CommandLine.h"
#include "desktop/Device.h"

using testing::HasSubstr;

namespace {

class OptionsTest : public testing::Test {
protected:
    OptionsTest() { m_device.AddOptions(m_commandLine); }

    std::optional<int> Read(std::vector<const char*> arguments) {
        // Only the errors start afresh; the output gathers over the reads of a test, so one look
        // at its end covers them together.
        m_errors.str("");
        return m_commandLine.Read(arguments, m_out, m_errors);
    }

    // Declared before the command line that writes into it, and so destroyed after it.
    Device m_device;
    CommandLine m_commandLine{"quillet", "A game."};
    std::ostringstream m_out;
    std::ostringstream m_errors;
};

TEST_F(OptionsTest, AValueFollowsItsOptionOrAnEqualsSign) {
    EXPECT_EQ(Read({"--screen", "480x800", "--dpi=160", "--data-dir=/a=b"}), std::nullopt);
    EXPECT_EQ(m_device.screen, engine::Size(480, 800));
    EXPECT_EQ(m_device.dpi, 160);
    EXPECT_EQ(m_device.dataFolder, "/a=b");
}

TEST_F(OptionsTest, ABadOptionIsNamedWithTheUsage) {
    for (const char* bad : {"--colour", "stray", "--dpi", "--dpi=0", "--dpi=12x", "--dpi=99999999999", "--data-dir=",
                            "--screen=720", "--screen=720x", "--screen=-720x1280", "--screen=1280x720"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Read({bad}), 2);
        const std::string_view option(bad);
        const std::string errors = m_errors.str();
        // The first line has to name the option without its value: "--dpi" for "--dpi=0", and the
        // whole of "stray", which has no equals sign.
        EXPECT_THAT(errors.substr(0, errors.find('\n')), HasSubstr(std::string(option.substr(0, option.find('=')))));
        EXPECT_THAT(errors, HasSubstr("Usage: quillet"));
    }
    EXPECT_EQ(m_out.str(), "");
}

TEST(DataFolderTest, FollowsTheXdgRules) {
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(Device::FindDataFolder(), "/data/quillet");
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Device::FindDataFolder(), "/home/ann/.local/share/quillet");
    // XDG_DATA_HOME is still the relative path from above, which is ignored, so without HOME no
    // folder is left.
    unsetenv("HOME");
    EXPECT_EQ(Device::FindDataFolder(), "");
}

}  // namespace
