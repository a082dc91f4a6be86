#pragma once
// A lower module reaching up: the layering check must name this include.
#include "src/high/High.h"
