// The run menu's runner stands clear of the cards at every screen shape:
// its head below the purse and distance cards, its feet above the mission
// card (where the cards stand beside it, as in landscape, it may reach past
// their edges).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "src/platform/SceneNames.h"
#include "src/sports/running/RunningScene.h"
#include "tests/src/sports/running/run_fixture.h"

namespace {

const ws::Transform* descendant(const ws::Transform& t, const std::string& name) {
    for (const ws::Transform* c : t.children()) {
        if (c->game_object().name() == name) return c;
        if (const ws::Transform* d = descendant(*c, name)) return d;
    }
    return nullptr;
}

TEST(RunMenuLayout, TheRunnerStandsBetweenTheCardsAtEveryShape) {
    for (const auto& [w, h] : running_test::kShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        wstest::HeadlessWorld hw(running_test::sized(w, h));
        ASSERT_TRUE(hw.load(scene_names::kRunningResult));
        hw.step(3);
        const ws::Camera* lens = hw.component<ws::Camera>("Main Camera");
        ws::GameObject* runner = hw.find(scenes::kMenuCharacterPaths[0]);
        ASSERT_TRUE(lens && runner);
        const ws::Transform* hair = descendant(runner->transform(), "Hair");
        ASSERT_NE(hair, nullptr);
        // The head's box on the screen, hair included.
        const ws::Vector3 c = hair->position();
        const ws::Vector3 half = hair->lossy_scale() * 0.5f;
        const ws::Vector3 lo = lens->world_to_screen_point(c - ws::Vector3{half.x, 0, 0}, w, h);
        const ws::Vector3 hi = lens->world_to_screen_point(c + ws::Vector3{half.x, half.y, 0}, w, h);
        const float feet = lens->world_to_screen_point(runner->transform().position(), w, h).y;
        for (const char* card : {"/Canvas/Purse", "/Canvas/Distance"}) {
            const ws::Rect r = ws::screen_rect_of(*hw.find(card));
            const bool apart = hi.x <= r.x || lo.x >= r.x + r.width || hi.y <= r.y;
            EXPECT_TRUE(apart) << card << ": head " << lo.x << ".." << hi.x << " up to " << hi.y << ", card from "
                               << r.x << " to " << r.x + r.width << " above " << r.y;
        }
        const ws::Rect mission = ws::screen_rect_of(*hw.find("/Canvas/Mission"));
        EXPECT_TRUE(lo.x >= mission.x + mission.width || feet > mission.y + mission.height)
            << "feet at " << feet << ", the mission card up to " << mission.y + mission.height;
    }
}

} // namespace
