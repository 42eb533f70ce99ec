// CPadArranger: the instrument's 48 pads as three banks of 4 x 4 labelled
// cells, each showing its pad's trigger key in the active user map. Dragging
// one cell onto another exchanges the two pads' keys; a click auditions the
// pad. One value entry per pad holds its key (0..1 for notes 0..127).
#pragma once

#include <string>

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/synth_access.h"

namespace vintrel::gui {

class CPadArranger : public CControlVx {
public:
    static constexpr int32_t kAuditionVelocity = 96;
    static constexpr uint32_t kAuditionMs = 20;

    // Works only while the gate parameter's integer value is 0 or more.
    CPadArranger(const CRect& size, CControlListenerVx* listener, int32_t tag,
                 int32_t gateParameter, CBitmap* background, SynthAccess_i* synth, int32_t count,
                 CColor textColor);

    void draw(CDrawContext* context) override;
    // Press and release on one cell audition it; on two cells exchange their keys.
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;

    // The pad under a point; -1 outside the 12 x 4 cells.
    int32_t padAt(CPoint where) const;
    CRect cellRect(int32_t pad) const;
    // "--" without an active user map; else the key number or its note name.
    std::string cellText(int32_t pad) const;
    int32_t cellSize() const { return cellSize_; }

private:
    // What the cells show: nothing ("--"), key numbers or note names.
    enum class CellLabels { kNone, kNumbers, kNames };

    bool active() const;
    // Asked once for every cell: the first pad's text says numbers or names.
    CellLabels cellLabels() const;
    std::string cellText(int32_t pad, CellLabels labels) const;
    int32_t keyOf(int32_t pad) const;
    void exchange(CDrawContext* context, int32_t a, int32_t b);
    void audition(int32_t pad);
    std::string displayText(int32_t id) const;

    BitmapRef background_;
    SynthAccess_i* synth_;
    int32_t gateParameter_;
    int32_t count_;
    CColor textColor_;
    int32_t cellSize_;
    int32_t pressedCell_ = -1;
    int32_t releasedCell_ = -1;
};

}  // namespace vintrel::gui
