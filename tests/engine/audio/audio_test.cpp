// Audio sources, one-shots, clips played at a point, the process-wide
// listener volume and what the recording backend sees.

#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// One frame at 60 per second; run() turns seconds into this many steps.
constexpr float kDt = 1.0f / 60.0f;

class AudioTest : public ::testing::Test {
protected:
    // The listener volume is process-wide, so it is reset here and again in the destructor: a test
    // that leaves it at 0 would otherwise mute the sounds of the next one. Captured log lines are
    // cleared too, since several tests search them for a warning.
    AudioTest() {
        ws::Log::set_stderr(false);
        ws::Log::clear_captured();
        ws::AudioListener::reset();
        world.add_system<ws::AudioSystem>();
    }
    ~AudioTest() override {
        ws::AudioListener::reset();
        ws::Log::set_stderr(true);
    }

    // Dereferences the recording backend unchecked, which relies on the constructor having added
    // the AudioSystem to this world first.
    ws::NullAudioBackend& rec() { return *ws::AudioSystem::of(world)->recording(); }
    ws::AudioSource& source(const std::string& name = "Speaker") {
        return world.create_object(name).add_component<ws::AudioSource>();
    }
    // Adding 0.5 rounds to the nearest frame count instead of cutting off, so float error cannot
    // lose a frame: 0.95 s gives 57 steps and 0.07 s (4.2 frames) gives 4.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.step(kDt);
    }

    // Declared before the world, so both clips outlive it when the fixture is torn down.
    std::shared_ptr<ws::AudioClip> one_second = ws::AudioClip::silence("Tone", 1.0f);
    std::shared_ptr<ws::AudioClip> short_clip = ws::AudioClip::silence("Click", 0.25f);
    ws::World world;
};

// The clip fills 60 frames. After 57 it still plays and after 63 it has ended, although a time
// scale of 0 stops game time: sources advance on the unscaled frame clock.
TEST_F(AudioTest, ClipPlaysItsLengthOnTheFrameClockEvenWhenTheGameIsPaused) {
    ws::AudioSource& s = source("Main Camera");
    s.clip = one_second;
    s.volume = 0.5f;
    world.time().time_scale = 0.0f;
    s.play();
    ASSERT_EQ(rec().count(), 1u);
    const ws::AudioPlayRecord& r = *rec().last();
    EXPECT_EQ(r.clip, "Tone");
    EXPECT_EQ(r.source, "Main Camera");
    EXPECT_FLOAT_EQ(r.volume, 0.5f);
    EXPECT_FALSE(r.loop);
    EXPECT_FALSE(r.muted);
    run(0.95f);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.time(), 0.95f, 0.02f);
    EXPECT_TRUE(rec().is_live(r.id));
    run(0.1f);
    EXPECT_FALSE(s.is_playing());
    EXPECT_FALSE(rec().is_live(r.id)) << "the backend was told the voice ended";
}

// 150 frames are two full passes and a half, so time() reads 0.5, the place within the current
// pass. With loop off the pass goes on from there: 0.9 s still plays, 1.05 s is past the end.
TEST_F(AudioTest, LoopingMusicPlaysOnAndTurningLoopOffFinishesThePass) {
    ws::AudioSource& s = source();
    s.clip = one_second;
    s.loop = true;
    s.play();
    EXPECT_TRUE(rec().last()->loop);
    run(2.5f);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.time(), 0.5f, 0.02f);
    s.loop = false;
    run(0.4f);
    EXPECT_TRUE(s.is_playing());
    run(0.15f);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, PlayRestartsOneShotsLayerAndStopSilencesAll) {
    ws::AudioSource& s = source("UI_Manager");
    s.clip = one_second;
    s.play();
    run(0.5f);
    // A second play() starts the clip again from 0 and replaces the running voice, where
    // play_one_shot() adds a voice beside it.
    s.play();
    EXPECT_NEAR(s.time(), 0.0f, 1e-6f);
    EXPECT_EQ(rec().live_voices(), 1u) << "the first voice was replaced";

    s.volume = 0.8f;
    // A one-shot's volume is the source volume times the given scale: 0.8 * 0.5 = 0.4, and 0.8
    // with the default scale.
    s.play_one_shot(short_clip, 0.5f);
    s.play_one_shot(short_clip);
    const auto shots = rec().plays_of("Click");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[0].one_shot);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.8f);
    EXPECT_EQ(s.playing_one_shots(), 2u);
    // 18 frames outlast the 0.25 s shots (15 frames), while the source's own clip, restarted just
    // before, has reached only 0.3 s.
    run(0.3f);
    EXPECT_EQ(s.playing_one_shots(), 0u);
    EXPECT_TRUE(s.is_playing()) << "one-shots do not touch the source's own clip";

    s.play_one_shot(short_clip);
    s.stop();
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(s.playing_one_shots(), 0u);
    EXPECT_EQ(rec().live_voices(), 0u);
}

