#pragma once
// MenuManager4: the boxing scene's switch between the playing panel and the
// between-games panel, following the boxing controller's goNext (the
// controller is found on the scene object named "Player_Manager").

#include "engine/core/behaviour.h"
#include "src/shell/TwoPanelSwitch.h"

class MenuManager4 : public ws::Behaviour, public TwoPanelSwitch {
public:
    std::string_view type_name() const override { return "MenuManager4"; }
    // The object whose GoNextSource it follows; a sport's scene contract
    // names its controller's object after it.
    static constexpr const char* kSourceName = "Player_Manager";

    GoNextSource* BC = nullptr;

    void start() override;
    void update() override;
    void ShowMenu(Menu* menu) { show_menu(menu); }
};
