// What the result screen shows and where it leaves for: the outcome from
// the match record, the bar and the tap, the ladder after a loss with its
// reveal and marker, the level rule of the last tap and the advertisement
// counter it raises.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/shell/UI_Manager.h"
#include "tests/src/sports/tennis_result/result_fixture.h"

namespace tennis_result_test {
namespace {

TEST_F(ResultScreen, ShowsTheOutcomeOfTheMatchRecord) {
    struct Case {
        const char* name;
        bool has_record;
        bool won;
        const char* title;
        const char* score;
        const char* level;
    };
    const Case cases[] = {
        {"won", true, true, "Winner", "5 - 2", "Tournament 3"},
        {"lost", true, false, "Keep trying!", "1 - 4", "Tournament 1"},
        // Without a record the screen is a win with the scene's own texts.
        {"no record", false, true, "Winner", "0 - 0", "Tournament 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.has_record) {
            MatchInfo::create(world(), c.won, c.won ? 5 : 1, c.won ? 2 : 4, c.won ? 3 : 1);
        }
        load_result();
        DanceScene& s = scene();
        EXPECT_EQ(s.won, c.won);
        EXPECT_EQ(s.title->text, c.title);
        EXPECT_EQ(s.score->text, c.score);
        EXPECT_EQ(s.level->text, c.level);
        hw.step();
        EXPECT_EQ(world().find_object_of_type<MatchInfo>(true), nullptr) << "the record is used once";

        EXPECT_EQ(s.titleAnim->get_bool("Won"), c.won);
        ASSERT_FALSE(s.renderers.empty());
        for (const ws::MeshRenderer* r : s.renderers) EXPECT_EQ(r->color, c.won ? s.winMat : s.loseMat);
        EXPECT_EQ(s.winAudio->is_playing(), c.won);
        EXPECT_EQ(s.loseAudio->is_playing(), !c.won);
        ASSERT_NE(s.player, nullptr);
        ASSERT_NE(s.opponent, nullptr);
        EXPECT_EQ(s.player->get_integer("Type"), c.won ? 7 : 0);
        EXPECT_EQ(s.opponent->get_integer("Type"), c.won ? 0 : 7);
        EXPECT_FALSE(s.tournamentInfo->active_self());
        EXPECT_TRUE(s.bonusButton->active_self()) << "the way into the arcade tour";
    }
}

TEST_F(ResultScreen, AWinNamesTheTournamentBeingPlayedAndShowsItsTrophy) {
    struct Case {
        int tournament;
        size_t shown;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {5, 2}, {-1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tournament " + std::to_string(c.tournament));
        prefs().set_int(keys::kTournament, c.tournament);
        prefs().set_int(keys::kMatchNumber, 2); // this win completes it
        play(true);
        DanceScene& s = scene();
        const TournamentTitle& expected = s.tournamentNames.at(c.shown);
        EXPECT_EQ(s.tournamentTitle->text, expected.name);
        EXPECT_EQ(s.tournamentTitle->color, expected.textColor);
        const ws::Color shadow{expected.textColor.r, expected.textColor.g, expected.textColor.b, 0.5f};
        EXPECT_EQ(s.tournamentTitle->shadow_color, shadow);
        // The trophy is the one played for, read before the win counts.
        for (const char* group : {"/Canvas/MainPanel/Cups", "/Canvas/TournamentInfo/Trophy"}) {
            ws::Transform* cups = world().find("/Canvas")->transform().find(std::string(group).substr(8));
            ASSERT_NE(cups, nullptr) << group;
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(cups->find("Cup_" + std::to_string(i))->game_object().active_self(), i == c.shown)
                    << group << " cup " << i;
            }
        }
        EXPECT_EQ(pref(keys::kTournament), c.tournament + 1);
    }
}

// A tap and the full bar are the same way out, for both outcomes.
TEST_F(ResultScreen, TheFullBarMovesOnExactlyAsATapDoes) {
    for (const bool won : {true, false}) {
        for (const bool by_tap : {true, false}) {
            SCOPED_TRACE(std::string(won ? "won" : "lost") + (by_tap ? ", tap" : ", bar"));
            play(won);
            DanceScene& s = scene();
            // Nothing moves on by itself before the bar is full.
            run_for(s.duration * 0.5);
            EXPECT_EQ(scene_name(), scene_names::kTennisResult);
            EXPECT_FALSE(s.tournamentInfo->active_self());
            EXPECT_GT(s.bar->fill_amount(), 0.4f);
            EXPECT_LT(s.bar->fill_amount(), 0.6f);
            if (by_tap) {
                tap();
            } else {
                run_for(s.duration * 0.5 + 0.05);
            }
            if (won) {
                hw.step();
                EXPECT_EQ(scene_name(), scene_names::kTennisTour);
            } else {
                EXPECT_EQ(scene_name(), scene_names::kTennisResult);
                EXPECT_TRUE(s.tournamentInfo->active_self());
                hw.step();
                EXPECT_TRUE(s.mainPanel->is_in_transition() || s.mainPanel->current_state_is("Faded"));
            }
        }
    }
}

TEST_F(ResultScreen, TheLadderRevealsItsPicturesThenTheMarkerMovesAndATapLeaves) {
    prefs().set_int(keys::kMatchNumber, 1);
    prefs().set_int(keys::kPlayerOpponent, 3);
    prefs().set_int(keys::kTopCharacter, 5);
    prefs().set_int(keys::kBottomCharacter, 6);
    play(false);
    DanceScene& s = scene();
    const float d = s.revealDelay;
    tap();
    const double shown_at = now();
    const ws::Vector3 first = s.targets[0]->position();
    EXPECT_EQ(s.playerIndicator->position(), first);
    // A lost match ends the player's tournament: the marker stays at the
    // place where the player went out (it used to slide on up to the
    // final's) and the ladder says so.
    EXPECT_EQ(s.indicatorTarget, first);
    ASSERT_NE(s.outLabel, nullptr);
    EXPECT_EQ(s.outLabel->text, DanceScene::kOutText);

    // The first picture comes after two reveal delays, then one a delay.
    const int expected[3] = {0, 3, 5};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        run_for(shown_at + (2 + i) * d - 0.05 - now());
        EXPECT_EQ(picture(static_cast<size_t>(i)), -1);
        run_for(0.1);
        EXPECT_EQ(picture(static_cast<size_t>(i)), expected[i]);
        if (i == 1) {
            // No way out while the pictures come.
            tap();
            hw.step();
            EXPECT_EQ(scene_name(), scene_names::kTennisResult);
            EXPECT_EQ(UI_Manager::AdRewardedCount, 0);
        }
    }
    // The last one comes five delays after the ladder, as the marker starts.
    run_for(shown_at + 5 * d - 0.05 - now());
    EXPECT_EQ(picture(3), -1);
    EXPECT_FALSE(s.moveIndicator);
    run_for(0.1);
    EXPECT_EQ(picture(3), 6);
    ASSERT_TRUE(s.moveIndicator);
    // The final's places stay unknown after a loss.
    EXPECT_EQ(picture(4), -1);
    EXPECT_EQ(picture(5), -1);

