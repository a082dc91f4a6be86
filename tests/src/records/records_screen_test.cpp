// The records screen: it shows the store (what the games banked, never
// counted twice), the eight graphs and their scales that fit the page, the
// date row with its colours and years, paging and its limits, the back key.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/records/Graph_Manager.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/headless_world.h"
#include "tests/support/label_layout.h"

namespace {

// Nine columns end at this day, so the page runs from 1 to 9 March and column k shows day k + 1.
// It holds one Sunday (column 2) and two Saturdays (columns 1 and 8), and the page before it
// crosses the leap day.
const ws::Date kSaturday{2024, 3, 9};

// The totals, the store and the local clock are static, so code outside the scene object shares
// them. Tests set totals or stored days first and then call open when they want the first draw to
// show them.
class RecordsScreen : public ::testing::Test {
protected:
    // The clock function is set for the whole process, so it must be cleared here or the next test
    // would still see this one's date.
    ~RecordsScreen() override { ws::set_local_clock({}); }
    // Opens the screen as if today were `today` (the local clock stands at
    // its noon), and runs its first frame.
    Graph_Manager& open(const ws::Date& today = kSaturday) {
        // The date is captured by value because the clock is still asked after open has returned,
        // when the caller's temporary is gone.
        ws::set_local_clock([today] { return ws::DateTime{today, 12 * 3600}; });
        EXPECT_TRUE(h.load("02_Record"));
        Graph_Manager* gm = h.component<Graph_Manager>("Graph_Manager");
        EXPECT_NE(gm, nullptr);
        // Checked before the first step: the screen must already have its date once the load is
        // done.
        EXPECT_EQ(gm->DV, today);
        h.step();
        return *gm;
    }
    static ws::Preferences& prefs() { return ws::Preferences::current(); }
    static float stored(const ws::Date& d, const char* suffix) { return prefs().get_float(d.yyyymmdd() + suffix); }
    // Columns run from the oldest day at 0 to the newest at 8. Column k shows today + Dayi - 8 +
    // k, so on the first page column 5 is three days ago.
    float fill(int k) { return h.component<ws::Image>("Graph_" + std::to_string(k))->fill_amount(); }
    ws::Text& text(const std::string& name) { return *h.component<ws::Text>(name); }
    bool interactable(const char* name) { return h.component<ws::Button>(name)->interactable; }

    // Each total has its own value, so a sport banked under another sport's suffix shows up as a
    // wrong number.
    static void set_pending() {
        Graph_Manager::CalS = 12.5f;
        Graph_Manager::TimeS = 3725.4f;
        Graph_Manager::RunS = 850;
        Graph_Manager::TennisS = 7;
        Graph_Manager::BoxingS = 40;
        Graph_Manager::BaseballS = 3;
        Graph_Manager::BowlingS = 123;
        Graph_Manager::GolfS = 2;
    }

    wstest::HeadlessWorld h;
};

TEST_F(RecordsScreen, OpeningTwiceBanksOnceAndCommitsTodaysEightKeys) {
    prefs().set_float(kSaturday.yyyymmdd() + "C", 10.0f); // earlier today
    prefs().save();
    // The totals must be in place before open, since opening the screen is what banks them.
    set_pending();
    open();
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        // 10 stored earlier plus 12.5 pending. A total left uncleared would be added again on the
        // next visit and give 35.
        EXPECT_FLOAT_EQ(stored(kSaturday, "C"), 22.5f);
        EXPECT_FLOAT_EQ(stored(kSaturday, "T"), 3725.4f);
        EXPECT_FLOAT_EQ(stored(kSaturday, "RS"), 850);
        EXPECT_FLOAT_EQ(stored(kSaturday, "TS"), 7);
        EXPECT_FLOAT_EQ(stored(kSaturday, "BS"), 40);
        EXPECT_FLOAT_EQ(stored(kSaturday, "AS"), 3);
        EXPECT_FLOAT_EQ(stored(kSaturday, "OS"), 123);
        EXPECT_FLOAT_EQ(stored(kSaturday, "GS"), 2);
        // TimeSS is checked too, although set_pending leaves it alone.
        for (float s : {Graph_Manager::CalS, Graph_Manager::TimeS, Graph_Manager::TimeSS, Graph_Manager::RunS,
                        Graph_Manager::TennisS, Graph_Manager::BoxingS, Graph_Manager::BaseballS,
                        Graph_Manager::BowlingS, Graph_Manager::GolfS}) {
            EXPECT_EQ(s, 0.0f);
        }
        // The screen must commit by itself; nothing in this test saves after the totals are
        // banked.
        EXPECT_FALSE(prefs().has_unsaved_changes());
        // This also runs after the second pass, so the checks below follow a third opening.
        open(); // the second visit finds nothing pending
    }
    // The calorie key was there before, so opening adds the seven others and nothing else.
    EXPECT_EQ(prefs().entries().size(), 8u);

