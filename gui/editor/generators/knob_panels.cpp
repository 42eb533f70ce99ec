// The knob panels of the twelve synthesised generator kinds: one row per
// knob, its parameter and its centre. A few knobs differ from the rest: the
// first snare's oscillator volume turns the other way, the drum
// synthesiser's waveform knob has three positions and a short travel, and
// its pitch modulation wave is chosen with radio buttons.
#include <span>

#include "gui/editor/generators/generator_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "instrument/params/parameter_ids.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kGeneratorKnob = 43;
constexpr int32_t kThreeWayKnob = 42;
constexpr int32_t kSynthKnob = 54;
constexpr int32_t kSecondSynthKnob = 55;
// Frame count of every filmstrip except the three-way one.
constexpr int32_t kKnobFrames = 91;
constexpr int32_t kThreeWayFrames = 3;
constexpr int32_t kWaveButtons = 16;

// Passed to setDragScale on the drum synthesiser's waveform knob only.
constexpr float kShortTravel = 0.25f;
constexpr int32_t kFirstSnareFrame = 42;
constexpr int32_t kPlopFrame = 50;
constexpr int32_t kDrumSynthFrame = 51;

// One knob of a panel: its parameter, its centre and the bitmap it draws with; only the drum
// synthesiser's rows set a strip other than kGeneratorKnob.
struct PanelKnob {
    int32_t id;
    int32_t x;
    int32_t y;
    int32_t strip = kGeneratorKnob;
};

// Each table lists one panel's knobs in the order they are added to the frame.
constexpr PanelKnob kKick0[] = {{774, 119, 75},  {775, 170, 75},  {779, 221, 75},  {776, 68, 177},
                                {778, 119, 177}, {784, 170, 177}, {780, 221, 177}, {777, 272, 177},
                                {781, 353, 75},  {782, 353, 126}, {783, 353, 177}};
constexpr PanelKnob kKick1[] = {{785, 119, 75},  {786, 170, 75},  {791, 221, 75},
                                {789, 68, 177},  {793, 119, 177}, {790, 170, 177},
                                {792, 221, 177}, {788, 272, 177}, {787, 353, 126}};
constexpr PanelKnob kSnare0[] = {{798, 67, 75},   {799, 118, 75},  {801, 67, 126}, {795, 118, 126},
                                 {800, 93, 177},  {794, 210, 126}, {796, 302, 75}, {802, 353, 75},
                                 {797, 302, 126}, {803, 353, 126}, {804, 328, 177}};
constexpr PanelKnob kSnare1[] = {{805, 82, 75},   {811, 133, 75},  {810, 184, 75},
                                 {812, 235, 75},  {809, 82, 177},  {813, 133, 177},
                                 {806, 184, 177}, {808, 235, 177}, {807, 338, 126}};
constexpr PanelKnob kTom0[] = {{814, 144, 75},  {815, 195, 75},  {817, 353, 126}, {818, 93, 177},
                               {819, 144, 177}, {820, 195, 177}, {816, 246, 177}};
constexpr PanelKnob kOpenHat[] = {{821, 158, 75},  {822, 209, 75},  {823, 260, 75},
                                  {824, 158, 177}, {825, 209, 177}, {826, 260, 177}};
constexpr PanelKnob kClosedHat[] = {{827, 158, 75},  {828, 209, 75},  {829, 260, 75},
                                    {830, 158, 177}, {831, 209, 177}, {832, 260, 177}};
constexpr PanelKnob kRide[] = {{843, 68, 75},   {844, 119, 75},  {839, 170, 75},
                               {845, 68, 177},  {846, 119, 177}, {847, 170, 177},
                               {842, 262, 126}, {840, 353, 100}, {841, 353, 152}};
constexpr PanelKnob kCymbal[] = {
    {856, 158, 75}, {860, 209, 75}, {857, 260, 75}, {858, 184, 177}, {859, 235, 177}};
constexpr PanelKnob kClaps[] = {{834, 158, 75},  {835, 209, 75},  {837, 260, 75},
                                {833, 158, 177}, {836, 209, 177}, {838, 260, 177}};
