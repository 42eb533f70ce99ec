// The frame-switch rules and the shared frames' moves.
#include "gui/editor/frame_switches.h"

#include <iterator>

#include "gui/editor/sub_frames.h"
#include "instrument/editing/editor_pages.h"
#include "instrument/params/parameter_ids.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kLoopSlots = editor_pages::kLoopPages;
constexpr int32_t kPadPages = editor_pages::kPadBanks;

// Each "Edit Page" value's frame, in the edit view's frame 12 and in the send
// view's frame 13: the pad banks, the loops and the settings page.
constexpr int32_t kEditViewPages[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int32_t kSendViewPages[] = {14, 14, 14, 15, 16, 17, 18, 19, 20, 10};
static_assert(std::size(kEditViewPages) == editor_pages::kPages &&
                  std::size(kSendViewPages) == editor_pages::kPages,
              "both views show a frame for every page");

std::vector<int32_t> kindFrames(int32_t first, int32_t step) {
    std::vector<int32_t> frames;
    for (int32_t k = 0; k < kEffectKinds; ++k) frames.push_back(first + step * k);
    return frames;
}

void addPageRules(std::vector<FrameSwitchEntry>& rules) {
    rules.push_back({param_id::kEditMode, kFrontFrameIndex, {12, 13}});
    rules.push_back(
        {param_id::kEditPage, 12, {std::begin(kEditViewPages), std::end(kEditViewPages)}});
    rules.push_back(
        {param_id::kEditPage, 13, {std::begin(kSendViewPages), std::end(kSendViewPages)}});
    for (int32_t p = 0; p < kPadPages; ++p)
        rules.push_back({param_id::kBrowserState, 1 + p, {11, 68, 67, 69}});
    for (int32_t k = 0; k < kLoopSlots; ++k) {
        rules.push_back({param_id::kBrowserState, 4 + k, {32 + k, 32 + k, 70, 32 + k}});
        rules.push_back({param_id::kSampleBrowser, 4 + k, {26 + k, 25}});
    }
    for (int32_t p = 0; p < kPadPages; ++p)
        rules.push_back({param_id::kPadDisplayState, 1 + p, {21 + p, 24, 71}});
}

void addEditRules(std::vector<FrameSwitchEntry>& rules) {
    rules.push_back(
        {param_id::kGeneratorType, 11, {39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51}});
    rules.push_back({param_id::kSampleDisplayShown, 39, {53, 54}});
    rules.push_back({param_id::kPadLfoPage, 62, {55, 56, 57}});
    rules.push_back({param_id::kSliceLfoPage, 65, {58, 59, 60}});
    rules.push_back({param_id::kPadInsertSelector, 63, {72, 73, 74}});
    rules.push_back({param_id::kSliceInsertSelector, 66, {75, 76, 77}});
}

void addEffectRules(std::vector<FrameSwitchEntry>& rules) {
    for (int32_t s = 0; s < 3; ++s)
        rules.push_back({param_id::kFirstInsertKind + s, 72 + s,
                         kindFrames(insertKindFrame(s, 0), kInsertSlots)});
    for (int32_t s = 0; s < 3; ++s)
        rules.push_back({param_id::kFirstInsertKind + 3 + s, 75 + s,
                         kindFrames(insertKindFrame(3 + s, 0), kInsertSlots)});
    // Send slot t belongs to bus t / 3, shown on send page bus / 3.
    for (int32_t t = 0; t < kSendSlots; ++t)
        rules.push_back({param_id::kFirstSendEffectKind + t, 14 + t / 3 / 3,
                         kindFrames(sendKindFrame(t, 0), kSendSlots)});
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
