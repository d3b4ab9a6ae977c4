#include "screens/shell/HighScoresLayer.h"

#include <fmt/ranges.h>

#include <thread>

#include "engine/platform/HttpClient.h"
#include "engine/render/DecodingWorker.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "screens/shell/FinalScene.h"
#include "services/BubblesClient.h"
#include "services/Pictures.h"
#include "tests/engine/render/RenderTest.h"
#include "tests/screens/shell/ShellTest.h"
#include "tests/support/CannedServer.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/ScreenShapes.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/soak/CostlyPictures.h"
#include "tools/drive/soak/HostileGame.h"
#include "ui/WebSprite.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class HighScoresLayerTest : public ShellTest {
protected:
    HighScoresLayerTest() {
        m_java.answer("HasInternetConnection", true);
        m_java.answer("GetAppId", std::string("app"));
        m_java.answer("GetAccessToken", std::string("token"));
        HttpClient::instance().setSettings({.caFile = m_server.certificateFile()});
    }

    /// Their scores rise down the list, so that sorting it would show.
    void ServeFriends(int count, const std::string& name = "Friend") {
        std::vector<std::string> entries;
        for (int i = 1; i <= count; ++i) {
            entries.push_back(fmt::format(R"({{"user":{{"id":"u/{0}","name":"{1} {0}"}},"score":{0}00}})", i, name));
        }
        m_server.reply({fmt::format(R"({{"data":[{}]}})", fmt::join(entries, ","))});
    }

    /// The rank, name and score of each row in turn.
    static std::vector<Label*> LabelsOf(const Node& screen) {
        std::vector<Label*> labels;
        for (Node* child : screen.getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) labels.push_back(label);
        }
        return labels;
    }

    /// The buttons that can be seen or pressed, once their fades are over.
    std::vector<std::string> Buttons() {
        runSeconds(0.7);
        std::vector<std::string> names;
        for (const char* name : {"connect_btn", "invite_btn"}) {
            const auto* button = Find<MenuItem>(name);
            EXPECT_EQ(button->getOpacity(), button->isEnabled() ? kOpaque : kTransparent) << name;
            if (button->isEnabled()) names.push_back(name);
        }
        return names;
    }

    CannedServer m_server{LoopbackServer::Scheme::Https};
    ScopedSetting m_host{"QUILLET_GRAPH_HOST", m_server.url()};
};

TEST_F(HighScoresLayerTest, ListsTheFirstTenFriendsInTheOrderOfTheReply) {
    m_java.answer("IsLoggedIn", true);
    ServeFriends(12);
    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    awaitReplies();

    const std::vector<Label*> labels = LabelsOf(*screen);
    ASSERT_THAT(labels, SizeIs(30));
    for (int row = 0; row < 10; ++row) {
        const std::string rank = std::to_string(row + 1);
        EXPECT_EQ(labels[3 * row]->getString(), rank);
        EXPECT_EQ(labels[3 * row + 1]->getString(), "Friend " + rank);
        EXPECT_EQ(labels[3 * row + 2]->getString(), rank + "00");
        EXPECT_NEAR(labels[0]->getPositionY() - labels[3 * row]->getPositionY(), row * 1280.0 / 13, 0.01);
    }
    EXPECT_THAT(m_server.takeRequests(), testing::AllOf(SizeIs(11), Contains("GET //u%2F10/picture?type=square")));

    EXPECT_THAT(Buttons(), ElementsAre("invite_btn"));
    ASSERT_TRUE(press("invite_btn"));
    EXPECT_THAT(m_java.callsTo("SendRequest"), ElementsAre(testing::HasSubstr("Invite friends to play with you.")));
}

TEST_F(HighScoresLayerTest, ALongNameStopsShortOfItsScore) {
    m_java.answer("IsLoggedIn", true);
    ServeFriends(1, std::string(40, 'W'));
    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    awaitReplies();
    const std::vector<Label*> labels = LabelsOf(*screen);
    ASSERT_THAT(labels, SizeIs(3));
    EXPECT_LT(labels[1]->getBoundingBox().right(), labels[2]->getBoundingBox().left());
}

