// The arcade tour: its book of diamonds and its rules for a decided match,
// its save file, and the whole way a player takes: a tour match won by a
// timed player, its diamonds on the result screen, the shop, the next match
// with the character bought, and a lost match that resets the bracket.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/preferences.h"
#include "engine/ui/event_system.h"
#include "src/platform/SceneNames.h"
#include "src/sports/arcade_tennis/ArcadeTennisScene.h"
#include "src/sports/arcade_tennis/TourBook.h"
#include "src/sports/arcade_tennis/TourSave.h"
#include "src/sports/arcade_tennis/Tour_Match.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "tests/support/headless_world.h"
#include "tests/support/tennis_bot.h"

namespace {

using S = scenes::ArcadeTennisScene;

// Facts a row leaves out keep their default values, so a row names just what should pay. A best
// streak of 2 adds nothing, while 3 and 4 both add 5.
TEST(TourBook, DiamondsFollowTheRoundTheTournamentAndTheBonuses) {
    struct Case {
        tour::MatchFacts facts;
        int diamonds;
        // The number of lines is checked beside the sum, so a bonus that is merged into another
        // line or listed with no diamonds fails even when the total is right.
        size_t lines;
    };
    // The 4-0 row adds up as 10 for the round, 15 for losing no point, 5 for the streak and 10 for
    // two smash winners: 40 on four lines. In the last row nine smash winners count as four, and
    // 15 + 30 fits 10 and 4 x 5, both times 1.5.
    const Case cases[] = {
        {{.tournament = 0, .round = 0, .won = false, .points_won = 3, .points_lost = 4}, 0, 0},
        {{.tournament = 0, .round = 0, .won = true, .points_won = 4, .points_lost = 2, .best_streak = 2}, 10, 1},
        {{.tournament = 0, .round = 1, .won = true, .points_won = 4, .points_lost = 3, .best_streak = 3}, 20 + 5, 2},
        {{.tournament = 0, .round = 0, .won = true, .points_won = 4, .points_lost = 0, .best_streak = 4,
          .smash_winners = 2},
         10 + 15 + 5 + 10, 4},
        // A final: the trophy's diamonds, times the tournament's number.
        {{.tournament = 0, .round = 2, .won = true, .points_won = 4, .points_lost = 1, .best_streak = 2}, 40 + 50, 2},
        // The last tournament pays three times the first, its trophy 200.
        {{.tournament = 3, .round = 2, .won = true, .points_won = 4, .points_lost = 1, .best_streak = 1}, 120 + 200, 2},
        // Smash winners count up to four.
        {{.tournament = 1, .round = 0, .won = true, .points_won = 4, .points_lost = 1, .smash_winners = 9}, 15 + 30, 2},
    };
    for (const Case& c : cases) {
        const auto lines = tour::diamonds_for(c.facts);
        SCOPED_TRACE("tournament " + std::to_string(c.facts.tournament) + " round " + std::to_string(c.facts.round));
        EXPECT_EQ(tour::total(lines), c.diamonds);
        EXPECT_EQ(lines.size(), c.lines);
    }
}

// The strength is carried from one tournament into the next, so a new tournament's first opponent
// may not be weaker than the final before it. Equal strengths are allowed.
TEST(TourBook, OpponentsGrowStrongerRoundByRoundAndTournamentByTournament) {
    int last = 0;
    for (int t = 0; t < static_cast<int>(tour::tournaments().size()); ++t) {
        for (int r = 0; r < tour::kRounds; ++r) {
            const tour::Seat s = tour::opponent(t, r);
            EXPECT_GE(s.strength, last) << "tournament " << t << " round " << r;
            EXPECT_FALSE(s.name.empty());
            last = s.strength;
        }
    }
    EXPECT_EQ(tour::opponent(0, 0).strength, 1);
    // After the loops this is the strength of the last tournament's final opponent, which closes
    // the scale at 9.
    EXPECT_EQ(last, 9);
    // Compares just the two ends of the scale: the strongest opponent must have a lower
    // chase_start_z than the weakest.
    EXPECT_LT(tour::opponent_play(9).chase_start_z, tour::opponent_play(1).chase_start_z);
}

// One progress object goes through all five matches, because settle changes it in place. Each
// check therefore depends on the matches before it, and their order can't be changed.
TEST(TourRules, AWinGoesOnAFinalWinsTheTrophyALossResetsTheBracket) {
    tour::TourProgress p = tour::fresh_progress();
    Tour_Match::settle(p, {.tournament = 0, .round = 0, .won = true, .points_won = 4, .points_lost = 1}, "Pip Wells");
    EXPECT_EQ(p.round, 1);
    EXPECT_EQ(p.diamonds, 10);
    Tour_Match::settle(p, {.tournament = 0, .round = 1, .won = true, .points_won = 4, .points_lost = 2}, "Dot Marlow");
    // The returned record tells that the trophy was won; the progress has by then moved on to
    // tournament 1, round 0, and can't tell it.
    const tour::LastMatch final_won =
        Tour_Match::settle(p, {.tournament = 0, .round = 2, .won = true, .points_won = 4, .points_lost = 3}, "Rosa Vidal");
    EXPECT_TRUE(final_won.tournament_won);
    EXPECT_EQ(p.tournament, 1);
    EXPECT_EQ(p.round, 0);
    ASSERT_EQ(p.trophies.size(), 1u);
    // A trophy is stored as the index of its tournament, so the first one is 0.
    EXPECT_EQ(p.trophies[0], 0);
    // No match so far earned a bonus, so the sum is the three rounds and the trophy: 10 + 20 + 40
    // + 50 = 120.
    EXPECT_EQ(p.diamonds, 10 + 20 + 40 + 50);

    Tour_Match::settle(p, {.tournament = 1, .round = 0, .won = true, .points_won = 4, .points_lost = 1}, "Luca Ferri");
    EXPECT_EQ(p.round, 1);
    // Taken after the win in the second tournament, so the loss is measured alone: it pays nothing
    // and takes nothing away.
    const int before = p.diamonds;
    const tour::LastMatch lost =
        Tour_Match::settle(p, {.tournament = 1, .round = 1, .won = false, .points_won = 2, .points_lost = 4}, "Hana Mori");
    EXPECT_FALSE(lost.won);
    EXPECT_TRUE(lost.lines.empty());
    EXPECT_EQ(p.round, 0) << "a loss sends the player back to the quarter-final";
    EXPECT_EQ(p.tournament, 1);
    EXPECT_EQ(p.diamonds, before);
    EXPECT_EQ(p.matches_lost, 1);
}

// Tests in this fixture work on real files. The world is a member, so it is built before SetUp
// runs and the data folder is set before a test asks for the path.
class TourSaveTest : public ::testing::Test {
protected:
    // The captured log is shared by the whole process, so lines left by an earlier test would
    // spoil the counts.
    void SetUp() override { ws::Log::clear_captured(); }
    wstest::HeadlessWorld hw; // its store sets the data folder
    std::filesystem::path file() const { return tour::TourSave::path(); }
    // Writes the text exactly as given, in binary so that line ends stay untouched. The stream is
    // closed when the statement ends, so a load right after it sees the whole text.
    void put(const std::string& text) {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << text;
    }
    // Counts files set aside by the mark in their names. The folder must exist, as the directory
    // iterator throws otherwise; put() creates it.
    size_t damaged_files() const {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(file().parent_path())) {
            n += e.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

TEST_F(TourSaveTest, ProgressSurvivesARoundTrip) {
    tour::TourProgress p = tour::fresh_progress();
    p.diamonds = 345;
    p.owned.push_back("bo");
    p.equipped = "bo";
    p.trophies = {0, 1};
    p.tournament = 2;
    p.round = 1;
    // Settling a match fills the last match with several diamond lines, so the nested list makes
    // the trip too. It also moves the round from 1 to 2 before the save.
    Tour_Match::settle(p, {.tournament = 2, .round = 1, .won = true, .points_won = 4, .points_lost = 0, .best_streak = 4},
                       "Arno Vik");
    ASSERT_TRUE(tour::TourSave::save(p));
    const tour::TourProgress q = tour::TourSave::load();
    // Comparing the texts covers each field that to_text writes. A field it forgot would be
    // missing from both sides and go unnoticed, which is why two fields are also checked directly
    // below.
    EXPECT_EQ(tour::TourSave::to_text(q), tour::TourSave::to_text(p));
    EXPECT_EQ(q.equipped, "bo");
    EXPECT_EQ(q.last.lines.size(), p.last.lines.size());
}

// The cases cover text that is no JSON, a number too large for a double, values out of range,
// wrong types at the top and deep inside, a missing or unknown version, and a top level that is no
// object.
TEST_F(TourSaveTest, AFileThatCannotBeUnderstoodIsKeptAsideAndAFreshTourStarts) {
    const char* cases[] = {
        "not json at all",
        "{\"version\": 1, \"diamonds\": 1e999}",
        "{\"version\": 1, \"diamonds\": -5}",
        "{\"version\": 1, \"diamonds\": \"many\"}",
        "{\"version\": 1, \"round\": 7}",
        "{\"version\": 99}",
        "{}",
        "[1, 2, 3]",
        "{\"version\": 1, \"owned\": \"ray\"}",
        "{\"version\": 1, \"last\": {\"lines\": [{\"what\": 3}]}}",
    };
    // The files set aside pile up over the loop, so the count must grow by one each time. Two
    // damaged files given the same name would overwrite each other and fail here.
    size_t expected = 0;
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        put(text);
        // Cleared for each case, so the count of one below belongs to this load alone.
        ws::Log::clear_captured();
        const tour::TourProgress p = tour::TourSave::load();
        EXPECT_EQ(p.diamonds, 0);
        EXPECT_EQ(p.equipped, tour::kStarter);
        EXPECT_EQ(damaged_files(), ++expected) << "kept whole beside the fresh tour";
        EXPECT_EQ(ws::Log::count("Arcade tour:"), 1u) << "one line";
        // The bad file has been moved away, not copied, so the next load won't stumble over it
        // again.
        EXPECT_FALSE(std::filesystem::exists(file()));
    }
}

// An unknown name is repaired, not treated as damage: the 12 diamonds and Bo stay. The starter is
// missing from the list in the file, yet it must be owned, and it takes the place of the unknown
// equipped character.
TEST_F(TourSaveTest, UnknownCharactersAreDroppedAndTheStarterIsAlwaysOwned) {
    put("{\"version\": 1, \"diamonds\": 12, \"owned\": [\"bo\", \"nobody\"], \"equipped\": \"nobody\"}");
    const tour::TourProgress p = tour::TourSave::load();
    EXPECT_EQ(p.diamonds, 12);
    EXPECT_TRUE(p.owns("bo"));
    EXPECT_TRUE(p.owns(tour::kStarter));
    EXPECT_FALSE(p.owns("nobody"));
    EXPECT_EQ(p.equipped, tour::kStarter);
}

TEST_F(TourSaveTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // This makes the path exist while reading it as a file must fail, which differs from a missing
    // save and from a damaged one.
    std::filesystem::create_directories(file()); // a folder where the file should be
    const tour::TourProgress p = tour::TourSave::load();
    EXPECT_EQ(p.diamonds, 0);
    EXPECT_EQ(ws::Log::count("cannot read"), 1u);
    // Save must report the refusal by returning false, so that a fresh tour held in memory can't
    // replace progress that merely could not be read.
    EXPECT_FALSE(tour::TourSave::save(p));
    EXPECT_TRUE(std::filesystem::is_directory(file())) << "left as it was";
}

// The whole way through the tour, headless.
class TourFlow : public ::testing::Test {
protected:
    wstest::HeadlessWorld hw;

