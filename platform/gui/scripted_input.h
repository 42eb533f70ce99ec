// ScriptedInput: the input double for tests. A script of pointer and button
// states, each from a time on, over a fake clock that only sleeping advances,
// so that every press loop runs the same way on every machine.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/input_source.h"

namespace vintrel::gui {

class ScriptedInput final : public InputSource {
public:
    struct Step {
        uint32_t atMs;
        CPoint pointer;
        int32_t buttons;
    };

    // From `atMs` on (fake clock) the pointer is at `pointer` with `buttons` held.
    void at(uint32_t atMs, CPoint pointer, int32_t buttons);

    CPoint pointer() override { return current().pointer; }
    int32_t buttons() override { return current().buttons; }
    void pump() override { ++pumps_; }
    uint32_t nowMs() override { return now_; }
    void sleepMs(uint32_t milliseconds) override { now_ += milliseconds; }

    void setNow(uint32_t ms) { now_ = ms; }
    int32_t pumps() const { return pumps_; }

private:
    Step current() const;

    std::vector<Step> steps_;
    uint32_t now_ = 0;
    int32_t pumps_ = 0;
};

}  // namespace vintrel::gui