TEST_F(HighScoresLayerTest, ANameFromOutsideIsShownOnOneLineAndCut) {
    m_java.answer("IsLoggedIn", true);
    ServeFriends(1, "Ann\\nLee " + std::string(5000, 'W'));
    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    awaitReplies();
    const std::vector<Label*> labels = LabelsOf(*screen);
    ASSERT_THAT(labels, SizeIs(3));
    EXPECT_EQ(labels[1]->getString(), "Ann Lee\u2026");
}

TEST_F(HighScoresLayerTest, ALetterOfTooManyMarksLosesSomeOfThemAndNothingAfterIt) {
    m_java.answer("IsLoggedIn", true);
    ServeFriends(1, "Z" + Repeat("\u0308", 34) + "oe");
    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    awaitReplies();
    const std::vector<Label*> labels = LabelsOf(*screen);
    ASSERT_THAT(labels, SizeIs(3));
    EXPECT_EQ(labels[1]->getString(), "Z" + Repeat("\u0308", 30) + "oe 1");
}

TEST_F(HighScoresLayerTest, ANameWithAHalfOfAPairAloneSpoilsNoOtherRow) {
    m_java.answer("IsLoggedIn", true);
    m_server.reply({R"({"data":[{"user":{"id":"1","name":"Ada"},"score":3},)"
                    R"({"user":{"id":"2","name":"Bo\uD800"},"score":2},{"user":{"id":"3","name":"Cy"},"score":1}]})"});
    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    awaitReplies();
    const std::vector<Label*> labels = LabelsOf(*screen);
    ASSERT_THAT(labels, SizeIs(9));
    EXPECT_EQ(labels[1]->getString(), "Ada");
    EXPECT_EQ(labels[4]->getString(), "Bo\uFFFD");
    EXPECT_EQ(labels[7]->getString(), "Cy");
}

TEST_F(HighScoresLayerTest, TheListReachesAScreenThatIsSlidingInAndSparesOneThatIsGone) {
    m_java.answer("IsLoggedIn", true);
    ServeFriends(2);
    const WeakPtr gone(HighScoresLayer::create(false, 0));
    drainAutoreleasePool();
    ASSERT_FALSE(gone.get());

    constexpr float kLongerThanAnyReply = 1e6;
    HighScoresLayer* screen = HighScoresLayer::create(false, 0);
    director().replaceScene(slideIn(Edge::Left, kLongerThanAnyReply, Scene::create(screen)));
    awaitReplies();
    EXPECT_THAT(LabelsOf(*screen), SizeIs(6));
}

TEST_F(HighScoresLayerTest, ALoggedOutPlayerIsOfferedALoginUntilOneSucceeds) {
    ServeFriends(2);
    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    ASSERT_THAT(Buttons(), ElementsAre("connect_btn"));

    // While the login is under way, neither a second press nor the back key counts.
    ASSERT_TRUE(press("connect_btn") && press("connect_btn"));
    pressKey(KeyCode::Back);
    EXPECT_THAT(m_java.callsTo("Login"), ElementsAre("Login(user_friends, public_profile)"));
    BubblesClient::PostLoginResult(false);
    ASSERT_THAT(Buttons(), ElementsAre("connect_btn"));
    EXPECT_THAT(m_server.takeRequests(), IsEmpty());

    ASSERT_TRUE(press("connect_btn"));
    m_java.answer("IsLoggedIn", true);
    BubblesClient::PostLoginResult(true);
    EXPECT_THAT(Buttons(), ElementsAre("invite_btn"));
    awaitReplies();
    EXPECT_THAT(LabelsOf(*screen), SizeIs(6));
}

TEST_F(HighScoresLayerTest, TheSelectKeyPressesWhicheverButtonIsOnShow) {
    HighScoresLayer* screen = HighScoresLayer::create(false, 0);
    screen->AddSelectionMarker();
    show(screen)->onKeyPressed(KeyCode::Select);
    BubblesClient::PostLoginResult(true);
    runSeconds(0.5);
    screen->onKeyPressed(KeyCode::Select);
    EXPECT_THAT(m_java.callsTo("Login"), SizeIs(1));
    EXPECT_THAT(m_java.callsTo("SendRequest"), SizeIs(1));
}

TEST_F(HighScoresLayerTest, TheBackKeyPassesTheResultOnToTheFinalScreen) {
    show(HighScoresLayer::createScene(true, 21));
    pressKey(KeyCode::Back);
    EXPECT_EQ(IncomingEdge(), Edge::Left);
    ASSERT_TRUE(Reaches<FinalScene>());
    EXPECT_EQ(Number("score"), "42");
}

