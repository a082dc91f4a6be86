#pragma once
// The pattern every count of boxing is shown with: grouped digits ("1,250").

inline constexpr const char* kCountPattern = "{0:#, ##0}";
