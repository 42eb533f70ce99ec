// The settings page's lasting views: made once, refilled on request.
#include "gui/editor/settings/settings_panels.h"

#include "gui/editor/list_tag.h"
#include "gui/editor/settings/sample_browser_setup.h"
#include "gui/editor/vintrel_editor.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_text_label.h"

namespace GUI {

namespace {

// Ends at x 449, just left of the touch area the settings page puts at 451, 321.
const CRect kLabelRect(280, 321, 449, 333);
constexpr int32_t kLabelFont = 5;
const CColor kInfoColor{195, 180, 3, 255};

// Gives the folder list a width of 459 and a height of 143.
const CRect kSetupRect(10, 400, 469, 543);
constexpr int32_t kRowBackground = 70;
constexpr int32_t kRemoveIcon = 127;

}  // namespace

SettingsPanels::~SettingsPanels() {
    if (label_) label_->forget();
    if (setup_) setup_->forget();
}

CTextLabel* SettingsPanels::externalEditorLabel(VintrelEditor_c& editor) {
    // Later calls return the same label without refilling it; showExternalEditor updates its text.
    if (label_) return label_;
    label_ = new CTextLabel(kLabelRect);
    label_->setTransparency(true);
    label_->setHoriAlign(kLeftText);
    label_->setFont(kLabelFont);
    label_->setFontColor(kInfoColor);
    // Without an instrument, the label is left with no text set.
    if (editor.vintrel()) showExternalEditor(*editor.vintrel());
    return label_;
}

SampleBrowserSetup_c* SettingsPanels::folderSetup(VintrelEditor_c& editor) {
    if (setup_) return setup_;
    // The list is built against the frame the editor has at the first call.
    setup_ = new SampleBrowserSetup_c(kSetupRect.left, kSetupRect.top, kSetupRect.width(),
                                      kSetupRect.height(), editor.getFrame(), nullptr, nullptr,
                                      kEditorListTag);
    // The same row image is passed for the first two bitmaps.
    setup_->setBitmaps(editor.bitmap(kRowBackground), editor.bitmap(kRowBackground),
                       editor.bitmap(kRemoveIcon));
    setup_->setScrollBarColor(editor.scrollBarColor());
    setup_->setInstrument(editor.vintrel());
    if (editor.vintrel()) setup_->setFolders(editor.vintrel()->sampleFolders().userFolders());
    return setup_;
}

void SettingsPanels::showExternalEditor(const Vintrel_c& instrument) {
    // Shows only the file name, not the whole path.
    if (label_) label_->setText(instrument.getExternalEditorPath().getFileName().c_str());
}

void SettingsPanels::showFolders(const SampleFolders::UserList& folders) {
    if (setup_) setup_->setFolders(folders);
}

}  // namespace GUI
