// Captions for the built window, frame by frame: the frame's captioned
// controls and their names, the rectangles to keep clear, the layout, and the
// captions handed to the frame.
#include "gui/editor/captions/page_captions.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "gui/editor/captions/caption_text.h"
#include "gui/editor/captions/caption_widths.h"
#include "gui/editor/captions/control_captions.h"
#include "gui/editor/captions/control_faces.h"
#include "gui/editor/captions/font_bound_cache.h"
#include "gui/editor/captions/touch_area_names.h"
#include "gui/editor/frame_switches.h"
#include "gui/editor/sub_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/displays/c_var_display.h"
#include "gui/widgets/menus/c_menu_with_sub.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_param_display.h"
#include "platform/gui/c_text_label.h"

namespace vintrel::gui {

namespace {

// The skin's frames keep their two edge lines free, and on frames higher
// and wider than 60 the screw heads in the corners.
constexpr int32_t kEdgeMargin = 2;
constexpr int32_t kScrewCorner = 10;
constexpr int32_t kScrewedFrame = 61;
// The rim of a switch that is clear inside.
constexpr int32_t kRim = 2;
// The clear pixels round a caption's ink.
constexpr int32_t kInkClear = 2;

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

// A switch drawn over what lies under it whose pictures leave all but their
// rim clear (a pad cell's selection frame): captions may stand inside it.
bool clearInside(const CView& view) {
    const auto* button = dynamic_cast<const COnOffButtonVx*>(&view);
    const CBitmap* strip = button ? button->getBitmap() : nullptr;
    if (!strip || !view.getTransparency()) return false;
    const int32_t height = view.getViewSize().height();
    if (height <= 2 * kRim) return false;
    const PixelBuffer& pixels = strip->pixels();
    for (int32_t y = 0; y < pixels.height(); ++y) {
        const int32_t inImage = y % height;
        if (inImage < kRim || inImage >= height - kRim) continue;
        for (int32_t x = kRim; x < pixels.width() - kRim; ++x)
            if (pixels.at(x, y) >> 24) return false;
    }
    return true;
}

// The rim a switch clear inside draws in any of its pictures, as rectangles
// of the frame: runs of drawn pixels along each row, a run joined with the
// same run of the rows above. Where the rim leaves an opening (a pad cell's
// top rim over its group dial) a caption may stand.
void addDrawnRim(const CView& view, std::vector<CRect>& obstacles) {
    const auto& button = dynamic_cast<const COnOffButtonVx&>(view);
    const PixelBuffer& pixels = button.getBitmap()->pixels();
    const CRect r = view.getViewSize();
    auto drawn = [&](int32_t x, int32_t y) {
        for (int32_t image = y; image < pixels.height(); image += r.height())
            if (pixels.at(x, image) >> 24) return true;
        return false;
    };
    const size_t first = obstacles.size();
    for (int32_t y = 0; y < r.height(); ++y)
        for (int32_t x = 0; x < r.width();) {
            if (!drawn(x, y)) {
                ++x;
                continue;
            }
            const int32_t from = x;
            while (x < r.width() && drawn(x, y)) ++x;
            const CRect run(r.left + from, r.top + y, r.left + x, r.top + y + 1);
            const auto above =
                std::find_if(obstacles.begin() + first, obstacles.end(), [&](const CRect& o) {
                    return o.left == run.left && o.right == run.right && o.bottom == run.top;
                });
            if (above != obstacles.end())
                above->bottom = run.bottom;
            else
                obstacles.push_back(run);
        }
}

// The font of a view's own text that changes (a menu's chosen entry, a
// field's text, a label), whose id is -1 for a view without one.
int32_t ownTextFont(const CView& view) {
    if (const auto* menu = dynamic_cast<const CMenuSimple*>(&view); menu && !menu->drawsText())
        return -1;
    if (const auto* display = dynamic_cast<const CParamDisplay*>(&view)) return display->getFont();
    if (const auto* label = dynamic_cast<const CTextLabel*>(&view)) return label->getFont();
    return -1;
}

// What of a view no caption may touch: its rectangle, or its rim where it
// is clear inside, and its mouse area; beside a view's own text, which may
// fill it edge to edge, the room that keeps a caption from reading as one
// text with it, and the rows its line takes beyond a view lower than the
// font.
void addCovered(const CView& view, std::vector<CRect>& obstacles) {
    const CRect r = view.getViewSize();
    if (const int32_t font = ownTextFont(view); font >= 0) {
        const int32_t line = fontLookFor({font, 0, kNormalFace}).pixelSize;
        const int32_t beyond = std::max(line - r.height() + 1, 0) / 2;
        obstacles.push_back({r.left - kCaptionGap + 1, r.top - beyond, r.right + kCaptionGap - 1,
                             r.bottom + beyond});
    }
    if (clearInside(view)) {
        addDrawnRim(view, obstacles);
    } else {
        obstacles.push_back(r);
    }
    if (!view.getMouseableArea().isEmpty()) obstacles.push_back(view.getMouseableArea());
}

std::vector<CRect> obstaclesOf(const VintrelEditor_c& editor, int32_t index,
                               const HostedFrames& hosted) {
    std::vector<CRect> obstacles;
    const CModulFrameVx* frame = editor.getSubFrame(index);
    if (!frame) return obstacles;
    for (int32_t i = 0; i < frame->getNbViews(); ++i) addCovered(*frame->getView(i), obstacles);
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
        key += request.heading ? 'h' : '.';
        key += request.slider ? 's' : '.';
        key += char('0' + int(request.kept));
        key += std::to_string(request.row) + ',' + std::to_string(request.block);
    }
    return key;
}

// A control's caption from the tables, or else from its parameter's name
// (empty: left to the frame's names); a touch area's from what it does.
std::vector<std::string> tableCaption(const VintrelEditor_c& editor, const CControl& control) {
    std::vector<std::string> texts = bindingCaption(control.getTag());
    if (!texts.empty()) return texts;
    if (const auto* area = dynamic_cast<const CTouchAreaVx*>(&control)) {
        if (hasLetter(nameOf(editor, control.getTag()))) return {};
        return touchAreaNames(area->command(), area->secondArgument());
    }
    return {};
}

// Whether a control lies inside another one's rectangle (a pad cell's
// buttons inside its selection frame), where its caption could only stand
// outside the other.
bool enclosed(const CModulFrameVx& frame, const CControl& control) {
    const CRect& r = control.getViewSize();
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        const CView* other = frame.getView(i);
        if (other == &control || !dynamic_cast<const CControl*>(other)) continue;
        CRect common = r;
        if (common.bound(other->getViewSize()) == r) return true;
    }
    return false;
}

