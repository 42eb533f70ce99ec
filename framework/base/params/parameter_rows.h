// A part's parameters as one table of rows: each row holds everything one
// typed definer of Parameter_c needs (kind, name, unit, range, default, items),
// so a parameter is declared once, as data, and the set, the program blocks and
// the editor all read the descriptor that row fills.
//
//   constexpr ParameterRow kRows[] = {
//       parameter_rows::numeric("Version", "", 0.0f, 200, 9900, 2, 200),
//       parameter_rows::onOff("OffOn", 1),
//   };
//   defineParameterTable(set, kRows);
#pragma once

#include <cstdint>
#include <span>

class ParaSet_c;
class Parameter_c;

struct ParameterRow {
    enum class Shape : uint8_t { Numeric, List, OnOff, Decibel, Pan };

    Shape shape = Shape::Numeric;
    const char* name = "";
    const char* unit = "";
    float curve = 0.0f;
    // Stored range; a decibel row keeps its range in whole dB here.
    int min = 0;
    int max = 0;
    // Decimal places of a number, item width of a list.
    int decimals = 0;
    // Stored default (for a decibel row, in 0.2 dB steps).
    int defaultValue = 0;
    // Item run of a list (not owned; a literal).
    const char* items = nullptr;
    // Decibel: the bottom step means minus infinity ("-oo").
    // Numeric: the top value is shown as infinite ("oo").
    bool edgeIsInfinite = false;
};

namespace parameter_rows {

constexpr ParameterRow numeric(const char* name, const char* unit, float curve, int min, int max,
                               int decimals, int defaultValue, bool infiniteAtMax = false) {
    return {ParameterRow::Shape::Numeric, name, unit, curve, min, max, decimals, defaultValue,
            nullptr, infiniteAtMax};
}

// Items are consecutive names of `width` characters; value min is the first.
constexpr ParameterRow list(const char* name, const char* unit, int min, int max, int width,
                            int defaultValue, const char* items) {
    return {ParameterRow::Shape::List, name, unit, 0.0f, min, max, width, defaultValue, items,
            false};
}

constexpr ParameterRow onOff(const char* name, int defaultValue) {
    return {ParameterRow::Shape::OnOff, name, "", 0.0f, 0, 1, 0, defaultValue, nullptr, false};
}

// A level of minDb..maxDb in 0.2 dB steps; defaultSteps in those steps.
constexpr ParameterRow decibel(const char* name, int minDb, int maxDb, int defaultSteps,
                               bool minusInfinity) {
    return {ParameterRow::Shape::Decibel, name, "dB", 0.0f, minDb, maxDb, 0, defaultSteps,
            nullptr, minusInfinity};
}

// -100..100 shown as L/R positions, centre default.
constexpr ParameterRow pan(const char* name) {
    return {ParameterRow::Shape::Pan, name, "", 0.0f, -100, 100, 2, 0, nullptr, false};
}

}  // namespace parameter_rows

// Fills one parameter from its row (through the parameter's own definers).
void defineParameterRow(Parameter_c& parameter, const ParameterRow& row);

// Defines rows[i] into parameter i of program slot 0 and copies slot 0 into
// every slot. Nothing for a null set, one already defined, or a table longer
// than the set; true when the set was defined here.
bool defineParameterTable(ParaSet_c* set, std::span<const ParameterRow> rows);
