/*
 * Checks particle effects and motion streaks by stepping them through time and reading the quads
 * or vertices that they draw into a Drawing. The particle tests share one settings file whose
 * variances are zero, so a particle's place, size and colour can be worked out by hand. Other
 * tests run frames of the engine to see effects end, leave their parent or fade.
 */
#include "engine/render/MotionStreak.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTest.h"

namespace engine {
namespace {

// With 60 particles a second for half a second, 30 would be born, but maxParticles stops them at
// 5. Each lives one second, so at half a second all its values are midway.
constexpr std::string_view kSparks = R"({
    "texture": "speck.png", "blend": "additive", "maxParticles": 5, "duration": 0.5, "emissionRate": 60,
    "life": [1, 0], "angle": [90, 0], "positionVariance": [0, 0],
    "startSize": [20, 0], "endSize": [0, 0], "startSpin": [0, 0], "endSpin": [0, 0],
    "startColor": [1, 0, 0, 1], "startColorVariance": [0, 0, 0, 0],
    "endColor": [0, 0, 1, 1], "endColorVariance": [0, 0, 0, 0],
    "mode": "gravity", "gravity": [-80, 0], "speed": [100, 0], "radialAccel": [0, 0], "tangentialAccel": [0, 0],
    "startRadius": [0, 0], "endRadius": [40, 0], "rotatePerSecond": [180, 0]})";

class EffectsTest : public RenderTest {
protected:
    EffectsTest() {
        writePicture("speck.png", Image(2, 2, kPaper));
        m_files.write("specks.plist", kSparks);
    }

    /// What is drawn when the first particle is half a second old.
    static Drawing halfWay(ParticleSystem* effect) {
        // Eleven steps, not ten: the first one brings the particle into being, and the other ten
        // age it by 10 x 0.05 = 0.5 seconds.
        for (int step = 0; step <= 10; ++step) {
            effect->update(0.05f);
        }
        return Drawing(effect);
    }
};

TEST_F(EffectsTest, GravityParticlesFlyShrinkAndChangeColour) {
    ParticleSystem* effect = ParticleSystem::create("specks.plist");
    effect->setPosition({100, 100});

    const Drawing drawing = halfWay(effect);
    ASSERT_EQ(drawing.quads.size(), 5u);
    // Exactly, x is 100 - 80 x 0.5² / 2 = 90. Summed in ten steps it comes to 89 or 91, by whether
    // speed or place is moved first, hence the wide tolerance.
    EXPECT_NEAR(drawing.centreOf(0).x, 90, 1.5);
    EXPECT_NEAR(drawing.centreOf(0).y, 150, 0.01);
    EXPECT_NEAR(drawing.widthOf(0), 10, 0.01);
    EXPECT_NEAR(drawing.quads[0][0].color.r, 128, 1);
    EXPECT_NEAR(drawing.quads[0][0].color.b, 128, 1);
}

TEST_F(EffectsTest, RadiusParticlesSpiralOutAndEachEffectHasItsOwnSettings) {
    ParticleSystem* effect = ParticleSystem::create("specks.plist");
    effect->settings().mode = EmitterMode::Radius;
    // At half its life the radius is midway from 0 to 40, so 20, and 180 degrees a second has
    // turned the particle a quarter from its starting 90 degrees.
    EXPECT_THAT(halfWay(effect).centreOf(0), IsAt(Point(-20, 0)));

    m_files.write("specks.plist", "not read again");
    EXPECT_EQ(ParticleSystem::create("specks.plist")->settings().mode, EmitterMode::Gravity);
}

TEST_F(EffectsTest, EffectRemovesItselfAfterItsLastParticleIfAsked) {
    Node* parent = show(Node::create());
    // Held by RefPtr so that the effect can still be asked for its parent once the parent has let
    // it go.
    const RefPtr staying = ParticleSystem::create("specks.plist");
    const RefPtr leaving = ParticleSystem::create(ParticleSettings::flower(5));
    leaving->settings().duration = 0.5f;
    leaving->setAutoRemoveOnFinish(true);
    parent->addChild(staying);
    parent->addChild(leaving);

    // Emission ends at 0.5 seconds, but the particles already born live on, and the effect must
    // stay until they are gone.
    runSeconds(0.6f);
    EXPECT_FALSE(leaving->isEmitting());
    EXPECT_FALSE(Drawing(leaving).quads.empty());
    EXPECT_EQ(leaving->getParent(), parent);

    runSeconds(1.5f);
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(staying->getParent(), parent);
    EXPECT_EQ(staying->getParticleCount(), 0);
}

TEST_F(EffectsTest, BadParticleFileIsNamedAndGivesAnEffectThatIsOver) {
    std::string wrongMode(kSparks);
    // The first "gravity" in the text is the value of "mode", which becomes "xravity"; the key of
    // the same name comes later and is untouched.
    m_files.write("mode.plist", wrongMode.replace(wrongMode.find("gravity"), 1, "x"));
    m_files.write("bare.plist", R"({"texture": "speck.png"})");
    Node* parent = show(Node::create());

    for (const char* file : {"absent.plist", "mode.plist", "bare.plist"}) {
        ParticleSystem* effect = ParticleSystem::create(file);
        expectErrorsNaming(file);
        effect->setAutoRemoveOnFinish(true);
        parent->addChild(effect);
    }
    runFrames(1);
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(EffectsTest, StreakStaysWhereItWasLaidUntilItFadesOrIsReset) {
    MotionStreak* streak = show(MotionStreak::create(0.2f, 3, 10, kWhite, "speck.png"));
    const auto visit = [&](std::initializer_list<float> heights) {
        for (const float y : heights) {
            streak->setPosition({50, y});
            runFrames(1);
        }
        return Drawing(streak).vertices;
    };

    streak->reset();
    const auto ribbon = visit({100, 101, 140});
    // From 100 to 101 is less than the least segment of 3, so only the move to 140 is drawn: two
    // triangles, with edges at 50 ± 10 / 2.
    ASSERT_EQ(ribbon.size(), 6u) << "the short move adds no segment";
    EXPECT_THAT(ribbon.front().position, IsAt(Point(45, 100)));
    EXPECT_THAT(ribbon.back().position, IsAt(Point(45, 140)));
    EXPECT_LT(ribbon.front().color.a, ribbon.back().color.a);

    streak->reset();
    // One place alone makes no ribbon. Had the reset kept the old end at 140, a segment from there
    // to 900 would be drawn.
    EXPECT_TRUE(visit({900}).empty());
    EXPECT_FALSE(visit({950}).empty());
    runSeconds(0.25f);
    EXPECT_TRUE(Drawing(streak).vertices.empty());
}

}  // namespace
}  // namespace engine
