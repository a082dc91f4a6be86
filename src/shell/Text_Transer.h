#pragma once
// Text_Transer: the options screen's notice button; it opens the maker's
// notice page in the browser. When no browser can be opened it says so on
// screen (in `status`), with the address to visit.

#include "engine/core/behaviour.h"

namespace ws {
class Text;
}

class Text_Transer : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Text_Transer"; }

    // Declared by the screen; they carry no behaviour.
    ws::Text* Languge_Text = nullptr;
    ws::GameObject* kor = nullptr;
    ws::GameObject* jap = nullptr;
    ws::GameObject* eng = nullptr;

    ws::Text* status = nullptr; // the screen's line for "no browser"

    void awake() override;
    void OnClick();
};
