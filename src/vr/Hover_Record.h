#pragma once
// Hover_Record: a tab of the records screen chosen by a glance. Gaze in
// draws the tab's graph at once (no dwell) and moves the highlight to this
// tab; gaze out does nothing. The graphs belong to the screen's
// Graph_Manager on `Gm`, which this tab reaches by the names of its graph
// methods, so the viewer pieces need not know the records screen.

#include <array>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer.h"

class Hover_Record : public ws::Behaviour, public ws::PointerEnterHandler, public ws::PointerExitHandler {
public:
    std::string_view type_name() const override { return "Hover_Record"; }

    static constexpr int kGraphs = 8;
    // The screen's graph methods by graph index (kcal, time, running ...).
    static constexpr std::array<const char*, kGraphs> kGraphMethods{
        "Cal_UI", "Time_UI", "Running_UI", "Tennis_UI", "Boxing_UI", "Baseball_UI", "Bowling_UI", "Golf_UI"};

    std::int32_t Ri = 0;                          // the graph of this tab, 0..7
    ws::GameObject* Gm = nullptr;                 // the screen's controller object
    ws::Behaviour* GM = nullptr;                  // its Graph_Manager, fetched at start
    std::array<ws::GameObject*, kGraphs> ActBtn{}; // the screen's tab highlights

    void start() override;
    void on_pointer_enter(const ws::PointerEvent& e) override;
    void on_pointer_exit(const ws::PointerEvent&) override {}

private:
    void highlight(int tab);
};