    // Returns false when the object or the event system is missing, so an ASSERT_TRUE around it
    // stops the test at the broken path.
    bool click(const std::string& path) {
        ws::GameObject* o = hw.find(path);
        ws::EventSystem* events = ws::EventSystem::of(hw.world());
        return o && events && events->click_object(*o);
    }

    // Plays the current tour match with the timed player (or none) until it
    // is decided; the result screen follows.
    bool play_match(bool swing) {
        // One timed player serves the whole match; the lambda holds it by reference, so it is not
        // made anew at each step.
        wstest::TimedTennisPlayer timed;
        return hw.step_until(
            [&] {
                const auto* tc = hw.world().find_component_with_tag<Tennis_Controller>("Control");
                // The controller is looked up again at each step because it goes away with the
                // match scene. Its absence alone is not enough: the wait ends only when the result
                // scene is the current one.
                if (!tc) return hw.world().scene_name() == S::kResult;
                if (swing && timed.wants_press(hw.world(), *tc)) {
                    // Press and release are queued together, so each swing is a single tap and the
                    // key is never held into the next one.
                    hw.input().queue_key(ws::KeyCode::Left, true);
                    hw.input().queue_key(ws::KeyCode::Left, false);
                }
                return false;
            },
            400.0);
    }

    // A missing racket or collider gives 0, which fails the comparison with the real width instead
    // of crashing.
    float racket_width() {
        auto* box = hw.component<ws::BoxCollider>("/Tennis_Player/PRacket");
        return box ? box->size().x : 0.0f;
    }
};

TEST_F(TourFlow, AWonMatchPaysItsDiamondsTheShopSellsAndTheNextMatchPlaysTheBuy) {
    ASSERT_TRUE(hw.load(S::kMatch));
    EXPECT_FLOAT_EQ(racket_width(), scenes::TennisLayout::kRacketWidth) << "the starter has no trait";
    const auto* tc = hw.world().find_component_with_tag<Tennis_Controller>("Control");
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->FirstTo, tour::kPointsToWin);
    EXPECT_EQ(hw.label(S::kMatchLine), "Seaside Open Quarter-final vs Pip Wells, first to 4");
    const Tour_Match* match = hw.component<Tour_Match>(S::kMatchManager);
    ASSERT_TRUE(play_match(true));
    ASSERT_EQ(hw.world().scene_name(), S::kResult);

