// The system settings table.
#include "framework/engine/settings/sys_glo.h"

#include <cstdint>

#include "framework/base/params/para_set.h"
#include "framework/engine/settings/setting_rows.h"

namespace {

// A number that names no setting. Its full range keeps whatever a stored
// value holds there, so a rewrite changes nothing at that place.
constexpr SettingRow unnamedPlaceholder() {
    return setting_rows::number(nullptr, INT32_MIN, INT32_MAX, 0);
}

}  // namespace

SysGlo_c::SysGlo_c(const char* prefix) : SysGloBase_c(prefix, kValueSuffix) {}

void SysGlo_c::defineSingleSlotParameters(ParaSet_c** shared) {
    using namespace setting_rows;
    ParaSet_c* set = obtainParaSet(shared, 1, kParameterCount);
    if (paraSet != nullptr) paraSet->setBlockOrder(0);
    if (set == nullptr) return;
    const SettingRow rows[kParameterCount] = {
        number("Version", 200, 9900, 200, 2),
        unnamedPlaceholder(),
        list("Cir/Lin Knob Movement", 8, 0, 1, 1, "CircularLinear  "),
        onOff("NoteDisplayType", 0),
        onOff("Pad Velocity", 1),
        list("PanMode", 5, 0, 1, 1, "EqVolEqPow"),
        onOff("Jump To Save Dir", 1),
        list("Font Color", 8, 0, 2, 0, "Red     LightRedWhite   "),
        fileName("Default Preset Path"),
        unnamedPlaceholder(),
        number("Former ZOBRIX stuff", 0, 9, 0),
        fileName("Data Path"),
        text("Version string to display"),
        unnamedPlaceholder(),
        onOff("EditIns follows Morp", 0),
        onOff("ECS follows EditIns", 0),
    };
    defineRows(*set, rows, kParameterCount);
    set->replicateFirstSlot();
}
