// The file button.
#include "gui/widgets/buttons/c_file_dialog_3vx.h"

#include <algorithm>
#include <array>

#include "framework/base/files/file_dialog.h"

namespace vintrel::gui {

// The dialog and the texts it points into, which must live as long as it.
struct CFileDialog3Vx::OwnDialog {
    // The settings are copied first because the dialog keeps pointers into these strings. Members
    // are built in declaration order (settings, then patternList, then dialog), so the texts exist
    // before the dialog sees them.
    OwnDialog(FileDialogOwner_i* owner, const FileDialogSettings& from)
        : settings(from), dialog(owner) {
        // Patterns beyond kMaxPatterns are dropped. With 20 given and a limit of 16, the first 16
        // are kept, and patternList[16] stays null to end the list.
        const size_t n = std::min<size_t>(settings.patterns.size(), FileDialog_c::kMaxPatterns);
        // Trimming settings to the kept patterns keeps it matched with what patternList points to.
        settings.patterns.resize(n);
        for (size_t i = 0; i < n; ++i) patternList[i] = settings.patterns[i].c_str();
        dialog.title = settings.title.c_str();
        dialog.description = settings.filterName.c_str();
        dialog.patterns = patternList.data();
        dialog.mode = settings.mode;
        // With an empty name, the dialog keeps its own default value name.
        if (!settings.registryName.empty()) dialog.setRegistryName(settings.registryName.c_str());
    }

    FileDialogSettings settings;
    // The kept patterns, then the null that ends the list.
    std::array<const char*, FileDialog_c::kMaxPatterns + 1> patternList{};
    FileDialog_c dialog;
};

CFileDialog3Vx::CFileDialog3Vx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                               FileDialog_c* dialog)
    : CControlVx(size, listener, tag), dialog_(dialog) {
    // Text mode makes the chosen path reach the listener as the control's text.
    textMode_ = true;
    labelText_ = true;
}

CFileDialog3Vx::CFileDialog3Vx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                               FileDialogOwner_i* owner, const FileDialogSettings& settings)
    : CFileDialog3Vx(size, listener, tag, nullptr) {
    // Delegation first builds the button with a null dialog. Afterwards dialog_ points into own_,
    // which owns the storage for as long as the button lives.
    own_ = std::make_unique<OwnDialog>(owner, settings);
    dialog_ = &own_->dialog;
}

// Defined here, where OwnDialog is a complete type, so the unique_ptr can destroy it.
CFileDialog3Vx::~CFileDialog3Vx() = default;

void CFileDialog3Vx::draw(CDrawContext* context) {
    drawFace(context);
    CControlVx::draw(context);
}

// A null result from show becomes an empty text, and an empty text is not reported, so the
// listener only hears of an actual path.
void CFileDialog3Vx::mouse(CDrawContext* context, CPoint&, int32_t) {
    if (!dialog_) return;
    const char* chosen = dialog_->show();
    editedText_ = chosen ? chosen : "";
    if (!editedText_.empty()) tellListener(context);
}

}  // namespace vintrel::gui