    // Committed: a killed process keeps the day.
    const std::filesystem::path file = prefs().file();
    // The path was copied first because this call drops the store it came from, along with
    // anything not committed.
    ws::Preferences::discard_current();
    ws::Preferences::open(file);
    EXPECT_FLOAT_EQ(stored(kSaturday, "C"), 22.5f);
    EXPECT_TRUE(prefs().has_key(kSaturday.yyyymmdd() + "GS"));
}

TEST_F(RecordsScreen, FirstVisitShowsOnlyTodaysBarOnTheCalorieGraph) {
    Graph_Manager::CalS = 150.0f;
    Graph_Manager& gm = open();
    EXPECT_EQ(gm.Ri, 0);
    EXPECT_EQ(gm.Dayi, 0);
    EXPECT_EQ(text("Value_name").text, "Kcal");
    const char* axis[] = {"0", "50", "100", "150", "200", "250"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(text("Num_" + std::to_string(i)).text, axis[i]);
    for (int k = 0; k < 8; ++k) {
        // A day without a record has an empty bar and no text, unlike a stored 0, which is written
        // as "0".
        EXPECT_EQ(fill(k), 0.0f) << k;
        EXPECT_EQ(text("Value_" + std::to_string(k)).text, "") << k;
    }
    // The labels reach five steps but a full column is six: 150 / (6 * 50) = 0.5.
    EXPECT_FLOAT_EQ(fill(8), 0.5f);
    EXPECT_EQ(text("Value_8").text, "150.0");
    EXPECT_EQ(h.component<ws::Image>("Graph_8")->sprite(), gm.RedBar);
    // Without this check the sprite comparison would also pass if both pointers were null.
    EXPECT_NE(gm.RedBar, nullptr);
}

// One scene serves the whole table. The value is stored three days back, in column 5, and the draw
// method is then called directly, so each draw has to read the store afresh.
TEST_F(RecordsScreen, EachGraphHasItsKeyUnitAndValueTextAndAScaleThatFitsThePage) {
    struct Case {
        void (Graph_Manager::*draw)();
        int ri;
        const char* suffix;
        const char* unit;
        // The label of the fifth step, in the axis unit: minutes for time, although the store
        // holds seconds.
        const char* top_label;
        float value;
        // The value over six steps. For 900 s the top label 25 means steps of 5 minutes, so the
        // column holds 30 minutes, or 1800 s, and the fill is 0.5.
        float fill;
        const char* text;
    };
    const Case cases[] = {
        {&Graph_Manager::Cal_UI, 0, "C", "Kcal", "2500", 1234.56f, 1234.56f / 3000.0f, "1,234.6"},
        {&Graph_Manager::Cal_UI, 0, "C", "Kcal", "2.5", 1.8f, 0.6f, "1.8"}, // a light day is no sliver
        {&Graph_Manager::Time_UI, 1, "T", "Min", "100", 3725.4f, 3725.4f / 7200.0f, "1:2:5"},
        {&Graph_Manager::Time_UI, 1, "T", "Min", "25", 900.0f, 0.5f, "0:15:0"},
        {&Graph_Manager::Time_UI, 1, "T", "Min", "2.5", 60.0f, 1.0f / 3.0f, "0:1:0"},
        {&Graph_Manager::Running_UI, 2, "RS", "Meter", "50", 40.0f, 40.0f / 60.0f, "40"},
        {&Graph_Manager::Tennis_UI, 3, "TS", "Hit", "250", 150.0f, 0.5f, "150"},
        {&Graph_Manager::Boxing_UI, 4, "BS", "Punch", "50", 60.0f, 1.0f, "60"},
        {&Graph_Manager::Baseball_UI, 5, "AS", "Hit", "5", 0.0f, 0.0f, "0"},
        {&Graph_Manager::Bowling_UI, 6, "OS", "Score", "25", 13.0f, 13.0f / 30.0f, "13"},
        {&Graph_Manager::Golf_UI, 7, "GS", "Hole", "5", 1.0f, 1.0f / 6.0f, "1"},
    };
    Graph_Manager& gm = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.text);
        prefs().set_float(kSaturday.add_days(-3).yyyymmdd() + c.suffix, c.value);
        (gm.*c.draw)();
        EXPECT_EQ(gm.Ri, c.ri);
        EXPECT_EQ(text("Value_name").text, c.unit);
        EXPECT_EQ(text("Num_5").text, c.top_label);
        EXPECT_NEAR(fill(5), c.fill, 1e-5f);
        EXPECT_EQ(text("Value_5").text, c.text);
        EXPECT_EQ(h.component<ws::Image>("Graph_5")->sprite(),
                  c.ri == 0 ? gm.RedBar : c.ri == 1 ? gm.BlueBar : gm.GreenBar);
        // Column 4 has no key for this graph, so it must stay blank even when its neighbour shows
        // a stored 0.
        EXPECT_EQ(text("Value_4").text, ""); // nothing banked that day
    }
    gm.Cal_UI();
    EXPECT_NE(text("Graph_Caption").text.find("above rest"), std::string::npos) << "the calories are active ones";
}

