#include "src/shell/OptionsPages.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

void OptionsPages::Show(int page) {
    if (page < 0 || page >= kPageCount) return;
    shown_ = page;
    for (int i = 0; i < kPageCount; ++i) {
        if (pages[static_cast<size_t>(i)]) pages[static_cast<size_t>(i)]->set_active(i == page);
        // The shown page's tab cannot be pressed again; it reads as chosen.
        if (tabs[static_cast<size_t>(i)]) tabs[static_cast<size_t>(i)]->interactable = i != page;
    }
}
