// The file button.
#include "gui/widgets/buttons/c_file_dialog_3vx.h"

#include "framework/base/files/file_dialog.h"

namespace vintrel::gui {

CFileDialog3Vx::CFileDialog3Vx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                               FileDialog_c* dialog)
    : CControlVx(size, listener, tag), dialog_(dialog) {
    textMode_ = true;
    labelText_ = true;
}

void CFileDialog3Vx::mouse(CDrawContext* context, CPoint&, int32_t) {
    if (!dialog_) return;
    const char* chosen = dialog_->show();
    editedText_ = chosen ? chosen : "";
    if (!editedText_.empty()) tellListener(context);
}

}  // namespace vintrel::gui
