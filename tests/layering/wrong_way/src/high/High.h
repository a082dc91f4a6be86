#pragma once
// The higher module, which may use the lower one.
#include "src/low/Low.h"
