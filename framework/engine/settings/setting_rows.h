// SettingRow: one parameter of a settings part as one table row (kind, name,
// range, default, decimals or item width, items, unit). The settings parts
// declare their whole parameter lists as tables of these rows, in stored
// order, and define a set's first program slot from them in one call.
#pragma once

#include <cstdint>

#include "framework/base/params/parameter_descriptor.h"

class ParaSet_c;

struct SettingRow {
    ParameterKind kind = kKindNone;
    const char* name = nullptr;  // null: the parameter has no name
    int min = 0;
    int max = 0;
    int defaultValue = 0;
    // Decimals of a number (shown divided by 10^decimals), item width of a list.
    int16_t decimals = 0;
    // Item run of a list; default text of a text.
    const char* items = nullptr;
    const char* unit = "";
    float curve = 0.0f;
    // Alternative item runs a stored list name may use (null-terminated).
    const char* const* extra = nullptr;
    bool fileNameOnly = false;  // texts: a path shown as its file name,
    bool noExtension = false;   // without its extension
};

namespace setting_rows {

constexpr SettingRow number(const char* name, int min, int max, int defaultValue,
                            int16_t decimals = 0, const char* unit = "", float curve = 0.0f) {
    return {kKindNumber, name, min, max, defaultValue, decimals, nullptr, unit, curve};
}

constexpr SettingRow onOff(const char* name, int defaultValue) {
    return {kKindOnOff, name, 0, 1, defaultValue};
}

constexpr SettingRow list(const char* name, int16_t width, int min, int max, int defaultValue,
                          const char* items, const char* unit = "",
                          const char* const* extra = nullptr) {
    return {kKindList, name, min, max, defaultValue, width, items, unit, 0.0f, extra};
}

constexpr SettingRow text(const char* name) {
    return {kKindText, name, 0, 0, 0, 0, ""};
}

// A path shown as its file name without extension.
constexpr SettingRow fileName(const char* name) {
    return {kKindText, name, 0, 0, 0, 0, "", "", 0.0f, nullptr, true, true};
}

constexpr SettingRow midiChannel(const char* name, int min, int max, int defaultValue) {
    return {kKindMidiChannel, name, min, max, defaultValue};
}

constexpr SettingRow noteNumber(const char* name, int min, int max, int defaultValue) {
    return {kKindNote, name, min, max, defaultValue};
}

// A level in dB whose step below the minimum means minus infinity ("-oo");
// the default is given in steps of 0.2 dB.
constexpr SettingRow decibel(const char* name, int minDb, int maxDb, int defaultSteps) {
    return {kKindDecibel, name, minDb, maxDb, defaultSteps};
}

// Defines parameter i of the set's slot 0 from rows[i], for i < count and
// within the set's parameter count.
void defineRows(ParaSet_c& set, const SettingRow* rows, int count);

}  // namespace setting_rows
