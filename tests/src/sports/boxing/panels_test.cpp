// No punch behind the quit panel or while paused: gestures and keys throw
// nothing and judge nothing; staying gives the punches back.

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "tests/src/sports/boxing/ring_fixture.h"

namespace {

using boxing_test::Ring;
namespace names = scenes::boxing_names;

// False covers a path that finds nothing as well as a click that click_object turns down, so an
// ASSERT_TRUE around it catches either.
bool click(Ring& ring, const std::string& path) {
    ws::GameObject* o = ring.hw.find(path);
    return o && ws::EventSystem::of(ring.hw.world())->click_object(*o);
}

// Adds the counters of all grades, so a punch counts here whichever grade it was given.
int judged(const Ring& ring) {
    int n = 0;
    for (int c : ring.judge->judgememtRecord) n += c;
    return n;
}

TEST(BoxingPanels, NoPunchBehindTheQuitPanelOrWhilePaused) {
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "paused" : "quit panel open");
        Ring ring(ws::Platform::DesktopDev);
        if (pause) {
            ASSERT_TRUE(click(ring, std::string(names::kGamePanel) + "/Btn_Pause"));
            ring.hw.run_for(1.2);
            ASSERT_EQ(ring.hw.world().time().time_scale, 0.0f);
        } else {
            ASSERT_TRUE(click(ring, std::string(names::kGamePanel) + "/Btn_Menu"));
            ring.hw.run_for(1.0);
        }
        ring.throw_kind(punch::kKindStraight);
        ring.throw_kind(punch::kKindUpper);
        EXPECT_EQ(ring.bc->Hand, punch::kNone);
        EXPECT_EQ(judged(ring), 0);

        if (pause) {
            // The No button sits on the quit panel. The other case already has that panel open,
            // while the paused one must open it first.
            ASSERT_TRUE(click(ring, std::string(names::kGamePanel) + "/Btn_Menu"));
        }
        ring.hw.run_for(1.0);
        ASSERT_TRUE(click(ring, std::string(names::kQuitPanel) + "/Card/Btn_No"));
        ring.hw.run_for(1.0);
        ring.throw_kind(punch::kKindStraight);
        // The record is not cleared in between, so 1 means this punch alone: an earlier gesture
        // held back and judged late would raise the count.
        EXPECT_EQ(judged(ring), 1) << "staying gives the punches back";
    }
}

} // namespace