    // Read from the save file, not from the scene, so this also proves that the match was saved by
    // the time the result screen came up.
    const tour::TourProgress after = tour::TourSave::load();
    ASSERT_TRUE(after.last.won) << "the timed player wins the first quarter-final";
    EXPECT_EQ(after.round, 1);
    // Ten is the round's pay; bonuses depend on how the timed player's points went, so only the
    // lower bound is fixed.
    EXPECT_GE(after.diamonds, 10);
    EXPECT_EQ(ws::Preferences::current().get_int(Tennis_Controller::kLevelKey), 0)
        << "the tour leaves the ordinary match's level alone";
    (void)match;

    // The diamonds appear line by line, then their total.
    hw.run_for(0.1);
    EXPECT_EQ(hw.label(S::kVerdict), "You won the Quarter-final!");
    // A tenth of a second in, the verdict is up but the total must still be empty.
    EXPECT_EQ(hw.label(S::kTotal), "");
    hw.run_for(4.0);
    // The tour started with no diamonds, so the saved balance equals what this one match earned.
    EXPECT_EQ(hw.label(S::kTotal), "Diamonds earned: " + std::to_string(after.diamonds));

    ASSERT_TRUE(click(S::kContinue));
    hw.step(2);
    ASSERT_EQ(hw.world().scene_name(), S::kLobby);
    EXPECT_EQ(hw.label(S::kNextOpponent), tour::opponent(0, 1).name);