// The step is the smallest of 1, 2 or 5 times a power of ten whose six-fold holds the largest day,
// but no finer than the graph allows. 0.6 just fits six steps of 0.1, while 0.61 needs 0.2; 299
// fits steps of 50, while 301 needs 100.
TEST_F(RecordsScreen, TheScaleFitsTheLargestDayOfThePageWithRoundSteps) {
    struct Case {
        float largest;
        float step; // in the axis unit
    };
    // kcal: the finest step is a tenth.
    for (const Case c : {Case{0.0f, 0.1f}, Case{0.6f, 0.1f}, Case{0.61f, 0.2f}, Case{1.8f, 0.5f}, Case{6.0f, 1.0f},
                         Case{299.0f, 50.0f}, Case{301.0f, 100.0f}, Case{1e7f, 2e6f}}) {
        EXPECT_FLOAT_EQ(Graph_Manager::axis_step(0, c.largest), c.step) << c.largest;
    }
    // Counts step by whole numbers; time by half minutes.
    EXPECT_FLOAT_EQ(Graph_Manager::axis_step(7, 1.0f), 1.0f);
    // 13 / 6 is about 2.2, so a step of 2 would reach only 12 and the next one, 5, is taken.
    EXPECT_FLOAT_EQ(Graph_Manager::axis_step(6, 13.0f), 5.0f);
    // The largest day is given in seconds and the step comes back in minutes. Ten seconds would
    // fit a far finer step, so the half-minute floor decides.
    EXPECT_FLOAT_EQ(Graph_Manager::axis_step(1, 10.0f), 0.5f);
    // 1800 s is 30 minutes, exactly six steps of 5.
    EXPECT_FLOAT_EQ(Graph_Manager::axis_step(1, 1800.0f), 5.0f);
    // The text is that of step times index, without the float noise of 0.2 * 3.
    EXPECT_EQ(Graph_Manager::axis_text(0.2f, 3), "0.6");
    EXPECT_EQ(Graph_Manager::axis_text(50.0f, 5), "250");

    // The largest day of the page fills most of its column; the others keep
    // their proportion.
    prefs().set_float(kSaturday.yyyymmdd() + "C", 12.0f);
    prefs().set_float(kSaturday.add_days(-1).yyyymmdd() + "C", 3.0f);
    // Twelve days back is outside the nine columns. If it counted, the step would be 100 and the
    // top label 500.
    prefs().set_float(kSaturday.add_days(-12).yyyymmdd() + "C", 500.0f); // on the page before
    open();
    EXPECT_EQ(text("Num_5").text, "10");
    // 12 fits six steps of 2 exactly, so the bar is full while the top label reads 10.
    EXPECT_FLOAT_EQ(fill(8), 12.0f / 12.0f);
    EXPECT_FLOAT_EQ(fill(7), 3.0f / 12.0f);
}

