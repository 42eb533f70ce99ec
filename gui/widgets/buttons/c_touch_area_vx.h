// CTouchAreaVx: a command button. A press sends its command to the
// instrument; a repeating one sends again while held, first after 480 ms,
// then 40 ms sooner each time down to every 200 ms. It draws its face (a
// word or a symbol) where it acts; a caption beside it acts as it does.
#pragma once

#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/synth_access.h"

namespace vintrel::gui {

class CTouchAreaVx : public CControlVx {
public:
    CTouchAreaVx(const CRect& size, CControlListenerVx* listener, int32_t tag, SynthAccess_i* synth,
                 int32_t command, int32_t first, int32_t second, bool repeat);

    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    void draw(CDrawContext* context) override;
    // Its mouse area, or the caption box beside it.
    bool hitTest(const CPoint& where) const override;
    // The box of its caption in the parent's coordinates; empty for none.
    void setCaptionArea(const CRect& box) { captionArea_ = box; }
    const CRect& captionArea() const { return captionArea_; }
    // What a press sends: the command and its two arguments.
    int32_t command() const { return command_; }
    int32_t firstArgument() const { return first_; }
    int32_t secondArgument() const { return second_; }

private:
    // The command goes without a data pointer: the handler reads a text there.
    void send();

    SynthAccess_i* synth_;
    int32_t command_;
    int32_t first_;
    int32_t second_;
    bool repeat_;
    CRect captionArea_;
};

}  // namespace vintrel::gui
