// The frame-switch rules and the shared frames' moves.
#include "gui/editor/frame_switches.h"

#include "gui/editor/sub_frames.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kEditMode = 4500;
constexpr int32_t kEditPage = 4497;
constexpr int32_t kBrowserState = 5514;
constexpr int32_t kSampleBrowser = 5565;
constexpr int32_t kPadDisplayState = 5567;
constexpr int32_t kGeneratorKind = 5230;
constexpr int32_t kSampleDisplay = 5229;
constexpr int32_t kPadLfoPage = 4514;
constexpr int32_t kLoopLfoPage = 4515;
constexpr int32_t kPadInsertSelector = 5237;
constexpr int32_t kLoopInsertSelector = 5238;
constexpr int32_t kFirstInsertKind = 4677;
constexpr int32_t kFirstSendKind = 4614;
constexpr int32_t kLoopSlots = 6;
constexpr int32_t kPadPages = 3;

std::vector<int32_t> kindFrames(int32_t first, int32_t step) {
    std::vector<int32_t> frames;
    for (int32_t k = 0; k < kEffectKinds; ++k) frames.push_back(first + step * k);
    return frames;
}

void addPageRules(std::vector<FrameSwitchEntry>& rules) {
    rules.push_back({kEditMode, kFrontFrameIndex, {12, 13}});
    rules.push_back({kEditPage, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    rules.push_back({kEditPage, 13, {14, 14, 14, 15, 16, 17, 18, 19, 20, 10}});
    for (int32_t p = 0; p < kPadPages; ++p)
        rules.push_back({kBrowserState, 1 + p, {11, 68, 67, 69}});
    for (int32_t k = 0; k < kLoopSlots; ++k) {
        rules.push_back({kBrowserState, 4 + k, {32 + k, 32 + k, 70, 32 + k}});
        rules.push_back({kSampleBrowser, 4 + k, {26 + k, 25}});
    }
    for (int32_t p = 0; p < kPadPages; ++p)
        rules.push_back({kPadDisplayState, 1 + p, {21 + p, 24, 71}});
}

void addEditRules(std::vector<FrameSwitchEntry>& rules) {
    rules.push_back({kGeneratorKind, 11, {39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51}});
    rules.push_back({kSampleDisplay, 39, {53, 54}});
    rules.push_back({kPadLfoPage, 62, {55, 56, 57}});
    rules.push_back({kLoopLfoPage, 65, {58, 59, 60}});
    rules.push_back({kPadInsertSelector, 63, {72, 73, 74}});
    rules.push_back({kLoopInsertSelector, 66, {75, 76, 77}});
}

void addEffectRules(std::vector<FrameSwitchEntry>& rules) {
    for (int32_t s = 0; s < 3; ++s)
        rules.push_back(
            {kFirstInsertKind + s, 72 + s, kindFrames(insertKindFrame(s, 0), kInsertSlots)});
    for (int32_t s = 0; s < 3; ++s)
        rules.push_back({kFirstInsertKind + 3 + s, 75 + s,
                         kindFrames(insertKindFrame(3 + s, 0), kInsertSlots)});
    // Send slot t belongs to bus t / 3, shown on send page bus / 3.
    for (int32_t t = 0; t < kSendSlots; ++t)
        rules.push_back(
            {kFirstSendKind + t, 14 + t / 3 / 3, kindFrames(sendKindFrame(t, 0), kSendSlots)});
}

}  // namespace

std::vector<FrameSwitchEntry> frameSwitchEntries() {
    std::vector<FrameSwitchEntry> rules;
    addPageRules(rules);
    addEditRules(rules);
    addEffectRules(rules);
    return rules;
}

// The kit file frame follows the shown pad bank, the pad envelope frame the
// sample generator frame, the pad matrix and filter frames the pad edit
// frame; the loop envelope, matrix, filter and slice inspector frames follow
// the shown loop edit frame.
std::vector<SharedFrameMove> sharedFrameMoves() {
    std::vector<SharedFrameMove> moves{{21, 52}, {22, 52}, {23, 52}, {39, 61}, {11, 62}, {11, 63}};
    for (int32_t k = 0; k < kLoopSlots; ++k)
        for (int32_t frame : {64, 65, 66, 38}) moves.push_back({32 + k, frame});
    return moves;
}

}  // namespace vintrel::gui