TEST_F(RecordsScreen, AYearStandsUnderTheFirstColumnOfEachYearOnThePage) {
    // Column 0 has its year in "Year", the others in "Year_k". 1 January falls on column 6, the
    // only other column to name a year.
    open(ws::Date{2027, 1, 3}); // columns 26 December 2026 .. 3 January 2027
    EXPECT_EQ(text("Date_0").text, "12/26");
    EXPECT_EQ(text("Year").text, "2026");
    EXPECT_EQ(text("Date_6").text, "1/1");
    EXPECT_EQ(text("Year_6").text, "2027");
    for (int k : {1, 2, 3, 4, 5, 7, 8}) EXPECT_EQ(text("Year_" + std::to_string(k)).text, "") << k;
}

TEST_F(RecordsScreen, TimeTextIsHoursMinutesSecondsWithoutLeadingZeros) {
    // The fraction is cut, not rounded: 3725.9 s is 1 h 2 min 5 s, and rounding would give 6.
    EXPECT_EQ(Graph_Manager::time_text(3725.9f), "1:2:5");
    EXPECT_EQ(Graph_Manager::time_text(59.0f), "0:0:59");
    EXPECT_EQ(Graph_Manager::time_text(36000.0f), "10:0:0");
}

TEST_F(RecordsScreen, DateRowShowsMonthDayWeekdayAndWeekdayColours) {
    open(kSaturday); // bars: Fri 1 March .. Sat 9 March 2024
    const ws::Color red{1.0f, 0.1f, 0.1f, 0.8f}, blue{0.0f, 0.4f, 1.0f, 0.8f}, grey{0.2f, 0.2f, 0.2f, 0.8f};
    const char* weekdays[] = {"Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const ws::Text& date = text("Date_" + std::to_string(k));
        const ws::Text& week = text("Week_" + std::to_string(k));
        EXPECT_EQ(date.text, "3/" + std::to_string(k + 1));
        EXPECT_EQ(week.text, weekdays[k]);
        // Sunday is red, both Saturdays are blue and working days are grey; date and weekday share
        // the colour.
        const ws::Color want = k == 2 ? red : (k == 1 || k == 8) ? blue : grey;
        for (const ws::Text* t : {&date, &week}) {
            EXPECT_FLOAT_EQ(t->color.r, want.r);
            EXPECT_FLOAT_EQ(t->color.g, want.g);
            EXPECT_FLOAT_EQ(t->color.b, want.b);
            EXPECT_FLOAT_EQ(t->color.a, want.a);
        }
    }
    EXPECT_EQ(text("Year").text, "2024");
}

