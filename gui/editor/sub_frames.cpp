// The sub-frame table: the named frames row by row, the effect kind frames by
// their slot and kind.
#include "gui/editor/sub_frames.h"

#include <array>
#include <span>

namespace vintrel::gui {

namespace {

constexpr int32_t kPageWidth = 877;
constexpr int32_t kPageHeight = 586;
constexpr int32_t kKindWidth = 179;
constexpr int32_t kKindHeight = 78;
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

// A run of frames first..last alike but for their names (one name for all
// when the list holds one).
struct Row {
    int32_t first;
    int32_t last;
    int32_t x;
    int32_t y;
    int32_t bitmap;
    int32_t width;
    int32_t height;
    std::span<const char* const> names;
};

template <size_t N>
constexpr std::span<const char* const> list(const char* const (&names)[N]) {
    return {names, N};
}
constexpr const char* kOne[][1] = {
    {"FramePageSetup"}, {"FramePadEdits"},      {"MainFrameEdit"},      {"MainFrameSendFx"},
    {"FramePageKitsSFx"}, {"FrameSamLoad"},     {"FrameLooSamLoad"},    {"FrameSliceIns"},
    {"FrameGenSam"},    {"FrameKitIO"},         {"FrameGenSamTable"},   {"FrameGenSamDisplay"},
    {"FramePadEnvKit"}, {"FramePadMtxKit"},     {"FramePadFilKit"},     {"FramePadEnvLoo"},
    {"FramePatMtxLoo"}, {"FramePadFilLoo"},     {"PadLibrarianFrame"},  {"KitLibrarianFrame"},
    {"MIDILibrarianFrame"}, {"LoopLibrarianFrame"}, {"PerformanceFrame"}, {"InsFx0K + FxInsIdx"},
    {"InsFx0L + FxInsIdx"}, {"FrameGenKick0"},  {"FrameGenKick1"},      {"FrameGenSnare0"},
    {"FrameGenSnare1"}, {"FrameGenTom0"},       {"FrameGenOHH0"},       {"FrameGenCHH0"},
    {"FrameGenRide1"},  {"FrameGenCym2"},       {"FrameGenClaps1"},     {"FrameGenPlop1"},
    {"FrameGenDS"}};
enum One { kSetup, kPadEdits, kMainEdit, kMainSend, kKitsSend, kSamLoad, kLooSamLoad, kSliceIns,
           kGenSam, kKitIO, kSamTable, kSamDisplay, kEnvKit, kMtxKit, kFilKit, kEnvLoo, kMtxLoo,
           kFilLoo, kPadLib, kKitLib, kMidiLib, kLoopLib, kPerformance, kInsK, kInsL, kGen0 };

constexpr std::span<const char* const> one(int n) { return {kOne[n], 1}; }
constexpr Row gen(int32_t index, int32_t bitmap, int n) {
    return {index, index, 0, 40, bitmap, 423, 234, one(n)};
}

constexpr Row kRows[] = {
    {1, 3, 0, 0, 50, kPageWidth, kPageHeight, list(kPadPages)},
    {4, 9, 0, 0, 53, kPageWidth, kPageHeight, list(kLoopPages)},
    {10, 10, 0, 0, 57, kPageWidth, kPageHeight, one(kSetup)},
    {11, 11, 0, 3, 58, 423, 582, one(kPadEdits)},
    {12, 12, 73, 24, 2, kPageWidth, kPageHeight, one(kMainEdit)},
    {13, 13, 73, 24, 3, kPageWidth, kPageHeight, one(kMainSend)},
    {14, 14, 0, 0, 56, kPageWidth, kPageHeight, one(kKitsSend)},
    {15, 20, 0, 0, 56, kPageWidth, kPageHeight, list(kLoopPages)},
    {21, 23, 428, 0, 7, 449, kPageHeight, list(kPadBanks)},
    {24, 24, 428, 0, 118, 449, kPageHeight, one(kSamLoad)},
    {25, 25, 4, 11, 128, 858, 290, one(kLooSamLoad)},
    {26, 31, 4, 11, 104, 858, 290, list(kLoopMains)},
    {32, 37, 2, 305, 66, 856, 281, list(kLoopEdits)},
    {38, 38, 8, 0, 59, 219, 63, one(kSliceIns)},
    {39, 39, 0, 40, 11, 423, 234, one(kGenSam)},
    gen(40, 92, kGen0), gen(41, 93, kGen0 + 1), gen(42, 97, kGen0 + 2), gen(43, 98, kGen0 + 3),
    gen(44, 99, kGen0 + 4), gen(45, 94, kGen0 + 5), gen(46, 100, kGen0 + 6),
    gen(47, 96, kGen0 + 7), gen(48, 91, kGen0 + 8), gen(49, 90, kGen0 + 9),
    gen(50, 95, kGen0 + 10), gen(51, 14, kGen0 + 11),
    {52, 52, 1, 0, 79, 296, 60, one(kKitIO)},
    {53, 53, 0, 1, 12, 423, 124, one(kSamTable)},
    {54, 54, 0, 1, 106, 423, 124, one(kSamDisplay)},
    {55, 57, 274, 18, 65, 144, 77, list(kPadLfos)},
    {58, 60, 274, 18, 65, 144, 77, list(kLoopLfos)},
    {61, 61, 0, 124, 62, 423, 110, one(kEnvKit)},
    {62, 62, 0, 274, 61, 423, 98, one(kMtxKit)},
    {63, 63, 0, 372, 60, 423, 210, one(kFilKit)},
    {64, 64, 3, 65, 62, 423, 110, one(kEnvLoo)},
    {65, 65, 3, 177, 61, 423, 98, one(kMtxLoo)},
    {66, 66, 428, 65, 63, 423, 210, one(kFilLoo)},
    {67, 67, 0, 43, 110, 424, 543, one(kPadLib)},
    {68, 68, 0, 43, 114, 424, 543, one(kKitLib)},
    {69, 69, 0, 43, 112, 424, 543, one(kMidiLib)},
    {70, 70, 2, 307, 116, 856, 279, one(kLoopLib)},
    {71, 71, 428, 0, 124, 449, kPageHeight, one(kPerformance)},
    {72, 74, 51, 110, 78, 179, 95, one(kInsK)},
    {75, 77, 51, 111, 78, 179, 95, one(kInsL)},
};

SubFrameSpec fromRow(const Row& row, int32_t index) {
    const int32_t n = index - row.first;
    const char* name = row.names.size() > 1 ? row.names[size_t(n)] : row.names[0];
    return {index, CRect(row.x, row.y, row.x + row.width, row.y + row.height), row.bitmap, name};
}

// A send slot's kind frame sits under its slot's on/off button and menu:
// bus b on row b mod 3 of its page, slot j in column j.
SubFrameSpec sendKind(int32_t index) {
    const int32_t slot = (index - kFirstSendKindFrame) % kSendSlots;
    const int32_t kind = (index - kFirstSendKindFrame) / kSendSlots;
    const int32_t row = (slot / 3) % 3;
    const int32_t x = 51 + 180 * (slot % 3);
    const int32_t y = 104 + 171 * row - 1;
    return {index, CRect(x, y, x + kKindWidth, y + kKindHeight), kFirstKindBitmap + kind,
            kSendKinds[kind]};
}

SubFrameSpec insertKind(int32_t index) {
    const int32_t kind = (index - kFirstInsertKindFrame) / kInsertSlots;
    return {index, CRect(0, 17, kKindWidth, 17 + kKindHeight), kFirstKindBitmap + kind,
            kInsertKinds[kind]};
}

}  // namespace

SubFrameSpec subFrameSpec(int32_t index) {
    if (index < kFirstSubFrame || index > kLastSubFrame) return {};
    if (index >= kFirstSendKindFrame) return sendKind(index);
    if (index >= kFirstInsertKindFrame) return insertKind(index);
    for (const Row& row : kRows)
        if (index >= row.first && index <= row.last) return fromRow(row, index);
    return {};
}

}  // namespace vintrel::gui