TEST_F(HighScoresLayerTest, NewFriendsAtEveryVisitKeepTheirPicturesWithinABudget) {
    constexpr int kVisits = 10;
    constexpr int kRows = 10;
    constexpr int kPictureSide = 512;
    const std::string picture = [] {
        const TempFolder folder;
        EXPECT_TRUE(Image(kPictureSide, kPictureSide).savePng(folder.path() / "picture.png"));
        return folder.read("picture.png");
    }();
    const auto friendsOf = [](int visit) {
        std::vector<std::string> entries;
        for (int i = 0; i < kRows; ++i) {
            entries.push_back(fmt::format(R"({{"user":{{"id":"{}-{}","name":"Friend"}},"score":1}})", visit, i));
        }
        return fmt::format(R"({{"data":[{}]}})", fmt::join(entries, ","));
    };
    std::atomic<int> visit = 0;
    // A host that names friends never seen before at every visit.
    const LoopbackServer server(
        [&](const httplib::Request& request, httplib::Response& response) {
            const bool isPicture = request.target.find("/picture") != std::string::npos;
            response.set_content(isPicture ? picture : friendsOf(visit), "application/octet-stream");
        },
        LoopbackServer::Scheme::Https);
    const ScopedSetting host("QUILLET_GRAPH_HOST", server.url());
    m_java.answer("IsLoggedIn", true);

    for (; visit < kVisits; ++visit) {
        const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
        awaitReplies();
        for (const Node* child : screen->getChildren()) {
            if (const auto* sprite = dynamic_cast<const WebSprite*>(child)) {
                EXPECT_EQ(sprite->getTexture()->getContentSize().width, kPictureSide) << sprite->getLoadedResource();
            }
        }
    }

    std::size_t kept = 0;
    for (int past = 0; past < kVisits; ++past) {
        for (int i = 0; i < kRows; ++i) {
            kept += TextureCache::instance().findPicture(fmt::format("{}-{}", past, i)) != nullptr;
        }
    }
    constexpr std::size_t kPictureBytes = kPictureSide * kPictureSide * sizeof(Rgba);
    EXPECT_LE(kept * kPictureBytes, TextureCache::kPictureBudgetBytes);
    EXPECT_GE(kept, std::size_t{kRows});
}

TEST_F(HighScoresLayerTest, TheGameGoesOnWhileTenOfTheSlowestPicturesAreDecodedAndShowsThemAtTheirShownSize) {
    constexpr int kRows = 10;
    const LoopbackServer server(
        LoopbackServer::answerScoresAndPictures(ScoresReply(NumberedFriends(kRows)), MakeSlowestJpeg()),
        LoopbackServer::Scheme::Https);
    const ScopedSetting host("QUILLET_GRAPH_HOST", server.url());
    m_java.answer("IsLoggedIn", true);
    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    const auto rowsShowingTheirPicture = [&] {
        return std::ranges::count_if(screen->getChildren(), [](const Node* child) {
            const auto* sprite = dynamic_cast<const WebSprite*>(child);
            return sprite && !sprite->getChildByTag(WebSprite::kSpinnerTag) &&
                   sprite->getTexture()->getContentSize().width == kMostShownPictureSide;
        });
    };

    // The frame that delivers the last reply cannot have decoded its picture: until that is done, the row shows the
    // default picture, and the screen answers a touch.
    while (HttpClient::instance().hasPendingRequests()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runFrames(1);
    }
    EXPECT_LT(rowsShowingTheirPicture(), kRows);
    ASSERT_TRUE(press("invite_btn"));
    EXPECT_THAT(m_java.callsTo("SendRequest"), SizeIs(1));

    // Each friend's picture of the largest side taken is kept no larger than a row shows it.
    awaitReplies();
    EXPECT_EQ(rowsShowingTheirPicture(), kRows);
    for (int i = 0; i < kRows; ++i) {
        const Texture* kept = TextureCache::instance().findPicture(NumberedFriends(kRows)[i].id);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->getContentSize(), Size(kMostShownPictureSide, kMostShownPictureSide));
    }
}

/// Frames in real time until every request has had its reply, while the pictures that came may still be decoding.
void AwaitRequests(Simulation& game) {
    while (HttpClient::instance().hasPendingRequests()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        game.runFrames(1);
    }
}

