#pragma once
// The kinds of running missions.

enum class MissionType { SingleRun = 0, TotalMeter = 1, CoinSingleRun = 2 };