    run_for(1.0);
    EXPECT_EQ(s.playerIndicator->position(), first) << "the marker does not advance after a loss";

    tap();
    EXPECT_EQ(UI_Manager::AdRewardedCount, 1);
    EXPECT_TRUE(s.leaving());
}

// The last tap: home below level 4 (after the transition has begun), the
// next match from level 4 on.
TEST_F(ResultScreen, TheLadderTapLeavesByTheStoredLevel) {
    struct Case {
        int level;
        const char* destination;
    };
    const Case cases[] = {{1, scene_names::kHomeMenu}, {3, scene_names::kHomeMenu},
                          {4, scene_names::kTennisTour}, {7, scene_names::kTennisTour}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        finish_match(false, 1, 3, c.level);
        load_result();
        DanceScene& s = scene();
        skip_ad(); // the taps of earlier cases reached the rewarded threshold
        tap();
        run_for(5 * s.revealDelay + 0.1);
        ASSERT_TRUE(s.moveIndicator);
        tap();
        skip_ad(); // a skipped rewarded card comes back at the check on the way out
        hw.step();
        if (c.level < DanceScene::kLevelForNextScene) {
            EXPECT_EQ(scene_name(), scene_names::kTennisResult) << "home waits for the transition";
            EXPECT_TRUE(s.transition->is_in_transition() || s.transition->current_state_is("Covered"));
            run_for(DanceScene::kHomeMenuDelay + 0.05);
        }
        EXPECT_EQ(scene_name(), c.destination);
    }
}

// Each way out runs the advertisement check once; the ladder's tap counts
// one rewarded opportunity first, however often the player taps.
TEST_F(ResultScreen, TheLadderTapCountsOneRewardedOpportunityAndChecksForTheAd) {
    AdSettings::current().PlayRewardedCount = 3;
    UI_Manager::AdRewardedCount = 2;
    finish_match(false, 0, 3, 1);
    load_result();
    DanceScene& s = scene();
    tap();
    EXPECT_FALSE(platform::AdService::is_showing()) << "moving to the ladder counts nothing";
    run_for(5 * s.revealDelay + 0.1);
    tap();
    EXPECT_EQ(UI_Manager::AdRewardedCount, 3);
    EXPECT_TRUE(platform::AdService::is_showing());
    // A second tap while the screen leaves counts nothing more.
    tap();
    EXPECT_EQ(UI_Manager::AdRewardedCount, 3);
    // The game is paused under the advertisement: the way home waits for it.
    hw.run_for(DanceScene::kHomeMenuDelay + 0.3); // frame clock: game time stands still
    EXPECT_EQ(scene_name(), scene_names::kTennisResult);
    hw.component<ws::Button>(std::string(platform::AdService::kSkipPath))->click();
    run_for(DanceScene::kHomeMenuDelay + 0.3);
    EXPECT_EQ(scene_name(), scene_names::kHomeMenu);
    EXPECT_FALSE(platform::AdService::is_showing());
}

// After a won match (and a lost one) the Menu button leads home, and its tap
// is not also taken as the tap that goes on to the next match.
TEST_F(ResultScreen, TheMenuButtonLeadsHomeAfterAWin) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        play(won);
        ws::GameObject* home = hw.find("Btn_Home");
        ASSERT_NE(home, nullptr);
        const ws::Vector2 at = ws::screen_rect_of(*home).center();
        hw.tap(at.x, at.y);
        hw.step(2);
        EXPECT_EQ(scene_name(), scene_names::kHomeMenu);
    }
}