// Whether the control needs a caption: its face does not say what it is. A
// command button's symbol wants its name beside it too, where it is not
// enclosed by another control.
bool wantsCaption(const CModulFrameVx& frame, const CControl& control) {
    if (saidByItsRouteWord(control.getTag()) || saidByItsField(control.getTag())) return false;
    const ControlFace face = faceOf(control);
    if (dynamic_cast<const CTouchAreaVx*>(&control))
        return face.label.empty() && !(faceSaysWhatItIs(face) && enclosed(frame, control));
    return !faceSaysWhatItIs(face);
}

// The group of the captioned control whose rectangle ends just left of this
// helper menu on its row; none for a menu with a parameter of its own.
CaptionedControl* rowOnTheLeft(std::vector<CaptionedControl>& controls, const CControl& menu) {
    constexpr int32_t kReach = 4;
    const CRect m = menu.getViewSize();
    for (CaptionedControl& c : controls)
        for (const CControl* member : c.controls) {
            const CRect r = member->getViewSize();
            if (r.right <= m.left && m.left - r.right <= kReach && r.top < m.bottom &&
                m.top < r.bottom)
                return &c;
        }
    return nullptr;
}

// The caption groups each binding stands in, by their place in the table;
// the table is fixed, so gathered once.
const std::unordered_map<int32_t, std::vector<size_t>>& groupsOf() {
    static const std::unordered_map<int32_t, std::vector<size_t>> groups = [] {
        std::unordered_map<int32_t, std::vector<size_t>> of;
        const std::vector<CaptionGroup>& table = captionGroups();
        for (size_t g = 0; g < table.size(); ++g)
            for (int32_t binding : table[g].bindings)
                if (of[binding].empty() || of[binding].back() != g) of[binding].push_back(g);
        return of;
    }();
    return groups;
}

bool inGroup(int32_t binding) {
    return groupsOf().contains(binding);
}

