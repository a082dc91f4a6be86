/*
 * Holds the parts of the JSON record code that need no template: float conversion and parsing with
 * an object check.
 */
#include "engine/storage/json_record.h"

#include <charconv>
#include <cmath>

namespace ws::json_detail {

double float_as_json_number(float value) {
    if (!std::isfinite(value)) {
        return value; // written as null: JSON has no NaN or infinity
    }
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that identify the float; reading them
    // as a double keeps those digits when dumped.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, r.ptr, shortest);
    return shortest;
}

JsonStatus parse_object(std::string_view text, OrderedJson& out) {
    try {
        out = OrderedJson::parse(text.begin(), text.end());
    } catch (const OrderedJson::parse_error& e) {
        return JsonStatus{std::string("not valid JSON: ") + e.what()};
    }
    if (!out.is_object()) {
        return JsonStatus{"expected a JSON object"};
    }
    return JsonStatus{};
}

} // namespace ws::json_detail
