// The sub-frame table: the named frames row by row, the effect kind frames by
// their slot and kind.
#include "gui/editor/sub_frames.h"

#include <array>
#include <iterator>
#include <span>

#include "instrument/sounds/effect_kinds.h"

namespace vintrel::gui {

namespace {

// The size of each full page frame.
constexpr int32_t kPageWidth = 877;
constexpr int32_t kPageHeight = 586;
// The size of every insert and send kind frame.
constexpr int32_t kKindWidth = 179;
constexpr int32_t kKindHeight = 78;
// A kind frame's image is this id plus its kind, 80..88 for kinds 0..8.
constexpr int32_t kFirstKindBitmap = 80;

constexpr const char* kPadPages[] = {"FramePagePads0", "FramePagePads1", "FramePagePads2"};
constexpr const char* kLoopPages[] = {"FramePageLoop0", "FramePageLoop1", "FramePageLoop2",
                                      "FramePageLoop3", "FramePageLoop4", "FramePageLoop5"};
constexpr const char* kPadBanks[] = {"FramePag0116", "FramePag1732", "FramePag3348"};
constexpr const char* kLoopMains[] = {"FrameLoopMain0", "FrameLoopMain1", "FrameLoopMain2",
                                      "FrameLoopMain3", "FrameLoopMain4", "FrameLoopMain5"};
constexpr const char* kLoopEdits[] = {"FrameLoopEdits0", "FrameLoopEdits1", "FrameLoopEdits2",
                                      "FrameLoopEdits3", "FrameLoopEdits4", "FrameLoopEdits5"};
constexpr const char* kPadLfos[] = {"FrameLFO0", "FrameLFO1", "FrameLFO2"};
constexpr const char* kLoopLfos[] = {"FrameLFO0Loo", "FrameLFO1Loo", "FrameLFO2Loo"};
constexpr const char* kInsertKinds[] = {"InsFxDelay",  "InsFxDelayPP", "InsFxFlanger",
                                        "InsFxGloFil", "InsFxReverb",  "InsFxGator",
                                        "InsFxWah",    "InsFxComp",    "InsFxCrusher"};
constexpr const char* kSendKinds[] = {"SndFxDelay",  "SndFxDelayPP", "SndFxFlanger",
                                      "SndFxGloFil", "SndFxReverb",  "SndFxGator",
                                      "SndFxWahWah", "SndFxComp",    "SndFxCrusher"};

// A kind frame per effect kind the instrument has, each named.
static_assert(kEffectKinds == ::kEffectKinds, "the editor's kind count is the instrument's");
static_assert(std::size(kInsertKinds) == kEffectKinds && std::size(kSendKinds) == kEffectKinds,
              "every effect kind names its insert and send kind frames");

// A run of frames first..last alike but for their names: one name for a
// single frame, or one per frame of the run.
struct Row {
    // first and last are inclusive; a single frame has them equal.
    int32_t first;
    int32_t last;
    int32_t x;
    int32_t y;
    int32_t bitmap;
    int32_t width;
    int32_t height;
    // Used when non-null; otherwise names gives one name per frame, counted from first.
    const char* name;
    std::span<const char* const> names = {};
};

// The run's length comes from the name array: run(26, ..., kLoopMains) covers frames 26..31.
template <size_t N>
constexpr Row run(int32_t first, int32_t x, int32_t y, int32_t bitmap, int32_t width,
                  int32_t height, const char* const (&names)[N]) {
    return {first, first + int32_t(N) - 1, x, y, bitmap, width, height, nullptr, {names, N}};
}
constexpr Row single(int32_t index, int32_t x, int32_t y, int32_t bitmap, int32_t width,
                     int32_t height, const char* name) {
    return {index, index, x, y, bitmap, width, height, name};
}
// The generator frames, all of one size under the pad edit frame's top row.
constexpr Row generator(int32_t index, int32_t bitmap, const char* name) {
    // The same place and size as FrameGenSam, frame 39.
    return single(index, 0, 40, bitmap, 423, 234, name);
}

// The rows hold frames 1..77 once each, in order. The last two brace rows each span three frames
// under one shared name, as their names span stays empty.
constexpr Row kRows[] = {
    run(1, 0, 0, 50, kPageWidth, kPageHeight, kPadPages),
    run(4, 0, 0, 53, kPageWidth, kPageHeight, kLoopPages),
    single(10, 0, 0, 57, kPageWidth, kPageHeight, "FramePageSetup"),
    single(11, 0, 3, 58, 423, 582, "FramePadEdits"),
    single(12, 73, 24, 2, kPageWidth, kPageHeight, "MainFrameEdit"),
    single(13, 73, 24, 3, kPageWidth, kPageHeight, "MainFrameSendFx"),
    single(14, 0, 0, 56, kPageWidth, kPageHeight, "FramePageKitsSFx"),
    run(15, 0, 0, 56, kPageWidth, kPageHeight, kLoopPages),
    run(21, 428, 0, 7, 449, kPageHeight, kPadBanks),
    single(24, 428, 0, 118, 449, kPageHeight, "FrameSamLoad"),
    single(25, 4, 11, 128, 858, 290, "FrameLooSamLoad"),
    run(26, 4, 11, 104, 858, 290, kLoopMains),
    run(32, 2, 305, 66, 856, 281, kLoopEdits),
    single(38, 8, 0, 59, 219, 63, "FrameSliceIns"),
    single(39, 0, 40, 11, 423, 234, "FrameGenSam"),
    generator(40, 92, "FrameGenKick0"),
    generator(41, 93, "FrameGenKick1"),
    generator(42, 97, "FrameGenSnare0"),
    generator(43, 98, "FrameGenSnare1"),
    generator(44, 99, "FrameGenTom0"),
    generator(45, 94, "FrameGenOHH0"),
    generator(46, 100, "FrameGenCHH0"),
    generator(47, 96, "FrameGenRide1"),
    generator(48, 91, "FrameGenCym2"),
    generator(49, 90, "FrameGenClaps1"),
    generator(50, 95, "FrameGenPlop1"),
    generator(51, 14, "FrameGenDS"),
    single(52, 1, 0, 79, 296, 60, "FrameKitIO"),
    single(53, 0, 1, 12, 423, 124, "FrameGenSamTable"),
    single(54, 0, 1, 106, 423, 124, "FrameGenSamDisplay"),
    run(55, 274, 18, 65, 144, 77, kPadLfos),
    run(58, 274, 18, 65, 144, 77, kLoopLfos),
    single(61, 0, 124, 62, 423, 110, "FramePadEnvKit"),
    single(62, 0, 274, 61, 423, 98, "FramePadMtxKit"),
    single(63, 0, 372, 60, 423, 210, "FramePadFilKit"),
    single(64, 3, 65, 62, 423, 110, "FramePadEnvLoo"),
    single(65, 3, 177, 61, 423, 98, "FramePatMtxLoo"),
    single(66, 428, 65, 63, 423, 210, "FramePadFilLoo"),
    single(67, 0, 43, 110, 424, 543, "PadLibrarianFrame"),
    single(68, 0, 43, 114, 424, 543, "KitLibrarianFrame"),
    single(69, 0, 43, 112, 424, 543, "MIDILibrarianFrame"),
    single(70, 2, 307, 116, 856, 279, "LoopLibrarianFrame"),
    single(71, 428, 0, 124, 449, kPageHeight, "PerformanceFrame"),
    {72, 74, 51, 110, 78, 179, 95, "InsFx0K + FxInsIdx"},
    {75, 77, 51, 111, 78, 179, 95, "InsFx0L + FxInsIdx"},
};

// Each frame outside the kind frames, up to kLastSubFrame, is one row's, and
// no row reaches past it or into the kind frames.
constexpr bool isKindFrame(int32_t index) {
    // Insert and send kind frames together run from 78 to 698.
    return index >= kFirstInsertKindFrame && index <= kLastKindFrame;
}
// Counts the rows whose first..last range includes index.
constexpr int32_t rowsHolding(int32_t index) {
    int32_t n = 0;
    for (const Row& row : kRows) n += index >= row.first && index <= row.last ? 1 : 0;
    return n;
}
// Checked at compile time. Every index up to kLastSubFrame must be held by exactly one row outside
// 78..698 and by none inside, and no row may start before 1 or end after kLastSubFrame. Raising
// kFramesAfterKinds without adding rows fails here.
constexpr bool rowsFillTheTable() {
    for (int32_t index = kFirstSubFrame; index <= kLastSubFrame; ++index)
        if (rowsHolding(index) != (isKindFrame(index) ? 0 : 1)) return false;
    for (const Row& row : kRows)
        if (row.first < kFirstSubFrame || row.last > kLastSubFrame) return false;
    return true;
}
static_assert(rowsFillTheTable(),
              "one row per frame outside the kind frames; kFramesAfterKinds counts the rows "
              "after them");

SubFrameEntry fromRow(const Row& row, int32_t index) {
    // For run(4, ..., kLoopPages), index 6 picks names[2], "FramePageLoop2".
    const char* name = row.name ? row.name : row.names[size_t(index - row.first)];
    // The rect runs from x, y to x + width, y + height: frame 38 gives CRect(8, 0, 227, 63).
    return {index, CRect(row.x, row.y, row.x + row.width, row.y + row.height), row.bitmap, name};
}

// A send slot's kind frame sits under its slot's on/off button and menu:
// bus b on row b mod 3 of its page, slot j in column j.
SubFrameEntry sendKind(int32_t index) {
    // Undoes sendKindFrame: index 265 is 132 + 63 * 2 + 7, so slot 7, kind 2.
    const int32_t slot = (index - kFirstSendKindFrame) % kSendSlots;
    const int32_t kind = (index - kFirstSendKindFrame) / kSendSlots;
    const int32_t row = (slot / 3) % 3;
    // Slot 7 lands on row (7 / 3) % 3 = 2 and column 1, so x = 231 and y = 445, with image 82 and
    // name SndFxFlanger.
    const int32_t x = 51 + 180 * (slot % 3);
    const int32_t y = 104 + 171 * row - 1;
    return {index, CRect(x, y, x + kKindWidth, y + kKindHeight), kFirstKindBitmap + kind,
            kSendKinds[kind]};
}

SubFrameEntry insertKind(int32_t index) {
    // Every insert slot's kind frames share one rect; only the kind picks the image and the name.
    // Index 104 is kind (104 - 78) / 6 = 4, image 84, InsFxReverb.
    const int32_t kind = (index - kFirstInsertKindFrame) / kInsertSlots;
    return {index, CRect(0, 17, kKindWidth, 17 + kKindHeight), kFirstKindBitmap + kind,
            kInsertKinds[kind]};
}

}  // namespace

SubFrameEntry subFrameEntry(int32_t index) {
    // Outside 1..kLastSubFrame, the default entry with index 0 comes back.
    if (index < kFirstSubFrame || index > kLastSubFrame) return {};
    // Send kind frames 132..698 are tested before insert kind frames 78..131. Neither range is
    // looked up in kRows.
    if (index >= kFirstSendKindFrame && index <= kLastKindFrame) return sendKind(index);
    if (index >= kFirstInsertKindFrame && index < kFirstSendKindFrame) return insertKind(index);
    for (const Row& row : kRows)
        if (index >= row.first && index <= row.last) return fromRow(row, index);
    // rowsFillTheTable rules this out for any index that reaches the loop.
    return {};
}

}  // namespace vintrel::gui
