// Turns setting rows into parameter definitions.
#include "framework/engine/settings/setting_rows.h"

#include <algorithm>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"

namespace setting_rows {

namespace {

// Each row kind maps to its own Parameter_c definition call, and fields that kind does not use
// (curve outside numbers, extra outside lists) are ignored.
void defineRow(Parameter_c& p, const SettingRow& r) {
    switch (r.kind) {
        case kKindNumber:
            p.defineNumeric(r.name, r.unit, r.curve, r.min, r.max, r.decimals, r.defaultValue, 0);
            break;
        case kKindOnOff:
            p.defineOnOff(r.name, r.defaultValue);
            break;
        case kKindList:
            p.defineList(r.name, r.unit, r.min, r.max, r.decimals, r.defaultValue, r.items,
                         r.extra);
            break;
        case kKindText:
            p.defineString(r.name, r.fileNameOnly, r.noExtension, r.items);
            break;
        case kKindMidiChannel:
            p.defineMidiChannel(r.name, r.min, r.max, r.defaultValue);
            break;
        case kKindNote:
            p.defineNote(r.name, r.min, r.max, 0, r.defaultValue);
            break;
        case kKindDecibel:
            p.defineDecibel(r.name, r.min, r.max, r.defaultValue, true);
            break;
        // kKindNone and any other kind not listed leave the parameter as it was.
        default:
            break;
    }
}

}  // namespace

void defineRows(ParaSet_c& set, const SettingRow* rows, int count) {
    // Slot 0 is used as an array indexed by parameter number, so rows[i] defines parameter i.
    Parameter_c* slot = set.getSlot(0);
    if (slot == nullptr || rows == nullptr) return;
    // Taking the smaller count drops surplus rows. Parameters past count stay undefined here, and
    // a count of zero or less defines nothing.
    const int n = std::min(count, set.getParameterCount());
    for (int i = 0; i < n; ++i) defineRow(slot[i], rows[i]);
}

}  // namespace setting_rows
