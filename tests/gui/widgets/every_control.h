// One of every control, laid out in a row from a point, over the real skin
// and an instrument double whose parameters suit them. The gallery and the
// robustness test share it.
#pragma once

#include <functional>
#include <vector>

#include "gui/widgets/widget_bench.h"

namespace widgets_test {

struct PlacedControl {
    const char* name;
    CControl* control;
    // Shows a value 0..1 the way the editor would.
    std::function<void(float)> show;
};

// Parameters of the tags the controls use.
void defineEveryControlParameters(FakeSynth& synth);

// Adds the controls to the bench's frame in a row (wrapping at the frame's
// width) from `origin`; `bitmap` gives skin bitmaps by id.
std::vector<PlacedControl> placeEveryControl(Bench& bench, FakeSynth& synth, CPoint origin,
                                             const std::function<CBitmap*(int32_t)>& bitmap);

}  // namespace widgets_test
