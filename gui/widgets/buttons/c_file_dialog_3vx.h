// CFileDialog3Vx: a button that asks for a file with the instrument's file
// dialog and hands the chosen path to the editor as its text.
#pragma once

#include "gui/widgets/base/c_control_vx.h"

class FileDialog_c;

namespace vintrel::gui {

class CFileDialog3Vx : public CControlVx {
public:
    CFileDialog3Vx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                   FileDialog_c* dialog);

    // A cancelled dialog reports nothing.
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;

private:
    FileDialog_c* dialog_;
};

}  // namespace vintrel::gui
