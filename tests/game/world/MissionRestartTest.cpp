// A pilot who starts the same mission again and again must not make the game
// grow: every object of the last flight goes back to its pool, and the
// textures made for it (strips, tinted strip images, the map) go with it.
#include <gtest/gtest.h>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/memory/QObjPool.h"
#include "game/view/ViewFixtures.h"
#include "support/RecordingDrawingLayer.h"

namespace {

class MissionRestartTest : public testing::Test {
protected:
    MissionRestartTest() : layer(640, 360), view(640, 360, SkyfrayEngine::Control::Rotate, &layer) {}
    ~MissionRestartTest() override { QBitmap::releaseTextures(); }

    // 0-2-4: a sea mission with ships, a tinted near strip and a long map.
    void restart() {
        view->setMission(0, CampaignProgress::getMissionId(1, 3));
        ASSERT_TRUE(view->startMission());
    }
    // A second of flight with the guns held, drawn every frame.
    void flyAndShoot() {
        view.hold(TouchControls::ButtonIdGun);
        for (int frame = 0; frame < 60; ++frame) {
            view.frame();
            QPainter painter;
            painter.Initialize();
            view->draw(painter);
        }
        view.hold(TouchControls::ButtonIdGun, false);
    }
    size_t liveTextures() const {
        size_t live = 0;
        for (const auto& [handle, texture] : layer.textures) live += texture.destroyed ? 0 : 1;
        return live;
    }
    // Borrowed from the pools and not given back.
    static size_t borrowedObjs() { return QObjPoolBase::totalCreated() - QObjPoolBase::totalFree(); }

    RecordingDrawingLayer layer;
    MissionView view;
};

TEST_F(MissionRestartTest, RestartsGiveBackEveryObjectAndTexture) {
    restart();
    // Earlier tests of the run may keep objects of their own.
    const size_t elsewhere = borrowedObjs() - view->objs().size();
    flyAndShoot();
    const size_t textures = liveTextures(), recorded = QBitmap::unmanagedTextures().size();
    for (int start = 0; start < 4; ++start) {
        const size_t made = QObjPoolBase::totalCreated();
        restart();
        // The new mission's objects come from those the last one gave back.
        EXPECT_EQ(QObjPoolBase::totalCreated(), made) << "the pools grew at start " << start;
        EXPECT_EQ(borrowedObjs(), elsewhere + view->objs().size()) << "start " << start;
        flyAndShoot();
        EXPECT_EQ(liveTextures(), textures) << "start " << start;
        EXPECT_EQ(QBitmap::unmanagedTextures().size(), recorded) << "start " << start;
    }
}

}  // namespace
