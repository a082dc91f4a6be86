// No turn and no swing behind a panel, while paused or from a finger on a
// button: the golfer stays at the address.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/ui/event_system.h"
#include "src/kit/ui_builders.h"
#include "engine/ui/rect_transform.h"
#include "tests/src/sports/golf/course_fixture.h"

namespace {

using golf_test::Course;
using S = scenes::GolfScene;

bool click(Course& c, const char* path) {
    ws::GameObject* o = c.hw.find(path);
    return o && ws::EventSystem::of(c.hw.world())->click_object(*o);
}

// A swipe up and the down arrow of the desktop development build at once.
void try_every_swing(Course& c) {
    c.hw.key_down(ws::KeyCode::Down);
    c.swipe(640, 100, 640, 500);
    c.hw.key_up(ws::KeyCode::Down);
    c.hw.step();
}

TEST(GolfPanels, NoSwingBehindTheQuitPanelOrWhilePaused) {
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "paused" : "quit panel open");
        Course c(ws::Platform::DesktopDev);
        if (pause) {
            ASSERT_TRUE(click(c, "/Canvas/Game/Btn_Pause"));
            c.run_for(1.2);
            ASSERT_EQ(c.hw.world().time().time_scale, 0.0f);
        } else {
            const ws::NullAudioBackend* audio = ws::AudioSystem::of(c.hw.world())->recording();
            const std::string click_clip = kit::ui::clip(c.hw.world(), kit::ui::kClickClip)->name();
            const std::size_t clicks = audio->count(click_clip);
            ASSERT_TRUE(click(c, S::kMenuButton));
            EXPECT_EQ(audio->count(click_clip), clicks + 1) << "a button clicks before it acts";
            c.run_for(1.0);
            ASSERT_TRUE(c.panel_open(S::kQuitPanel));
        }
        try_every_swing(c);
        EXPECT_TRUE(c.at_address());
        EXPECT_EQ(c.gc->Move, golf_move::kReady);

        // Staying (the quit panel's No also resumes) gives the swing back.
        if (pause) {
            ASSERT_TRUE(click(c, S::kMenuButton)); // No needs its panel open
        }
        c.run_for(1.0);
        ASSERT_TRUE(click(c, S::kNoButton));
        c.run_for(1.0);
        try_every_swing(c);
        EXPECT_FALSE(c.at_address());
    }
}

TEST(GolfPanels, AFingerRestingOnTheMenuButtonDoesNotTurnTheGolfer) {
    Course c;
    const ws::Vector2 on_menu = ws::screen_rect_of(*c.hw.find(S::kMenuButton)).center();
    c.hw.input().queue_touch(0, ws::TouchPhase::Began, on_menu);
    c.hw.step();
    for (int i = 0; i < 20; ++i) {
        c.hw.input().queue_touch(0, ws::TouchPhase::Stationary, on_menu);
        c.hw.step();
        EXPECT_EQ(c.gc->Move, golf_move::kReady);
    }
    c.hw.input().queue_touch(0, ws::TouchPhase::Ended, on_menu);
    c.hw.step();
}

// The hint names what works: the keys where keys work (the desktop), the
// swipe on the device, the watch's swing, and in the viewer the gaze.
TEST(GolfHints, TheHintNamesTheControlInUse) {
    struct Case {
        ws::Platform platform;
        bool watch, viewer;
        const char* hint;
    };
    const Case cases[] = {
        {ws::Platform::Desktop, false, false, "Left/Right: aim   Hold Down, let go at the mark"},
        {ws::Platform::Device, false, false, "Swipe up to swing. Hold a screen edge to aim."},
        {ws::Platform::Desktop, true, false, "Raise your arm, then swing it down."},
        {ws::Platform::Desktop, false, true, "Swing your arm to play. Look at a button to choose it."},
    };
    for (const Case& c : cases) {
        app::RunOptions o;
        o.platform = c.platform;
        o.viewer = c.viewer;
        golf_test::Course course(o, c.watch);
        EXPECT_EQ(course.hw.label("/Canvas/Game/Hint"), c.hint);
    }
}

} // namespace