// Whether a group other than a heading names the binding: its caption
// names it, where a heading over it names it with its neighbours. A grid
// whose cells picture its options is named by a heading over it: its cells
// show what it chooses, the heading what for.
bool captionedByAGroup(int32_t binding) {
    const auto found = groupsOf().find(binding);
    if (found == groupsOf().end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [binding](size_t g) {
        return !captionGroups()[g].heading || picturesItsCells(binding);
    });
}

const CControl* controlTagged(const CModulFrameVx& frame, int32_t tag) {
    for (int32_t i = 0; i < frame.getNbViews(); ++i)
        if (const auto* control = dynamic_cast<const CControl*>(frame.getView(i));
            control && control->getTag() == tag)
            return control;
    return nullptr;
}

// Joins the controls of each caption group present in the frame; a control
// may stand in several groups (an equaliser knob in its band and its row).
void joinGroups(const CModulFrameVx& frame, std::vector<CaptionedControl>& controls) {
    const std::vector<CaptionGroup>& groups = captionGroups();
    std::vector<std::vector<const CControl*>> members(groups.size());
    for (const CaptionedControl& single : controls) {
        const auto found = groupsOf().find(single.controls.front()->getTag());
        if (found == groupsOf().end()) continue;
        for (size_t g : found->second) members[g].push_back(single.controls.front());
    }
    std::vector<CaptionedControl> joined;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (members[g].empty()) continue;
        // A heading is served before the captions under it, a caption kept
        // to one side of its controls before those that may stand anywhere.
        CaptionedControl c{.controls = std::move(members[g]),
                           .texts = groups[g].texts,
                           .first = groups[g].heading || groups[g].kept != KeptSide::kAny,
                           .heading = groups[g].heading,
                           .kept = groups[g].kept};
        for (int32_t tag : groups[g].alongside)
            if (const CControl* control = controlTagged(frame, tag)) c.alongside.push_back(control);
        joined.push_back(std::move(c));
    }
    std::erase_if(controls, [](const CaptionedControl& c) {
        return c.controls.size() == 1 && captionedByAGroup(c.controls.front()->getTag());
    });
    for (CaptionedControl& c : joined) controls.push_back(std::move(c));
}

// The rectangles of the frame's controls a caption may be taken to name;
// not a switch that is a rim round others.
std::vector<CRect> controlRects(const CModulFrameVx& frame) {
    std::vector<CRect> rects;
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        const CView* view = frame.getView(i);
        if (dynamic_cast<const CControl*>(view) && !clearInside(*view))
            rects.push_back(view->getViewSize());
    }
    return rects;
}

// A menu this wide drawing its value centred shows it far from its left
// edge: a caption before it stands apart from the value (the pad edit
// frame's "Choke" and its "-"), so it reads best over or under the middle,
// as a slider's does.
constexpr int32_t kWideMenu = 40;

bool centredWideMenu(const CaptionedControl& c) {
    const auto* menu =
        c.controls.size() == 1 ? dynamic_cast<const CMenuSimple*>(c.controls.front()) : nullptr;
    return menu && menu->drawsText() && menu->getHoriAlign() == kCenterText &&
           menu->getViewSize().width() >= kWideMenu;
}

// Standing sliders side by side, captioned one by one or a pair under one
// caption (an envelope's hold, then its sustain's level and time).
bool sliderRun(const CaptionedControl& c) {
    return std::all_of(c.controls.begin(), c.controls.end(), [](const CControl* m) {
        const CRect r = m->getViewSize();
        return dynamic_cast<const CSliderVx*>(m) && r.height() > r.width();
    });
}

// Whether a control shows its value as text (a display, a field, a menu
// showing its entry): such controls side by side read as one row of
// fields, whatever draws each.
bool showsValueText(const CControl& control) {
    if (const auto* menu = dynamic_cast<const CMenuSimple*>(&control)) return menu->drawsText();
    return dynamic_cast<const CParamDisplay*>(&control) ||
           dynamic_cast<const CValueTextDisplay*>(&control);
}

// Whether a lone control of the frame stands between two others.
bool somethingBetween(const CModulFrameVx& frame, const CControl& a, const CControl& b,
                      const CRect& between) {
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        const auto* other = dynamic_cast<const CControl*>(frame.getView(i));
        if (other && other != &a && other != &b && other->getViewSize().rectOverlap(between))
            return true;
    }
    return false;
}

