// The sampler's zone rows. The layer table shows six rows, the zones of the
// page "Vel Zone" selects; the strip over the sample display is one row on
// the zone the display shows. Both have the same step, browse and unload
// buttons and the file name; the table adds each zone's velocity range,
// delay, volume, reverse, external editor menu and display button, the strip
// the zone's play range, cross-fade switch and the zone steps.
//
// A row's commands name their zone by its slot: 0..5 on the zone page, 6
// for the zone the display shows. The strip sends 6, so its buttons act on
// the zone it shows, whichever page the table is on.
#include "gui/editor/generators/generator_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "instrument/params/parameter_ids.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kLayerTableFrame = 53;
constexpr int32_t kTableRows = 6;
constexpr int32_t kStripBase = 84;
constexpr int32_t kShownZoneSlot = 6;
constexpr int32_t kFirstRowTop = 17;
constexpr int32_t kRowHeight = 16;
constexpr int32_t kCurrentSound = -1;

constexpr int32_t kReverseButton = 37;
constexpr int32_t kCrossFadeButton = 38;
constexpr int32_t kZonePageButtons = 35;
constexpr int32_t kShowRowZone = 52;

// A row's buttons: the id's offset in the row, the command, whether it
// names the current sound (-1) or the fixed 0 the browser command wants,
// and the left edge.
struct RowButton {
    int32_t offset;
    int32_t command;
    int32_t first;
    int32_t x;
};
constexpr RowButton kRowButtons[] = {{2, 3, kCurrentSound, 29},
                                     {1, 7, 0, 42},
                                     {3, 2, kCurrentSound, 55},
                                     {4, 4, kCurrentSound, 223}};

// The table's value displays: offset, left edge, width.
struct RowValue {
    int32_t offset;
    int32_t x;
    int32_t width;
};
constexpr RowValue kTableValues[] = {{5, 245, 18}, {6, 267, 18}, {7, 295, 29}, {11, 332, 18}};
constexpr int32_t kReverseOffset = 12;

// The strip's own controls, on the row at y = 17.
struct StripButton {
    int32_t binding;
    int32_t command;
    int32_t x;
    int32_t y;
    int32_t size;
};
// Back to the table, then first, previous, next and last used zone.
constexpr StripButton kStripButtons[] = {{param_id::kZoneTableTag, 55, 396, 17, 12},
                                         {param_id::kFirstZoneButtonTag, 56, 12, 33, 13},
                                         {param_id::kFirstZoneButtonTag + 1, 53, 12, 52, 13},
                                         {param_id::kFirstZoneButtonTag + 2, 54, 12, 71, 13},
                                         {param_id::kFirstZoneButtonTag + 3, 57, 12, 90, 13}};

int32_t rowTop(int32_t r) {
    return kFirstRowTop + kRowHeight * r;
}

void addRowButtons(VintrelEditor_c& editor, CViewContainer* frame, int32_t first, int32_t y,
                   int32_t slot) {
    for (const RowButton& b : kRowButtons)
        editor.addTouchArea(frame, first + b.offset, b.command, b.first, slot, b.x, y, 13,
                            kRowHeight, false);
}

void addTableRowValues(VintrelEditor_c& editor, CViewContainer* frame, int32_t first, int32_t r) {
    const int32_t y = rowTop(r);
    for (const RowValue& v : kTableValues)
        editor.addValueDisplay(frame, first + v.offset, v.x, y + 2, v.width, 12,
                               editor.controlColor());
    editor.addMultiStateButton(frame, first + kReverseOffset, 356, y + 1,
                               editor.bitmap(kReverseButton), false);
    editor.addMenu(frame, editor.controlColor(), param_id::kFirstExternalEditor + r, 376, y, 12, 12,
                   false, false, false, kCenterText);
    editor.addTouchArea(frame, param_id::kFirstRowButtonTag + r, kShowRowZone, kCurrentSound, r,
                        396, y, 12, 12, false);
}

void addStripControls(VintrelEditor_c& editor, CViewContainer* frame) {
    editor.addValueDisplay(frame, param_id::zoneRow(kShownZoneSlot, param_id::kZoneStartFrame), 243,
                           18, 50, 14, editor.controlColor());
    editor.addValueDisplay(frame, param_id::zoneRow(kShownZoneSlot, param_id::kZoneEndFrame), 298,
                           18, 50, 14, editor.controlColor());
    editor.addMultiStateButton(frame, param_id::zoneRow(kShownZoneSlot, param_id::kZoneCrossFade),
                               378, 19, editor.bitmap(kCrossFadeButton), false);
    for (const StripButton& b : kStripButtons)
        editor.addTouchArea(frame, b.binding, b.command, kCurrentSound, 0, b.x, b.y, b.size, b.size,
                            false);
}

}  // namespace

void buildLayerRows(VintrelEditor_c& editor, CViewContainer* frame, LayerRowsVariant variant) {
    if (!frame) return;
    const bool table = variant == LayerRowsVariant::kTable;
    const int32_t rows = table ? kTableRows : 1;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t first =
            param_id::kFirstZoneRow + (table ? param_id::kZoneRowStride * r : kStripBase);
        addRowButtons(editor, frame, first, rowTop(r), table ? r : kShownZoneSlot);
        addLayerRowName(editor, frame, first, r);
        if (table) addTableRowValues(editor, frame, first, r);
    }
    if (!table) addStripControls(editor, frame);
}

void buildLayerTable(VintrelEditor_c& editor) {
    CModulFrameVx* frame = editor.getSubFrame(kLayerTableFrame);
    if (!frame) return;
    editor.addMenu(frame, kBlackCColor, param_id::kAutoVelocity, 245, 2, 40, 15, false, false,
                   false, kCenterText);
    buildLayerRows(editor, frame, LayerRowsVariant::kTable);
    editor.addRadioButtons(frame, param_id::kVelZone, 15, 25, 1, 5, editor.bitmap(kZonePageButtons),
                           true);
}

}  // namespace vintrel::gui
