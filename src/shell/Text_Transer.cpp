#include "src/shell/Text_Transer.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "src/platform/Browser.h"

void Text_Transer::awake() { register_method("OnClick", [this] { OnClick(); }); }

void Text_Transer::OnClick() {
    if (platform::Browser::open_notice_page() || !status) return;
    status->text = "No web browser could be opened.\nThe notices are at\n" + broken(platform::Browser::notice_url(), kLineChars);
    status->game_object().set_active(true);
    if (show_status) show_status();
}

std::string Text_Transer::broken(const std::string& url, size_t width) {
    std::string out;
    size_t start = 0;
    while (url.size() - start > width) {
        size_t cut = start + width;
        // After the last '/' in the second half of the line, if there is one.
        const size_t slash = url.rfind('/', cut - 1);
        if (slash != std::string::npos && slash > start + width / 2) {
            cut = slash + 1;
        } else {
            const size_t escape = url.rfind('%', cut - 1);
            if (escape != std::string::npos && escape + 3 > cut && escape > start) cut = escape;
        }
        out.append(url, start, cut - start).push_back('\n');
        start = cut;
    }
    out.append(url, start, std::string::npos);
    return out;
}