TEST_F(RecordsScreen, PagingMovesByNineDaysAndNextStopsAtToday) {
    // Ten days back lies just outside the first page, which ends at eight, and lands in column 7
    // of the page before.
    prefs().set_float(kSaturday.add_days(-10).yyyymmdd() + "C", 30.0f);
    Graph_Manager& gm = open();
    EXPECT_FALSE(interactable("BtnNext"));
    EXPECT_TRUE(interactable("BtnPrev"));

    gm.Btn_Prev();
    EXPECT_EQ(gm.Dayi, -9);
    // These are 21 and 29 February, so the row must count the leap day.
    const ws::Date first = kSaturday.add_days(-17), last = kSaturday.add_days(-9);
    EXPECT_EQ(text("Date_0").text, std::to_string(first.month) + "/" + std::to_string(first.day));
    EXPECT_EQ(text("Date_8").text, std::to_string(last.month) + "/" + std::to_string(last.day));
    // The scale is worked out again for this page: 30 is six steps of 5.
    EXPECT_FLOAT_EQ(fill(7), 1.0f); // ten days ago, the page's largest
    EXPECT_EQ(text("Value_7").text, "30.0");
    EXPECT_TRUE(interactable("BtnNext"));

    gm.Btn_Next();
    EXPECT_EQ(gm.Dayi, 0);
    // Called directly, past the disabled button, so the method itself must hold the limit.
    gm.Btn_Next(); // already at today: stays
    EXPECT_EQ(gm.Dayi, 0);
    EXPECT_FALSE(interactable("BtnNext"));
}

// Paging redraws the graph in Ri and does not fall back to the calories.
TEST_F(RecordsScreen, PagingKeepsTheGraphShown) {
    Graph_Manager& gm = open();
    gm.Bowling_UI();
    gm.Btn_Prev();
    EXPECT_EQ(gm.Ri, 6);
    EXPECT_EQ(text("Value_name").text, "Score");
}

// The limit looks at the rightmost day. From 5 January 2017 one page back is still allowed, and it
// ends on 27 December 2016, where paging stops.
TEST_F(RecordsScreen, PagingBackStopsOnceTheRightmostDayIsIn2016) {
    Graph_Manager& gm = open(ws::Date{2017, 1, 5});
    EXPECT_TRUE(interactable("BtnPrev"));
    EXPECT_EQ(text("Year").text, "2016"); // the page begins on 28 December 2016
    EXPECT_EQ(text("Year_4").text, "2017");
    gm.Btn_Prev(); // rightmost day 27 December 2016
    EXPECT_EQ(gm.Dayi, -9);
    EXPECT_EQ(text("Year").text, "2016");
    EXPECT_EQ(text("Year_4").text, "");
    EXPECT_FALSE(interactable("BtnPrev"));
    // The method must refuse by itself; the disabled button alone would not stop this call.
    gm.Btn_Prev();
    EXPECT_EQ(gm.Dayi, -9);
}

TEST_F(RecordsScreen, TabsAndPagingButtonsAreBoundToTheScreen) {
    Graph_Manager& gm = open();
    // Clicking the button, not calling the method, proves that the scene connects the two.
    h.component<ws::Button>("Tab_Golf")->click();
    EXPECT_EQ(gm.Ri, 7);
    EXPECT_EQ(text("Value_name").text, "Hole");
    h.component<ws::Button>("BtnPrev")->click();
    EXPECT_EQ(gm.Dayi, -9);
    // The highlight follows the chosen tab, and only it.
    for (size_t i = 0; i < gm.ActBtn.size(); ++i) EXPECT_EQ(gm.ActBtn[i]->active_self(), i == 7) << i;
    h.component<ws::Button>("Tab_Time")->click();
    for (size_t i = 0; i < gm.ActBtn.size(); ++i) EXPECT_EQ(gm.ActBtn[i]->active_self(), i == 1) << i;
}

// The on-screen way back works on every platform (the desktop build has no
// back key).
TEST_F(RecordsScreen, TheBackButtonReturnsToTheHomeMenu) {
    // Only the scene's name is checked, so a bare scene will do where the real menu is not
    // registered.
    if (!h.world().scenes().find("01_Home_Menu")) {
        h.world().scenes().add("01_Home_Menu", [](ws::World& w) { w.create_object("Home"); });
    }
    for (const ws::Platform platform : {ws::Platform::DesktopDev, ws::Platform::Device}) {
        h.input().set_platform(platform);
        // Opened again on each pass, because the pass before ended in the home menu.
        open();
        h.component<ws::Button>("/Canvas/Btn_Back")->click();
        h.step();
        EXPECT_EQ(h.world().scene_name(), "01_Home_Menu");
    }
}