TEST_F(ResultScreen, AWinChecksForTheRegularAdAsItLeaves) {
    AdSettings::current().PlayVideoCount = 4;
    play(true);
    EXPECT_FALSE(platform::AdService::is_showing());
    UI_Manager::AdPlayCount = 4; // reached while the screen shows
    tap();
    EXPECT_TRUE(platform::AdService::is_showing());
    // The advertisement covers the screen that asked; the next match loads
    // once it has gone.
    hw.run_for(1.0); // frame clock: game time stands still
    EXPECT_EQ(scene_name(), scene_names::kTennisResult);
    hw.component<ws::Button>(std::string(platform::AdService::kSkipPath))->click();
    hw.step();
    EXPECT_EQ(scene_name(), scene_names::kTennisTour);
    EXPECT_EQ(UI_Manager::AdPlayCount, 0);
}

// The final's stage of the ladder: the first four at once, then the final.
TEST_F(ResultScreen, TheLadderOfTheFinalRevealsAllSixPlaces) {
    prefs().set_int(keys::kPlayerOpponent, 2);
    prefs().set_int(keys::kTopCharacter, 4);
    prefs().set_int(keys::kBottomCharacter, 7);
    for (const int winner : {0, 1}) {
        SCOPED_TRACE("other half won by " + std::to_string(winner));
        prefs().set_int(keys::kWinner, winner);
        prefs().set_int(keys::kMatchNumber, 1);
        play(true);
        DanceScene& s = scene();
        s.start_sequence(s.AssignTextures(1));
        EXPECT_EQ(s.playerIndicator->position(), s.targets[1]->position());
        EXPECT_EQ(s.indicatorTarget, s.targets[2]->position());
        hw.step(5);
        EXPECT_EQ(picture(0), 0);
        EXPECT_EQ(picture(1), 2);
        EXPECT_EQ(picture(2), 4);
        EXPECT_EQ(picture(3), 7);
        EXPECT_EQ(picture(4), -1);
        run_for(2 * s.revealDelay + 0.05);
        EXPECT_EQ(picture(4), 0);
        EXPECT_EQ(picture(5), winner == 1 ? 7 : 4);
    }
}

