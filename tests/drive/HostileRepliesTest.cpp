/*
 * Checks that the replies made to be costly for the game are as costly as they claim, and yet stay
 * within its limits. One test takes names that share a hash, which crowd into one bucket of a hash
 * table. The other has the game's converter read the largest replies it accepts, and measures the
 * heap that the values hold.
 */
#include "tools/drive/soak/HostileReplies.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string_view>

#include "engine/platform/HttpClient.h"
#include "shared/JsonDictionaryConverter.h"
#include "tests/support/HeapBytes.h"

namespace {

TEST(HostileRepliesTest, NamesOfOneHashAreDistinctPrintableAndShareTheLibrarysHash) {
    constexpr std::size_t kNames = 2000;
    const std::vector<std::string> names = MakeNamesOfOneHash(kNames);
    ASSERT_EQ(names.size(), kNames);
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), kNames);
    const std::size_t hash = std::hash<std::string_view>{}(names.front());
    for (const std::string& name : names) {
        EXPECT_EQ(name.size(), 16u);
        // A quote or a backslash would need an escape in JSON, and the name would take more than
        // its 16 bytes there.
        EXPECT_EQ(name.find_first_of("\"\\"), std::string::npos) << name;
        EXPECT_TRUE(std::ranges::all_of(name, [](char byte) { return byte >= ' ' && byte <= '~'; })) << name;
        EXPECT_EQ(std::hash<std::string_view>{}(name), hash) << name;
    }
}

TEST(HostileRepliesTest, TheCostliestRepliesThatAreReadHoldNoMoreThanTheCap) {
    constexpr std::size_t kBytes = engine::HttpRequest::kMostReplyBytes;
    // Members, with their dictionary's entries, and numbers, with their array's.
    for (const ValueShape shape : {ValueShape::ManyKeys, ValueShape::Zeros}) {
        const std::string reply = MakeReplyOfValues(shape, kBytes, CountMostItemsRead(shape, kBytes));
        // Taken once the reply exists, so that only the values read from it are counted.
        const std::size_t before = HeapBytes();
        const engine::RefPtr<engine::Dictionary> read(
            JsonDictionaryConverter::sharedConverter()->dictionaryFrom(reply.c_str()));
        ASSERT_NE(read, nullptr) << NameOf(shape);
        EXPECT_LE(HeapBytes() - before, JsonDictionaryConverter::kMostValueBytes) << NameOf(shape);
        // Drops the pool's hold on this shape's values before the next one is measured.
        engine::drainAutoreleasePool();
    }
}

}  // namespace
