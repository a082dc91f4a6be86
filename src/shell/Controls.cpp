/*
 * Resolves fixed action tables and stored preferences into the bindings in force. bindings_of is
 * the centre: it lays the stored names over the defaults and checks the result for clashes, and
 * the binding functions, the hints and the key map all read through it. bind_key and bind_pad
 * write names to the preferences; fill_key_map carries the resolved bindings to the engine.
 * Bindings are matched to actions by index, so a Binding vector must keep its sport's action
 * order.
 */
#include "src/shell/Controls.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/log.h"
#include "engine/input/key_map.h"
#include "engine/storage/preferences.h"
#include "src/platform/SceneNames.h"

namespace controls {

namespace {

using K = ws::KeyCode;
using P = ws::PadButton;

// The keys each sport's controller polls, in the order its hint names them.
constexpr Action kRunning[] = {
    {"LaneLeft", "Lane left", K::Left, P::DPadLeft},
    {"LaneRight", "Lane right", K::Right, P::DPadRight},
    {"Jump", "Jump", K::Up, P::DPadUp},
    {"Slide", "Slide", K::Down, P::DPadDown},
};
constexpr Action kTennis[] = {
    {"Stroke", "Stroke", K::Left, P::X},
    {"Stroke2", "Stroke (second key)", K::Right, P::RightShoulder},
    {"Smash", "Smash", K::Up, P::Y},
};
constexpr Action kBoxing[] = {
    {"LeftStraight", "Left straight", K::Space, P::LeftShoulder},
    {"RightStraight", "Right straight", K::Down, P::RightShoulder},
    {"LeftHook", "Left hook", K::Right, P::X},
    {"RightHook", "Right hook", K::Left, P::Y},
    {"Uppercut", "Uppercut", K::Up, P::DPadUp},
};
constexpr Action kBaseball[] = {
    {"High", "High swing", K::Up, P::Y},
    {"Middle", "Middle swing", K::Left, P::X},
    {"Middle2", "Middle swing (second key)", K::Right, P::RightShoulder},
    {"Low", "Low swing", K::Down, P::DPadDown},
};
// The three ball speeds have no default button. P::None may repeat within a sport, but two actions
// must not share a key, or the defaults themselves would clash.
constexpr Action kBowling[] = {
    {"StepLeft", "Step left / hook left", K::Left, P::DPadLeft},
    {"StepRight", "Step right / hook right", K::Right, P::DPadRight},
    {"Throw", "Throw", K::Down, P::X},
    {"ScoreCard", "Score card", K::S, P::Y},
    {"Slow", "Slow ball (while throwing)", K::Alpha1, P::None},
    {"Normal", "Normal ball (while throwing)", K::Alpha2, P::None},
    {"Fast", "Fast ball (while throwing)", K::Alpha3, P::None},
};
constexpr Action kGolf[] = {
    {"AimLeft", "Aim left", K::Left, P::DPadLeft},
    {"AimRight", "Aim right", K::Right, P::DPadRight},
    {"Swing", "Swing", K::Down, P::X},
};

// Running plays under two scene names, and fill_key_map gives both the same bindings.
constexpr const char* kRunningScenes[] = {scene_names::kRunning, scene_names::kRunningAlias};
constexpr const char* kTennisScenes[] = {scene_names::kTennis};
constexpr const char* kBoxingScenes[] = {scene_names::kBoxing};
constexpr const char* kBaseballScenes[] = {scene_names::kBaseball};
constexpr const char* kBowlingScenes[] = {scene_names::kBowling};
constexpr const char* kGolfScenes[] = {scene_names::kGolf};

// In the home menu's order.
const std::array<Sport, 6> kSports{{
    {"Running", kRunningScenes, kRunning},
    {"Tennis", kTennisScenes, kTennis},
    {"Boxing", kBoxingScenes, kBoxing},
    {"Baseball", kBaseballScenes, kBaseball},
    {"Bowling", kBowlingScenes, kBowling},
    {"Golf", kGolfScenes, kGolf},
}};

// None counts as reserved for a key, so a stored name that reads as None leaves the default in
// place. For a button None is a valid choice, so the overload below lets it through.
bool reserved(K key) { return key == K::Escape || key == K::F11 || key == K::F12 || key == K::None; }
bool reserved(P pad) { return pad == P::A || pad == P::B; }

// Bowling's throw is stored under "Key_Bowling_Throw". Renaming a sport or an action id would
// leave the player's saved binding unread.
std::string key_pref(const Sport& s, const Action& a) { return std::string("Key_") + s.name + "_" + a.id; }
std::string pad_pref(const Sport& s, const Action& a) { return std::string("Pad_") + s.name + "_" + a.id; }

std::vector<Binding> defaults_of(const Sport& sport) {
    std::vector<Binding> out;
    for (const Action& a : sport.actions) out.push_back({a.key, a.pad});
    return out;
}

// The action other than `self` that already uses the key or button.
template <class T, class Field>
const Action* taken_by(const Sport& sport, const std::vector<Binding>& now, size_t self, T value, Field field) {
    for (size_t i = 0; i < now.size(); ++i) {
        // Skipping `self` lets an action be bound again to the key it already has.
        if (i != self && now[i].*field == value) return &sport.actions[i];
    }
    return nullptr;
}

std::string refusal(const std::string& what, const Sport& sport, const Action& other) {
    return what + " already plays \"" + other.label + "\" in " + sport.name + ": choose another";
}

} // namespace

std::span<const Sport> sports() { return kSports; }

const Sport* sport_named(std::string_view name) {
    for (const Sport& s : kSports) {
        if (name == s.name) return &s;
    }
    return nullptr;
}

std::vector<Binding> bindings_of(const Sport& sport, const ws::Preferences& prefs) {
    std::vector<Binding> out = defaults_of(sport);
    for (size_t i = 0; i < out.size(); ++i) {
        const Action& a = sport.actions[i];
        if (prefs.has_key(key_pref(sport, a))) {
            const K key = ws::key_from_name(prefs.get_string(key_pref(sport, a)));
            if (!reserved(key)) out[i].key = key;
        }
        if (prefs.has_key(pad_pref(sport, a))) {
            const std::string name = prefs.get_string(pad_pref(sport, a));
            const P pad = ws::pad_button_from_name(name);
            // The text "None" means the player wants no button and is kept. Any other name that
            // reads as P::None is unknown and leaves the default.
            if (name == "None" || (pad != P::None && !reserved(pad))) out[i].pad = pad;
        }
    }
    // Stored bindings that clash (written by hand, or by an older table) are
    // not guessed at: the sport plays its defaults.
    for (size_t i = 0; i < out.size(); ++i) {
        // Clashes are looked for only after all stored names are in, so two swapped keys pass. If
        // only Throw is stored, as "Left", it meets StepLeft's default Left and counts as a clash.
        const bool key_clash = taken_by(sport, out, i, out[i].key, &Binding::key) != nullptr;
        const bool pad_clash =
            out[i].pad != P::None && taken_by(sport, out, i, out[i].pad, &Binding::pad) != nullptr;
        if (key_clash || pad_clash) {
            ws::Log::warning(std::string("controls: the stored keys of ") + sport.name +
                             " clash; it plays with its default keys");
            // One clash sets aside all of this sport's stored keys and buttons, not just the
            // clashing pair. The preferences themselves are left as they are.
            return defaults_of(sport);
        }
    }
    return out;
}

// Nothing is written until every check has passed. The key is compared with the bindings in force,
// so swapping two keys takes a free third one: LaneLeft cannot take Right while LaneRight still
// holds it.
std::string bind_key(ws::Preferences& prefs, const Sport& sport, size_t action, ws::KeyCode key) {
    if (action >= sport.actions.size()) return "No such action";
    if (key == K::Escape) return "Escape is the back key on every screen: choose another";
    if (key == K::F11) return "F11 switches fullscreen: choose another";
    if (key == K::F12) return "F12 takes a screenshot: choose another";
    if (key == K::None) return "That key cannot be used: choose another";
    const std::vector<Binding> now = bindings_of(sport, prefs);
    if (const Action* other = taken_by(sport, now, action, key, &Binding::key)) {
        return refusal(ws::key_name(key), sport, *other);
    }
    prefs.set_string(key_pref(sport, sport.actions[action]), ws::key_name(key));
    prefs.save();
    return {};
}

std::string bind_pad(ws::Preferences& prefs, const Sport& sport, size_t action, ws::PadButton pad) {
    if (action >= sport.actions.size()) return "No such action";
    if (pad == P::A) return "A confirms on every screen: choose another button";
    if (pad == P::B) return "B is the back button on every screen: choose another";
    const std::vector<Binding> now = bindings_of(sport, prefs);
    // P::None skips the clash check, since several actions may go without a button; binding it
    // takes the button off the action.
    if (pad != P::None) {
        if (const Action* other = taken_by(sport, now, action, pad, &Binding::pad)) {
            return refusal("The button " + pad_label(pad), sport, *other);
        }
    }
    prefs.set_string(pad_pref(sport, sport.actions[action]), ws::pad_button_name(pad));
    prefs.save();
    return {};
}

// Deletes the entries instead of storing the defaults, so a later change to the tables reaches
// these players too.
void restore_defaults(ws::Preferences& prefs) {
    for (const Sport& s : kSports) {
        for (const Action& a : s.actions) {
            prefs.delete_key(key_pref(s, a));
            prefs.delete_key(pad_pref(s, a));
        }
    }
    prefs.save();
}

// bind_key and bind_pad change only the preferences, so a new binding reaches the map when this
// runs again.
void fill_key_map(ws::KeyMap& map, const ws::Preferences& prefs) {
    for (const Sport& s : kSports) {
        const std::vector<Binding> now = bindings_of(s, prefs);
        std::vector<ws::KeyBinding> bindings;
        // The first key is the one the sport polls, the second the one the player presses. With
        // Throw moved to Space the entry is Down, Space, X.
        for (size_t i = 0; i < now.size(); ++i) bindings.push_back({s.actions[i].key, now[i].key, now[i].pad});
        for (const char* scene : s.scenes) map.set_scene(scene, bindings);
    }
}

namespace {
// Reads the current preferences on each call and resolves the whole sport, so a hint shows the
// default when a clash has set the stored keys aside.
std::optional<Binding> binding_of(std::string_view sport, std::string_view action_id) {
    const Sport* s = sport_named(sport);
    if (!s) return std::nullopt;
    for (size_t i = 0; i < s->actions.size(); ++i) {
        if (action_id == s->actions[i].id) return bindings_of(*s, ws::Preferences::current())[i];
    }
    return std::nullopt;
}
} // namespace

std::string key_of(std::string_view sport, std::string_view action_id) {
    const std::optional<Binding> b = binding_of(sport, action_id);
    return b ? key_label(b->key) : std::string();
}

std::string pad_of(std::string_view sport, std::string_view action_id) {
    const std::optional<Binding> b = binding_of(sport, action_id);
    return b ? pad_label(b->pad) : std::string();
}

std::string key_label(ws::KeyCode key) { return ws::key_name(key); }

// For display only: "-" and the D-pad texts are not the names bind_pad stores, which come from
// ws::pad_button_name.
std::string pad_label(ws::PadButton pad) {
    switch (pad) {
    case P::None: return "-";
    case P::DPadUp: return "D-pad up";
    case P::DPadDown: return "D-pad down";
    case P::DPadLeft: return "D-pad left";
    case P::DPadRight: return "D-pad right";
    default: return ws::pad_button_name(pad);
    }
}

} // namespace controls