constexpr PanelKnob kPlop[] = {{848, 108, 75}, {852, 159, 75},  {849, 210, 75}, {853, 261, 75},
                               {855, 312, 75}, {850, 184, 177}, {851, 235, 177}};
// The first entry's kThreeWayKnob strip is what makes buildKnobPanel give it three frames instead
// of 91.
constexpr PanelKnob kDrumSynth[] = {
    {861, 61, 57, kThreeWayKnob},     {862, 121, 57, kSynthKnob},
    {863, 172, 57, kSynthKnob},       {865, 326, 57, kSynthKnob},
    {866, 377, 57, kSynthKnob},       {867, 95, 108, kSynthKnob},
    {868, 146, 108, kSynthKnob},      {869, 326, 128, kSynthKnob},
    {871, 377, 128, kSynthKnob},      {874, 96, 199, kSynthKnob},
    {876, 198, 199, kSynthKnob},      {870, 326, 199, kSynthKnob},
    {872, 377, 199, kSynthKnob},      {864, 262, 128, kSecondSynthKnob},
    {873, 45, 199, kSecondSynthKnob}, {875, 147, 199, kSecondSynthKnob},
};

// The panels of sub-frames 40 .. 51 in kind order.
constexpr std::span<const PanelKnob> kPanels[] = {kKick0,  kKick1,   kSnare0,    kSnare1,
                                                  kTom0,   kOpenHat, kClosedHat, kRide,
                                                  kCymbal, kClaps,   kPlop,      kDrumSynth};
// kPanels[i] belongs to sub-frame 40 + i, so frame 51 maps to index 11, kDrumSynth.
constexpr int32_t kFirstPanelFrame = 40;

// What differs from a plain panel, on the three kinds that have it.
void finishPanel(VintrelEditor_c& editor, CViewContainer* frame, int32_t frameIndex) {
    // Runs once the panel's knobs have been added, so controlSlot can return the controls those
    // knobs created.
    switch (frameIndex) {
        case kFirstSnareFrame:
            // The control is fetched by parameter id and left alone if the slot holds none.
            if (CControlVx* knob = editor.controlSlot(param_id::kFirstSnare1).control)
                knob->setInverted(true);
            return;
        case kPlopFrame:
            // The plop panel adds no control here; it only calls bindParameter with kPlopSound.
            editor.bindParameter(param_id::kPlopSound);
            return;
        case kDrumSynthFrame:
            // Only a control that really is a CKnobVx gets the drag scale; any other control type
            // is skipped.
            if (auto* knob =
                    dynamic_cast<CKnobVx*>(editor.controlSlot(param_id::kFirstDrumSynth).control))
                knob->setDragScale(kShortTravel);
            // The pitch modulation wave gets radio buttons rather than a knob, placed at (133,
            // 161).
            editor.addRadioButtons(frame, param_id::kDsPitchModWave, 133, 161, 4, 1,
                                   editor.bitmap(kWaveButtons), false);
            return;
        default:
            return;
    }
}

}  // namespace

// Only frames 40..51 have a panel: frame 48, for example, gives index 8, kCymbal.
void buildKnobPanel(VintrelEditor_c& editor, int32_t frameIndex) {
    const int32_t panel = frameIndex - kFirstPanelFrame;
    CModulFrameVx* frame = editor.getSubFrame(frameIndex);
    // A missing frame, or an index outside the twelve panels, builds nothing and skips finishPanel
    // too.
    if (!frame || panel < 0 || panel >= int32_t(std::size(kPanels))) return;
    for (const PanelKnob& k : kPanels[panel]) {
        // The strip decides the frame count: kThreeWayKnob gets 3 frames, every other strip 91.
        const int32_t frames = k.strip == kThreeWayKnob ? kThreeWayFrames : kKnobFrames;
        editor.addFilmstripKnob(frame, editor.bitmap(k.strip), k.id, k.x, k.y, frames);
    }
    finishPanel(editor, frame, frameIndex);
}

}  // namespace vintrel::gui