    // Too dear, then one that can be had.
    tour::TourProgress rich = tour::TourSave::load();
    // Seventy lies between the two prices: too little for Bo at 220, enough for Mia at 60 with 10
    // left. It is saved before the lobby is loaded, so the shop starts from it whatever the match
    // paid.
    rich.diamonds = 70;
    ASSERT_TRUE(tour::TourSave::save(rich));
    ASSERT_TRUE(hw.load(S::kLobby));
    hw.step(2);
    ASSERT_TRUE(click(S::kShop));
    hw.run_for(1.0);
    ASSERT_TRUE(click(std::string(S::kShopRowPrefix) + "4/Btn_Buy")); // Bo, 220
    hw.step();
    EXPECT_NE(hw.label(S::kShopMessage).find("Not enough diamonds: Bo costs 220, you have 70"), std::string::npos)
        << hw.label(S::kShopMessage);
    // The file is read again to show that the refused purchase changed nothing there.
    EXPECT_FALSE(tour::TourSave::load().owns("bo"));
    ASSERT_TRUE(click(std::string(S::kShopRowPrefix) + "1/Btn_Buy")); // Mia, 60
    hw.step();
    // One click must buy, equip and save; no further step is taken before the file is read.
    const tour::TourProgress bought = tour::TourSave::load();
    EXPECT_TRUE(bought.owns("mia"));
    EXPECT_EQ(bought.equipped, "mia");
    EXPECT_EQ(bought.diamonds, 10);

