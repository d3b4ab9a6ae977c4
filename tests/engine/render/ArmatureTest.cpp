/*
 * Plays a small skeleton written out as JSON and checks where its one picture lands, how opaque it
 * is and which events the movements report. The fixture writes the files, loads them through the
 * cache and shows the armature; its callback turns each event into words such as "wave starts",
 * which the tests compare as a list. Time passes as a test runs frames or seconds.
 */
#include "engine/render/Armature.h"

#include "engine/render/ArmatureCache.h"
#include "tests/engine/render/RenderTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

constexpr std::string_view kWaver = R"({"name": "waver", "size": [200, 100],
    "bones": [{"name": "arm", "anchor": [0, 0], "position": [100, 50], "scale": [1, 1], "rotation": 0, "opacity": 255,
        "children": [{"name": "hand", "picture": "palm.png", "anchor": [0.5, 0.5], "position": [40, 0],
                      "scale": [1, 1], "rotation": 0, "opacity": 255, "children": []}]}],
    "movements": {
        "idle": {"duration": 0.5, "loop": true, "tracks": {}},
        "wave": {"duration": 1, "loop": false, "tracks": {"arm": [
            {"time": 0, "position": [100, 50], "scale": [1, 1], "rotation": 0, "opacity": 255, "easing": "in"},
            {"time": 1, "position": [100, 50], "scale": [5, 5], "rotation": 360, "opacity": 51, "easing": "linear"}]}}}})";

class ArmatureTest : public RenderTest {
protected:
    ArmatureTest() {
        writePicture("palm.png", Image(10, 10, kPaper));
        m_files.write("waver.ExportJson", kWaver);
        ArmatureCache::instance().addFile("waver.ExportJson");
        m_armature = show(Armature::create("waver"));
        m_armature->setMovementCallback([this](Armature*, MovementEventType type, const std::string& movement) {
            constexpr const char* kVerbs[] = {"starts", "completes", "loops"};
            m_events.push_back(movement + " " + kVerbs[static_cast<int>(type)]);
        });
    }

    Armature* m_armature;
    std::vector<std::string> m_events;
};

TEST_F(ArmatureTest, BonesRestThenFollowEasedKeysAndCarryTheirChildren) {
    // The hand lies at (100 + 40, 50), which is 40 to the right of the middle of the 200 by 100
    // armature.
    EXPECT_THAT(Drawing(m_armature).centreOf(0), IsAt(Point(40, 0)));

    m_armature->play("wave");
    m_armature->pauseAtFrame(30);
    runSeconds(2);
    const Drawing halfWay(m_armature);
    // Half way, easing in gives 0.5 squared, a quarter of the change: scale 2 and a turn of 90
    // degrees take the hand from (40, 0) to (0, -80), and opacity falls from 255 by a quarter of
    // 204 to 204.
    EXPECT_THAT(halfWay.centreOf(0), IsAt(Point(0, -80)));
    EXPECT_EQ(halfWay.quads[0][0].color.a, 204);
    EXPECT_TRUE(m_events.empty());

    m_armature->play("wave");
    runSeconds(2);
    EXPECT_THAT(Drawing(m_armature).centreOf(0), IsAt(Point(200, 0)));

    m_armature->setBoneOpacity("arm", kTransparent);
    EXPECT_EQ(Drawing(m_armature).quads[0][0].color.a, kTransparent);
}

TEST_F(ArmatureTest, ReportsStartsEndsAndLoops) {
    m_armature->play("wave");
    runSeconds(2.5f);
    EXPECT_THAT(std::exchange(m_events, {}), ElementsAre("wave starts", "wave completes"));

    m_armature->play("idle");
    // Idle lasts 0.5 seconds, so 1.2 seconds pass its end twice, at 0.5 and at 1.
    runSeconds(1.2f);
    EXPECT_THAT(std::exchange(m_events, {}), ElementsAre("idle starts", "idle loops", "idle loops"));

    m_armature->play("wave", Armature::Loop::Forever);
    runSeconds(1.2f);
    EXPECT_THAT(m_events, ElementsAre("wave starts", "wave loops"));
}

TEST_F(ArmatureTest, CallbackMayPlayAnotherMovementOrRemoveTheArmature) {
    // The callback ends up removing the armature, so m_armature must not be used after that; the
    // weak pointer tells that it is gone.
    const WeakPtr<Armature> watched = m_armature;
    m_armature->setMovementCallback([](Armature* armature, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete) armature->play("idle");
        if (type == MovementEventType::LoopComplete) armature->removeFromParent();
    });
    m_armature->play("wave");

    runSeconds(1.2f);
    EXPECT_EQ(m_armature->getCurrentMovement(), "idle");
    // Idle began at about 1 second, so it reaches its end at 1.5, within the 1.7 run by now.
    runSeconds(0.5f);
    EXPECT_EQ(watched.get(), nullptr);
}

TEST_F(ArmatureTest, UnknownMovementIsNamedAndStillCompletes) {
    m_armature->play("dance", Armature::Loop::Forever);
    expectErrorsNaming("dance");
    runFrames(2);
    EXPECT_THAT(m_events, ElementsAre("dance starts", "dance completes"));

    EXPECT_TRUE(Drawing(Armature::create("nobody")).quads.empty());
    expectErrorsNaming("nobody");
}

TEST_F(ArmatureTest, MalformedFileIsNamedAndNotLoaded) {
    // Each pair spoils one thing in a fresh copy of the good text: an easing that is not known, a
    // track for a bone that does not exist, keys out of order in time and a size that is no pair.
    const std::pair<std::string_view, std::string_view> faults[] = {{R"("in")", R"("bounce")"},
                                                                    {R"({"arm": [)", R"({"leg": [)"},
                                                                    {R"("time": 0)", R"("time": 2)"},
                                                                    {"[200, 100]", "7"}};
    for (const auto& [right, wrong] : faults) {
        std::string text(kWaver);
        m_files.write("broken.ExportJson", text.replace(text.find(right), right.size(), wrong));
        EXPECT_FALSE(ArmatureData::load("broken.ExportJson")) << wrong;
        expectErrorsNaming("broken.ExportJson");
    }
}

}  // namespace
}  // namespace engine
