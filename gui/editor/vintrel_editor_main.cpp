// The controls of the parts of the window that belong to the kit as a whole:
// the main frame's page selector, levels, mutes and solos; the pad cells of
// the three banks; the kit file frame; the pad edit frame's top row; and the
// performance frame's buttons.
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "instrument/editing/editor_pages.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_param_display.h"

namespace vintrel::gui {

namespace {

// Skin strips and buttons.
constexpr int32_t kLargeKnob = 41;
constexpr int32_t kSmallKnob = 40;
constexpr int32_t kKnobFrames = 91;
constexpr int32_t kPageButtons = 44;
constexpr int32_t kEditModeButtons = 9;
constexpr int32_t kVolumeHandle = 29;
constexpr int32_t kSwitchButton = 21;
constexpr int32_t kMuteButton = 19;
constexpr int32_t kSoloButton = 20;
constexpr int32_t kCellFrame = 24;
constexpr int32_t kPanHandle = 28;
constexpr int32_t kPadMute = 22;
constexpr int32_t kPadSolo = 23;
constexpr int32_t kTriggerPad = 6;
constexpr int32_t kGrooveOnOff = 39;
constexpr int32_t kHostSync = 101;

constexpr int32_t kLoops = 6;
constexpr int32_t kLoopRowStep = 64;
constexpr int32_t kPads = 48;
constexpr int32_t kPadsPerBank = 16;
constexpr int32_t kFirstBankFrame = 21;
constexpr int32_t kPadEditFrame = 11;
constexpr int32_t kKitFileFrame = 52;
constexpr int32_t kPerformanceFrame = 71;
constexpr int32_t kCellWidth = 111;
constexpr int32_t kCellHeight = 125;
constexpr int32_t kFirstCellTop = 67;

// Touch-area commands.
constexpr int32_t kToggleLibrarian = 114;
constexpr int32_t kUnloadAllPads = 9;
constexpr int32_t kUnloadGroove = 8;
constexpr int32_t kNextKit = 35;
constexpr int32_t kPreviousKit = 36;
constexpr int32_t kNextGroove = 85;
constexpr int32_t kPreviousGroove = 86;
constexpr int32_t kCurrentSound = -1;
constexpr int32_t kKitLibrarian = 1;
constexpr int32_t kPadLibrarian = 2;
constexpr int32_t kMidiLibrarian = 3;

struct TouchArea {
    int32_t binding;
    int32_t command;
    int32_t first;
    int32_t second;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

constexpr TouchArea kKitFileTouchAreas[] = {
    {5198, kPreviousKit, kCurrentSound, 0, 1, 36, 18, 16},
    {5517, kToggleLibrarian, kCurrentSound, kKitLibrarian, 19, 38, 18, 16},
    {5199, kNextKit, kCurrentSound, 0, 37, 36, 18, 16},
    {5214, kUnloadAllPads, kCurrentSound, 0, 110, 12, 14, 13},
    {5210, kPreviousGroove, kCurrentSound, 0, 152, 36, 18, 16},
    {5518, kToggleLibrarian, kCurrentSound, kMidiLibrarian, 170, 36, 18, 16},
    {5212, kNextGroove, kCurrentSound, 0, 188, 36, 18, 16},
    {5213, kUnloadGroove, kCurrentSound, 0, 277, 12, 14, 13},
};

// Load and save a performance set, performance mode, put the selected kit
// in, put the kit results in, empty then put the results in, empty the
// selected entry, empty the set.
constexpr TouchArea kPerformanceTouchAreas[] = {
    {5533, 121, kCurrentSound, 0, 264, 68, 39, 15}, {5534, 120, kCurrentSound, 0, 305, 68, 39, 15},
    {5535, 119, kCurrentSound, 0, 370, 68, 39, 15}, {5536, 123, kCurrentSound, 0, 11, 266, 39, 15},
    {5537, 122, kCurrentSound, 0, 11, 282, 39, 15}, {5538, 124, kCurrentSound, 0, 11, 298, 39, 15},
    {5539, 126, kCurrentSound, 0, 11, 330, 39, 15}, {5540, 125, kCurrentSound, 0, 11, 346, 39, 15},
};

// Only this corner of a pad cell toggles its "Edited" button.
const CRect kEditedHitArea{6, 5, 19, 12};

}  // namespace

void VintrelEditor_c::buildMainFrame() {
    CModulFrameVx* main = frontFrame();
    if (!main) return;
    addRadioButtons(main, param_id::kEditPage, 15, 0, editor_pages::kPages, 1, bitmap(kPageButtons),
                    false);
    addSlider(param_id::kMasterVolume, 17, 63, 18, 64, 25, 69, 2, 52, main->getBackground(),
              bitmap(kVolumeHandle), main);
    addMultiStateButton(main, param_id::kControllerSwitch, 41, 82, bitmap(kSwitchButton), false);
    addMenu(main, controlColor(), param_id::kControllerMode, 38, 70, 30, 11, false, false, false,
            kCenterText);
    addMultiStateButton(main, param_id::kNoteSelectsPad, 41, 112, bitmap(kSwitchButton), false);
    addRadioButtons(main, param_id::kEditMode, 4, 135, 2, 1, bitmap(kEditModeButtons), false);
    addFilmstripKnob(main, bitmap(kLargeKnob), param_id::kKitVolume, 26, 188, kKnobFrames);
    addFilmstripKnob(main, bitmap(kSmallKnob), param_id::kKitTuning, 57, 192, kKnobFrames);
    addMultiStateButton(main, param_id::kKitMute, 8, 203, bitmap(kMuteButton), false);
    addMultiStateButton(main, param_id::kKitSolo, 23, 203, bitmap(kSoloButton), false);
    for (int32_t k = 0; k < kLoops; ++k) {
        const int32_t row = kLoopRowStep * k;
        addFilmstripKnob(main, bitmap(kLargeKnob), param_id::kFirstLoopVolume + k, 26, 252 + row,
                         kKnobFrames);
        addFilmstripKnob(main, bitmap(kSmallKnob), param_id::kFirstLoopTuning + k, 57, 256 + row,
                         kKnobFrames);
        addMultiStateButton(main, param_id::kKitMute + 1 + k, 8, 267 + row, bitmap(kMuteButton),
                            false);
        addMultiStateButton(main, param_id::kKitSolo + 1 + k, 24, 267 + row, bitmap(kSoloButton),
                            false);
    }
}

void VintrelEditor_c::buildPadCells() {
    for (int32_t p = 0; p < kPads; ++p)
        buildPadCell(getSubFrame(kFirstBankFrame + p / kPadsPerBank), p);
}

// One pad's cell: its selection frame, file menu and librarian toggle, its
// group, names, pan, trigger key and output, tune and volume, sends, the
// trigger pad, mute and solo.
void VintrelEditor_c::buildPadCell(CViewContainer* bank, int32_t p) {
    if (!bank) return;
    const int32_t i = p % kPadsPerBank;
    const int32_t x = kCellWidth * (i % 4);
    const int32_t y = kFirstCellTop + kCellHeight * (i / 4);
    const int32_t e = param_id::padStrip(p, param_id::kPadPan);
    addMultiStateButton(bank, param_id::kFirstPadEdited + p, x + 3, y + 2, bitmap(kCellFrame),
                        false);
    if (CControlVx* edited = controlSlot(param_id::kFirstPadEdited + p).control) {
        CRect hit = kEditedHitArea;
        edited->setMouseableArea(hit.offset(x, y));
        // The selection frame is a rim: the cell's captions show inside it.
        edited->setTransparency(true);
    }
    addMenu(bank, controlColor(), param_id::kFirstPadFileMenu + p, x + 19, y + 5, 13, 7, false,
            false, false, kCenterText);
    addTouchArea(bank, param_id::kFirstPadLibrarianTag + p, kToggleLibrarian, p, kPadLibrarian,
                 x + 32, y + 5, 13, 7, false);
    addStepKnob(bank, e + 7, x + 54, y + 8);
    addCellText(bank, param_id::kFirstPadProgramName + p, x + 6, y + 14, controlColor());
    // The name's box is 12 pixels high, ten inside its rim: a name with
    // ascenders and descenders keeps off the rim only in the smallest size
    // (the size fields of that height take runs its descenders over it).
    if (auto* name = dynamic_cast<CParamDisplay*>(
            controlSlot(param_id::kFirstPadProgramName + p).valueControl))
        name->setFont(kNormalFontVerySmall);
    addCellText(bank, param_id::kFirstPadName + p, x + 6, y + 27, nameColor_);
    enableBinding(param_id::kFirstPadName + p, false);
    addSlider(e, x + 10, y + 41, 45, 12, x + 14, y + 46, 39, 2, bank->getBackground(),
              bitmap(kPanHandle), bank);
    addValueDisplay(bank, e + 2, x + 13, y + 67, 20, 12, controlColor());
    addMenu(bank, controlColor(), e + 1, x + 39, y + 67, 20, 12, true, true, false, kCenterText);
    addFilmstripKnob(bank, bitmap(kLargeKnob), e + 3, x + 87, y + 19, kKnobFrames);
    addFilmstripKnob(bank, bitmap(kLargeKnob), e + 4, x + 87, y + 62, kKnobFrames);
    addFilmstripKnob(bank, bitmap(kSmallKnob), e + 8, x + 76, y + 93, kKnobFrames);
    addFilmstripKnob(bank, bitmap(kSmallKnob), e + 9, x + 98, y + 93, kKnobFrames);
    for (int32_t send = 0; send < 2; ++send) {
        addMenu(bank, controlColor(), e + 10 + send, x + 66 + 22 * send, y + 104, 22, 10, true,
                true, false, kCenterText);
        // The route word names the send knob right over it: a row lower, it
        // keeps two clear pixels from the knob's picture.
        if (auto* route = dynamic_cast<CParamDisplay*>(controlSlot(e + 10 + send).valueControl))
            route->setTextShift(1);
    }
    if (CBitmap* pad = bitmap(kTriggerPad)) {
        auto* trigger = new CTriggerDropPad(CRect(x + 6, y + 90, x + 45, y + 114), this,
                                            param_id::kFirstPadNotesOn + p, pad, instrument());
        // A pad librarian row released on the trigger loads into its pad.
        trigger->setPadDrop(param_id::kFirstPadNotesOn,
                            [this](int32_t target) { loadSelectedPadRow(target); });
        attachControl(trigger, param_id::kFirstPadNotesOn + p, bank);
    }
    addMultiStateButton(bank, e + 5, x + 45, y + 87, bitmap(kPadMute), false);
    addMultiStateButton(bank, e + 6, x + 45, y + 101, bitmap(kPadSolo), false);
}

void VintrelEditor_c::addCellText(CViewContainer* bank, int32_t binding, int32_t x, int32_t y,
                                  CColor colour) {
    addTextEdit(bank, binding, x, y, 54, 12, colour, 0, kCenterText, false, true);
}

void VintrelEditor_c::buildKitFileFrame() {
    CModulFrameVx* kit = getSubFrame(kKitFileFrame);
    if (!kit) return;
    addTextEdit(kit, param_id::kKitName, 6, 17, 100, 15, controlColor(), 0, kCenterText, false,
                false);
    addTextEdit(kit, param_id::kKitGrooveFile, 156, 17, 115, 15, controlColor(), 0, kCenterText,
                false, false);
    enableBinding(param_id::kKitGrooveFile, false);
    // The groove's name shows in a box, as the kit's does, by its caption
    // while no groove is loaded.
    if (auto* groove =
            dynamic_cast<CParamDisplay*>(controlSlot(param_id::kKitGrooveFile).valueControl))
        groove->keepFieldBox(true);
    for (const TouchArea& t : kKitFileTouchAreas)
        addTouchArea(kit, t.binding, t.command, t.first, t.second, t.x, t.y, t.width, t.height,
                     false);
    addMultiStateButton(kit, param_id::kKitGrooveOn, 207, 38, bitmap(kGrooveOnOff), false);
    addMultiStateButton(kit, param_id::kKitHostStart, 242, 37, bitmap(kHostSync), false);
    addDragSource(kit, 5221, 260, 36, 18, 16, 0);
}

void VintrelEditor_c::buildPadEditTopRow() {
    CModulFrameVx* edit = getSubFrame(kPadEditFrame);
    if (!edit) return;
    addValueDisplay(edit, param_id::kEditedPad, 33, 13, 36, 13, controlColor());
    addMenu(edit, controlColor(), param_id::kGeneratorType, 127, 13, 60, 13, true, true, false,
            kCenterText);
    addMenu(edit, controlColor(), param_id::kChoke, 234, 13, 60, 13, true, true, false,
            kCenterText);
    addMenu(edit, controlColor(), param_id::kVoices, 353, 13, 38, 13, true, true, false,
            kCenterText);
}

void VintrelEditor_c::buildPerformanceFrame() {
    CModulFrameVx* performance = getSubFrame(kPerformanceFrame);
    if (!performance) return;
    buildPerformanceList(performance);
    for (const TouchArea& t : kPerformanceTouchAreas)
        addTouchArea(performance, t.binding, t.command, t.first, t.second, t.x, t.y, t.width,
                     t.height, false);
}

}  // namespace vintrel::gui
