// CFileDialog3Vx: a button that asks for a file with the instrument's file
// dialog and hands the chosen path to the editor as its text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/base/c_control_vx.h"

class FileDialog_c;
class FileDialogOwner_i;

namespace vintrel::gui {

// What the dialog of a button that owns one shows and remembers. The button
// keeps its own copies, so the texts may be temporaries of the caller.
struct FileDialogSettings {
    std::string title;
    std::string filterName;
    // At most 16 are kept.
    std::vector<std::string> patterns;
    // Empty: the dialog's own default value name.
    std::string registryName;
    int mode = 0;
};

class CFileDialog3Vx : public CControlVx {
public:
    // A button over a dialog its caller keeps.
    CFileDialog3Vx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                   FileDialog_c* dialog);
    // A button with a dialog of its own, made from the settings, whose
    // choosers stay above the owner's window.
    CFileDialog3Vx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                   FileDialogOwner_i* owner, const FileDialogSettings& settings);
    ~CFileDialog3Vx() override;

    // A cancelled dialog reports nothing.
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    // Its face, which says what it does.
    void draw(CDrawContext* context) override;

    FileDialog_c* dialog() const { return dialog_; }

private:
    struct OwnDialog;

    std::unique_ptr<OwnDialog> own_;
    FileDialog_c* dialog_;
};

}  // namespace vintrel::gui
