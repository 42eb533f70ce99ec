// The librarian pages, each a table of fields placed by one builder, their
// lists (made once) and the helper menus (made with every window).
#include "gui/editor/librarian/librarian_pages.h"

#include <initializer_list>
#include <span>

#include "framework/engine/settings/syn_glo.h"
#include "gui/editor/editor_colours.h"
#include "gui/editor/list_tag.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/drop_listener.h"
#include "gui/widgets/displays/c_var_display.h"
#include "gui/widgets/menus/c_menu_simple.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"

namespace vintrel::gui {

namespace {

// Chooses, in addField, the control type, colour, fixed size and whether the field is locked after
// it is made.
enum class Kind {
    kEdit,        // a text in the field colour
    kInfo,        // a read-only text in the info colour
    kTempo,       // typed text goes to the editor's string handling
    kMenu,        // a menu in the field colour
    kInfoMenu,    // a read-only menu in the info colour
    kLockedMenu,  // a menu in the field colour that takes no click
    kCompare,     // a comparison menu, 21 x 12
    kMode,        // match all or any, 55 x 12
    kRating,      // the item's rating, centred on (x, y)
    kSearchRating,
    kTouch,   // a 36 x 11 area sending `command`
    kLength,  // a value display in the field colour
};

// One placed control. For text, menu and value fields width is in pixels; compare and mode fields
// ignore it for their fixed widths, and rating fields ignore it entirely.
struct Field {
    int32_t id;
    Kind kind;
    int32_t x, y;
    int32_t width = 0;  // or the command of a touch area
};

// Shared height of every text, menu and value field.
constexpr int32_t kFieldHeight = 12;
constexpr int32_t kCompareWidth = 21;
constexpr int32_t kModeWidth = 55;
constexpr int32_t kTouchWidth = 36;
constexpr int32_t kTouchHeight = 11;
// Bitmap index and frame count for each rating slider. The search slider has 12 frames and a
// margin of 20, the item slider 11 frames and none.
constexpr int32_t kRatingStrip = 111;
constexpr int32_t kRatingFrames = 11;
constexpr int32_t kSearchRatingStrip = 113;
constexpr int32_t kSearchRatingFrames = 12;
constexpr int32_t kSearchRatingMargin = 20;

// Sub-frame indices passed to getSubFrame; a page whose frame is missing is skipped whole.
constexpr int32_t kPadFrame = 67;
constexpr int32_t kKitFrame = 68;
constexpr int32_t kMidiFrame = 69;
constexpr int32_t kLoopFrame = 70;

// Count of consecutive pad ids from kFirstPadNotesOn scanned for drop cells.
constexpr int32_t kPadTriggers = 48;
// Edit page of loop slot 0. Page 3 maps to slot 0 and page 5 to slot 2; anything below 3 or past
// the slots maps to -1.
constexpr int32_t kFirstLoopPage = 3;

// The pad search fields the helper menus write into.
constexpr int32_t kPadSearchDescription = 90;
constexpr int32_t kPadSearchUser1 = 97;

using K = Kind;

// Added in table order. Touch entries carry their command in the width slot, so 5521 sends command
// 92 from a 36 x 11 area at (363, 145).
constexpr Field kPadFields[] = {
    {737, K::kEdit, 65, 8, 100},       {738, K::kMenu, 65, 23, 135},
    {5231, K::kInfoMenu, 65, 39, 135}, {741, K::kInfo, 65, 56, 135},
    {742, K::kInfo, 65, 72, 135},      {743, K::kInfoMenu, 65, 88, 135},
    {740, K::kInfo, 65, 104, 135},     {739, K::kEdit, 275, 24, 123},
    {744, K::kRating, 338, 45},        {745, K::kEdit, 275, 56, 123},
    {746, K::kEdit, 275, 72, 123},     {747, K::kEdit, 275, 88, 123},
    {748, K::kEdit, 275, 104, 123},    {749, K::kEdit, 89, 145, 115},
    {755, K::kMenu, 89, 161, 115},     {756, K::kMenu, 89, 177, 115},
    {751, K::kEdit, 89, 193, 115},     {752, K::kEdit, 89, 209, 115},
    {757, K::kMenu, 89, 225, 115},     {750, K::kEdit, 89, 241, 115},
    {754, K::kEdit, 279, 161, 104},    {753, K::kSearchRating, 342, 182},
    {758, K::kEdit, 279, 193, 104},    {759, K::kEdit, 279, 209, 115},
    {760, K::kEdit, 279, 225, 115},    {761, K::kEdit, 279, 241, 115},
    {762, K::kCompare, 63, 145},       {764, K::kCompare, 63, 193},
    {765, K::kCompare, 63, 209},       {768, K::kCompare, 63, 225},
    {763, K::kCompare, 63, 241},       {767, K::kCompare, 253, 161},
    {766, K::kCompare, 253, 177},      {769, K::kCompare, 253, 193},
    {770, K::kCompare, 253, 209},      {771, K::kCompare, 253, 225},
    {772, K::kCompare, 253, 241},      {773, K::kMode, 293, 145},
    {5521, K::kTouch, 363, 145, 92},   {5522, K::kTouch, 170, 8, 94},
    {5523, K::kTouch, 271, 8, 96},     {5524, K::kTouch, 313, 8, 95},
    {5560, K::kTouch, 363, 8, 114},    {5525, K::kTouch, 214, 145, 97},
};

// The MIDI page has no rating fields; its only locked field is the info menu 5203.
constexpr Field kMidiFields[] = {
    {5201, K::kInfo, 65, 8, 135},   {5203, K::kInfoMenu, 65, 23, 135},
    {5202, K::kInfo, 275, 24, 100}, {5204, K::kEdit, 89, 65, 115},
    {5206, K::kMenu, 89, 81, 115},  {5205, K::kEdit, 279, 81, 115},
    {5207, K::kCompare, 63, 65},    {5208, K::kCompare, 253, 81},
    {5209, K::kMode, 293, 65},      {5541, K::kTouch, 212, 66, 99},
    {5542, K::kTouch, 364, 66, 98}, {5561, K::kTouch, 364, 8, 114},
};

// Kit page: item fields above row 113, search fields and compare menus from row 113 down.
constexpr Field kKitFields[] = {
    {5008, K::kEdit, 65, 8, 100},       {5009, K::kMenu, 65, 23, 135},
    {5010, K::kMenu, 65, 39, 135},      {5011, K::kRating, 133, 61},
    {5012, K::kEdit, 65, 72, 135},      {5013, K::kEdit, 275, 24, 123},
    {5014, K::kEdit, 275, 39, 123},     {5015, K::kEdit, 275, 56, 123},
    {5016, K::kEdit, 275, 72, 123},     {5017, K::kEdit, 89, 113, 115},
    {5018, K::kMenu, 89, 129, 115},     {5019, K::kMenu, 89, 145, 115},
    {5020, K::kSearchRating, 146, 166}, {5021, K::kEdit, 89, 177, 104},
    {5022, K::kEdit, 279, 129, 104},    {5023, K::kEdit, 279, 145, 115},
    {5024, K::kEdit, 279, 161, 115},    {5025, K::kEdit, 279, 177, 115},
    {5026, K::kCompare, 63, 113},       {5027, K::kCompare, 63, 161},
    {5028, K::kCompare, 63, 177},       {5029, K::kCompare, 253, 129},
    {5030, K::kCompare, 253, 145},      {5031, K::kCompare, 253, 161},
    {5032, K::kCompare, 253, 177},      {5033, K::kMode, 293, 113},
    {5543, K::kTouch, 170, 7, 100},     {5544, K::kTouch, 271, 7, 102},
    {5545, K::kTouch, 313, 7, 101},     {5562, K::kTouch, 363, 8, 114},
    {5546, K::kTouch, 222, 7, 119},     {5547, K::kTouch, 363, 113, 103},
    {5548, K::kTouch, 214, 113, 104},
};

// The only table using kTempo, kLength and kLockedMenu: 5475, 5474 and 5480.
constexpr Field kLoopFields[] = {
    {5476, K::kEdit, 65, 23, 100},    {5474, K::kLength, 65, 38, 135},
    {5481, K::kRating, 131, 59},      {5478, K::kInfo, 65, 71, 135},
    {5479, K::kInfo, 65, 87, 135},    {5475, K::kTempo, 65, 103, 135},
    {5473, K::kInfo, 65, 119, 135},   {5480, K::kLockedMenu, 275, 39, 123},
    {5477, K::kEdit, 275, 54, 123},   {5482, K::kEdit, 275, 71, 123},
    {5483, K::kEdit, 275, 87, 123},   {5484, K::kEdit, 275, 103, 123},
    {5485, K::kEdit, 275, 119, 123},  {5486, K::kEdit, 89, 160, 115},
    {5488, K::kEdit, 89, 176, 115},   {5494, K::kSearchRating, 142, 197},
    {5491, K::kEdit, 89, 208, 115},   {5492, K::kEdit, 89, 224, 115},
    {5490, K::kEdit, 89, 240, 115},   {5489, K::kEdit, 89, 256, 115},
    {5493, K::kMenu, 279, 176, 123},  {5487, K::kEdit, 279, 192, 104},
    {5495, K::kEdit, 279, 208, 104},  {5496, K::kEdit, 279, 224, 115},
    {5497, K::kEdit, 279, 240, 115},  {5498, K::kEdit, 279, 256, 115},
    {5499, K::kCompare, 63, 160},     {5501, K::kCompare, 63, 176},
    {5507, K::kCompare, 63, 192},     {5504, K::kCompare, 63, 208},
    {5505, K::kCompare, 63, 224},     {5503, K::kCompare, 63, 240},
    {5502, K::kCompare, 63, 256},     {5506, K::kCompare, 253, 176},
    {5500, K::kCompare, 253, 192},    {5508, K::kCompare, 253, 208},
    {5509, K::kCompare, 253, 224},    {5510, K::kCompare, 253, 240},
    {5511, K::kCompare, 253, 256},    {5512, K::kMode, 293, 160},
    {5549, K::kTouch, 363, 160, 108}, {5550, K::kTouch, 170, 23, 105},
    {5551, K::kTouch, 271, 22, 107},  {5552, K::kTouch, 313, 22, 106},
    {5563, K::kTouch, 363, 22, 114},  {5553, K::kTouch, 212, 160, 109},
};

// Read-only fields take no click.
void lockField(VintrelEditor_c& editor, int32_t id) {
    // Works on the slot's valueControl, not its control; a slot with no value control is left as
    // it is.
    if (CControl* control = editor.controlSlot(id).valueControl) control->setMouseEnabled(false);
}

void addMenuField(VintrelEditor_c& editor, CViewContainer* frame, const Field& f, CColor colour,
                  int32_t width) {
    // Every menu field shares this height, left alignment and the same three flags; only colour,
    // width and place differ.
    editor.addMenu(frame, colour, f.id, f.x, f.y, width, kFieldHeight, true, true, false,
                   kLeftText);
}

void addField(VintrelEditor_c& editor, CViewContainer* frame, const Field& f) {
    using namespace colours;
    switch (f.kind) {
        case K::kEdit:
        case K::kTempo:
            // kEdit and kTempo share one call; the flag after kLeftText is true only for kTempo.
            editor.addTextEdit(frame, f.id, f.x, f.y, f.width, kFieldHeight, kField, 0, kLeftText,
                               f.kind == K::kTempo, false);
            break;
        case K::kInfo:
            // Locking must follow creation, since lockField finds the control through the slot
            // that addTextEdit has just filled.
            editor.addTextEdit(frame, f.id, f.x, f.y, f.width, kFieldHeight, kInfo, 0, kLeftText,
                               false, false);
            lockField(editor, f.id);
            break;
        case K::kMenu:
            addMenuField(editor, frame, f, kField, f.width);
            break;
        case K::kInfoMenu:
            addMenuField(editor, frame, f, kInfo, f.width);
            lockField(editor, f.id);
            break;
        case K::kLockedMenu:
            addMenuField(editor, frame, f, kField, f.width);
            lockField(editor, f.id);
            break;
        case K::kCompare:
            // Compare and mode menus take fixed widths, so any width in their table entry is
            // ignored.
            addMenuField(editor, frame, f, kField, kCompareWidth);
            break;
        case K::kMode:
            addMenuField(editor, frame, f, kField, kModeWidth);
            break;
        case K::kRating:
            // Item ratings pass a margin of 0 where search ratings pass kSearchRatingMargin.
            editor.addRatingSlider(frame, f.id, f.x, f.y, editor.bitmap(kRatingStrip),
                                   kRatingFrames, 0);
            break;
        case K::kSearchRating:
            editor.addRatingSlider(frame, f.id, f.x, f.y, editor.bitmap(kSearchRatingStrip),
                                   kSearchRatingFrames, kSearchRatingMargin);
            break;
        case K::kTouch:
            // f.width is passed as the touch area's command, not as its size, which is fixed at
            // kTouchWidth x kTouchHeight.
            editor.addTouchArea(frame, f.id, f.width, -1, 0, f.x, f.y, kTouchWidth, kTouchHeight,
                                false);
            break;
        case K::kLength:
            editor.addValueDisplay(frame, f.id, f.x, f.y, f.width, kFieldHeight, kField);
            // Its value stands by its caption, as the fields' beside it do.
            if (auto* display = dynamic_cast<CValueTextDisplay*>(editor.controlSlot(f.id).control))
                display->setHoriAlign(kLeftText);
            break;
    }
}

// A list made once, in the window's frame, with the rows' images and zones.
template <typename List, typename Engine>
List* makeList(VintrelEditor_c& editor, Engine& engine, CRect place, uint32_t records,
               bool audition, bool preview) {
    // Made without a background bitmap, with the editor as listener and kEditorListTag as tag;
    // `records` sets how many list records the browser keeps.
    auto* list =
        new List(int32_t(place.left), int32_t(place.top), place.getWidth(), place.getHeight(),
                 editor.getFrame(), nullptr, &editor, kEditorListTag, records);
    list->followEngine(engine);
    // All four lists share the same row images; they differ only in zones, place and record count.
    list->setBitmaps(editor.bitmap(70), editor.bitmap(72), editor.bitmap(74), editor.bitmap(73));
    list->setSelectedBitmaps(editor.bitmap(71), editor.bitmap(75), editor.bitmap(77),
                             editor.bitmap(76));
    list->setZones(audition, preview);
    list->setScrollBarColor(colours::kScrollBar);
    return list;
}

// Turns a size into the right and bottom edges CRect takes.
CRect placeAt(int32_t x, int32_t y, int32_t width, int32_t height) {
    return CRect(x, y, x + width, y + height);
}

// Only null lists are made, so a window opened again reuses the lists this struct kept. Zones: pad
// audition and preview, MIDI and loop preview only, kit none.
void makeMissingLists(VintrelEditor_c& editor, LibrarianPageLists& lists) {
    if (!lists.pad)
        lists.pad = makeList<LibrarianPageLists::PadList>(
            editor, editor.padEngine(), placeAt(11, 292, 395, 234), Tool::Search::kPadEngineLists,
            true, true);
    if (!lists.midi) {
        lists.midi = makeList<LibrarianPageLists::MidiList>(
            editor, editor.midiEngine(), placeAt(11, 127, 395, 403), 1, false, true);
        // On a fresh list currentList_ is already 0, so selectList sends no restore event; it just
        // rebuilds the rows from record 0 and restores its selection.
        lists.midi->selectList(0);
    }
    if (!lists.kit) {
        lists.kit = makeList<LibrarianPageLists::KitList>(
            editor, editor.kitEngine(), placeAt(11, 227, 395, 299), 1, false, false);
        lists.kit->selectList(0);
    }
    if (!lists.loop)
        lists.loop = makeList<LibrarianPageLists::LoopList>(
            editor, editor.loopEngine(), placeAt(450, 28, 395, 234), Tool::Search::kLoopEngineLists,
            false, true);
}

// The pad cells of this window take dragged pad rows; the last window's died with it.
void registerPadCells(VintrelEditor_c& editor, LibrarianPageLists::PadList& list) {
    // Cleared first, so only cells of the current window are ever registered.
    list.dropListeners().clear();
    for (int32_t id = param_id::kFirstPadNotesOn; id < param_id::kFirstPadNotesOn + kPadTriggers;
         ++id)
        if (auto* cell = dynamic_cast<DropListener*>(editor.controlSlot(id).control))
            list.dropListeners().insert(cell);
}

void buildPage(VintrelEditor_c& editor, int32_t frameIndex, std::span<const Field> fields,
               CView* list) {
    CModulFrameVx* frame = editor.getSubFrame(frameIndex);
    // A missing frame skips its fields and leaves its list unattached for this window.
    if (!frame) return;
    for (const Field& f : fields) addField(editor, frame, f);
    // The frame lets go of the list when the window closes; the editor keeps it.
    if (!list) return;
    // remember adds the reference the frame drops on close, so the list survives into the next
    // window; the LibrarianPageLists destructor releases the editor's own reference.
    list->remember();
    frame->addView(list);
}

// The member pointer picks which of the librarian's helpers gets this menu; the rectangle is in
// its page frame's coordinates.
struct HelperMenu {
    GUI::SearchHelperListener GUI::SearchHelpers::*helper;
    int32_t frame;
    int32_t left, top, right, bottom;
};

// Six menus over the pad, loop and kit pages; the MIDI page gets none.
constexpr HelperMenu kHelperMenus[] = {
    {&GUI::SearchHelpers::padDescription, kPadFrame, 385, 161, 396, 171},
    {&GUI::SearchHelpers::padUser1, kPadFrame, 385, 193, 396, 203},
    {&GUI::SearchHelpers::loopDescription, kLoopFrame, 385, 192, 396, 202},
    {&GUI::SearchHelpers::loopUser1, kLoopFrame, 385, 208, 396, 218},
    {&GUI::SearchHelpers::kitStyle, kKitFrame, 195, 177, 206, 187},
    {&GUI::SearchHelpers::kitUser1, kKitFrame, 385, 129, 396, 139},
};

// Each helper gets a menu of this window, and its target field.
void attachHelperMenus(VintrelEditor_c& editor) {
    // Without a librarian, no menus are made and no helper targets are set.
    GUI::VintrelLibrarian* librarian = editor.librarian();
    if (!librarian) return;
    GUI::SearchHelpers& helpers = librarian->helpers();
    for (const HelperMenu& m : kHelperMenus) {
        CModulFrameVx* frame = editor.getSubFrame(m.frame);
        if (!frame) continue;
        GUI::SearchHelperListener& helper = helpers.*m.helper;
        // A new menu is made for every window, with its helper as listener, so each window's menus
        // reach the long-lived helpers.
        auto* menu = new CMenuSimple(CRect(m.left, m.top, m.right, m.bottom), &helper, 0,
                                     editor.instrument(), colours::kControl, false, nullptr,
                                     nullptr, 1, false, false, kLeftText);
        // Attached to its helper before the frame takes it, so the helper can reach the menu once
        // it is shown.
        helper.attachMenu(menu);
        frame->addView(menu);
    }
    // Never null here: buildLibrarianPages returns early without an instrument, and it is the only
    // caller.
    Vintrel_c& instrument = *editor.vintrel();
    constexpr int32_t kSound = GUI::SearchHelperListener::kCurrentSound;
    // Pad helpers write into the sound settings for the current sound; kit helpers write into the
    // kit settings at row 0.
    helpers.padDescription.setTarget(&instrument.soundSettings(), kPadSearchDescription, kSound);
    helpers.padUser1.setTarget(&instrument.soundSettings(), kPadSearchUser1, kSound);
    helpers.kitStyle.setTarget(&instrument.kitSettings(), KitGlo_c::kSearchStyle, 0);
    helpers.kitUser1.setTarget(&instrument.kitSettings(), KitGlo_c::kSearchUser, 0);
    // The loop helpers follow the loop slot being edited, or slot 0 when the edit page is not a
    // loop page.
    const int32_t loop = shownLoopPage(editor);
    editor.setLoopSearchHelperTarget(loop < 0 ? 0 : loop);
}

}  // namespace

LibrarianPageLists::~LibrarianPageLists() {
    // Lists never made stay null and are skipped; each made list gives up the reference this
    // struct holds.
    for (CView* list : std::initializer_list<CView*>{pad, midi, kit, loop})
        if (list) list->forget();
}

int32_t shownLoopPage(VintrelEditor_c& editor) {
    // The edit page is read from row 0 of the synth settings.
    const int32_t page = editor.vintrel()->synthSettings().getValue(0, SynGlo_c::kEditPage);
    const int32_t loop = page - kFirstLoopPage;
    return loop >= 0 && loop < Vintrel_c::kLoopSlots ? loop : -1;
}

void buildLibrarianPages(VintrelEditor_c& editor, LibrarianPageLists& lists) {
    // With no instrument nothing is built and the lists are left as they were.
    if (!editor.vintrel()) return;
    makeMissingLists(editor, lists);
    // lists.pad cannot be null here, since makeMissingLists has just made any missing list.
    registerPadCells(editor, *lists.pad);
    buildPage(editor, kPadFrame, kPadFields, lists.pad);
    buildPage(editor, kMidiFrame, kMidiFields, lists.midi);
    buildPage(editor, kKitFrame, kKitFields, lists.kit);
    buildPage(editor, kLoopFrame, kLoopFields, lists.loop);
    attachHelperMenus(editor);
    // The performance frame is built first: kit rows drop onto its list, and
    // the librarian fills that list from its kit results.
    GUI::PerformanceSet_c* performanceList = editor.performanceList();
    // Cleared on every build so the last window's performance list is not kept; with no
    // performance list, kit rows have nowhere to drop.
    lists.kit->dropListeners().clear();
    if (performanceList) lists.kit->dropListeners().insert(performanceList);
    // Passed in pad, loop, kit, MIDI order, unlike the order the pages are built in.
    editor.setLibrarianLists({lists.pad, lists.loop, lists.kit, lists.midi}, performanceList);
}

}  // namespace vintrel::gui
