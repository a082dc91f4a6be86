#pragma once
// The engine's text formatting: number patterns and calendar dates.

#include "engine/format/date.h"
#include "engine/format/number_format.h"
