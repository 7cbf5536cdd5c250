/*
 * Checks how a particle system moves, fades, delays, removes and draws its particles. QParticles
 * is built with a gravity and a drag, onTick advances it by a number of ticks, and draw sends each
 * visible particle through a QPainter. The fixture's recording layer keeps the resulting quads,
 * from which the tests read position, size and opacity. Quads pile up between draws, so a test
 * that looks at quads[0] again clears the list first.
 */
#include "framework/graphics/QParticles.h"

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsFixture.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/QPainter.h"

namespace {

class QParticlesTest : public GraphicsFixture {
protected:
    // The sides differ, so swapping width and height would show in the drawn rectangle.
    std::shared_ptr<QBitmap> star = std::make_shared<QEditableBitmap>(10, 6);
};

TEST_F(QParticlesTest, ParticlesFlyUnderGravityAndDrag) {
    QParticles particles(1, 0.5f);
    particles.add(QParticle(star, QPointF(0, 0), QPointF(2, 0), 100));
    particles.onTick(0);
    EXPECT_EQ(particles.particles[0].ticks, 0);
    // Each tick moves by the old speed first, then adds gravity and applies drag, so the speed
    // goes (2, 0), (1, 0.5), (0.5, 0.75).
    particles.onTick(2);
    const QParticle& p = particles.particles[0];
    EXPECT_EQ(p.ticks, 2);
    EXPECT_FLOAT_EQ(p.pos.x, 3);     // 2, then 2 x 0.5
    EXPECT_FLOAT_EQ(p.pos.y, 0.5f);  // 0, then (0 + 1) x 0.5
    EXPECT_FLOAT_EQ(p.speed.y, 0.75f);
}

TEST_F(QParticlesTest, FadeOverTheLastQuarterAndDie) {
    QPainter painter;
    QParticles particles(0, 1);
    particles.add(QParticle(star, QPointF(50, 40), QPointF(0, 0), 60));
    // With a life of 60 the last quarter is 15 ticks: at tick 50 there are 10 left, giving 4 x 10
    // / 60, about 0.67.
    const struct {
        int tick;
        float opacity;
    } cases[] = {{0, 1}, {45, 1}, {50, 4.0f * 10 / 60}, {59, 4.0f / 60}};
    int now = 0;
    for (const auto& c : cases) {
        particles.onTick(c.tick - now);
        now = c.tick;
        layer.quads.clear();
        particles.draw(painter);
        ASSERT_EQ(layer.quads.size(), 1u) << c.tick;
        // At full white the painter picks a material without colour, so the quad's alpha counts
        // only for Opaque.
        const float alpha = layer.quads[0].material == platform::Material::Opaque ? layer.quads[0].colour.alpha : 1;
        EXPECT_NEAR(alpha, c.opacity, 1e-5f) << c.tick;
    }
    EXPECT_FLOAT_EQ(painter.opacity(), 1);
    particles.onTick(1);
    EXPECT_TRUE(particles.particles.empty());
}

TEST_F(QParticlesTest, DelayedParticlesWaitHiddenAndStill) {
    QPainter painter;
    QParticles particles(0.5f, 1);
    QParticle late(star, QPointF(5, 5), QPointF(1, 1), 20);
    // Negative ticks are the delay: 8 ticks lead to -1, still hidden, and the ninth to 0, shown
    // but not yet moved.
    late.ticks = -9;
    particles.add(late);
    particles.onTick(8);
    particles.draw(painter);
    EXPECT_TRUE(layer.quads.empty());
    particles.onTick(1);
    EXPECT_EQ(particles.particles[0].pos, QPointF(5, 5));
    particles.draw(painter);
    EXPECT_EQ(layer.quads.size(), 1u);
    particles.onTick(1);
    // Gravity must not build up during the wait, or y would be beyond 6 here.
    EXPECT_EQ(particles.particles[0].pos, QPointF(6, 6));
    particles.onTick(18);  // then it lives its full 20 ticks
    EXPECT_EQ(particles.particles.size(), 1u);
    particles.onTick(1);
    EXPECT_TRUE(particles.particles.empty());
}

TEST_F(QParticlesTest, DrawnCentredScaledAndTurned) {
    QPainter painter;
    QParticle p(star, QPointF(100, 50), QPointF(0, 0), 1000);
    p.scaleMul = 1.013f;
    p.onTick(0, 1);
    EXPECT_FLOAT_EQ(p.scale, 1.013f);
    p.scale = 2;
    p.draw(painter);
    ASSERT_EQ(layer.quads.size(), 1u);
    // The 10 x 6 image at scale 2 is 20 x 12, so its top left is (100 - 10, 50 - 6).
    const platform::Rect& d = layer.quads[0].destination;
    EXPECT_FLOAT_EQ(d.x, 90);
    EXPECT_FLOAT_EQ(d.y, 44);
    EXPECT_FLOAT_EQ(d.width, 20);
    EXPECT_FLOAT_EQ(d.height, 12);

    p.angle = 90;  // about its own centre (100, 50)
    layer.quads.clear();
    p.draw(painter);
    // The top left lies (-10, -6) from the centre; a quarter turn makes that (6, -10), hence (106,
    // 40).
    EXPECT_NEAR(layer.quads[0].corners[0].x, 106, 1e-3f);
    EXPECT_NEAR(layer.quads[0].corners[0].y, 40, 1e-3f);
    EXPECT_FALSE(painter.matrixUsed());
}

}  // namespace
