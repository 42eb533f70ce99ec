// Captions for the built window, frame by frame: the frame's captioned
// controls and their names, the rectangles to keep clear, the layout, and the
// captions handed to the frame.
#include "gui/editor/captions/page_captions.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "gui/editor/captions/caption_text.h"
#include "gui/editor/captions/touch_area_names.h"
#include "gui/editor/frame_switches.h"
#include "gui/editor/sub_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_control.h"
#include "platform/gui/text_painter.h"

namespace vintrel::gui {

namespace {

// The skin's frames keep their two edge lines free, and on larger frames the
// screw heads in the corners.
constexpr int32_t kEdgeMargin = 2;
constexpr int32_t kScrewCorner = 10;
constexpr int32_t kScrewedFrame = 60;

bool hasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

std::string nameOf(const VintrelEditor_c& editor, int32_t binding) {
    Vintrel_c* instrument = editor.vintrel();
    if (!instrument || binding < 0) return {};
    const std::vector<EPAS_c>& table = instrument->parameterTable();
    return size_t(binding) < table.size() ? table[size_t(binding)].name : std::string{};
}

// The frames the pages may put into each host: switched in by a rule or
// moved in after a switch.
using HostedFrames = std::map<int32_t, std::set<int32_t>>;

HostedFrames hostedFrames() {
    HostedFrames hosted;
    for (const FrameSwitchEntry& rule : frameSwitchEntries())
        hosted[rule.host].insert(rule.frames.begin(), rule.frames.end());
    for (const SharedFrameMove& move : sharedFrameMoves()) hosted[move.host].insert(move.frame);
    return hosted;
}

CRect whereHosted(const VintrelEditor_c& editor, int32_t index) {
    if (index == VintrelEditor_c::kSliceInspectorFrame) return editor.sliceInspectorReach();
    if (const CModulFrameVx* frame = editor.getSubFrame(index)) return frame->getViewSize();
    return subFrameEntry(index).size;
}

void addScrewCorners(const CRect& size, std::vector<CRect>& obstacles) {
    const int32_t w = size.width(), h = size.height();
    if (w < kScrewedFrame || h < kScrewedFrame) return;
    const int32_t c = kScrewCorner;
    for (const CRect& corner : {CRect(0, 0, c, c), CRect(w - c, 0, w, c), CRect(0, h - c, c, h),
                                CRect(w - c, h - c, w, h)})
        obstacles.push_back(corner);
}

std::vector<CRect> obstaclesOf(const VintrelEditor_c& editor, int32_t index,
                               const HostedFrames& hosted) {
    std::vector<CRect> obstacles;
    const CModulFrameVx* frame = editor.getSubFrame(index);
    if (!frame) return obstacles;
    for (int32_t i = 0; i < frame->getNbViews(); ++i) {
        const CView* view = frame->getView(i);
        obstacles.push_back(view->getViewSize());
        if (!view->getMouseableArea().isEmpty()) obstacles.push_back(view->getMouseableArea());
    }
    if (const auto found = hosted.find(index); found != hosted.end())
        for (int32_t f : found->second) obstacles.push_back(whereHosted(editor, f));
    addScrewCorners(frame->getViewSize(), obstacles);
    return obstacles;
}

// Frames alike but for the numbers in their names (the pad banks, the loop
// pages, one effect kind in every slot) share one layout: the search runs
// once per kind of frame.
std::string layoutKey(const CaptionArea& area, const std::vector<CaptionRequest>& requests) {
    std::string key;
    auto add = [&key](const CRect& r) {
        for (int32_t v : {r.left, r.top, r.right, r.bottom}) key += std::to_string(v) + ',';
    };
    add(area.frame);
    for (const CRect& o : area.obstacles) add(o);
    key += '|';
    for (const CaptionRequest& request : requests) {
        add(request.control);
        for (const std::string& text : request.texts) key += text + '\n';
        key += request.first ? '!' : '.';
    }
    return key;
}

// The parameters' names share their leading words; a command's name stands
// alone.
std::vector<std::vector<std::string>> textsOf(const std::vector<CaptionedControl>& controls) {
    std::vector<std::string> names;
    for (const CaptionedControl& c : controls)
        if (!c.namedByCommand) names.push_back(c.name);
    std::vector<std::vector<std::string>> shared = captionTexts(names);
    std::vector<std::vector<std::string>> texts;
    size_t next = 0;
    for (const CaptionedControl& c : controls) {
        if (c.namedByCommand) {
            const std::string alone[] = {c.name};
            texts.push_back(captionTexts(alone).front());
        } else {
            texts.push_back(std::move(shared[next++]));
        }
    }
    return texts;
}

}  // namespace

std::vector<CRect> captionObstacles(const VintrelEditor_c& editor, int32_t index) {
    // The rules are fixed tables: gathered once.
    static const HostedFrames hosted = hostedFrames();
    return obstaclesOf(editor, index, hosted);
}

std::vector<CaptionedControl> captionedControls(const VintrelEditor_c& editor,
                                                const CModulFrameVx& frame) {
    std::vector<CaptionedControl> controls;
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        const auto* control = dynamic_cast<const CControl*>(frame.getView(i));
        if (!control) continue;
        std::string name = nameOf(editor, control->getTag());
        const auto* area = dynamic_cast<const CTouchAreaVx*>(control);
        const bool byCommand = area && !hasLetter(name);
        if (byCommand) name = touchAreaName(area->command(), area->secondArgument());
        if (hasLetter(name)) controls.push_back({control, std::move(name), byCommand});
    }
    return controls;
}

