// The settings page's controls, in the order the page is drawn.
#include "gui/editor/settings/settings_page.h"

#include "gui/editor/settings/sample_browser_setup.h"
#include "gui/editor/settings/settings_panels.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/arranger/c_pad_arranger.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/base/control_face.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_text_label.h"

namespace vintrel::gui {

namespace {

// The array is handed to addFileDialogButton with no length, so the trailing null entry is what
// ends the pattern list.
constexpr const char* kKitPatterns[] = {"*.KQ_V_Kit", nullptr};

constexpr int32_t kSwitchButton = 25;
constexpr int32_t kNoteDisplaySwitch = 27;
// Its two states show how a knob follows the pointer: round it or up and down.
constexpr int32_t kKnobModeSwitch = 129;
// Every switch shares the x of kSwitchX. A row gives the switch's binding, its y and the skin id
// of its image strip, which is fetched through editor.bitmap. The rows sit 18 apart, from 279 down
// to 351.
struct Switch {
    int32_t binding;
    int32_t y;
    int32_t bitmap;
};
// Pan law, pad velocity, knob movement, note display, the key map switch.
constexpr Switch kSwitches[] = {{param_id::kPanMode, 279, kSwitchButton},
                                {param_id::kPadVelocity, 297, kSwitchButton},
                                {param_id::kKnobMode, 315, kKnobModeSwitch},
                                {param_id::kNoteDisplayType, 333, kNoteDisplaySwitch},
                                {param_id::kMap35To84, 351, kSwitchButton}};
constexpr int32_t kSwitchX = 120;

// The arranger is given this many pads. The same count attaches it to the bindings kFirstPadKey
// through kFirstPadKey + 47.
constexpr int32_t kPadCount = 48;
constexpr int32_t kPadMapBitmap = 31;
constexpr int32_t kActiveMapBitmap = 32;
const CColor kPadMapColor{236, 230, 40, 255};

constexpr int32_t kCurveHandle = 30;

// A value display's binding and its top-left corner. addChannels makes every display 38 by 18.
struct Display {
    int32_t binding;
    int32_t x;
    int32_t y;
};
// The kit's MIDI channel, then loops 0..5.
constexpr Display kChannels[] = {{param_id::kKitMidiChannel, 102, 219},
                                 {param_id::loopRow(0, param_id::kLoopMidiChannel), 262, 197},
                                 {param_id::loopRow(1, param_id::kLoopMidiChannel), 262, 219},
                                 {param_id::loopRow(2, param_id::kLoopMidiChannel), 262, 241},
                                 {param_id::loopRow(3, param_id::kLoopMidiChannel), 422, 197},
                                 {param_id::loopRow(4, param_id::kLoopMidiChannel), 422, 219},
                                 {param_id::loopRow(5, param_id::kLoopMidiChannel), 422, 241}};

constexpr int32_t kChooseExternalEditor = 127;
constexpr int32_t kAddSampleFolder = 118;
// Passed to both touch areas in place of a sound.
constexpr int32_t kAllSounds = -1;

// The text label at x 335 is 102 wide and ends at 437. The 12 by 12 file button follows at 445 on
// the same row.
void addStartupKit(VintrelEditor_c& editor, CModulFrameVx* page) {
    editor.addParameterLabel(page, param_id::kStartupKitText, 335, 281, 102, 12,
                             editor.controlColor());
    editor.addFileDialogButton(page, param_id::kStartupKitPath, "Set Startup Kit", "KQ V format",
                               kKitPatterns, "KQVDefKit", 0, 445, 281, 12, 12);
}

void addSwitches(VintrelEditor_c& editor, CModulFrameVx* page) {
    for (const Switch& s : kSwitches)
        editor.addMultiStateButton(page, s.binding, kSwitchX, s.y, editor.bitmap(s.bitmap), false);
}

void addPadMap(VintrelEditor_c& editor, CModulFrameVx* page) {
    // Without an instrument, neither the arranger, which is handed the instrument, nor the map's
    // radio buttons are made.
    if (!editor.instrument()) return;
    CBitmap* background = editor.bitmap(kPadMapBitmap);
    // A skin image that is missing comes back null. The arranger then takes a 360 by 120 area,
    // CRect(62, 58, 422, 178), and gets a null background.
    const int32_t width = background ? background->getWidth() : 360;
    const int32_t height = background ? background->getHeight() : 120;
    auto* arranger = new CPadArranger(CRect(62, 58, 62 + width, 58 + height), &editor,
                                      param_id::kFirstPadKey, param_id::kActiveMap, background,
                                      editor.instrument(), kPadCount, kPadMapColor);
    // One control answers for all 48 pad bindings, not one control per pad.
    editor.attachControlToBindingRange(arranger, param_id::kFirstPadKey, kPadCount, page);
    editor.addRadioButtons(page, param_id::kActiveMap, 170, 12, 5, 1,
                           editor.bitmap(kActiveMapBitmap), false);
}

void addCurveAndVersion(VintrelEditor_c& editor, CModulFrameVx* page) {
    editor.addSlider(param_id::kVelocityCurve, 274, 344, 191, 12, 278, 349, 185, 2,
                     page->getBackground(), editor.bitmap(kCurveHandle), page);
    editor.addTextEdit(page, param_id::kVersionText, 580, 524, 188, 12, editor.controlColor(), 0,
                       kLeftText, false, false);
    // The version line only shows text, so its mouse handling is turned off. The check covers a
    // text edit that came back with no value control.
    if (CControl* version = editor.controlSlot(param_id::kVersionText).valueControl)
        version->setMouseEnabled(false);
}

// A view the editor keeps across windows joins this window's page.
void addLasting(CModulFrameVx* page, CView* view) {
    if (!view) return;
    // Gives the page its own reference beside the one SettingsPanels keeps, so the view can be
    // added again at every open.
    view->remember();
    page->addView(view);
}

void addExternalEditor(VintrelEditor_c& editor, CModulFrameVx* page) {
    // This 11 by 10 touch area at 451, 321 sits just right of the external editor label, whose
    // rect ends at x 449.
    editor.addTouchArea(page, 5515, kChooseExternalEditor, kAllSounds, 1, 451, 321, 11, 10, false);
    addLasting(page, editor.settingsPanels().externalEditorLabel(editor));
}

// Each channel shows its value in a field's rim, so its caption beside it
// stands by what it names: the column of three leaves no room over or
// under the middle one.
void addChannels(VintrelEditor_c& editor, CModulFrameVx* page) {
    for (const Display& d : kChannels) {
        editor.addValueDisplay(page, d.binding, d.x, d.y, 38, 18, editor.controlColor());
        // addValueDisplay hands nothing back, so the display it made is taken as the page's newest
        // view. A view of another type keeps its default face.
        if (auto* display = dynamic_cast<CControlVx*>(page->getView(page->getNbViews() - 1))) {
            ControlFace field;
            field.rim = true;
            // The same rim ink is used in both states, so the field looks alike whether lit or
            // not.
            field.ink = kFieldBoxRim;
            field.litInk = kFieldBoxRim;
            display->setFace(std::move(field));
        }
    }
}

void addFolders(VintrelEditor_c& editor, CModulFrameVx* page) {
    // The list is made at the first build and kept by the editor. Every later open adds the same
    // view again.
    addLasting(page, editor.settingsPanels().folderSetup(editor));
    editor.addTouchArea(page, 5516, kAddSampleFolder, kAllSounds, 1, 17, 384, 36, 11, false);
}

}  // namespace

void buildSettingsPage(VintrelEditor_c& editor) {
    // Without the settings sub-frame nothing is built.
    CModulFrameVx* page = editor.getSubFrame(kSettingsPageFrame);
    if (!page) return;
    // The calls run in drawing order. addChannels depends on each value display being the page's
    // newest view at the moment it looks it up.
    addStartupKit(editor, page);
    addSwitches(editor, page);
    addPadMap(editor, page);
    addCurveAndVersion(editor, page);
    addExternalEditor(editor, page);
    addChannels(editor, page);
    addFolders(editor, page);
}

}  // namespace vintrel::gui