/// A host of these scores and of one picture for every friend, which counts the pictures asked for, and can hold
/// their replies back for a while.
struct PictureHost {
    PictureHost(const std::vector<Friend>& friends, std::string picture)
        : server(
              [this, scores = ScoresReply(friends), picture = std::move(picture)](const httplib::Request& request,
                                                                                  httplib::Response& response) {
                  const bool isPicture = request.target.find("/picture") != std::string::npos;
                  fetched += isPicture;
                  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                       isPicture && isHolding && std::chrono::steady_clock::now() < end;) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  }
                  response.set_content(isPicture ? picture : scores, "application/octet-stream");
              },
              LoopbackServer::Scheme::Https) {}

    std::atomic<int> fetched = 0;
    std::atomic<bool> isHolding = false;
    LoopbackServer server;
    ScopedSetting host{"QUILLET_GRAPH_HOST", server.url()};
};

/// The rows of the screen that show a picture of their own.
long RowsShowingAPicture(const Node& screen) {
    return std::ranges::count_if(screen.getChildren(), [](const Node* child) {
        const auto* sprite = dynamic_cast<const WebSprite*>(child);
        return sprite && !sprite->getChildByTag(WebSprite::kSpinnerTag) &&
               TextureCache::instance().findPicture(sprite->getLoadedResource()) == sprite->getTexture();
    });
}

long PicturesKept(const std::vector<Friend>& friends) {
    return std::ranges::count_if(
        friends, [](const Friend& each) { return TextureCache::instance().findPicture(each.id) != nullptr; });
}

TEST_F(HighScoresLayerTest, AScreenLeftBeforeItsPicturesCameAsksOnceForEachWhenItIsOpenedAgain) {
    constexpr int kRows = 10;
    const std::vector<Friend> friends = NumberedFriends(kRows);
    PictureHost host(friends, MakePng(64, 64, {kMagenta.r, kMagenta.g, kMagenta.b, kMagenta.a}));
    host.isHolding = true;
    m_java.answer("IsLoggedIn", true);
    show(HighScoresLayer::create(false, 0));
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         host.fetched < kRows && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runFrames(1);
    }
    ASSERT_EQ(host.fetched, kRows);

    // Their replies come once the rows are gone: they are kept, and not decoded for nobody.
    show(Node::create());
    runFrames(2);
    host.isHolding = false;
    awaitReplies();
    EXPECT_EQ(PicturesKept(friends), 0);

    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    awaitReplies();
    EXPECT_EQ(host.fetched, kRows);
    EXPECT_EQ(RowsShowingAPicture(*screen), kRows);
}

TEST_F(HighScoresLayerTest, APictureThatNoRowWaitsForAnyMoreLeavesTheQueueUndecoded) {
    constexpr int kRows = 10;
    const std::vector<Friend> friends = NumberedFriends(kRows);
    const PictureHost host(friends, MakeSlowestPng());
    m_java.answer("IsLoggedIn", true);
    const DecodingWorker& worker = DecodingWorker::instance();
    show(HighScoresLayer::create(false, 0));
    // The pictures are decoded one at a time, far more slowly than they come.
    AwaitRequests(*this);
    ASSERT_GT(worker.getWaitingBytes(), 0);

    show(Node::create());
    runFrames(2);
    EXPECT_EQ(worker.getWaitingBytes(), 0);
    awaitReplies();
    EXPECT_LT(PicturesKept(friends), kRows);
    EXPECT_EQ(host.fetched, kRows);

    // What left the queue undecoded is decoded for the next visit, which asks for nothing.
    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    awaitReplies();
    EXPECT_EQ(host.fetched, kRows);
    EXPECT_EQ(RowsShowingAPicture(*screen), kRows);
}

