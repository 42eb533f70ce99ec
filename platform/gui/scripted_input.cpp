// The scripted input's lookup: the last step that has begun.
#include "platform/gui/scripted_input.h"

#include <algorithm>

namespace vintrel::gui {

// upper_bound places a step after the steps with the same time, so the later call wins in
// current().
void ScriptedInput::at(uint32_t atMs, CPoint pointer, int32_t buttons) {
    Step step{atMs, pointer, buttons};
    auto place = std::upper_bound(steps_.begin(), steps_.end(), atMs,
                                  [](uint32_t t, const Step& s) { return t < s.atMs; });
    steps_.insert(place, step);
}

// Steps are sorted by time; before the first has begun, the pointer is at (0, 0) with nothing
// held.
ScriptedInput::Step ScriptedInput::current() const {
    Step result{0, {}, 0};
    for (const Step& step : steps_) {
        if (step.atMs > now_) break;
        result = step;
    }
    return result;
}

}  // namespace vintrel::gui
