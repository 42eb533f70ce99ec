// Defining a program row of parameters from a part's table of rows.
#include "framework/base/params/parameter_row.h"

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"

namespace {

// Picks the typed definer from the row's kind and hands it the row fields that definer takes.
// Undefined leaves the parameter untouched, so it keeps whatever descriptor it already had.
void defineOne(Parameter_c& p, const ParameterRow& row) {
    switch (row.kind) {
        case ParameterRow::Kind::Number:
            p.defineNumeric(row.name, row.unit, row.curve, row.min, row.max, row.decimals,
                            row.defaultValue, row.displayWidth);
            // Called with the row's flag whether true or false, after the definer has filled the
            // descriptor.
            p.setInfiniteAtMax(row.infiniteAtMax);
            break;
        case ParameterRow::Kind::List:
            p.defineList(row.name, row.unit, row.min, row.max, row.decimals, row.defaultValue,
                         row.items, row.extra);
            p.setInfiniteAtMax(row.infiniteAtMax);
            break;
        case ParameterRow::Kind::OnOff:
            p.defineOnOff(row.name, row.defaultValue);
            break;
        case ParameterRow::Kind::Decibel:
            p.defineDecibel(row.name, row.min, row.max, row.defaultValue, row.minusInfinity);
            break;
        case ParameterRow::Kind::Pan:
            p.definePan(row.name);
            break;
        case ParameterRow::Kind::Note:
            // Decimals are always 0 here, so a note row has no cents and row.decimals is ignored.
            p.defineNote(row.name, row.min, row.max, 0, row.defaultValue);
            break;
        case ParameterRow::Kind::Text:
            // For a text row, items is its default text, which textRow sets to "".
            p.defineString(row.name, row.fileNameOnly, row.noExtension, row.items);
            break;
        case ParameterRow::Kind::MidiChannel:
            p.defineMidiChannel(row.name, row.min, row.max, row.defaultValue);
            break;
        case ParameterRow::Kind::State:
            // A state row becomes an unsaved integer, which program blocks do not store.
            p.defineUnsavedInteger(row.name, row.min, row.max, row.defaultValue);
            break;
        case ParameterRow::Kind::Undefined:
            break;
    }
}

}  // namespace

// count is not checked against either array, so both must hold at least count elements. A count of
// zero or less defines nothing.
void defineParameterRows(Parameter_c* params, const ParameterRow* rows, int count) {
    if (params == nullptr || rows == nullptr) return;
    for (int i = 0; i < count; ++i) defineOne(params[i], rows[i]);
}

void defineParameterSet(ParaSet_c* set, const ParameterRow* rows, int count) {
    if (set == nullptr) return;
    // Slot 0 must be fully defined before the copy, because replicateFirstSlot spreads slot 0 to
    // the other slots.
    defineParameterRows(set->getSlot(0), rows, count);
    set->replicateFirstSlot();
}
