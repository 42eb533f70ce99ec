// One of every control over the real skin.
#include "gui/widgets/every_control.h"

#include <algorithm>
#include <string>

#include "gui/widgets/arranger/c_pad_arranger.h"
#include "gui/widgets/buttons/c_drag_source.h"
#include "gui/widgets/buttons/c_on_off_bar.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/continuous/c_plus_minus_display.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/displays/c_label_vx.h"
#include "gui/widgets/displays/c_mod_depth_disp.h"
#include "gui/widgets/displays/c_var_display.h"
#include "gui/widgets/menus/c_menu_with_sub.h"

namespace widgets_test {

namespace {

// Pad tags run from 5041 to 5088, one for each of the 48 pads, so the gate tag 5089 comes right
// after the last.
enum Tag : int32_t { kMenuTag = 100, kLevelTag, kNumberTag, kDepthTag, kArrangerTag = 5041 };
constexpr int32_t kGateTag = 5089;
constexpr CColor kText{241, 234, 220, 255};

// Places controls left to right, wrapping at the frame's width.
class Row {
public:
    Row(CPoint origin, int32_t width) : start_(origin), at_(origin), width_(width) {}
    // Starts a new row only when the control would pass the width and the row already holds one,
    // so a control wider than the frame still gets its own row; e.g. width 100 from x 0: a 60 by
    // 10 control sits at (0, 0), then a 40 by 20 one would reach 108 and moves to (0, 18).
    CRect next(int32_t w, int32_t h) {
        if (at_.x + w > width_ && at_.x > start_.x) {
            // The next row starts 8 pixels below the tallest control of the row just closed.
            at_ = {start_.x, at_.y + tallest_ + 8};
            tallest_ = 0;
        }
        const CRect rect(at_, w, h);
        at_.x += w + 8;
        tallest_ = std::max(tallest_, h);
        return rect;
    }

private:
    CPoint start_, at_;
    int32_t width_;
    // Height of the tallest control in the current row, reset at each wrap.
    int32_t tallest_ = 0;
};

}  // namespace

// Gives the menu, level, number, depth, gate and first arranger tags the values and texts the
// controls read from the synth.
void defineEveryControlParameters(FakeSynth& synth) {
    std::string items;
    // The five menu items are joined into one string with no separator.
    for (const char* item : {"Kick$1", "Kick$2", "Snare ", "Tom$A ", "Tom$B "}) items += item;
    synth.parameters[kMenuTag] = {0, 4, 6, 0, 2, items};
    synth.parameters[kLevelTag] = {-300, 60, 0, kLevelKind, 0, {}};
    synth.parameters[kNumberTag] = {-100, 100, 2, 0, 0, {}};
    synth.parameters[kDepthTag] = {0, 1000, 0, 0, 0, {}};
    synth.parameters[kGateTag].value = 0;
    synth.parameters[kArrangerTag].display = "36";
}

// Places each control through one Row and adds it to the bench; each entry carries a name and a
// show function that by default calls setValue, which some controls replace below.
std::vector<PlacedControl> placeEveryControl(Bench& bench, FakeSynth& synth, CPoint origin,
                                             const std::function<CBitmap*(int32_t)>& bitmap) {
    Row row(origin, bench.frame->getWidth());
    RecordingListener* l = &bench.listener;
    // Bitmap 2 is the page background most controls are given.
    CBitmap* page = bitmap(2);
    std::vector<PlacedControl> placed;
    auto value = [](CControlVx* c) { return [c](float v) { c->setValue(v); }; };
    auto add = [&](const char* name, CControlVx* c) {
        placed.push_back({name, bench.add(c), value(c)});
    };

    add("small knob", new CMIKnob(row.next(22, 22), l, 1, page, bitmap(40), 91, 270, -15, true));
    add("large knob", new CMIKnob(row.next(28, 26), l, 2, page, bitmap(41), 91, 330, 0, true));
    add("handle knob", new CKnobVx(row.next(40, 40), l, 3, page, bitmap(30), 300, 0));
    add("step slider", new AniSliderH(row.next(15, 9), l, 4, page, bitmap(5), 11, 3));
    const CRect track = row.next(120, 18);
    add("handle slider", new CSliderVx(track, track, l, 5, bitmap(30), page));
    auto* bar = new CSliderRect(row.next(72, 10), 1, l, 6, page);
    bar->setColors({215, 219, 219, 255}, {175, 33, 31, 255});
    add("bar slider", bar);
    auto* scroll = new CScrollbarVx(row.next(200, 12), l, 7, page, 10, {203, 195, 4, 255});
    scroll->setValueTag(1, 70);
    scroll->setValueByTag(70, 0.3f);
    add("scroll bar", scroll);
    const CRect field = row.next(60, 16);
    auto* plusMinus = new CPlusMinusDisplay(
        field, l, 8, CRect(field.left, field.top, field.right - 12, field.bottom),
        CRect(field.right - 12, field.top, field.right, field.top + 8),
        CRect(field.right - 12, field.top + 8, field.right, field.bottom), page, kNormalFontSmall,
        kText);
    add("plus minus", plusMinus);
    // Also writes the value as semitones, e.g. 0.5 gives "12 st".
    placed.back().show = [plusMinus](float v) {
        plusMinus->setValue(v);
        plusMinus->setText((std::to_string(int32_t(v * 24)) + " st").c_str());
    };
    add("pad", new CTriggerPad(row.next(39, 24), l, 4875, bitmap(6), &synth));
    add("button", new COnOffButtonVx(row.next(17, 15), l, 9, bitmap(8), 2));
    auto* segments = new COnOffBar(row.next(160, 8), l, 10, bitmap(36), 16);
    add("segment bar", segments);
    // Turns the value into 16 segments, e.g. 0.25 gives four '1' then twelve '0'; the clamp keeps
    // the count within 0 to 16.
    placed.back().show = [segments](float v) {
        std::string text(16, '0');
        const int32_t ones = std::clamp(int32_t(v * 16), 0, 16);
        for (int32_t i = 0; i < ones; ++i) text[size_t(i)] = '1';
        segments->setText(text.c_str());
    };
    add("radio grid", new CRadioButtonVx(row.next(145, 19), l, 11, 5, 1, true, bitmap(32), false));
    add("radio cells", new CRadioButtonVx(row.next(58, 19), l, 12, 3, -1, true, bitmap(33), false));
    add("touch area", new CTouchAreaVx(row.next(20, 20), l, 13, &synth, 92, -1, 0, true));
    add("drag source", new CDragSource(row.next(20, 20), l, 14, nullptr));
    auto* label = new CLabelVx(row.next(80, 14), l, 15, page, kNormalFontSmall, kText, kLeftText);
    label->setText("Cutoff");
    add("label", label);
    add("level", new CVarDisplay(row.next(50, 14), l, kLevelTag, &synth, page));
    add("number", new CVarDisplay(row.next(50, 14), l, kNumberTag, &synth, page));
    auto* depth = new CModDepthDisp(row.next(50, 14), l, kDepthTag, &synth, page);
    depth->setSemitoneRange(48);
    add("depth", depth);
    auto* arranger = new CPadArranger(row.next(360, 120), l, kArrangerTag, kGateTag, bitmap(31),
                                      &synth, 48, {236, 230, 40, 255});
    // Each pad reads its own tag, the base tag plus the pad number.
    for (int32_t pad = 0; pad < 48; ++pad) arranger->setValueTag(pad, kArrangerTag + pad);
    add("pad arranger", arranger);
    // Pad p gets (int(v * 80) + p) / 127, e.g. v = 0.5 puts pad 0 at 40/127 and pad 47 at 87/127;
    // at v = 1 the last pad reaches exactly 1.
    placed.back().show = [arranger](float v) {
        for (int32_t pad = 0; pad < 48; ++pad)
            arranger->setValueByTag(kArrangerTag + pad, float(int32_t(v * 80) + pad) / 127.0f);
    };
    auto* menu = new CMenuWithSub(row.next(80, 14), l, kMenuTag, &synth, kText, true, nullptr,
                                  nullptr, 0, true, false, kLeftText);
    // Added without the `add` helper, so its show calls setNormalizedValue instead of setValue.
    placed.push_back({"menu", bench.add(menu), [menu](float v) { menu->setNormalizedValue(v); }});
    return placed;
}

}  // namespace widgets_test