TEST_F(AudioTest, PauseHoldsThePlace) {
    ws::AudioSource& s = source();
    s.clip = one_second;
    s.play();
    run(0.3f);
    s.pause();
    EXPECT_FALSE(s.is_playing());
    EXPECT_TRUE(s.is_paused());
    EXPECT_TRUE(rec().voice_paused(rec().last()->id));
    // Twice the clip's length passes while paused, so a clock that kept running would have ended
    // the sound. After unpausing, 0.3 + 0.6 = 0.9 s still plays and another 0.15 s ends it.
    run(2.0f);
    s.unpause();
    EXPECT_NEAR(s.time(), 0.3f, 0.02f);
    run(0.6f);
    EXPECT_TRUE(s.is_playing());
    run(0.15f);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, VolumeChangesReachThePlayingVoice) {
    ws::AudioSource& s = source();
    s.clip = one_second;
    s.loop = true;
    s.play();
    const ws::VoiceId id = rec().last()->id;
    // Setting the field does not touch the voice by itself; the new value is handed to the backend
    // during the next step, hence the step before each check.
    s.volume = 0.25f;
    world.step(kDt);
    EXPECT_FLOAT_EQ(rec().voice_volume(id), 0.25f);
    // Mute reaches the voice as volume 0, although the source's volume is left at 0.25.
    s.mute = true;
    world.step(kDt);
    EXPECT_FLOAT_EQ(rec().voice_volume(id), 0.0f);
}

TEST_F(AudioTest, ListenerMuteSilencesPlayingAndLaterSoundsInTheNextSceneToo) {
    // The two scenes start their music in different ways: this one through play_on_awake, which is
    // set after add_component and still counts because awake waits for the builder, the other by
    // calling play() inside the builder.
    world.scenes().add("01_Home_Option", [](ws::World& w) {
        ws::AudioSource& music = w.create_object("Option_Manager").add_component<ws::AudioSource>();
        music.clip = ws::AudioClip::silence("BGM_Main", 4.0f);
        music.loop = true;
        music.play_on_awake = true;
    });
    world.scenes().add("Tennis_P3", [](ws::World& w) {
        ws::AudioSource& music = w.create_object("Manager").add_component<ws::AudioSource>();
        music.clip = ws::AudioClip::silence("BGM_Tennis", 4.0f);
        music.loop = true;
        music.play();
    });
    ASSERT_TRUE(world.load_scene_now("01_Home_Option"));
    world.step(kDt);
    const ws::AudioPlayRecord* option_music = rec().last("BGM_Main");
    ASSERT_NE(option_music, nullptr);
    EXPECT_FLOAT_EQ(option_music->volume, 1.0f);
    const auto option_music_id = option_music->id; // later plays may move the records

    ws::AudioListener::set_volume(0.0f); // the Sound button
    world.step(kDt);
    EXPECT_FLOAT_EQ(rec().voice_volume(option_music_id), 0.0f);
    EXPECT_FLOAT_EQ(rec().master_volume(), 0.0f);

    // The load is carried out at the end of the step, so this single step both ends the old music
    // and starts the new. The new voice begins under a listener volume of 0 and is recorded as
    // muted.
    world.load_scene("Tennis_P3");
    world.step(kDt);
    EXPECT_FALSE(rec().is_live(option_music_id)) << "the old scene's music ended with it";
    const ws::AudioPlayRecord* tennis = rec().last("BGM_Tennis");
    ASSERT_NE(tennis, nullptr);
    EXPECT_TRUE(tennis->muted);
    EXPECT_FLOAT_EQ(tennis->volume, 0.0f);
    const auto tennis_id = tennis->id;

    // The muted voice was started all the same, not skipped, so raising the listener volume makes
    // it audible without another play().
    ws::AudioListener::set_volume(1.0f);
    world.step(kDt);
    EXPECT_FLOAT_EQ(rec().voice_volume(tennis_id), 1.0f);
}

