#pragma once
// AdService: the advertisement service the game talks to. On the phone this
// was the engine's ad network; on the desktop it is a stand-in with the same
// contract: initialise with a game id and a test-mode flag, ask whether a
// placement is ready, show a placement and hear how it ended.
//
// Showing puts a full-screen card over the game on an object that survives
// scene loads ("Advertisement"): a title, what watching gives (a rewarded
// show's reward, in words), a picture, a progress bar and a countdown ring,
// a Skip button once the skip wait has passed, kept until the card closes,
// and, once the countdown has run out, a Close button beside it. The card
// runs on the frame clock, so a gaze that rests on Skip or Close for its
// dwell always finds the button still there. While it is up the game is
// paused as under a phone's interstitial: the pause hooks run
// (on_application_pause), game time stands still, no key, touch or watch
// report reaches the game, and a scene load asked for waits until the card
// has gone. Its end is reported to the show call's callback exactly once:
// Skipped (Skip before the end), Finished (Close, or Skip once the countdown
// has run out: it was watched to the end) or Failed (the card could not be
// shown: the service is not initialised, the placement is configured to
// fail, or the scene that asked is being left, so a card never covers a
// scene that did not ask for it; a scene that is starting behind a
// transition's fade-in is not being left). A show asked for while a card is
// up waits and follows when that card closes.
//
// A placement is ready once the service is initialised with a non-empty game
// id, unless configured otherwise with set_ready(). Process-wide; reset()
// gives the state of a fresh launch.

#include <functional>
#include <string>
#include <string_view>

namespace ws {
class World;
}

namespace platform {

enum class ShowResult { Failed, Skipped, Finished };

std::string_view show_result_name(ShowResult result);

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
    // What watching to the end gives, in the player's words ("Watch to the
    // end to keep running"); empty for a show that promises nothing.
    std::string rewardText;
};

class AdService {
public:
    // Names of the card's objects, for tests and input scripts.
    static constexpr std::string_view kCardName = "Advertisement";
    static constexpr std::string_view kSkipPath = "/Advertisement/Canvas/Btn_Skip";
    static constexpr std::string_view kClosePath = "/Advertisement/Canvas/Btn_Close";
    static constexpr std::string_view kCountdownPath = "/Advertisement/Canvas/Countdown";
    static constexpr std::string_view kRewardPath = "/Advertisement/Canvas/Reward";
    static constexpr std::string_view kTitlePath = "/Advertisement/Canvas/Title";

    // Starts the service. A second call with the same id changes nothing;
    // an empty id leaves the service uninitialised (one warning line).
    static void initialize(const std::string& game_id, bool test_mode);
    static bool is_initialized();
    static const std::string& game_id();
    static bool test_mode();

    static bool is_ready(std::string_view placement_id);
    // Puts the card up in `world`; the callback hears the result.
    static void show(ws::World& world, const std::string& placement_id, ShowOptions options);
    static bool is_showing();
    // The placement of the card up now (empty: none).
    static const std::string& showing_placement();

    // Configuration of the stand-in.
    static void set_ready(const std::string& placement_id, bool ready);
    static void set_fail_on_show(const std::string& placement_id, bool fail);
    // Seconds an advertisement runs before it may be closed (5 by default).
    static void set_ad_length(float seconds);
    static float ad_length();
    // Seconds before Skip is offered (0 by default: at once; the program
    // sets kPlayerSkipAfter). Never later than the advertisement's end.
    static void set_skip_after(float seconds);
    static float skip_after();
    static constexpr float kPlayerSkipAfter = 3.0f; // as the phone's interstitials

    // The state of a fresh launch: uninitialised, every placement default,
    // no card up (a card still on screen is abandoned without a report).
    static void reset();

private:
    friend class AdCard;
    // The card has ended: reports once, then puts up a show that waited.
    static void finish_showing(ShowResult result);
};

} // namespace platform