    // The next match is the semi-final, played by Mia with her longer reach.
    ASSERT_TRUE(hw.load(S::kMatch));
    // Mia's trait widens the racket by 0.3 over the starter's width measured at the beginning. The
    // scene was loaded anew, so her choice came through the save.
    EXPECT_FLOAT_EQ(racket_width(), scenes::TennisLayout::kRacketWidth + 0.3f);
    EXPECT_EQ(hw.label(S::kMatchLine), "Seaside Open Semi-final vs Dot Marlow, first to 4");
}

TEST_F(TourFlow, ALostMatchResetsTheBracket) {
    tour::TourProgress p = tour::fresh_progress();
    // Starting in the final makes the reset visible: a loss in round 0 would leave the round at 0
    // anyway.
    p.round = 2;
    ASSERT_TRUE(tour::TourSave::save(p));
    ASSERT_TRUE(hw.load(S::kMatch));
    // With no key pressed the opponent takes the match, so the points lost reach the winning
    // score.
    ASSERT_TRUE(play_match(false));
    const tour::TourProgress after = tour::TourSave::load();
    EXPECT_FALSE(after.last.won);
    EXPECT_EQ(after.last.points_lost, tour::kPointsToWin);
    EXPECT_EQ(after.round, 0);
    hw.run_for(0.1);
    // The saved round is already back at 0, so the verdict must take its round from the last
    // match, not from the current progress.
    EXPECT_EQ(hw.label(S::kVerdict), "Out in the Final");
    hw.run_for(2.0);
    EXPECT_EQ(hw.label(S::kTotal), "No diamonds this time");
}

// Each tournament is played on its own court: what a player sees of the
// ground behind their baseline is the tournament's surface, and the
// masters play at night.
TEST_F(TourFlow, EachTournamentPlaysOnItsOwnCourt) {
    enum class Looks { Teal, Clay, Grass, Night };
    // Indexed by tournament, so the order must follow the tour's own.
    const Looks looks[] = {Looks::Teal, Looks::Clay, Looks::Grass, Looks::Night};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(tour::tournament(t).name);
        tour::TourProgress p = tour::fresh_progress();
        p.tournament = t;
        // The scene is told which tournament to show through the save file, so the save must come
        // before the load.
        ASSERT_TRUE(tour::TourSave::save(p));
        ASSERT_TRUE(hw.load(S::kMatch));
        // The top of the ground at the middle of the near baseline's back.
        const ws::Vector3 spot{0.0f, 0.0f, -scenes::TennisLayout::kHalfLength - 0.5f};
        const ws::MeshRenderer* ground = nullptr;
        float top = -1.0f;
        ws::GameObject* venue = hw.find("/Venue");
        ASSERT_NE(venue, nullptr);
        // Searches the venue's direct children for the highest box surface under the spot that is
        // still at ground level. A thin surface laid over a base thus wins, as the player would
        // see it.
        for (const ws::Transform* c : venue->transform().children()) {
            const ws::MeshRenderer* r = c->game_object().get_component<ws::MeshRenderer>();
            if (!r || r->primitive != ws::Primitive::Box) continue;
            const ws::Vector3 at = c->position();
            // The scale is taken as the box's full size, so half of it reaches from the centre to
            // a face; rotation is not considered.
            const ws::Vector3 half = c->lossy_scale() * 0.5f;
            const bool over = std::abs(spot.x - at.x) <= half.x && std::abs(spot.z - at.z) <= half.z;
            // A box centred at y = -0.05 with height 0.1 has its top at 0 and beats one whose top
            // is at -0.1. A wall reaching up to 1 fails the 0.02 limit and is skipped.
            if (over && at.y + half.y <= 0.02f && at.y + half.y > top) {
                top = at.y + half.y;
                ground = r;
            }
        }
        ASSERT_NE(ground, nullptr);
        const ws::Color c = ground->color;
        const ws::Camera* cam = hw.world().find_component_with_tag<ws::Camera>(scenes::TennisScene::kMainCameraTag);
        ASSERT_NE(cam, nullptr);
        const ws::Color sky = cam->background_color;
        const float sky_light = (sky.r + sky.g + sky.b) / 3.0f;
        // Colours are judged by the order of their channels, not by exact values, so a shade can
        // be tuned without breaking the test.
        switch (looks[t]) {
        case Looks::Teal: EXPECT_TRUE(c.b > c.r && c.g > c.r) << "teal"; break;
        case Looks::Clay: EXPECT_TRUE(c.r > c.g && c.g > c.b) << "terracotta"; break;
        case Looks::Grass: EXPECT_TRUE(c.g > c.r && c.g > c.b) << "green"; break;
        case Looks::Night: EXPECT_TRUE(c.b > c.g && c.r > c.g) << "purple"; break;
        }
        // Checked both ways: a bright sky at the masters fails, and so does a dark one elsewhere.
        // A sky of (0.1, 0.1, 0.4) averages 0.2 and counts as night.
        EXPECT_EQ(sky_light < 0.25f, looks[t] == Looks::Night) << "only the masters play under a night sky";
    }
}

} // namespace