// Two lone controls of one kind (one class, or both showing their values
// as text) on one line (the same top and height) near enough that their
// captions, wider than they, stand within a row's reach of each other, or
// stacked in one column (the same left and width) with room
// between them for one caption only, which would read as either's, no
// other control between them: a row of like controls. Like controls
// farther apart (the drum synth's noise knobs from its pitch knobs, one
// send unit's pan knob from the next unit's volume) read as apart, each
// group by itself.
bool likeInARow(const CModulFrameVx& frame, const CControl& a, const CControl& b) {
    constexpr int32_t kLineReach = 60;
    constexpr int32_t kStackReach = 2 * kCaptionHeight + kPhraseGap;
    const bool kind = typeid(a) == typeid(b) || (showsValueText(a) && showsValueText(b));
    const CRect ra = a.getViewSize(), rb = b.getViewSize();
    const bool line = ra.top == rb.top && ra.height() == rb.height() &&
                      std::max(ra.left - rb.right, rb.left - ra.right) <= kLineReach;
    const bool column = ra.left == rb.left && ra.width() == rb.width() &&
                        std::max(ra.top - rb.bottom, rb.top - ra.bottom) <= kStackReach;
    if (!kind || (!line && !column)) return false;
    CRect between = ra;
    between.unite(rb);
    if (line) {
        between.left = std::min(ra.right, rb.right);
        between.right = std::max(ra.left, rb.left);
    } else {
        between.top = std::min(ra.bottom, rb.bottom);
        between.bottom = std::max(ra.top, rb.top);
    }
    return !somethingBetween(frame, a, b, between);
}

// Two lone controls in a row of like controls, two columns of one table
// (as many controls of one class each, spanning the same rows), or
// standing sliders of one height side by side: their captions are one
// kind.
bool likeNeighbours(const CModulFrameVx& frame, const CaptionedControl& a,
                    const CaptionedControl& b) {
    constexpr int32_t kRowReach = 40;
    if (!a.alongside.empty() || !b.alongside.empty() || a.heading || b.heading) return false;
    if (sliderRun(a) && sliderRun(b)) {
        const CRect ra = a.rect(), rb = b.rect();
        const int32_t gap = std::max(ra.left - rb.right, rb.left - ra.right);
        return ra.top == rb.top && ra.height() == rb.height() && gap <= kRowReach;
    }
    if (a.controls.size() != b.controls.size()) return false;
    const CControl& ca = *a.controls.front();
    const CControl& cb = *b.controls.front();
    if (a.controls.size() == 1) return likeInARow(frame, ca, cb);
    const CRect ra = a.rect(), rb = b.rect();
    const int32_t gap = std::max(ra.left - rb.right, rb.left - ra.right);
    auto column = [](const CaptionedControl& c) {
        return std::all_of(c.controls.begin(), c.controls.end(), [&](const CControl* m) {
            return m->getViewSize().left == c.controls.front()->getViewSize().left;
        });
    };
    return typeid(ca) == typeid(cb) && column(a) && column(b) && ra.height() == rb.height() &&
           ra.top == rb.top && gap <= kRowReach;
}

// The row number of each captioned control: like neighbours, and theirs in
// turn, share one; -1 for a control in no row.
std::vector<int32_t> likeRows(const CModulFrameVx& frame,
                              const std::vector<CaptionedControl>& controls) {
    std::vector<int32_t> rows(controls.size(), -1);
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = 0; j < controls.size(); ++j) {
            if (i == j || !likeNeighbours(frame, controls[i], controls[j])) continue;
            const int32_t from = rows[j], to = rows[i] >= 0 ? rows[i] : int32_t(i);
            rows[i] = to;
            for (int32_t& r : rows)
                if (from >= 0 && r == from) r = to;
            rows[j] = to;
        }
    return rows;
}

}  // namespace

std::vector<CRect> captionObstacles(const VintrelEditor_c& editor, int32_t index) {
    // The rules are fixed tables: gathered once.
    static const HostedFrames hosted = hostedFrames();
    return obstaclesOf(editor, index, hosted);
}

bool CaptionedControl::isSlider() const {
    return controls.size() == 1 && alongside.empty() &&
           dynamic_cast<const CSliderVx*>(controls.front()) != nullptr;
}

CRect CaptionedControl::rect() const {
    CRect r;
    for (const CControl* c : controls) r.unite(c->getViewSize());
    for (const CControl* c : alongside) r.unite(c->getViewSize());
    return r;
}

