#include "src/records/records_scene.h"

#include "src/kit/Palette.h"
#include "src/vr/Hover_Record.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "src/records/Graph_Manager.h"
#include "src/records/RecordsBank.h"
#include "src/kit/Reflow.h"
#include "src/kit/ui_builders.h"
#include <utility>
#include "engine/audio/clip_synth.h"
#include "src/platform/SceneNames.h"

namespace scenes {

namespace ui = kit::ui;


namespace {

// The chart: a card with the plot inside it, the plot's margins holding the
// value axis (left), the values (above) and the date rows (below). The plot
// stretches with the card, so the columns and the axis steps share whatever
// room the card has; the labels keep their size.
constexpr float kChartWidth = 1060.0f;
constexpr float kChartHeight = 470.0f;
constexpr float kChartY = -95.0f;
// On a tall screen the chart stands under the tabs, as wide as the screen
// and about twice as tall.
constexpr float kPortraitChartWidth = 700.0f;
constexpr float kPortraitChartHeight = 760.0f;
constexpr float kPortraitChartY = -40.0f;
constexpr int kTabCaptionSize = 28;
constexpr int kDateSize = 20;
struct Margins {
    float left, bottom, right, top;
};
constexpr Margins kPlotMargins{110.0f, 85.0f, 30.0f, 55.0f};
constexpr Margins kPortraitPlotMargins{80.0f, 85.0f, 14.0f, 55.0f};
constexpr float kBarShare = 0.6f; // of a column's width

// The chart is a light card, so the weekday colours of the date row (dark
// grey, red, blue) read well on it.
constexpr ws::Color kCardColour{0.96f, 0.97f, 0.99f, 1.0f};
constexpr ws::Color kInkColour{0.13f, 0.15f, 0.2f, 1.0f};
constexpr ws::Color kAxisColour{0.4f, 0.42f, 0.47f, 1.0f};
constexpr ws::Color kGridColour{0.0f, 0.0f, 0.0f, 0.08f};
constexpr ws::Color kTrackColour{0.0f, 0.0f, 0.0f, 0.035f};
constexpr ws::Color kHighlightColour{1.0f, 0.78f, 0.2f, 1.0f};

// One tab of the row. The handler text and the method pointer are set separately and have to name
// the same Graph_Manager method.
struct Tab {
    const char* object;
    const char* caption;
    const char* handler;
    void (Graph_Manager::*draw)();
};

// The position in this table is the graph index used for Graph_Manager::ActBtn and
// Hover_Record::Ri, so Tennis is 3; reordering the rows changes those indices too.
constexpr std::array<Tab, Graph_Manager::kGraphs> kTabs = {{
    {"Tab_Cal", "Kcal", "Graph_Manager.Cal_UI", &Graph_Manager::Cal_UI},
    {"Tab_Time", "Time", "Graph_Manager.Time_UI", &Graph_Manager::Time_UI},
    {"Tab_Running", "Running", "Graph_Manager.Running_UI", &Graph_Manager::Running_UI},
    {"Tab_Tennis", "Tennis", "Graph_Manager.Tennis_UI", &Graph_Manager::Tennis_UI},
    {"Tab_Boxing", "Boxing", "Graph_Manager.Boxing_UI", &Graph_Manager::Boxing_UI},
    {"Tab_Baseball", "Baseball", "Graph_Manager.Baseball_UI", &Graph_Manager::Baseball_UI},
    {"Tab_Bowling", "Bowling", "Graph_Manager.Bowling_UI", &Graph_Manager::Bowling_UI},
    {"Tab_Golf", "Golf", "Graph_Manager.Golf_UI", &Graph_Manager::Golf_UI},
}};

// A bar picture: a vertical gradient with a lighter rim, drawn once.
void register_bar(ws::World& world, const std::string& path, ws::Color base) {
    ws::register_sprite(world.resources(), path, 16, 64, [base](int x, int y) {
        // t runs from 0 at y = 0 to 1 at y = 63, which takes the shade from 0.8 to 1.0.
        const float t = static_cast<float>(y) / 63.0f;
        const float shade = 0.8f + 0.2f * t;
        const bool rim = x == 0 || x == 15 || y == 63;
        // The rim adds 0.15 but is capped at 1: a side pixel at y = 0 gets 0.95, and the whole row
        // at y = 63 shows the full base colour.
        const float k = rim ? std::min(1.0f, shade + 0.15f) : shade;
        return ws::Color{base.r * k, base.g * k, base.b * k, 1.0f};
    });
}

// The whole parent less the margins.
ui::Box inset(const Margins& m) {
    ui::Box box = ui::fill();
    box.position = {(m.left - m.right) / 2, (m.bottom - m.top) / 2};
    box.size = {-(m.left + m.right), -(m.top + m.bottom)};
    return box;
}

// A box spanning anchors (fractions of the parent) from `lo` to `hi`, moved
// by `offset` and grown by `size` beyond that span.
ui::Box span(ws::Vector2 lo, ws::Vector2 hi, ws::Vector2 pivot, ws::Vector2 offset, ws::Vector2 size) {
    ui::Box box;
    box.anchor_min = lo;
    box.anchor_max = hi;
    box.pivot = pivot;
    box.position = offset;
    box.size = size;
    return box;
}

void build_tabs(ws::GameObject& canvas, Graph_Manager& gm) {
    ws::GameObject& row = ui::rect(canvas, "Tabs", ui::top(120, 1240, 64));
    // Two rows of four on a tall screen.
    ui::portrait(row, ui::top(120, 680, 136));
    // Collected here and wired after the loop, because the hovers are given gm.ActBtn only once
    // every tab's highlight is stored in it.
    std::array<Hover_Record*, Hover_Record::kGraphs> hovers{};
    for (size_t i = 0; i < kTabs.size(); ++i) {
        const Tab& tab = kTabs[i];
        // Eight tabs at a pitch of 155 fill the 1240-pixel row: the centres run from -542.5 to
        // 542.5, and a width of 145 leaves gaps of 10.
        const float x = -542.5f + 155.0f * static_cast<float>(i);
        // The callback copies the method pointer but holds gm by reference, so the manager has to
        // live as long as the button.
        ws::Button& b = ui::button(row, tab.object, tab.caption, ui::centered(x, 0, 145, 56), tab.handler,
                                   [&gm, draw = tab.draw] { (gm.*draw)(); }, ui::kHousePalette.spot_002);
        // The longest name ("Baseball") fits a tab at this size.
        b.game_object().transform().find("Text")->game_object().get_component<ws::Text>()->font_size = kTabCaptionSize;
        // i % 4 picks the column and i / 4 the row: tab 5 goes to column 1 of the second row, at x
        // = -77.5 and y = -36.
        ui::portrait(b.game_object(), ui::centered(-232.5f + 155.0f * static_cast<float>(i % 4),
                                                   36.0f - 72.0f * static_cast<float>(i / 4), 145, 56));
        ws::Image& highlight = ui::image(b.game_object(), "ActBtn", ui::anchored({0.5f, 0.0f}, 0, -6, 145, 6),
                                         kHighlightColour);
        // The strip is only a marker, so it is kept from taking pointer hits meant for its tab.
        highlight.raycast_target = false;
        // The screen starts with the first tab, Kcal, marked.
        highlight.game_object().set_active(i == 0);
        gm.ActBtn[i] = &highlight.game_object();
        Hover_Record& hover = b.game_object().add_component<Hover_Record>();
        hover.Ri = static_cast<std::int32_t>(i);
        hover.Gm = &gm.game_object();
        hovers[i] = &hover;
    }
    // In a viewer a glance at a tab shows its graph.
    for (Hover_Record* hover : hovers) hover->ActBtn = gm.ActBtn;
}

void build_axis(ws::GameObject& chart, ws::GameObject& plot, Graph_Manager& gm) {
    // The unit, at the card's top left corner over the value axis.
    gm.Value_name = &ui::label(chart, "Value_name", "", ui::anchored({0, 1}, 16, -8, 140, 32), ui::kBodySize,
                               kInkColour, ws::TextAnchor::MiddleLeft);
    gm.Value_name->bold = true;
    for (int i = 0; i < Graph_Manager::kAxisLabels; ++i) {
        const float y = static_cast<float>(i) / 6.0f; // six axis steps: a full bar
        ws::Image& grid = ui::image(plot, "Grid_" + std::to_string(i), span({0, y}, {1, y}, {0.5f, 0.5f}, {}, {0, 2}),
                                    i == 0 ? kAxisColour : kGridColour);
        grid.raycast_target = false;
        gm.Num[static_cast<size_t>(i)] =
            &ui::label(plot, "Num_" + std::to_string(i), "", span({0, y}, {0, y}, {1, 0.5f}, {-8, 0}, {70, 30}),
                       ui::kSmallSize, kAxisColour, ws::TextAnchor::MiddleRight);
    }
    ui::image(plot, "Axis", span({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {2, 0}), kAxisColour).raycast_target = false;
}

void build_columns(ws::GameObject& plot, Graph_Manager& gm) {
    for (int k = 0; k < Graph_Manager::kDays; ++k) {
        const std::string n = std::to_string(k);
        const size_t i = static_cast<size_t>(k);
        const float column = 1.0f / Graph_Manager::kDays;
        const float x = column * (static_cast<float>(k) + 0.5f);
        const float half_bar = column * kBarShare / 2;
        ui::image(plot, "Track_" + n, span({x - half_bar, 0}, {x + half_bar, 1}, {0.5f, 0.5f}, {}, {}), kTrackColour)
            .raycast_target = false;
        ws::Image& bar = ui::image(plot, "Graph_" + n, span({x - half_bar, 0}, {x + half_bar, 1}, {0.5f, 0.5f}, {}, {}),
                                   ws::Color::white(), "Records/GreenBar");
        bar.type = ws::Image::Type::Filled;
        bar.fill_method = ws::Image::FillMethod::Vertical;
        bar.fill_origin = ws::Image::FillOrigin::Bottom;
        bar.set_fill_amount(0.0f);
        bar.raycast_target = false;
        gm.Graph[i] = &bar;
        // Under (or over) the column's middle, a column wide.
        const auto at = [&](float edge, float y, float h) {
            return span({x - column / 2, edge}, {x + column / 2, edge}, {0.5f, 0.5f}, {0, y}, {0, h});
        };
        gm.Value[i] = &ui::label(plot, "Value_" + n, "", at(1, 22, 28), ui::kSmallSize, kInkColour);
        gm.Date[i] = &ui::label(plot, "Date_" + n, "", at(0, -20, 26), kDateSize);
        gm.Week[i] = &ui::label(plot, "Week_" + n, "", at(0, -44, 24), ui::kSmallSize);
        // The year, under the first column of each year on the page.
        ws::Text& year = ui::label(plot, k == 0 ? std::string("Year") : "Year_" + n, "", at(0, -67, 24),
                                   ui::kSmallSize, kInkColour);
        year.bold = true;
        gm.Years[i] = &year;
    }
    gm.Year = gm.Years[0];
}

void build_paging(ws::GameObject& canvas, Graph_Manager& gm) {
    ws::Button& prev = ui::button(canvas, "BtnPrev", "<", ui::centered(-590, -60, 70, 120), "Graph_Manager.Btn_Prev",
                                  [&gm] { gm.Btn_Prev(); });
    ws::Button& next = ui::button(canvas, "BtnNext", ">", ui::centered(590, -60, 70, 120), "Graph_Manager.Btn_Next",
                                  [&gm] { gm.Btn_Next(); });
    // Under the chart on a tall screen.
    ui::portrait(prev.game_object(), ui::centered(-200, kPortraitChartY - kPortraitChartHeight / 2 - 80, 160, 90));
    ui::portrait(next.game_object(), ui::centered(200, kPortraitChartY - kPortraitChartHeight / 2 - 80, 160, 90));
    gm.BtnPrev = &prev.game_object();
    gm.BtnNext = &next.game_object();
}

} // namespace

// Has to run before build_records_scene, which looks up all three sprites by path.
void register_records_assets(ws::World& world) {
    register_bar(world, "Records/RedBar", {0.9f, 0.25f, 0.22f, 1.0f});
    register_bar(world, "Records/BlueBar", {0.2f, 0.45f, 0.9f, 1.0f});
    register_bar(world, "Records/GreenBar", {0.2f, 0.72f, 0.4f, 1.0f});
}

void build_records_scene(ws::World& world) {
    ui::main_camera(world);
    ws::GameObject& manager = world.create_object("Graph_Manager");
    manager.add_component<ws::AudioSource>(); // Naudio
    Graph_Manager& gm = manager.add_component<Graph_Manager>();
    gm.BGM_Graph = ui::clip(world, "Audio/BGM_Graph");
    gm.SFXBtnClick = ui::clip(world, ui::kClickClip);
    gm.SFXRolOver = ui::clip(world, "Audio/RolOver");
    gm.RedBar = world.resources().get<ws::Sprite>("Records/RedBar");
    gm.BlueBar = world.resources().get<ws::Sprite>("Records/BlueBar");
    gm.GreenBar = world.resources().get<ws::Sprite>("Records/GreenBar");

    ws::GameObject& canvas = ui::canvas(world);
    // The screen's own colours take the palette chosen on the options screen;
    // the chart keeps its light card, so the weekday colours read on it.
    ws::Image& background = ui::image(canvas, "Background", ui::fill(), ui::kHousePalette.bg_001);
    background.raycast_target = false;
    background.game_object().set_tag("BG_001");
    ws::Text& title = ui::label(canvas, "Title", "Records", ui::top(50, 600, 70), ui::kHeadingSize,
                                ui::kHousePalette.text_002);
    // Clear of the menu button on a tall screen.
    ui::portrait(title.game_object(), ui::top(24, 300, 64));
    // The way back, on screen as well as by the back key.
    ui::button(canvas, "Btn_Back", "Menu", ui::anchored({0, 1}, 24, -24, 160, 60), "Graph_Manager.Btn_Back",
               [&gm] { gm.Btn_Back(); }, ui::kHousePalette.spot_002)
        .game_object()
        .set_tag("Spot_002");
    build_tabs(canvas, gm);

    ws::GameObject& chart = ui::rect(canvas, "Chart", ui::centered(0, kChartY, kChartWidth, kChartHeight));
    ui::portrait(chart, ui::centered(0, kPortraitChartY, kPortraitChartWidth, kPortraitChartHeight));
    ui::image(chart, "Card", ui::fill(), kCardColour).raycast_target = false;
    // What the graph shown counts (the calories are active ones), over the card.
    gm.Caption = &ui::label(chart, "Graph_Caption", "", span({0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 26}, {0, 32}),
                            ui::kBodySize, ui::kHousePalette.text_002);
    gm.Caption->game_object().set_tag("Text_002");
    ws::GameObject& plot = ui::rect(chart, "Plot", inset(kPlotMargins));
    ui::portrait(plot, inset(kPortraitPlotMargins));
    build_axis(chart, plot, gm);
    build_columns(plot, gm);
    build_paging(canvas, gm);
    kit::apply_chosen_palette(world);
}

// ---------------------------------------------------------------- registration


void register_records_scenes(ws::World& world) {
    // The screen's sounds from the synthesised bank, under the names its
    // scene data uses (another group may have named them first).
    ws::Resources& r = world.resources();
    for (const auto& [alias, name] : {std::pair{"BGM_Graph", "MusicCalm"}, std::pair{"RolOver", "Rollover"},
                                      std::pair{"Btn_Click", "Click"}}) {
        if (!r.has<ws::AudioClip>(std::string("Audio/") + alias)) ws::register_synth_clip_alias(r, alias, name);
    }
    register_records_assets(world);
    world.scenes().add(scene_names::kRecord, build_records_scene);
    // What the games earn reaches the day as they are played, whichever
    // screen the player goes to next.
    if (!world.system<RecordsBank>()) world.add_system<RecordsBank>(world);
}

} // namespace scenes
