// The system-wide note switches.
#include "instrument/settings/sys_glo_vintrel.h"

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"

namespace {

// The rows follow the enum order: the version (200..9900, starting at 200), then the two switches,
// both off until a stored value sets them.
constexpr ParameterRow kRows[SysGloVintrel_c::kParameterCount] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("Map 35 to 84", 0),
    onOffRow("Note Selects Pad", 0),
};

}  // namespace

SysGloVintrel_c::SysGloVintrel_c(const char* prefix) : SysGloBase_c(prefix, kValueSuffix) {
    // The parameters exist as soon as the object does, before any load.
    defineSingleSlotParameters(&ownSet_);
}

void SysGloVintrel_c::defineSingleSlotParameters(ParaSet_c** shared) {
    ParaSet_c* set = obtainParaSet(shared, 1, kParameterCount);
    if (paraSet != nullptr) paraSet->setBlockOrder(0);
    defineParameterSet(set, kRows, kParameterCount);
}