TEST_F(HighScoresLayerTest, APictureForTenRowsIsFetchedOnceAndAReturnVisitFindsItWhereItIsKept) {
    const std::vector<Friend> friends(10, Friend{"u/1", "Ann"});
    const PictureHost host(friends, MakeSlowestPng());
    m_java.answer("IsLoggedIn", true);
    show(HighScoresLayer::create(false, 0));
    AwaitRequests(*this);
    EXPECT_EQ(host.fetched, 1);

    // Left while the picture is decoded, which goes on, since it has begun.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (DecodingWorker::instance().getWaitingBytes() > 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(DecodingWorker::instance().getWaitingBytes(), 0);
    show(Node::create());
    awaitReplies();
    const Texture* kept = TextureCache::instance().findPicture("u/1");
    ASSERT_NE(kept, nullptr);

    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    awaitReplies();
    EXPECT_EQ(host.fetched, 1);
    int shown = 0;
    for (const Node* child : screen->getChildren()) {
        if (const auto* sprite = dynamic_cast<const WebSprite*>(child)) {
            EXPECT_EQ(sprite->getTexture(), kept);
            EXPECT_FALSE(sprite->getChildByTag(WebSprite::kSpinnerTag));
            ++shown;
        }
    }
    EXPECT_EQ(shown, 10);
}

class HighScoresOnEveryShape : public HighScoresLayerTest, public testing::WithParamInterface<ScreenShape> {
protected:
    /// The labels of a row for each friend, each with a high score, whose names are also their ids.
    std::vector<Label*> ShowFriendsNamed(std::span<const std::string> names) {
        std::vector<std::string> entries;
        for (const std::string& name : names) {
            entries.push_back(fmt::format(R"({{"user":{{"id":"{0}","name":"{0}"}},"score":123456}})", name));
        }
        m_server.reply({fmt::format(R"({{"data":[{}]}})", fmt::join(entries, ","))});
        const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
        awaitReplies();
        return LabelsOf(*screen);
    }

    /// Of the screen's own children, only the backgrounds and the title span its width.
    static std::vector<const Node*> RowPieces(const Node& screen) {
        std::vector<const Node*> pieces;
        for (const Node* child : screen.getChildren()) {
            if (!dynamic_cast<const Menu*>(child) && child->getBoundingBox().size.width < GetParam().size.width) {
                pieces.push_back(child);
            }
        }
        return pieces;
    }
};

TEST_P(HighScoresOnEveryShape, TheTenRowsStandAboveTheInviteButton) {
    director().setScreen(GetParam().size, GetParam().dpi);
    m_java.answer("IsLoggedIn", true);
    ServeFriends(10);
    const HighScoresLayer* screen = show(HighScoresLayer::create(false, 0));
    awaitReplies();
    ASSERT_THAT(Buttons(), ElementsAre("invite_btn"));

    const Rect button = BoxOnScreen(*Find("invite_btn"));
    const std::vector<const Node*> pieces = RowPieces(*screen);
    ASSERT_THAT(pieces, SizeIs(10 * 6));
    for (const Node* piece : pieces) {
        EXPECT_TRUE(LiesOnScreen(*piece, GetParam().size));
        EXPECT_TRUE(AreApart(BoxOnScreen(*piece), button)) << piece->getName();
    }
}

TEST_P(HighScoresOnEveryShape, ALongNameKeepsMostOfItsSizeAndIsCutOnlyWhereItDoesNotFit) {
    director().setScreen(GetParam().size, GetParam().dpi);
    m_java.answer("IsLoggedIn", true);
    const std::string names[] = {"Al",
                                 "Alexandra Montgomery-Smith",
                                 std::string(26, 'W'),
                                 std::string(32, 'W'),
                                 "Wolfgang Amadeus Mozart the Greats",
                                 "WWWWW WWWWW WWWWW WWWWW WWWWW WWWW"};
    const std::vector<Label*> labels = ShowFriendsNamed(names);
    ASSERT_THAT(labels, SizeIs(3 * std::size(names)));
    const float shortHeight = labels[1]->getBoundingBox().size.height;
    for (std::size_t row = 0; row < std::size(names); ++row) {
        const std::string& shown = labels[3 * row + 1]->getString();
        SCOPED_TRACE(shown);
        const Rect name = labels[3 * row + 1]->getBoundingBox();
        const float score = labels[3 * row + 2]->getBoundingBox().left();
        EXPECT_GE(name.size.height, 0.6f * shortHeight - kLayoutTolerance);
        EXPECT_LT(name.right(), score);
        if (shown == names[row]) continue;

        // A name that is cut fills the width up to its score, but for the gap before it and a letter.
        ASSERT_THAT(shown, testing::EndsWith("\u2026"));
        const std::string kept = shown.substr(0, shown.size() - std::string_view("\u2026").size());
        EXPECT_THAT(names[row], testing::StartsWith(kept));
        EXPECT_GT(name.size.width, 0.85f * (score - name.left()));
    }
}

