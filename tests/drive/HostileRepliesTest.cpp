#include "tools/drive/soak/HostileReplies.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string_view>

namespace {

TEST(HostileRepliesTest, NamesOfOneHashAreDistinctPrintableAndShareTheLibrarysHash) {
    constexpr std::size_t kNames = 2000;
    const std::vector<std::string> names = MakeNamesOfOneHash(kNames);
    ASSERT_EQ(names.size(), kNames);
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), kNames);
    const std::size_t hash = std::hash<std::string_view>{}(names.front());
    for (const std::string& name : names) {
        EXPECT_EQ(name.size(), 16u);
        EXPECT_EQ(name.find_first_of("\"\\"), std::string::npos) << name;
        EXPECT_TRUE(std::ranges::all_of(name, [](char byte) { return byte >= ' ' && byte <= '~'; })) << name;
        EXPECT_EQ(std::hash<std::string_view>{}(name), hash) << name;
    }
}

}  // namespace
