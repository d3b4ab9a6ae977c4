#include "tools/drive/LevelReport.h"

#include <gmock/gmock.h>

namespace {

// Follows a level from its text file through the compiler and the factory.
TEST(LevelReportTest, ShowsALevelAsItsFileGivesIt) {
    EXPECT_THAT(DescribeLevel(312),
                testing::StartsWith("312 12 40 1 0 1 3 100 300/400/500 13264 9,11 .244....16./..12..2.442/"));
}

}  // namespace
