// The two dancers: built from their templates at their places, stripped of
// whatever would play a match, and really dancing the outcome's dance.

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/animation/pose_driver.h"
#include "src/sports/tennis_result/DanceSetup.h"
#include "tests/src/sports/tennis_result/result_fixture.h"

namespace tennis_result_test {
namespace {

// Stands in for a match behaviour a character template may carry.
class MatchProbe : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "MatchProbe"; }
    void update() override { ++updates; }
    int updates = 0;
};

class Dancers : public ResultScreen {
protected:
    // Wraps the opponent's template so it carries a match behaviour.
    void give_opponent_a_match_behaviour() {
        ws::Resources& res = world().resources();
        const ws::Resources::TemplateBuilder original = *res.template_builder(DanceSetup::kOpponentTemplate);
        res.add_template(DanceSetup::kOpponentTemplate, [original](ws::World& w) -> ws::GameObject& {
            ws::GameObject& character = original(w);
            character.add_component<MatchProbe>();
            return character;
        });
    }

    // The range an angle of a limb sweeps over `seconds`.
    float swing(ws::Transform& limb, int axis, double seconds) {
        float lo = 1e9f, hi = -1e9f;
        const double until = now() + seconds;
        while (now() < until) {
            hw.step();
            float a = limb.local_euler_angles()[axis];
            if (a > 180.0f) a -= 360.0f;
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
        return hi - lo;
    }
};

TEST_F(Dancers, StandAtTheirPlacesWithTheDanceAndNoMatchBehaviour) {
    give_opponent_a_match_behaviour();
    play(true);
    const DanceSetup& setup = *world().find_object_of_type<DanceSetup>();
    ws::GameObject* player = setup.playerCharacter();
    ws::GameObject* opponent = setup.opponentCharacter();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(player->transform().position(), setup.playerPosition->position());
    EXPECT_EQ(opponent->transform().position(), setup.opponentPosition->position());
    EXPECT_LT(ws::Quaternion::angle(player->transform().rotation(), setup.playerPosition->rotation()), 0.01f);

    EXPECT_EQ(scene().player, player->get_component<ws::Animator>());
    EXPECT_EQ(scene().opponent, opponent->get_component<ws::Animator>());
    EXPECT_EQ(scene().player->controller(), setup.danceController);
    EXPECT_EQ(scene().opponent->controller(), setup.danceController);

    MatchProbe* probe = opponent->get_component<MatchProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->enabled());
    EXPECT_TRUE(opponent->get_component<ws::PoseDriver>()->enabled());
    hw.step(10);
    EXPECT_EQ(probe->updates, 0);
}

// The winner throws the arms up and hops; the loser hangs the head and
// barely moves the arms. Which character dances which follows the outcome.
TEST_F(Dancers, TheWinnerDancesAndTheLoserSlumps) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        play(won);
        const DanceSetup& setup = *world().find_object_of_type<DanceSetup>();
        ws::GameObject* winner = won ? setup.playerCharacter() : setup.opponentCharacter();
        ws::GameObject* loser = won ? setup.opponentCharacter() : setup.playerCharacter();
        run_for(0.5); // past the blend into the dance
        EXPECT_TRUE(winner->get_component<ws::Animator>()->current_state_is("Victory"));
        EXPECT_TRUE(loser->get_component<ws::Animator>()->current_state_is("Sad"));

        ws::Transform& winner_arm = *winner->transform().find("Hips/Shoulder_R");
        ws::Transform& loser_arm = *loser->transform().find("Hips/Shoulder_R");
        ws::Transform& winner_hips = *winner->transform().find("Hips");
        EXPECT_GT(swing(winner_arm, 2, 1.0), 30.0f) << "the arm pumps";
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 60; ++i) {
            hw.step();
            lowest = std::min(lowest, winner_hips.local_position().y);
            highest = std::max(highest, winner_hips.local_position().y);
        }
        EXPECT_GT(highest - lowest, 0.05f) << "the dancer hops";
        EXPECT_LT(swing(loser_arm, 2, 1.0), 1.0f);
        float head = loser->transform().find("Hips/Neck")->local_euler_angles().x;
        if (head > 180.0f) head -= 360.0f;
        EXPECT_GT(head, 15.0f) << "the head hangs";
    }
}

TEST_F(Dancers, WithoutTheirTemplatesTheScreenGoesOnWithoutThem) {
    // The screen as built, with a template name the resources lack.
    world().scenes().add(scene_names::kTennisResult, [](ws::World& w) {
        scenes::build_tennis_result(w);
        w.find_object_of_type<DanceSetup>(true)->opponentTemplate = "Characters/Nobody";
    });
    play(true);
    EXPECT_EQ(ws::Log::count(DanceSetup::kMissingTemplateLine), 1u);
    EXPECT_EQ(scene().player, nullptr);
    EXPECT_EQ(scene().opponent, nullptr);
    EXPECT_EQ(world().find("Sara_base"), nullptr);
    EXPECT_EQ(world().find("M_female"), nullptr);
    EXPECT_EQ(scene().title->text, "Winner");
    tap();
    hw.step();
    EXPECT_EQ(scene_name(), scene_names::kTennisTour);
}

} // namespace
} // namespace tennis_result_test