// Volumes are held to the range 0 to 1: 3 becomes 1, -1 becomes 0, and a reset returns to full
// volume.
TEST_F(AudioTest, ListenerVolumeIsClampedAndResets) {
    ws::AudioListener::set_volume(3.0f);
    EXPECT_FLOAT_EQ(ws::AudioListener::volume(), 1.0f);
    ws::AudioListener::set_volume(-1.0f);
    EXPECT_FLOAT_EQ(ws::AudioListener::volume(), 0.0f);
    ws::AudioListener::reset();
    EXPECT_FLOAT_EQ(ws::AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, ClipAtPointObjectLivesForTheClipsLength) {
    world.time().time_scale = 0.0f; // a paused game still ends the sound and its object
    ws::AudioSource* s = ws::play_clip_at_point(world, one_second, {0, 0, 0}, 0.7f);
    ASSERT_NE(s, nullptr);
    // The id is kept because the source and its object are gone once the sound ends; looking up
    // the id then gives null, where s would dangle.
    const uint64_t id = s->game_object().id();
    EXPECT_EQ(world.find("One shot audio"), &s->game_object());
    const ws::AudioPlayRecord& r = *rec().last();
    EXPECT_EQ(r.source, "One shot audio");
    EXPECT_FLOAT_EQ(r.volume, 0.7f);
    run(0.95f);
    EXPECT_NE(world.find_by_id(id), nullptr);
    // 57 + 4 = 61 frames, one more than the clip's 60, so the object is removed promptly after its
    // sound.
    run(0.07f);
    EXPECT_EQ(world.find_by_id(id), nullptr);

    ws::AudioSource* named = ws::play_clip_at_point(world, short_clip, {1, 2, 3}, 1.0f, "One shot audio_explain");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(rec().last()->source, "One shot audio_explain");
    EXPECT_FLOAT_EQ(rec().last()->position.z, 3.0f);

    EXPECT_EQ(ws::play_clip_at_point(world, nullptr, {}), nullptr);
    EXPECT_TRUE(ws::Log::contains("play_clip_at_point: no clip"));
}

TEST_F(AudioTest, InactiveOrDestroyedSourcesFallSilent) {
    ws::AudioSource& s = source("Ball");
    s.clip = one_second;
    s.loop = true;
    s.play();
    // Deactivation silences the voice at once, with no step in between. Destruction further down
    // is deferred to the end of the frame and needs one.
    s.game_object().set_active(false);
    EXPECT_EQ(rec().live_voices(), 0u);
    s.play_one_shot(short_clip);
    EXPECT_EQ(rec().count(), 1u) << "an inactive source cannot play";
    EXPECT_TRUE(ws::Log::contains("AudioSource on \"Ball\" cannot play while it is disabled or inactive"));

    s.game_object().set_active(true);
    s.play();
    world.destroy(&s.game_object());
    world.step(kDt);
    EXPECT_EQ(rec().live_voices(), 0u);
}

// Both calls are refused with their own warning, and neither leaves a play record.
TEST_F(AudioTest, PlayWithoutAClipWarnsAndPlaysNothing) {
    ws::AudioSource& s = source("Naudio");
    s.play();
    s.play_one_shot(nullptr);
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(rec().count(), 0u);
    EXPECT_TRUE(ws::Log::contains("AudioSource on \"Naudio\" has no clip to play"));
    EXPECT_TRUE(ws::Log::contains("play_one_shot was given no clip"));
}

TEST(AudioClipTest, LengthAndSampleForms) {
    // 16-bit values are divided by 32768, so 16384 becomes 0.5 and -32768 exactly -1. Four samples
    // at the default rate of 44100 last 4 / 44100 s.
    const auto c = ws::AudioClip::from_int16("Beep", {0, 16384, -32768, 32767});
    EXPECT_FLOAT_EQ(c->samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(c->samples()[2], -1.0f);
    EXPECT_EQ(c->to_int16()[1], 16384);
    EXPECT_NEAR(c->length(), 4.0f / 44100.0f, 1e-9f);
    EXPECT_NEAR(ws::AudioClip::silence("S", 2.5f)->length(), 2.5f, 1e-4f);
    // Float samples are clamped to -1..1 on construction, and NaN, which no clamp would order,
    // becomes 0.
    const ws::AudioClip bad("Bad", {2.0f, -7.0f, std::numeric_limits<float>::quiet_NaN()});
    EXPECT_FLOAT_EQ(bad.samples()[0], 1.0f);
    EXPECT_FLOAT_EQ(bad.samples()[1], -1.0f);
    EXPECT_FLOAT_EQ(bad.samples()[2], 0.0f);
}

} // namespace
