// ParameterRow: one row of a part's parameter table (kind, name, unit, range,
// decimals or item width, default, curve, list items and their older names,
// infinite ends, how a path is shown, how wide a number is shown). A
// part declares each parameter once, as one row of a constant table, and
// defines its program row from the table in one call; storage, texts and the
// editor then read the descriptors the rows filled.
#pragma once

#include <cstdint>

class ParaSet_c;
class Parameter_c;

struct ParameterRow {
    enum class Kind : int8_t {
        Number,
        List,
        OnOff,
        Decibel,
        Pan,
        Note,
        Text,
        MidiChannel,
        State,      // editor state that program blocks do not store
        Undefined,  // a reserved place: no descriptor, stored as a plain integer
    };

    Kind kind = Kind::Number;
    const char* name = "";
    const char* unit = "";
    int32_t min = 0;
    int32_t max = 0;
    int16_t decimals = 0;  // decimal places of a number, item width of a list
    int32_t defaultValue = 0;
    float curve = 0.0f;           // curve factor of the normalised mapping; 0 = linear
    const char* items = nullptr;  // item run of a list, default text of a text
    bool infiniteAtMax = false;   // the maximum shows "oo" and means infinite
    bool minusInfinity = false;   // a level's bottom step shows "-oo" and means silence
    bool fileNameOnly = false;    // a text path is shown as its file name only
    bool noExtension = false;     // ... and without its extension
    // Further item runs of a list that stored names may use (null-terminated).
    const char* const* extra = nullptr;
    int16_t displayWidth = 0;  // above 0, a shown number is cut to that many characters
};

// A number min..max with `decimals` places (scaled value = value / 10^decimals).
constexpr ParameterRow numberRow(const char* name, const char* unit, int32_t min, int32_t max,
                                 int16_t decimals, int32_t defaultValue, float curve = 0.0f,
                                 bool infiniteAtMax = false) {
    return {ParameterRow::Kind::Number,
            name,
            unit,
            min,
            max,
            decimals,
            defaultValue,
            curve,
            nullptr,
            infiniteAtMax};
}

// A list of fixed-width item names for the values min..max; a stored name may
// also be one of the extra runs' names at the same place.
constexpr ParameterRow listRow(const char* name, const char* unit, int32_t min, int32_t max,
                               int16_t width, int32_t defaultValue, const char* items,
                               const char* const* extra = nullptr) {
    ParameterRow row{
        ParameterRow::Kind::List, name, unit, min, max, width, defaultValue, 0.0f, items, false};
    row.extra = extra;
    return row;
}

// A switch, 0 off and 1 on.
constexpr ParameterRow onOffRow(const char* name, int32_t defaultValue) {
    return {ParameterRow::Kind::OnOff, name, "", 0, 1, 0, defaultValue, 0.0f, nullptr, false};
}

// A level in 0.2 dB steps from minDb to maxDb (min and max hold whole dB), one
// step lower meaning minus infinity when asked; the default in steps.
constexpr ParameterRow decibelRow(const char* name, int32_t minDb, int32_t maxDb,
                                  int32_t defaultSteps, bool minusInfinity) {
    return {ParameterRow::Kind::Decibel,
            name,
            "dB",
            minDb,
            maxDb,
            0,
            defaultSteps,
            0.0f,
            nullptr,
            false,
            minusInfinity};
}

// A pan position -100..100 (-1.00..1.00), centre by default.
constexpr ParameterRow panRow(const char* name) {
    return {ParameterRow::Kind::Pan, name, "", -100, 100, 2, 0, 0.0f, nullptr, false, false};
}

// A MIDI note min..max shown as a note name (128, where allowed, shows "all").
constexpr ParameterRow noteRow(const char* name, int32_t min, int32_t max, int32_t defaultValue) {
    return {ParameterRow::Kind::Note, name, "", min, max, 0, defaultValue, 0.0f, nullptr, false};
}

// A text, empty by default; a path shown as its file name only when asked.
constexpr ParameterRow textRow(const char* name, bool fileNameOnly) {
    return {ParameterRow::Kind::Text, name, "", 0, 0, 0, 0, 0.0f, "", false, false, fileNameOnly};
}

// A text path shown as its file name without extension, empty by default.
constexpr ParameterRow fileNameRow(const char* name) {
    ParameterRow row = textRow(name, true);
    row.noExtension = true;
    return row;
}

// A MIDI channel 0..15, 16 meaning all channels.
constexpr ParameterRow midiChannelRow(const char* name, int32_t min, int32_t max,
                                      int32_t defaultValue) {
    return {ParameterRow::Kind::MidiChannel, name, "", min, max, 0, defaultValue};
}

// Editor state min..max that program blocks skip and program reads leave alone.
constexpr ParameterRow stateRow(const char* name, int32_t min, int32_t max, int32_t defaultValue) {
    return {ParameterRow::Kind::State, name, "", min, max, 0, defaultValue};
}

// A reserved place that stays undefined: no name, no kind, one stored integer.
constexpr ParameterRow undefinedRow() {
    return {ParameterRow::Kind::Undefined, nullptr, ""};
}

// The row with its maximum shown as "oo" (a number or a list).
constexpr ParameterRow withInfiniteAtMax(ParameterRow row) {
    row.infiniteAtMax = true;
    return row;
}

// The number row with its shown text cut to width characters.
constexpr ParameterRow withDisplayWidth(ParameterRow row, int16_t width) {
    row.displayWidth = width;
    return row;
}

// Defines params[0 .. count - 1] from rows[0 .. count - 1] with the typed
// definers; nothing for a null params or rows.
void defineParameterRows(Parameter_c* params, const ParameterRow* rows, int count);

// Defines program slot 0 of a new set from the rows and copies it into every
// other slot; nothing for a null set (one that is shared and already defined).
void defineParameterSet(ParaSet_c* set, const ParameterRow* rows, int count);
