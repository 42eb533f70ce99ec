// Random pointer, button and wheel scripts thrown at every control, a fixed
// number of them from a fixed seed, so every machine runs the same ones:
// nothing may read or write outside, loop for ever or report a value that is
// not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "gui/widgets/arranger/c_pad_arranger.h"
#include "gui/widgets/base/shared_bitmap_table.h"
#include "gui/widgets/buttons/c_on_off_bar.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/every_control.h"
#include "platform/gui/c_option_menu.h"

namespace widgets_test {
namespace {

// Picks any entry, valid or not, of the clicked menu or a sub-menu.
class RandomChooser : public MenuChooser {
public:
    // Shares the test's generator, so the menu choices are part of the same fixed sequence.
    explicit RandomChooser(std::mt19937& random) : random_(random) {}
    bool choose(COptionMenu& menu, CPoint, COptionMenu*& chosen, int32_t& index) override {
        // The range runs two past each end, so sub-menu lookups and entry indices include invalid
        // ones; the same range draws the sub-menu, the entry, and whether to choose at all.
        std::uniform_int_distribution<int32_t> pick(-2, menu.getNbEntries() + 2);
        COptionMenu* sub = menu.getSubMenu(pick(random_));
        chosen = sub ? sub : &menu;
        index = pick(random_);
        // Chooses nothing when the draw is 0, about one press in n + 5 for a menu of n entries.
        return pick(random_) != 0;
    }

private:
    std::mt19937& random_;
};

// Controls of no, negative or odd sizes beside the regular ones.
void placeDegenerateControls(Bench& bench, FakeSynth& synth) {
    RecordingListener* l = &bench.listener;
    // A zero-size rectangle, one with right < left and bottom < top, and a one-pixel one, all
    // inside the 700 by 480 frame.
    for (CRect rect :
         {CRect(600, 400, 600, 400), CRect(610, 410, 605, 402), CRect(620, 420, 621, 421)}) {
        bench.add(new CKnobVx(rect, l, 1, nullptr, nullptr, 0, 0));
        bench.add(new AniSliderH(rect, l, 2, nullptr, nullptr, 0, 5));
        bench.add(new CSliderRect(rect, 3, l, 3, nullptr));
        bench.add(new CScrollbarVx(rect, l, 4, nullptr, 12, kWhiteCColor));
        bench.add(new CTriggerPad(rect, l, 5, nullptr, &synth));
        bench.add(new COnOffBar(rect, l, 6, nullptr, 16));
        bench.add(new CRadioButtonVx(rect, l, 7, 3, -4, false, nullptr, false));
        bench.add(new CPadArranger(rect, l, 5041, 5089, nullptr, &synth, 48, kWhiteCColor));
    }
}

TEST(RandomScriptTest, EveryControlSurvivesRandomPointerButtonAndWheelScripts) {
    // A fixed seed, so every run replays the same 3000 rounds.
    std::mt19937 random(20261214);
    Bench bench(700, 480);
    FakeSynth synth(&bench.input);
    defineEveryControlParameters(synth);
    RandomChooser chooser(random);
    bench.frame->setMenuChooser(&chooser);
    SharedBitmapTable& table = SharedBitmapTable::instance();
    ASSERT_TRUE(table.addEditor());
    std::vector<PlacedControl> placed =
        placeEveryControl(bench, synth, {8, 8}, [&](int32_t id) { return table.getBitmap(id); });
    placeDegenerateControls(bench, synth);

    // Reaches 80 pixels beyond every edge of the 700 by 480 frame.
    std::uniform_int_distribution<int32_t> coordinate(-80, 780);
    std::uniform_int_distribution<int32_t> gap(0, 300);
    // Any combination of the seven lowest button bits.
    std::uniform_int_distribution<int32_t> anyButtons(0, 127);
    std::uniform_int_distribution<int32_t> steps(1, 8);
    std::uniform_real_distribution<float> wheel(-5.0f, 5.0f);
    // Shown values run half a unit past each end of 0..1.
    std::uniform_real_distribution<float> value(-0.5f, 1.5f);
    constexpr int32_t kRounds = 3000;
    int32_t rounds = 0;
    while (rounds < kRounds) {
        ++rounds;
        for (PlacedControl& p : placed)
            if (random() % 8 == 0) p.show(value(random));
        const PlacedControl& target = placed[random() % placed.size()];
        const CRect area = target.control->getViewSize();
        // The start point lies inside the target; the `max(..., 1)` keeps the modulus nonzero for
        // a control of zero width or height.
        const CPoint start{area.left + int32_t(random() % uint32_t(std::max(area.width(), 1))),
                           area.top + int32_t(random() % uint32_t(std::max(area.height(), 1)))};
        // One round in four is a wheel event, and one in five of those has zero distance.
        if (random() % 4 == 0) {
            bench.wheel(start, random() % 5 == 0 ? 0.0f : wheel(random));
            continue;
        }
        // The script is queued before the press: a start at the pressed point, 1 to 8 timed moves
        // with random buttons, then a release back at the start at least 1 ms after the last move.
        // This way, whatever the control tracks after `mouseDown` is read from the queue.
        uint32_t at = bench.input.nowMs();
        const int32_t pressed = anyButtons(random);
        bench.input.at(at, start, pressed);
        for (int32_t i = steps(random); i > 0; --i) {
            at += uint32_t(gap(random));
            bench.input.at(at, {coordinate(random), coordinate(random)}, anyButtons(random));
        }
        bench.input.at(at + uint32_t(gap(random)) + 1, start, 0);
        bench.frame->mouseDown(start, pressed);
        // Drawing now and then, between rounds, exercises painting in the states the scripts leave
        // behind.
        if (random() % 16 == 0) bench.draw();
    }
    bench.draw();
    for (const Report& r : bench.listener.reports) ASSERT_TRUE(std::isfinite(r.value));
    // Confirms that the loop actually ran.
    EXPECT_GT(rounds, 10);
    bench.frame->setMenuChooser(nullptr);
    table.removeEditor();
}

}  // namespace
}  // namespace widgets_test
