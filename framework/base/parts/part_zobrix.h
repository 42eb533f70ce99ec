// PartZOBRIX_c: a part whose parameter set is the shared, scrambled-block kind
// (ParaSetZOBRIX_c), obtained through Part_c::attachZOBRIXParaSet. The
// instrument's state parts derive from it; it adds nothing else.
#pragma once

#include "framework/base/parts/part.h"

class PartZOBRIX_c : public Part_c {
public:
    PartZOBRIX_c() = default;
    ~PartZOBRIX_c() override = default;
};
