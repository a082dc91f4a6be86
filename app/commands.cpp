/*
 * Carries out the three listing subcommands and turns each outcome into an exit status. Each one
 * turns off the engine log on standard error, opens the store through open_storage_for_reading,
 * prints its rows to standard output and sends its own complaints to standard error, so the rows
 * can be piped. The scene listing also swaps the store for a copy before it loads the scene into a
 * headless world and walks the objects. The opened store becomes the process-wide current one, so
 * a listing lets go of it with discard_current.
 */
#include "app/commands.h"

#include <cstdio>
#include <functional>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "src/records/RecordsReport.h"

#include <iostream>

namespace app {

namespace {

// An empty list gives "-", which is what an object without click handlers shows in its last
// column; two parts give "A,B".
std::string join(const std::vector<std::string>& parts) {
    if (parts.empty()) {
        return "-";
    }
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += ",";
        out += p;
    }
    return out;
}

// Goes depth first: a parent's line comes before those of its whole subtree. Inactive objects are
// listed too, with 0 in the third column.
void print_object(ws::GameObject& o) {
    std::vector<std::string> components;
    std::vector<std::string> handlers;
    for (const auto& c : o.components()) {
        components.emplace_back(c->type_name());
        if (auto* b = dynamic_cast<ws::Button*>(c.get())) {
            for (const auto& l : b->listeners()) handlers.push_back(l.handler);
        }
    }
    std::printf("%s\t%s\t%d\t%s\t%s\n", o.transform().path().c_str(), o.tag().c_str(), o.active_self() ? 1 : 0,
                components.empty() ? "" : join(components).c_str(), join(handlers).c_str());
    for (ws::Transform* child : o.transform().children()) {
        print_object(child->game_object());
    }
}

} // namespace

namespace {

// A listing of stored data that cannot be read says so and fails: "nothing
// stored" would be a lie.
int unreadable_store(const std::string& problem) {
    std::fprintf(stderr, "wristsports: cannot read the stored data: %s\n", problem.c_str());
    return kExitFailed;
}

} // namespace

int print_records(bool csv, const RunOptions& options) {
    ws::Log::set_stderr(false);
    std::string problem;
    const ws::Preferences* prefs = open_storage_for_reading(options, problem);
    if (!prefs) {
        return unreadable_store(problem);
    }
    const std::vector<std::string> damaged = write_records_report(std::cout, *prefs, csv);
    // Flushed first so that the report precedes the warnings when both streams reach one terminal.
    // Damaged values leave the exit status at 0.
    std::cout.flush();
    for (const std::string& key : damaged) {
        std::fprintf(stderr, "wristsports: the stored value of %s is not a number; it shows as 0\n", key.c_str());
    }
    ws::Preferences::discard_current();
    return 0;
}

int print_prefs(const std::string& key, const RunOptions& options) {
    ws::Log::set_stderr(false);
    std::string problem;
    const ws::Preferences* prefs = open_storage_for_reading(options, problem);
    if (!prefs) {
        return unreadable_store(problem);
    }
    bool found = false;
    for (const ws::PrefEntry& e : prefs->entries()) {
        // An empty key matches every entry, so without a key an empty store prints nothing and
        // still succeeds.
        if (!key.empty() && e.key != key) {
            continue;
        }
        found = true;
        // Floats as the game prints them.
        const std::string value =
            e.type == ws::PrefType::Float ? ws::to_text(std::get<float>(e.value)) : e.value_text();
        std::printf("%s\t%s\t%s\n", e.key.c_str(), std::string(ws::pref_type_name(e.type)).c_str(), value.c_str());
    }
    ws::Preferences::discard_current(); // a listing changes nothing
    if (!key.empty() && !found) {
        std::fprintf(stderr, "wristsports: no preference named \"%s\"\n", ws::Log::excerpt(key).c_str());
        return kExitFailed;
    }
    return 0;
}

int print_scene_tree(const std::string& scene, const RunOptions& options) {
    ws::Log::set_stderr(false);
    auto world = make_headless_world(options);
    // The scene reads the stored preferences, but looking at it writes
    // nothing: it runs on an in-memory copy of the store.
    std::string problem;
    const ws::Preferences* prefs = open_storage_for_reading(options, problem);
    if (!prefs) {
        return unreadable_store(problem);
    }
    // Copied out while the store is still current: the pointer must not be used once
    // discard_current has run. The entries then go into the store that current() hands back, each
    // under its own type.
    const std::vector<ws::PrefEntry> stored = prefs->entries();
    ws::Preferences::discard_current();
    ws::Preferences& copy = ws::Preferences::current();
    for (const ws::PrefEntry& e : stored) {
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) copy.set_int(e.key, *i);
        else if (const auto* f = std::get_if<float>(&e.value)) copy.set_float(e.key, *f);
        else copy.set_string(e.key, std::get<std::string>(e.value));
    }
    // find comes first, so an unknown name never reaches the loader. Both failures end as bad
    // usage (2), unlike an unreadable store (1).
    if (!world->scenes().find(scene) || !world->load_scene_now(scene)) {
        std::fprintf(stderr, "wristsports: no scene named \"%s\"\n", ws::Log::excerpt(scene).c_str());
        return kExitBadUsage;
    }
    world->step(options.dt); // through every start
    ws::Preferences::discard_current();
    for (ws::GameObject* root : world->root_objects()) {
        print_object(*root);
    }
    return 0;
}

} // namespace app
