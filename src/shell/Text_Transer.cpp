/*
 * Registers OnClick by name; a press tries the browser first and fills in and shows status only
 * when that fails.
 */
#include "src/shell/Text_Transer.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "src/platform/Browser.h"

void Text_Transer::awake() { register_method("OnClick", [this] { OnClick(); }); }

void Text_Transer::OnClick() {
    if (platform::Browser::open_notice_page() || !status) return;
    status->text = "No web browser could be opened. The notices are at " + platform::Browser::notice_url();
    status->game_object().set_active(true);
}
