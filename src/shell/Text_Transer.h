#pragma once
// Text_Transer: the options screen's notice button; it opens the maker's
// notice page in the browser. When no browser can be opened it says so on
// screen (in `status`, on a page of its own), with the address to visit
// in the words it stands for (the escaped Korean path shown in Hangul),
// broken over lines that fit the card.

#include <functional>
#include <string>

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

    ws::Text* status = nullptr; // the screen's lines for "no browser"
    // Called to show `status` (the options' pages show its card).
    std::function<void()> show_status;

    // The address with its escaped characters of a language (%ED%99%88)
    // shown as themselves; ASCII escapes and anything not whole UTF-8 stay
    // as written.
    static std::string readable(const std::string& url);
    // The address in lines of at most `width` Latin characters (a Hangul one
    // counts two), broken after a '/' or before a '?' or '&', and only when
    // a piece is longer than a line between its characters (never inside a
    // %XX escape).
    static std::string broken(const std::string& address, size_t width);
    static constexpr size_t kLineChars = 44;

    void awake() override;
    void OnClick();
};
