// StateKeepingParaSet_c: a scrambled-block parameter set whose editor state
// (the unsaved integers, which blocks do not carry) survives reading a
// program block: restoring a project leaves the editor where it is instead
// of sending it back to its defaults.
#pragma once

#include "framework/base/params/para_set_zobrix.h"

class StateKeepingParaSet_c : public ParaSetZOBRIX_c {
public:
    using ParaSetZOBRIX_c::ParaSetZOBRIX_c;

    // ParaSet_c::readSlot, with every unsaved integer of the slot as it was.
    int readSlot(const int32_t* src, int size, int slot) override;
};