std::vector<CaptionedControl> captionedControls(const VintrelEditor_c& editor,
                                                const CModulFrameVx& frame) {
    std::vector<CaptionedControl> controls;
    std::vector<const CControl*> helpers;
    // The names the tables do not replace share their leading words.
    std::vector<std::string> names;
    std::vector<size_t> named;
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        const auto* control = dynamic_cast<const CControl*>(frame.getView(i));
        if (!control || !wantsCaption(frame, *control)) continue;
        if (isHelperMenu(*control)) {
            helpers.push_back(control);
            continue;
        }
        std::vector<std::string> texts = tableCaption(editor, *control);
        const std::string name = nameOf(editor, control->getTag());
        if (texts.empty() && !hasLetter(name) && !inGroup(control->getTag())) continue;
        const bool symbol = dynamic_cast<const CTouchAreaVx*>(control) != nullptr;
        if (texts.empty() && hasLetter(name)) {
            names.push_back(name);
            named.push_back(controls.size());
        }
        controls.push_back({{control}, std::move(texts), symbol});
    }
    std::vector<std::vector<std::string>> texts = captionTexts(names);
    for (size_t i = 0; i < named.size(); ++i) controls[named[i]].texts = std::move(texts[i]);
    joinGroups(frame, controls);
    for (const CControl* helper : helpers)
        if (CaptionedControl* row = rowOnTheLeft(controls, *helper))
            row->controls.push_back(helper);
    return controls;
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
        dressControls(editor.instrument(), *frame);
        FrameLayout& layout = frames_[index];
        const uint64_t views = viewsOf(*frame);
        if (layout.views != views) layout = {views, layOut(editor, index, *frame)};
        frame->setCaptions(layout.captions, kCaptionColour, kCaptionFont);
        pressCaptions(*frame);
    }
}

// A touch area showing a symbol acts on its caption too.
void PageCaptions::pressCaptions(CModulFrameVx& frame) {
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        auto* area = dynamic_cast<CTouchAreaVx*>(frame.getView(i));
        if (!area) continue;
        area->setCaptionArea({});
        for (const FrameCaption& caption : frame.captions())
            if (caption.tags.size() == 1 && caption.names(area->getTag()))
                area->setCaptionArea(caption.box);
    }
}

std::vector<FrameCaption> PageCaptions::layOut(VintrelEditor_c& editor, int32_t index,
                                               const CModulFrameVx& frame) {
    const std::vector<CaptionedControl> controls = captionedControls(editor, frame);
    if (controls.empty()) return {};
    const CaptionFont fonts[] = {
        {[](std::string_view text) { return captionTextWidth(text, 0); }, kCaptionHeight, 0,
         [](std::string_view text) {
             return captionTextInk(text, 0, captionTextWidth(text, 0) + 2, kCaptionHeight);
         }},
        {[](std::string_view text) { return captionTextWidth(text, kSmallCaptionSize); },
         kSmallCaptionHeight, kSmallCaptionSize,
         [](std::string_view text) {
             return captionTextInk(text, kSmallCaptionSize,
                                   captionTextWidth(text, kSmallCaptionSize) + 2,
                                   kSmallCaptionHeight);
         }}};
    std::vector<CaptionRequest> requests;
    const std::vector<int32_t> rows = likeRows(frame, controls);
    for (size_t i = 0; i < controls.size(); ++i) {
        const CaptionedControl& c = controls[i];
        requests.push_back(
            {c.rect(), c.texts, c.first, c.heading, c.isSlider() || centredWideMenu(c), c.kept,
             rows[i], c.controls.size() == 1 ? captionBlock(c.controls.front()->getTag()) : -1});
    }
    const CRect size = frame.getViewSize();
    const CaptionArea area{CRect(0, 0, size.width(), size.height()), kEdgeMargin,
                           captionObstacles(editor, index), controlRects(frame), kInkClear};
    static FontBoundCache<std::vector<PlacedCaption>> layouts;
    const std::vector<PlacedCaption> placed = layouts.get(
        layoutKey(area, requests), [&] { return placeCaptions(area, requests, fonts); });
    std::vector<FrameCaption> captions;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].placed()) continue;
        FrameCaption caption{placed[i].box, placed[i].text, {}, placed[i].fontSize};
        for (const CControl* c : controls[i].controls) caption.tags.push_back(c->getTag());
        captions.push_back(std::move(caption));
    }
    return captions;
}

}  // namespace vintrel::gui