TEST_P(HighScoresOnEveryShape, NamesInEveryScriptFitTheirRowsAsLatinOnesDo) {
    director().setScreen(GetParam().size, GetParam().dpi);
    m_java.answer("IsLoggedIn", true);
    // Long ones among them, and one in a script that no face has, which shows as boxes.
    const std::string names[] = {"Александра Константиновна Преображенская",
                                 "Αλέξανδρος Παπαδόπουλος",
                                 "Արամ Խաչատրյան გიორგი ბერიძე",
                                 "Noa נועה לוי",
                                 "عبد الرحمن بن عبد العزيز آل سعود الكبير الأول",
                                 "श्रीनिवास रामानुजन अय्यंगार कृष्णमूर्ति",
                                 "ประยุทธ์ จันทร์โอชา สมเด็จพระเจ้าอยู่หัว",
                                 "王小明 山田はなこ 김민준 王小明 山田はなこ 김민준",
                                 "Ada 👩‍💻🎉👍🏽🇯🇵👨‍👩‍👧🎉🎉🎉🎉",
                                 "አበበ በቀለ አበበ በቀለ አበበ በቀለ አበበ በቀለ"};
    const std::vector<Label*> labels = ShowFriendsNamed(names);
    ASSERT_THAT(labels, SizeIs(3 * std::size(names)));
    for (std::size_t row = 0; row < std::size(names); ++row) {
        const Label& label = *labels[3 * row + 1];
        SCOPED_TRACE(names[row]);
        const Rect name = label.getBoundingBox();
        const Rect score = labels[3 * row + 2]->getBoundingBox();
        EXPECT_LT(name.right(), score.left());
        EXPECT_TRUE(LiesOnScreen(label, GetParam().size));
        EXPECT_LT(name.size.height, 2 * score.size.height);
        EXPECT_NEAR(name.centre().y, score.centre().y, score.size.height / 2);
        const std::string& shown = label.getString();
        if (shown == names[row]) continue;
        ASSERT_THAT(shown, testing::EndsWith("\u2026"));
        EXPECT_THAT(names[row], testing::StartsWith(shown.substr(0, shown.size() - std::string_view("\u2026").size())));
    }
}

TEST_P(HighScoresOnEveryShape, ATallNameKeepsItsRowsBaselineAndIsDrawnWithinTheRow) {
    director().setScreen(GetParam().size, GetParam().dpi);
    m_java.answer("IsLoggedIn", true);
    std::string above = "Al \u0414", both = "Al A";
    for (int mark = 0; mark < 50; ++mark) {
        above += "\u0301";
        both += mark % 2 == 0 ? "\u0300" : "\u0316";
    }
    const std::string names[] = {"Al", above, both};
    const std::vector<Label*> labels = ShowFriendsNamed(names);
    ASSERT_THAT(labels, SizeIs(3 * std::size(names)));
    const auto fromRow = [&](std::size_t row) {
        const Label& name = *labels[3 * row + 1];
        return name.getBoundingBox().bottom() - name.getPositionY();
    };
    for (std::size_t row = 0; row < std::size(names); ++row) {
        const Label& label = *labels[3 * row + 1];
        SCOPED_TRACE(row);
        EXPECT_NEAR(fromRow(row), fromRow(0), kLayoutTolerance) << "the baseline moved";
        // The row's strip is the widest of the pictures in the middle of the row.
        Rect strip;
        for (const Node* child : label.getParent()->getChildren()) {
            const bool inRow = std::abs(child->getPositionY() - label.getPositionY()) < kLayoutTolerance;
            if (dynamic_cast<const Sprite*>(child) && inRow && child->getBoundingBox().size.width > strip.size.width) {
                strip = child->getBoundingBox();
            }
        }
        const Drawing drawing(const_cast<Label*>(&label));
        ASSERT_THAT(drawing.quads, SizeIs(1));
        for (const Vertex& corner : drawing.quads[0]) {
            EXPECT_GE(corner.position.y, strip.bottom() - kLayoutTolerance) << "the name reaches below its row";
            EXPECT_LE(corner.position.y, strip.top() + kLayoutTolerance) << "the name reaches above its row";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HighScoresOnEveryShape, testing::ValuesIn(kScreenShapes), NameOfShape);

}  // namespace
