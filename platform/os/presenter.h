// The one place where the program talks to the person in front of it: error boxes, yes/no
// questions and file or folder choosers. It is replaceable so that tests can script the
// answers; the default shows desktop dialogs when it can and never blocks a headless run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vintrel::os {

enum class ChooserKind { OpenFile, SaveFile, Folder };

// What a file or folder chooser is asked to show.
struct ChooserRequest {
    ChooserKind kind = ChooserKind::OpenFile;
    std::string title;
    std::string filterName;             // the description of the one filter offered
    std::vector<std::string> patterns;  // such as "*.wav"; the filter lists them all
    std::string startFolder;            // empty: the chooser picks its own
    std::string defaultExtension;       // such as "wav": added to a saved name without one
    uintptr_t parentWindow = 0;         // a native window to stay above, 0 for none
};

class Presenter_i {
public:
    virtual ~Presenter_i() = default;
    // Shows the text under the caption with one OK button.
    virtual void showError(const std::string& caption, const std::string& text) = 0;
    // True only when the person answered Yes.
    virtual bool askYesNo(const std::string& caption, const std::string& text) = 0;
    // The chosen path, or empty when nothing was chosen.
    virtual std::string choosePath(const ChooserRequest& request) = 0;
};

// The presenter in use: the installed one, else the default. Each box lets go
// of what the calling thread registered with HoldOverDialogs for its length
// (dialog_gap.h).
Presenter_i& presenter();

// Installs a presenter (which must outlive its installation); null restores the default.
void setPresenter(Presenter_i* replacement);

}  // namespace vintrel::os
