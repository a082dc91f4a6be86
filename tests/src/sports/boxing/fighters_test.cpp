// The boxer's punches and the opponent's reactions, through the scene's
// gloves and volumes.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/animation/animation.h"
#include "engine/physics/collider.h"
#include "engine/ui/sprite.h"
#include "src/records/Graph_Manager.h"
#include "tests/src/sports/boxing/ring_fixture.h"

namespace {

using boxing_test::Ring;
namespace names = scenes::boxing_names;

// Throws the punch as the controller would and steps until the opponent
// reacts to a glove (false if none lands in half a second).
bool lands(Ring& ring, int hand) {
    ring.bc->Hand = hand;
    return ring.hw.step_until([&] { return !ring.enemy->AniActive; }, 0.5);
}

TEST(BoxingFighters, EveryPunchLandsWithItsSoundAndGuard) {
    const std::shared_ptr<const ws::AudioClip> Boxing_Enemy1::*sounds[] = {
        nullptr, &Boxing_Enemy1::SFX_Boxing_LStraight, &Boxing_Enemy1::SFX_Boxing_LHook,
        &Boxing_Enemy1::SFX_Boxing_LHook, &Boxing_Enemy1::SFX_Boxing_UpperCut, &Boxing_Enemy1::SFX_Boxing_RStraight,
        &Boxing_Enemy1::SFX_Boxing_RHook, &Boxing_Enemy1::SFX_Boxing_RHook, &Boxing_Enemy1::SFX_Boxing_UpperCut};
    Ring ring;
    for (int hand = punch::kLeftStraight; hand <= punch::kLast; ++hand) {
        SCOPED_TRACE(hand);
        ring.notes->NoteActive = false;
        const int count = ring.bc->Count;
        const std::size_t played = ring.audio()->count((ring.enemy->*sounds[hand])->name());
        ASSERT_TRUE(lands(ring, hand)) << "the glove reaches the opponent";
        EXPECT_STREQ(ring.player->AniS, punch::kBoxerBool[static_cast<std::size_t>(hand)]);
        EXPECT_STREQ(ring.enemy->AniS, punch::kGuardBool) << "not judged a hit: the guard";
        EXPECT_EQ(ring.audio()->count((ring.enemy->*sounds[hand])->name()), played + 1);
        ASSERT_TRUE(ring.hw.step_until([&] { return ring.bc->Hand == punch::kNone && ring.enemy->AniActive; }, 2.0));
        EXPECT_EQ(ring.bc->Count, count + 1) << "a guarded punch is counted too";
    }
    EXPECT_EQ(Graph_Manager::BoxingS, static_cast<float>(ring.bc->Count));
}

TEST(BoxingFighters, JudgedHitShowsDamageAndRecoversAfterSevenTenths) {
    Ring ring;
    ring.judge->enable = true; // the latest punch hit a note of its kind
    ASSERT_TRUE(lands(ring, punch::kRightHook));
    const double t0 = ring.now();
    EXPECT_STREQ(ring.enemy->AniS, "right_damage2");
    EXPECT_TRUE(ring.enemy->anim->get_bool("right_damage2"));
    const auto* head = ring.enemy->idleHead->get_component<ws::Animation>();
    EXPECT_TRUE(head->is_playing(punch::kHeadDamage));

    // A second glove contact 0.3 s later is ignored and not counted.
    ring.hw.run_for(0.3);
    ws::Collider* glove = nullptr;
    for (ws::GameObject* g : ring.hw.world().find_all_with_tag(names::kGloveTag)) glove = g->get_component<ws::Collider>();
    ASSERT_NE(glove, nullptr);
    ring.enemy->on_trigger_enter(*glove);
    EXPECT_STREQ(ring.enemy->AniS, "right_damage2");

    ring.hw.step_until([&] { return ring.bc->Count > 0; }, 1.0);
    EXPECT_NEAR(ring.now() - t0, 0.5, 0.05);
    EXPECT_TRUE(ring.judge->enable) << "still set during the recovery";
    ring.hw.step_until([&] { return ring.enemy->AniActive; }, 1.0);
    EXPECT_NEAR(ring.now() - t0, 0.7, 0.05);
    EXPECT_FALSE(ring.judge->enable);
    ring.hw.run_for(0.5);
    EXPECT_EQ(ring.bc->Count, 1);
}

TEST(BoxingFighters, UppercutsBothShowFrontDamage) {
    for (const int hand : {punch::kLeftUpper, punch::kRightUpper}) {
        Ring ring;
        ring.judge->enable = true;
        ASSERT_TRUE(lands(ring, hand));
        EXPECT_STREQ(ring.enemy->AniS, "front_damage");
    }
}

TEST(BoxingFighters, OnlyGlovesCountAndOnlyDuringAPunch) {
    Ring ring;
    ws::GameObject& stick = ring.hw.world().create_object("Stick");
    auto& c = stick.add_component<ws::SphereCollider>();
    ring.bc->Hand = punch::kLeftStraight;
    ring.enemy->on_trigger_enter(c);
    EXPECT_TRUE(ring.enemy->AniActive) << "not a glove";
    stick.set_tag(names::kGloveTag);
    ring.bc->Hand = punch::kNone;
    ring.enemy->on_trigger_enter(c);
    EXPECT_TRUE(ring.enemy->AniActive) << "no punch thrown";
}

TEST(BoxingFighters, BoxerClearsTheCodeAfterASecondAndMarksTheHand) {
    Ring ring;
    ring.bc->Combo = punch::kLeftHand;
    ring.bc->Hand = punch::kLeftStraight;
    ring.hw.step();
    EXPECT_FALSE(ring.player->AniActive);
    const double t0 = ring.now();
    ASSERT_TRUE(ring.hw.step_until([&] { return ring.bc->Hand == punch::kNone; }, 2.0));
    EXPECT_NEAR(ring.now() - t0, 1.0, 0.05) << "one clip playing: one second";
    EXPECT_NEAR(ring.bc->LTime, ring.now() + Boxing_Player::kAlternateWindow, 0.02);
    ring.hw.step();
    EXPECT_TRUE(ring.player->anim->get_bool(punch::kIdleBool));
}

// Throws the kind of the oldest note once it has come within `x` of the
// centre frame (judged a frame later, one frame's travel nearer).
void punch_note_at(Ring& ring, float x) {
    ASSERT_TRUE(ring.hw.step_until([&] { return ring.front() && ring.x_of(*ring.front()) <= x; }, 10.0));
    ring.throw_kind(ring.front()->ID);
}

TEST(BoxingFighters, APerfectHitThrowsSparksWhereItLandsAndALesserOneNone) {
    Ring ring;
    const auto sparks = [&] { return ring.hw.find(names::kSparksEffect); };
    const int perfect = ring.judge->judgememtRecord[0];
    punch_note_at(ring, scenes::BoxingLayout::kWindowWidths[0] * 0.25f);
    ASSERT_EQ(ring.judge->judgememtRecord[0], perfect + 1);
    ASSERT_TRUE(ring.hw.step_until([&] { return sparks() != nullptr; }, 0.5));
    const ws::Vector3 at = sparks()->transform().position();
    const ws::Vector3 head = ring.enemy->idleHead->transform().position();
    EXPECT_LT((at - head).magnitude(), 0.6f) << "sparks at the opponent's head, where the glove lands";
    ring.hw.run_for(1.0);
    ASSERT_EQ(sparks(), nullptr) << "the burst is over";

    const int great = ring.judge->judgememtRecord[1];
    punch_note_at(ring, 0.5f * (scenes::BoxingLayout::kWindowWidths[0] + scenes::BoxingLayout::kWindowWidths[1]) * 0.5f +
                            Note::noteSpeed / 60.0f);
    ASSERT_EQ(ring.judge->judgememtRecord[1], great + 1);
    EXPECT_FALSE(ring.hw.step_until([&] { return sparks() != nullptr; }, 1.0)) << "a great hit throws none";
}

TEST(BoxingFighters, PlantedFootRaisesDust) {
    Ring ring;
    ring.hw.run_for(0.5);
    auto dust = [&] { return ring.hw.find(names::kDustEffect) != nullptr; };
    ring.hw.step_until(dust, 0.1); // the stance itself may settle onto the floor at the start
    ring.hw.run_for(1.0);
    ASSERT_FALSE(dust());
    ring.bc->Hand = punch::kLeftStraight;
    EXPECT_TRUE(ring.hw.step_until(dust, 0.5));
}

} // namespace

namespace {

// Pictures paint when first drawn, long after the builder returned: the
// verdict words must still show their letters then (a painter that kept
// references to the builder's locals read freed stack and crashed the window).
TEST(BoxingPictures, VerdictWordsPaintTheirLettersWhenFirstDrawn) {
    boxing_test::Ring ring;
    ring.hw.run_for(0.5); // the builder's stack is long reused
    for (size_t i = 0; i < scenes::boxing_names::kVerdictSprites.size(); ++i) {
        const auto sprite = ring.hw.world().resources().get<ws::Sprite>(scenes::boxing_names::kVerdictSprites[i]);
        ASSERT_NE(sprite, nullptr) << scenes::boxing_names::kVerdictWords[i];
        const std::vector<uint8_t>& px = sprite->texture->rgba();
        size_t opaque = 0;
        for (size_t p = 3; p < px.size(); p += 4) opaque += px[p] > 200 ? 1 : 0;
        EXPECT_GT(opaque, 100u) << scenes::boxing_names::kVerdictWords[i] << ": no letters";
    }
}

} // namespace
