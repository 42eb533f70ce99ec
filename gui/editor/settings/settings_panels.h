// SettingsPanels: the two views of the settings page that outlive the
// window - the external sample editor's label and the sample folder list.
// They are made at the page's first build and kept by the editor, so a
// choice made while no window exists shows at the next open.
#pragma once

#include "instrument/content/sample_folders.h"

class Vintrel_c;

namespace vintrel::gui {
class CTextLabel;
class CFrame;
class CBitmap;
class VintrelEditor_c;
}  // namespace vintrel::gui

namespace GUI {

class SampleBrowserSetup_c;

class SettingsPanels {
public:
    SettingsPanels() = default;
    SettingsPanels(const SettingsPanels&) = delete;
    SettingsPanels& operator=(const SettingsPanels&) = delete;
    // Lets go of both; a window still holding them keeps its own reference.
    ~SettingsPanels();

    // Made on the first call, filled from the instrument.
    vintrel::gui::CTextLabel* externalEditorLabel(vintrel::gui::VintrelEditor_c& editor);
    SampleBrowserSetup_c* folderSetup(vintrel::gui::VintrelEditor_c& editor);

    // The label shows the external editor's file name; nothing before it exists.
    void showExternalEditor(const Vintrel_c& instrument);
    // The folder list shows the instrument's list; nothing before it exists.
    void showFolders(const SampleFolders::UserList& folders);

    vintrel::gui::CTextLabel* label() const { return label_; }
    SampleBrowserSetup_c* setup() const { return setup_; }

private:
    vintrel::gui::CTextLabel* label_ = nullptr;
    SampleBrowserSetup_c* setup_ = nullptr;
};

}  // namespace GUI