// A character number without a picture (the store changed under the
// screen) leaves its slot unknown and the ladder goes on.
TEST_F(ResultScreen, ACharacterNumberWithoutAPictureLeavesItsSlotUnknown) {
    play(false);
    prefs().set_int(keys::kPlayerOpponent, 2);
    prefs().set_int(keys::kTopCharacter, 12);
    prefs().set_int(keys::kBottomCharacter, -3);
    DanceScene& s = scene();
    s.start_sequence(s.AssignTextures(-1));
    run_for(6 * s.revealDelay);
    EXPECT_EQ(picture(0), 0);
    EXPECT_EQ(picture(1), 2);
    EXPECT_EQ(picture(2), -1);
    EXPECT_EQ(picture(3), -1);
    EXPECT_TRUE(ws::Log::contains("no ladder picture for character 12"));
    EXPECT_TRUE(ws::Log::contains("no ladder picture for character -3"));
}

// The ladder goes on by keys and by the wrist too, not only by a tap.
TEST_F(ResultScreen, ReturnSpaceTheBackKeyAndARaisedWristGoOnAsATapDoes) {
    enum class Way { Return, Space, Back, Wrist };
    const auto go_on = [this](Way way) {
        switch (way) {
        case Way::Return: hw.press(ws::KeyCode::Return); break;
        case Way::Space: hw.press(ws::KeyCode::Space); break;
        case Way::Back: hw.press(ws::KeyCode::Escape); break;
        case Way::Wrist:
            // A deliberate raise: the wrist held low, then lifted.
            scene().WC->Tx = -10.0f; // hanging
            run_for(DanceScene::kLowHoldSeconds + 0.05);
            scene().WC->Tx = 6.0f; // raised
            hw.step();
            break;
        }
    };
    for (const Way way : {Way::Return, Way::Space, Way::Back, Way::Wrist}) {
        SCOPED_TRACE(static_cast<int>(way));
        Watch_Controller::WatchC = way == Way::Wrist;
        finish_match(false, 1, 3, 5);
        load_result();
        DanceScene& s = scene();
        skip_ad(); // the ways of earlier cases reached the rewarded threshold
        run_for(DanceScene::kSettleSeconds); // the screen has settled
        go_on(way);
        run_for(5 * s.revealDelay + 0.1);
        ASSERT_TRUE(s.moveIndicator) << "the first go-on shows the ladder";
        go_on(way);
        // Leaving, or already gone: the wrist's two frames may finish the
        // way out, and then the screen is no longer there to ask.
        const bool gone = world().find_object_of_type<DanceScene>() != &s;
        EXPECT_TRUE(gone || s.leaving());
    }
    Watch_Controller::WatchC = false;
}

// Under watch control the arm is often still swinging from the match's last
// point when the screen opens: a swing down and up again used to leave a
// 7-0 result after 0.11 s. A raise counts once the screen has settled and
// the wrist has been held low before it.
TEST_F(ResultScreen, AnArmStillSwingingDoesNotLeaveTheScreen) {
    Watch_Controller::WatchC = true;
    finish_match(true, 7, 0, 2);
    load_result();
    DanceScene& s = scene();
    ASSERT_NE(s.WC, nullptr);
    // Swinging: low and high in turn, a few frames each, for the first seconds.
    for (int i = 0; i < 12; ++i) {
        s.WC->Tx = i % 2 ? 6.0f : -10.0f;
        run_for(0.1);
        ASSERT_EQ(scene_name(), scene_names::kTennisResult) << "left at swing " << i;
    }
    // Raised at once after the screen settled, with no low hold before: no answer yet.
    s.WC->Tx = -10.0f;
    hw.step();
    s.WC->Tx = 6.0f;
    hw.step();
    EXPECT_FALSE(s.leaving());
    // Held low, then raised: that is the player's answer.
    s.WC->Tx = -10.0f;
    run_for(DanceScene::kSettleSeconds + DanceScene::kLowHoldSeconds);
    s.WC->Tx = 6.0f;
    hw.step(2);
    EXPECT_TRUE(world().find_object_of_type<DanceScene>() != &s || s.leaving());
    Watch_Controller::WatchC = false;
}

} // namespace
} // namespace tennis_result_test
