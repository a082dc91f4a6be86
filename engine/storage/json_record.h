#pragma once
// JSON of plain records, fields in declaration order (as the save file keeps
// them), read tolerantly: a missing field keeps its default, an unknown one
// is ignored, and a field of the wrong type gives an error result instead of
// a crash; on any error the record is left as it was.
//
// A record lists its fields once, for writing and reading, in a function
// found next to the record's type:
//
//   struct GameData { int coins = 0; float distance = 0; std::string runner; };
//   template <typename Fields> void json_fields(Fields& f, GameData& d) {
//       f("coins", d.coins);
//       f("distance", d.distance);
//       f("runner", d.runner);
//   }
//
//   std::string text = to_json_text(data);        // {"coins":3,"distance":1.5,"runner":"A"}
//   JsonStatus status = from_json_text(text, data);
//
// Field types: bool, integers, float, double, std::string, std::vector of
// these, and nested records. Floats are written with their shortest digits
// (0.1f as 0.1, not 0.10000000149011612).

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ws {

using OrderedJson = nlohmann::ordered_json;

struct JsonStatus {
    std::string error; // empty when the read worked

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

namespace json_detail {

// The value of `value` as a double whose shortest text is the float's.
double float_as_json_number(float value);

struct Writer;
struct Reader;

template <typename T>
concept Record = std::is_class_v<T> && requires(Writer& w, T& r) { json_fields(w, r); };

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
OrderedJson to_value(const T& value);

struct Writer {
    OrderedJson object = OrderedJson::object();

    template <typename T>
    void operator()(const char* name, const T& value) {
        object[name] = to_value(value);
    }
};

template <typename T>
OrderedJson to_value(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return float_as_json_number(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        OrderedJson array = OrderedJson::array();
        for (const auto& element : value) {
            array.push_back(to_value(element));
        }
        return array;
    } else {
        static_assert(Record<T>, "a JSON field must be a number, bool, string, vector or record");
        Writer writer;
        T copy = value; // json_fields takes the record by reference for reading too
        json_fields(writer, copy);
        return std::move(writer.object);
    }
}

template <typename T>
bool from_value(const OrderedJson& json, T& value, const std::string& where, std::string& error);

struct Reader {
    const OrderedJson& object;
    std::string prefix;
    std::string error;

    template <typename T>
    void operator()(const char* name, T& value) {
        if (!error.empty()) {
            return;
        }
        const auto it = object.find(name);
        if (it != object.end()) {
            from_value(*it, value, prefix + name, error);
        }
    }
};

inline bool fail(std::string& error, const std::string& where, const char* expected) {
    error = "field '" + where + "': expected " + expected;
    return false;
}

template <typename T>
bool read_integer(const OrderedJson& json, T& value, const std::string& where, std::string& error) {
    if (json.is_number_unsigned()) {
        const auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return fail(error, where, "an integer in range");
        }
        value = static_cast<T>(v);
        return true;
    }
    if (json.is_number_integer()) {
        const auto v = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0) {
                return fail(error, where, "an integer in range");
            }
        } else if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                   v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
            return fail(error, where, "an integer in range");
        }
        value = static_cast<T>(v);
        return true;
    }
    return fail(error, where, "an integer");
}

template <typename T>
bool from_value(const OrderedJson& json, T& value, const std::string& where, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return fail(error, where, "true or false");
        }
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return read_integer(json, value, where, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            return fail(error, where, "a number");
        }
        value = static_cast<T>(json.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return fail(error, where, "a string");
        }
        value = json.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            return fail(error, where, "an array");
        }
        T elements;
        for (size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            if (!from_value(json[i], element, where + "[" + std::to_string(i) + "]", error)) {
                return false;
            }
            elements.push_back(std::move(element));
        }
        value = std::move(elements);
        return true;
    } else {
        static_assert(Record<T>, "a JSON field must be a number, bool, string, vector or record");
        if (!json.is_object()) {
            return fail(error, where, "an object");
        }
        Reader reader{json, where.empty() ? "" : where + ".", ""};
        json_fields(reader, value);
        error = reader.error;
        return error.empty();
    }
}

// Parses `text` as one JSON object; the error when it is not one.
JsonStatus parse_object(std::string_view text, OrderedJson& out);

} // namespace json_detail

// The record as compact JSON (indent >= 0: pretty, that many spaces).
template <json_detail::Record T>
std::string to_json_text(const T& record, int indent = -1) {
    return json_detail::to_value(record).dump(indent);
}

// Fills `record` from `text`. Fields missing from the text keep the values
// `record` had; on an error `record` is unchanged.
template <json_detail::Record T>
JsonStatus from_json_text(std::string_view text, T& record) {
    OrderedJson json;
    if (JsonStatus status = json_detail::parse_object(text, json); !status) {
        return status;
    }
    T parsed = record;
    std::string error;
    if (!json_detail::from_value(json, parsed, "", error)) {
        return JsonStatus{error};
    }
    record = std::move(parsed);
    return JsonStatus{};
}

} // namespace ws
