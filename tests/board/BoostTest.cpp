/*
 * Checks when a boost's count is written to the store, how stored text is read back and when the
 * observer hears of it.
 */
#include "board/Boost.h"

#include "tests/support/EngineTest.h"

using testing::ElementsAre;

namespace {

class BoostTest : public EngineTest, public ICountChanged {
protected:
    void OnCountChanged(Boost* /*boost*/, int count) override { m_heard.push_back(count); }

    std::vector<int> m_heard;
    Boost m_bombs{BoostTypes::Bomb, this};
};

TEST_F(BoostTest, IsStoredOnlyWhenSaved) {
    m_bombs.SetCount(3);
    // Setting the same count again is reported again, whereas the failed load below reports
    // nothing.
    m_bombs.SetCount(3);
    EXPECT_FALSE(m_bombs.Load());
    EXPECT_THAT(m_heard, ElementsAre(3, 3));

    m_bombs.Save();
    EXPECT_EQ(store().getString("1_boost"), "{\n\t\"count\":\t3,\n\t\"avail\":\ttrue\n}");
    Boost unobserved(BoostTypes::Bomb, nullptr);
    EXPECT_TRUE(unobserved.Load());
    EXPECT_EQ(unobserved.GetCount(), 3);
}

TEST_F(BoostTest, ATextWithoutACountLeavesTheCountAndStillReportsIt) {
    // The first text sets the count to 2, cut down from 2.9. The other three give no usable
    // number, so 2 stays, yet the load succeeds and reports it.
    for (const char* text : {R"({"count": 2.9, "avail": false})", "garbage", "[5]", R"({"count": "7"})"}) {
        store().setString("1_boost", text);
        EXPECT_TRUE(m_bombs.Load()) << text;
    }
    EXPECT_THAT(m_heard, ElementsAre(2, 2, 2, 2));
}

}  // namespace
