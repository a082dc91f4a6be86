#pragma once
// MenuManager3: the tennis scene's switch between the playing panel and the
// between-games panel, following the tennis controller's goNext (the
// controller is found on the scene object named "Player").

#include "engine/core/behaviour.h"
#include "src/shell/TwoPanelSwitch.h"

class MenuManager3 : public ws::Behaviour, public TwoPanelSwitch {
public:
    std::string_view type_name() const override { return "MenuManager3"; }

    // The object whose GoNextSource it follows; a sport's scene contract
    // names its controller's object after it.
    static constexpr const char* kSourceName = "Player";

    GoNextSource* TC = nullptr;

    void start() override;
    void update() override;
    void ShowMenu(Menu* menu) { show_menu(menu); }
};