int32_t PageCaptions::textWidth(std::string_view text) {
    auto [at, added] = widths_.try_emplace(std::string(text), 0);
    if (added) at->second = TextPainter::width(text, kCaptionFont);
    return at->second;
}

namespace {

// A fingerprint of the views a frame holds, their tags and places: a window
// built as the one before gives every frame the same one.
uint64_t viewsOf(const CModulFrameVx& frame) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](int64_t v) {
        hash ^= uint64_t(v);
        hash *= 1099511628211ull;
    };
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        const CView* view = frame.getView(i);
        const auto* control = dynamic_cast<const CControl*>(view);
        mix(control ? control->getTag() : -1);
        for (const CRect& r : {view->getViewSize(), view->getMouseableArea()})
            for (int32_t v : {r.left, r.top, r.right, r.bottom}) mix(v);
    }
    return hash;
}

}  // namespace

void PageCaptions::caption(VintrelEditor_c& editor) {
    for (int32_t index = kFirstSubFrame; index <= kFrontFrameIndex; ++index) {
        CModulFrameVx* frame = editor.getSubFrame(index);
        if (!frame) continue;
        FrameLayout& layout = frames_[index];
        const uint64_t views = viewsOf(*frame);
        if (layout.views != views) layout = {views, layOut(editor, index, *frame)};
        frame->setCaptions(layout.captions, kCaptionColour, kCaptionFont);
    }
}

std::vector<FrameCaption> PageCaptions::layOut(VintrelEditor_c& editor, int32_t index,
                                               const CModulFrameVx& frame) {
    const std::vector<CaptionedControl> controls = captionedControls(editor, frame);
    if (controls.empty()) return {};
    const CaptionFont font{[this](std::string_view text) { return textWidth(text); },
                           kCaptionHeight};
    std::vector<std::vector<std::string>> texts = textsOf(controls);
    std::vector<CaptionRequest> requests;
    for (size_t i = 0; i < controls.size(); ++i)
        requests.push_back({controls[i].control->getViewSize(), std::move(texts[i]),
                            dynamic_cast<const CTouchAreaVx*>(controls[i].control) != nullptr});
    const CRect size = frame.getViewSize();
    const CaptionArea area{CRect(0, 0, size.width(), size.height()), kEdgeMargin,
                           captionObstacles(editor, index)};
    const std::string key = layoutKey(area, requests);
    auto found = layouts_.find(key);
    if (found == layouts_.end())
        found = layouts_.emplace(key, placeCaptions(area, requests, font)).first;
    const std::vector<PlacedCaption>& placed = found->second;
    std::vector<FrameCaption> captions;
    for (size_t i = 0; i < placed.size(); ++i)
        if (placed[i].placed())
            captions.push_back({placed[i].box, placed[i].text, controls[i].control->getTag()});
    return captions;
}

}  // namespace vintrel::gui
