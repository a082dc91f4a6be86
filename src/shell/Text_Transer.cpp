#include "src/shell/Text_Transer.h"

#include "src/platform/Browser.h"

void Text_Transer::awake() { register_method("OnClick", [this] { OnClick(); }); }

void Text_Transer::OnClick() { platform::Browser::open_notice_page(); }
