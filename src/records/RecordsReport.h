#pragma once
// The day totals of the records screen as text, for `wristsports records`:
// every banked day, oldest first, one line per day with its eight values
// (calories, active time, running, tennis, boxing, baseball, bowling, golf).
//
// Table: a header and aligned columns; active kcal with one decimal, active time as
// h:mm:ss, the rest as stored. A value whose key is missing shows as "-".
// CSV: a header line, then ISO dates and the stored numbers (active time in
// seconds), a missing value as an empty field.

#include <iosfwd>
#include <string>
#include <vector>

namespace ws {
class Preferences;
}

// A stored value that is not a finite number shows as 0. Returns the keys of
// such values, for the caller to report.
std::vector<std::string> write_records_report(std::ostream& out, const ws::Preferences& prefs, bool csv);
