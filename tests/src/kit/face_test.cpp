// The kit figure's face: a passing look goes back to the ready one after
// its hold, a verdict stays, and the eyes blink now and then on game time.

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "src/kit/Face.h"
#include "src/kit/figure.h"
#include "tests/support/headless_world.h"

namespace {

TEST(FigureFace, PassingLooksReturnVerdictsStayAndTheEyesBlink) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load("Engine_Demo"));
    const kit::Figure f = kit::humanoid(hw.world(), "Someone", kit::FigureLook{}, nullptr);
    ASSERT_NE(f.face, nullptr);
    hw.step();
    EXPECT_EQ(f.face->expression(), kit::Expression::Ready);

    const ws::Vector3 corner_ready = f.face->corners[0]->local_euler_angles();
    f.face->set(kit::Expression::Miss);
    EXPECT_NE(f.face->corners[0]->local_euler_angles(), corner_ready) << "the mouth shows it";
    hw.run_for(kit::Face::kDefaultHold + 0.1);
    EXPECT_EQ(f.face->expression(), kit::Expression::Ready);

    f.face->set(kit::Expression::Win);
    hw.run_for(3.0);
    EXPECT_EQ(f.face->expression(), kit::Expression::Win) << "a verdict stays";

    // Over one blink cycle the eyes close at least once and open again.
    bool closed = false;
    for (int i = 0; i < static_cast<int>(kit::Face::kBlinkEvery * 60.0f) + 2; ++i) {
        hw.step();
        const ws::Vector3 s = f.face->eyes[0]->local_scale();
        closed = closed || s.y < s.x * 0.5f;
    }
    EXPECT_TRUE(closed);
    const ws::Vector3 s = f.face->eyes[0]->local_scale();
    EXPECT_EQ(s.y, s.x) << "open again between blinks";
}

} // namespace
