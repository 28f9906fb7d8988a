#pragma once

#include <cstdint>
#include <string_view>

namespace tallyfold {

// The value of one worksheet cell. Text is held as a view: a CellValue is made
// and written within one expression while a row is built, so the text it
// points at always outlives it.
struct CellValue {
    enum class Kind { string, currencyCents, percent, integer, number };

    Kind kind = Kind::string;
    std::string_view text; // string
    int64_t whole = 0;     // currencyCents, integer
    double fraction = 0;   // percent (1.0 is 100 %), number

    static CellValue string(std::string_view text) { return {Kind::string, text, 0, 0}; }
    static CellValue currencyCents(int64_t cents) { return {Kind::currencyCents, {}, cents, 0}; }
    static CellValue percent(double fraction) { return {Kind::percent, {}, 0, fraction}; }
    static CellValue integer(int64_t value) { return {Kind::integer, {}, value, 0}; }
    static CellValue number(double value) { return {Kind::number, {}, 0, value}; }
};

} // namespace tallyfold
