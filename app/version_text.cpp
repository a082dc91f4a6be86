#include "app/version_text.h"

#include "engine/about/library_versions.h"

// The build sets WS_VERSION from the project's version, the one place it is kept.
#ifndef WS_VERSION
#error "WS_VERSION is set by the build"
#endif

namespace app {

std::string version_text() {
    std::string text = "wristsports " WS_VERSION;
    for (const ws::LibraryVersion& lib : ws::library_versions()) {
        text += "\n" + lib.name + " " + lib.running;
        if (lib.built != lib.running) text += " (built with " + lib.built + ")";
    }
    return text;
}

} // namespace app
