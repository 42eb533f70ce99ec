// The system settings table.
#include "framework/engine/settings/sys_glo.h"

#include <cstdint>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"

namespace {

// A number that names no setting. Its full range keeps whatever a stored
// value holds there, so a rewrite changes nothing at that place.
constexpr ParameterRow unnamedPlaceholder() {
    return numberRow(nullptr, "", INT32_MIN, INT32_MAX, 0, 0);
}

}  // namespace

SysGlo_c::SysGlo_c(const char* prefix) : SysGloBase_c(prefix, kValueSuffix) {}

void SysGlo_c::defineSingleSlotParameters(ParaSet_c** shared) {
    ParaSet_c* set = obtainParaSet(shared, 1, kParameterCount);
    if (paraSet != nullptr) paraSet->setBlockOrder(0);
    const ParameterRow rows[kParameterCount] = {
        numberRow("Version", "", 200, 9900, 2, 200),
        unnamedPlaceholder(),
        listRow("Cir/Lin Knob Movement", "", 0, 1, 8, 1, "CircularLinear  "),
        onOffRow("NoteDisplayType", 0),
        onOffRow("Pad Velocity", 1),
        listRow("PanMode", "", 0, 1, 5, 1, "EqVolEqPow"),
        onOffRow("Jump To Save Dir", 1),
        listRow("Font Color", "", 0, 2, 8, 0, "Red     LightRedWhite   "),
        fileNameRow("Default Preset Path"),
        unnamedPlaceholder(),
        numberRow("Former ZOBRIX stuff", "", 0, 9, 0, 0),
        fileNameRow("Data Path"),
        textRow("Version string to display", false),
        unnamedPlaceholder(),
        onOffRow("EditIns follows Morp", 0),
        onOffRow("ECS follows EditIns", 0),
    };
    defineParameterSet(set, rows, kParameterCount);
}