TEST_F(RecordsScreen, PlaysItsMusicAndARolloverPerDrawAndAClickPerPage) {
    // The audio system must be there before open, or the start of the music would not be recorded.
    if (!ws::AudioSystem::of(h.world())) h.world().add_system<ws::AudioSystem>();
    Graph_Manager& gm = open();
    ASSERT_TRUE(gm.BGM_Graph && gm.SFXRolOver && gm.SFXBtnClick);
    const ws::NullAudioBackend& played = *ws::AudioSystem::of(h.world())->recording();
    const auto music = played.plays_of(gm.BGM_Graph->name());
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(music[0].loop);
    // Opening draws the calorie graph once, which gives the first rollover.
    EXPECT_EQ(played.plays_of(gm.SFXRolOver->name()).size(), 1u);
    EXPECT_EQ(played.plays_of(gm.SFXBtnClick->name()).size(), 0u);
    gm.Btn_Prev();
    gm.Tennis_UI();
    // One from opening, one from the redraw after paging and one from the tennis tab. Only paging
    // adds a click.
    EXPECT_EQ(played.plays_of(gm.SFXRolOver->name()).size(), 3u);
    EXPECT_EQ(played.plays_of(gm.SFXBtnClick->name()).size(), 1u);
}

TEST_F(RecordsScreen, HeldBackKeyReturnsToTheHomeMenuOnTheDevice) {
    if (!h.world().scenes().find("01_Home_Menu")) {
        h.world().scenes().add("01_Home_Menu", [](ws::World& w) { w.create_object("Home"); });
    }
    for (const ws::Platform platform : {ws::Platform::DesktopDev, ws::Platform::Device}) {
        const bool device = platform == ws::Platform::Device;
        SCOPED_TRACE(device ? "device" : "desktop");
        h.input().set_platform(platform);
        open();
        h.key_down(ws::KeyCode::Escape);
        // The key is still down when these frames run, so the screen can leave on the press
        // without waiting for the release.
        h.step(2);
        h.key_up(ws::KeyCode::Escape);
        h.step();
        // The desktop pass must stay on the records, since the key counts only on the device.
        EXPECT_EQ(h.world().scene_name(), device ? "01_Home_Menu" : "02_Record");
    }
}

} // namespace

namespace {

// At every shape the screen lays out with no label off the screen or over
// another, and the chart's figures stay at a size a player reads (a tall
// screen once showed the landscape chart shrunk, its labels at 9 px).
TEST(RecordsScreenLayout, EveryShapeLaysOutTheChartWithReadableLabels) {
    // A square screen's canvas is 1280 units for its 1024 pixels.
    constexpr float kReadablePixels = 14.0f;
    // Landscape, portrait and square.
    const std::pair<int, int> sizes[] = {{1280, 720}, {720, 1280}, {1024, 1024}};
    for (const auto& [width, height] : sizes) {
        app::RunOptions o;
        o.width = width;
        o.height = height;
        // The size is given when the world is built, so each shape gets its own.
        wstest::HeadlessWorld h(o);
        ASSERT_TRUE(h.load("02_Record"));
        h.step(2);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        wstest::expect_laid_out(h.world(), width, height, size);
        Graph_Manager& gm = *h.component<Graph_Manager>("Graph_Manager");
        std::vector<const ws::Text*> figures(gm.Date.begin(), gm.Date.end());
        figures.insert(figures.end(), gm.Week.begin(), gm.Week.end());
        figures.insert(figures.end(), gm.Num.begin(), gm.Num.end());
        for (const ws::Text* t : figures) {
            // Font size is in canvas units, so it is scaled to real pixels first. At the square
            // screen's 0.8, size 18 gives 14.4 and passes, while 17 gives 13.6 and fails.
            const float pixels = static_cast<float>(t->font_size) * ws::pixel_scale_of(t->game_object()).y;
            EXPECT_GE(pixels, kReadablePixels) << size << ": " << t->game_object().transform().path();
        }
    }
}

} // namespace
