#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/core/Encoding.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Values.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(CountedObjects, AnAutoreleasedObjectOutlivesTheFrameOnlyWhileItIsHeld) {
    const WeakPtr<Integer> dropped = Integer::create(1);
    RefPtr<Integer> held = Integer::create(2);
    const WeakPtr<Integer> watched = held.get();
    ASSERT_NE(dropped.get(), nullptr);

    drainAutoreleasePool();
    EXPECT_EQ(dropped.get(), nullptr);
    EXPECT_EQ(watched.get(), held);

    held.reset();
    EXPECT_EQ(watched.get(), nullptr);
}

TEST(CountedObjects, ConstructorsAndDestructorsMayHoldTheirOwnObject) {
    struct SelfHolding : Object {
        explicit SelfHolding(int& destructions) : m_destructions(destructions) { RefPtr<Object> briefly = this; }
        ~SelfHolding() override {
            RefPtr<Object> briefly = this;
            ++m_destructions;
        }
        int& m_destructions;
    };
    int destructions = 0;
    RefPtr<SelfHolding> object = make<SelfHolding>(destructions);
    EXPECT_EQ(destructions, 0);
    object.reset();
    EXPECT_EQ(destructions, 1);
}

TEST(Dictionary, KeepsInsertionOrderAndChecksTypes) {
    const RefPtr<Dictionary> dictionary = make<Dictionary>();
    dictionary->set("z", make<Integer>(1));
    dictionary->set("a", make<String>("text"));
    dictionary->set("m", make<Integer>(2));
    dictionary->set("z", make<Integer>(3));

    std::vector<std::string> keys;
    for (const auto& [key, value] : *dictionary) {
        keys.push_back(key);
    }
    EXPECT_THAT(keys, ElementsAre("a", "m", "z"));
    EXPECT_EQ(dictionary->get<Integer>("z")->getValue(), 3);
    EXPECT_EQ(dictionary->get<Integer>("a"), nullptr);
    EXPECT_EQ(dictionary->get("absent"), nullptr);
}

TEST(Dictionary, FindsEachOfManyKeysAndMovesOnlyTheOneSetAgain) {
    // Enough that a search through every entry on each step would take minutes.
    constexpr int kKeys = 300'000;
    const RefPtr<Dictionary> dictionary = make<Dictionary>();
    for (int key = 0; key < kKeys; ++key) {
        dictionary->set(std::to_string(key), Integer::create(key));
    }
    dictionary->set("0", Integer::create(-1));
    drainAutoreleasePool();

    ASSERT_EQ(dictionary->count(), kKeys);
    for (int key = 1; key < kKeys; ++key) {
        ASSERT_EQ(dictionary->get<Integer>(std::to_string(key))->getValue(), key);
    }
    EXPECT_EQ(dictionary->begin()->first, "1");
    EXPECT_EQ(std::prev(dictionary->end())->first, "0");
    EXPECT_EQ(dictionary->get<Integer>("0")->getValue(), -1);
}

TEST(Random, DrawsWhatThePosixGeneratorDraws) {
    for (const std::uint32_t seed : {0u, 42u, 0xFFFFFFFFu}) {
        seedRandom(seed);
        srand48(seed);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(randomInt(), lrand48()) << "seed " << seed;
        }
    }
}

TEST(Transform, TurnsClockwiseAboutThePivotAndInverts) {
    const Transform placed = Transform::place({100, 50}, {10, 10}, {2, 2}, 90);
    const Point above = placed.apply(Point(10, 15));
    EXPECT_LT(above.distanceTo({110, 50}), 1e-4);
    EXPECT_LT(placed.inverse().apply(above).distanceTo({10, 15}), 1e-4);

    const Transform collapsed = Transform::place({}, {}, {0, 0}, 0);
    EXPECT_FALSE(Rect(0, 0, 10, 10).contains(collapsed.inverse().apply(Point())));
}

TEST(Encoding, DecodesGzipInBase64AndRefusesDamage) {
    const std::optional<std::string> compressed = decodeBase64("H4sIAAAAAAAAA0sqTUrKSS0GAEWIPDgHAAAA");
    ASSERT_TRUE(compressed);
    EXPECT_EQ(inflateGzip(*compressed), "bubbles");
    EXPECT_EQ(inflateGzip(compressed->substr(0, compressed->size() - 3)), std::nullopt);
    EXPECT_EQ(decodeBase64("not base64!"), std::nullopt);
}

TEST(Verify, LogsAFailureWithItsPlaceAndGoesOn) {
    std::vector<std::string> errors;
    const LogSink previous = setLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_TRUE(verify(true, "holds"));
    EXPECT_FALSE(verify(false, "100% {broken}"));
    setLogSink(previous);
    EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr("100% {broken}"), HasSubstr("CoreTest.cpp:"))));
}

}  // namespace
}  // namespace engine
