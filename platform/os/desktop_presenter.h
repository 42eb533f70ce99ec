// The default presenter: zenity or kdialog when a display is there, otherwise the trace.
// Without a display (a headless host, a render farm, a test run) every message goes to the
// trace, every question is answered No and every chooser returns nothing, at once.
#pragma once

#include <string>
#include <vector>

#include "platform/os/presenter.h"

namespace vintrel::os {

class DesktopPresenter : public Presenter_i {
public:
    void showError(const std::string& caption, const std::string& text) override;
    bool askYesNo(const std::string& caption, const std::string& text) override;
    std::string choosePath(const ChooserRequest& request) override;
};

// The dialog program to use now ("zenity" or "kdialog" with its full path), or empty when
// there is no display or neither program is found.
std::string findDialogProgram();

// The argument vectors handed to the dialog programs; the first entry is the program.
std::vector<std::string> errorArguments(const std::string& program, const std::string& caption,
                                        const std::string& text);
std::vector<std::string> questionArguments(const std::string& program, const std::string& caption,
                                           const std::string& text);
std::vector<std::string> chooserArguments(const std::string& program,
                                          const ChooserRequest& request);

// A saved file name without an extension gains the default one ("kick" -> "kick.wav").
std::string withDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace vintrel::os
