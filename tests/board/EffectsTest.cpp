/*
 * Checks the shattering sprite and the cannon puff by what they would put on screen. A recording
 * canvas stands in for the renderer and collects the triangles of a node, three vertices to a
 * piece, from which the tests work out counts, centres and areas. Movement is tested by drawing
 * before and after some frames and comparing the two lists.
 */
#include "board/ShatteredSprite.h"
#include "board/reg_cannon.h"
#include "tests/board/BoardTest.h"

using namespace engine;

namespace {

struct TriangleRecorder : Canvas {
    // A shattered sprite must draw triangles, so a quad means the unbroken picture was drawn as
    // well.
    void drawQuad(Texture*, Blend, const Quad&) override { ADD_FAILURE() << "the whole picture was drawn"; }
    void drawTriangles(Texture*, Blend, std::span<const Vertex> drawn) override {
        vertices.insert(vertices.end(), drawn.begin(), drawn.end());
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}

    std::vector<Vertex> vertices;
};

std::vector<Vertex> Draw(Node& node) {
    TriangleRecorder canvas;
    node.visit(canvas, {});
    return canvas.vertices;
}

Point CentreOfPiece(const std::vector<Vertex>& vertices, std::size_t first) {
    return (vertices[first].position + vertices[first + 1].position + vertices[first + 2].position) / 3;
}

// Adds up half the cross product of two sides for each triangle. Sides (2, 0) and (0, 3) give 3,
// and the absolute value makes the winding order irrelevant.
float Area(const std::vector<Vertex>& vertices) {
    float area = 0;
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        const Point u = vertices[i + 1].position - vertices[i].position;
        const Point v = vertices[i + 2].position - vertices[i].position;
        area += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    return area;
}

class EffectsTest : public BoardTest {
protected:
    ShatteredSprite* Shatter(int cells, float speed = 2, float spin = 0.05f, bool radial = false) {
        auto* pieces = ShatteredSprite::shatterWithSprite(Put({0, 0})->GetSprite(), cells, cells, speed, spin, radial);
        m_batch->addChild(pieces);
        return pieces;
    }
};

TEST_F(EffectsTest, RandomOffsetsKeepAwayFromTheBaseOnBothSides) {
    int above = 0;
    for (int draw = 0; draw < 200; ++draw) {
        const float offset = randf(10, 2) - 10;
        // With a base of 10 and a spread of 2, the offset lies between 1 and 2 on either side,
        // never close to the base.
        EXPECT_NEAR(std::abs(offset), 1.5f, 0.5f);
        above += offset > 0;
    }
    EXPECT_NEAR(above, 100, 30);
    EXPECT_EQ(randf(10, 0), 10);
    // A float near 10 could hold an offset this small, so the exact 10 shows that a tiny spread
    // counts as none.
    EXPECT_EQ(randf(10, 0.0001f), 10);
}

TEST_F(EffectsTest, AShatterMakesTwoPiecesACellWithinItsStore) {
    // Pieces are twice the square of the cells: 2 gives 8 and 8 gives 128. Zero cells are treated
    // as one, and 50 are held to the 128 that 8 give.
    const std::pair<int, std::size_t> cases[] = {{0, 2}, {2, 8}, {8, 128}, {50, 128}};
    for (const auto& [cells, pieces] : cases) {
        EXPECT_EQ(Draw(*Shatter(cells)).size(), 3 * pieces) << cells;
    }
}

TEST_F(EffectsTest, PiecesStartOutAsThePictureAndFadeWithTheNode) {
    ShatteredSprite* pieces = Shatter(2);
    const Size size = pieces->getContentSize();
    // The pieces are laid out around the node's origin, so this shift puts the picture's lower
    // left corner at (0, 0).
    pieces->setPosition(size.centre());
    pieces->setOpacity(128);
    for (const Vertex& corner : Draw(*pieces)) {
        EXPECT_THAT(corner.position,
                    IsNear(Point(corner.texCoord.x * size.width, (1 - corner.texCoord.y) * size.height)));
        EXPECT_EQ(corner.color, withOpacity(kWhite, 128));
    }
}

TEST_F(EffectsTest, ShadowsLieBehindThePieces) {
    ShatteredSprite* pieces = Shatter(1);
    pieces->shadowedPieces();
    const std::vector<Vertex> drawn = Draw(*pieces);
    // One cell has two pieces, or 6 vertices. The shadows double that and are drawn first, so
    // vertex 6 is the piece corner that belongs to shadow vertex 0.
    ASSERT_EQ(drawn.size(), 12u);
    const Vertex& shadow = drawn[0];
    const Vertex& corner = drawn[6];
    EXPECT_THAT(shadow.position, IsNear(corner.position + Point(5, -5)));
    EXPECT_EQ(shadow.color, (Rgba{0, 0, 0, 64}));
}

TEST_F(EffectsTest, RadialPiecesFlyOutFromTheMiddleByTheFrame) {
    ShatteredSprite* pieces = Shatter(2, 8, 0.05f, true);
    const float growthPerFrame = 8 / (pieces->getContentSize().width / 2);
    const std::vector<Vertex> before = Draw(*pieces);
    runFrames(2);
    // Movement counts calls and not time: this update of 100 seconds is just the third frame. With
    // a half width of 40 the growth would be 0.2 a frame, which takes the centres to 1.6 times
    // their distance.
    pieces->update(100);
    const std::vector<Vertex> after = Draw(*pieces);
    for (std::size_t i = 0; i < before.size(); i += 3) {
        EXPECT_THAT(CentreOfPiece(after, i), IsNear(CentreOfPiece(before, i) * (1 + 3 * growthPerFrame)));
    }
}

TEST_F(EffectsTest, SplittingLosesNothingAndStopsShortOfTheStoresEnd) {
    ShatteredSprite* pieces = Shatter(2);
    const float area = Area(Draw(*pieces));
    runFrames(20);
    EXPECT_EQ(Draw(*pieces).size(), 3u * 8);

    pieces->setSubShatterPercent(100);
    runFrames(150);
    // Splitting ends one piece short of the 128 the store can hold.
    EXPECT_EQ(Draw(*pieces).size(), 3u * 127);
    EXPECT_NEAR(Area(Draw(*pieces)), area, area / 100);
}

TEST_F(EffectsTest, TheCannonPuffBringsItsOwnPictureAndScalesWithTheBalls) {
    // The width has to be in place before the puff is made, since the start size of 40 is expected
    // for balls of 76.
    m_metrics.SetBallWidth(76);
    reg_cannon* puff = reg_cannon::createGenerated();
    ASSERT_NE(puff, nullptr);
    m_batch->addChild(puff);
    EXPECT_EQ(puff->settings().startSize.value, 40);
    EXPECT_EQ(puff->settings().startSize.variance, 5.37f);

    const Image picture = puff->getTexture()->paint();
    EXPECT_EQ(picture.getSize(), Size(56, 56));
    EXPECT_EQ(picture.at(28, 28), withOpacity(kWhite, kOpaque));
    EXPECT_EQ(picture.at(0, 0).a, kTransparent);
    // This pixel lies 23 from the middle of the 56 wide picture, where the alpha has dropped below
    // half while the colour must still be white.
    const Rgba rim = picture.at(5, 28);
    EXPECT_LT(rim.a, kOpaque / 2);
    EXPECT_EQ(rim, withOpacity(kWhite, rim.a)) << "the rim fades without darkening";
    EXPECT_EQ(reg_cannon::createGenerated()->getTexture(), puff->getTexture());

    runSeconds(0.2);
    // Emission has ended by now, but particles already in flight live on.
    EXPECT_FALSE(puff->isEmitting());
    EXPECT_GT(puff->getParticleCount(), 0);
}

}  // namespace
