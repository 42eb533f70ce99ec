// WaveBase_c: the base of the parts that hold sample data (the sample pool,
// the wavetables, the loop slicer): a part with the sample edits and sharing
// hooks. A zone's data holder has the edits and hooks without being a part:
// an instance holds thousands of zones, and none plays, takes parameters or
// joins the engine as a part does.
#pragma once

#include "framework/base/parts/part.h"
#include "sound/sources/samples/sample_data_edits.h"

class WaveBase_c : public Part_c, public SampleDataEdits_c {};
