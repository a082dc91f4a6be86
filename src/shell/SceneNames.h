#pragma once
// The scene names live with the scene transition in src/platform (below the
// records, which open scenes too); this name is kept for the shell and the
// sports that include it from here.
#include "src/platform/SceneNames.h"
