// The current sound and the editor pages: which sounds may be selected, the
// pad bank that follows a selected pad, the displayed zone, the editor's
// auditions and slice clicks, the sample display's scroll position and the
// sample browser's buttons.
#include <gtest/gtest.h>

#include "framework/base/threads/command_codes.h"
#include "instrument/editing/editor_pages.h"
#include "instrument/graph/opened_instrument.h"
#include "sound/sources/samples/wave_sample.h"
#include "tests/instrument/editing/recording_editor.h"

namespace {

using editing_test::RecordingEditor;
using G = VintrelGlo_c;
using P = VintrelGloIns_c;

// Each test starts from an opened instrument with a RecordingEditor installed, so the editor calls
// a step makes can be read back from `editor->calls`.
class CurrentSoundTest : public graph_test::OpenedInstrument {
protected:
    void SetUp() override {
        open();
        auto recording = std::make_unique<RecordingEditor>();
        // The raw pointer is taken before the move, because `recording` is empty afterwards; the
        // instrument holds the editor from then on.
        editor = recording.get();
        instrument->setEditorObject(std::move(recording));
        // Installing the editor and opening leave records in the audio queue; draining them here
        // lets a test count only the records its own steps produce.
        drainAudioQueue();
    }
    // Gives zone `zone` of sound `n` room for `frames` mono frames, so the zone counts as holding
    // a sample. An ASSERT failure here returns only from this helper, not from the test.
    void loadZone(int n, int zone, int frames, int start = 0) {
        WaveSample_c* s = instrument->samplePool().getZone(n, zone);
        float* left = nullptr;
        float* right = nullptr;
        ASSERT_TRUE(s->allocateData(frames, 1, &left, &right));
        s->setStartFrame(start);
    }
    // Records that are thrown away have their owned payloads released. Records that are kept by
    // `audioRecords` are not released.
    void drainAudioQueue() {
        CmdRecord r;
        while (instrument->audioQueue().pop(&r)) r.releaseOwned();
    }
    std::vector<CmdRecord> audioRecords() {
        std::vector<CmdRecord> records;
        CmdRecord r;
        while (instrument->audioQueue().pop(&r)) records.push_back(r);
        return records;
    }
    void drainIdleQueue() {
        CmdRecord r;
        while (instrument->idleQueue().pop(&r)) r.releaseOwned();
    }
    // Only selection requests are kept; every other idle record is released, so a test can count
    // the selections one step queued.
    std::vector<CmdRecord> selections() {
        std::vector<CmdRecord> records;
        CmdRecord r;
        while (instrument->idleQueue().pop(&r)) {
            if (r.code == idle_command::kSelectPart)
                records.push_back(r);
            else
                r.releaseOwned();
        }
        return records;
    }
    // The edit page is a synth setting, and `setPage` writes it without calling `editPageChanged`;
    // the tests call that themselves when they want the page reaction.
    int page() { return instrument->synthSetting(SynGlo_c::kEditPage); }
    void setPage(int p) { instrument->synthSettings().setValue(0, SynGlo_c::kEditPage, p); }
    G& globals() { return instrument->instrumentSettings(); }

    RecordingEditor* editor = nullptr;
};

// Sounds 48 to 50 are refused as the current sound. Sound 3 stays selected, and `kEditedPad` stays
// 4 because it counts from one.
TEST_F(CurrentSoundTest, TheScratchSoundsAreNeverSelected) {
    instrument->setCurrentPart(3);
    editor->calls.clear();
    for (int n : {48, 49, 50}) {
        instrument->setCurrentPart(n);
        EXPECT_EQ(instrument->getCurrentPart(), 3) << n;
        EXPECT_EQ(globals().getValue(0, G::kEditedPad), 4) << n;
    }
    EXPECT_TRUE(editor->calls.empty());
}

// Pad 20 lies on pad page 1 (16 pads a page, 16 + 4). Pad pages 0 and 2 switch to page 1, page 1
// stays, and loop page 5 is kept. `kEditedPad` reads 21 because it counts from one.
TEST_F(CurrentSoundTest, ASelectedPadShowsItsBankUnlessALoopPageIsShown) {
    struct Case {
        int pageBefore;
        int pageAfter;
    };
    for (const Case c : {Case{0, 1}, Case{2, 1}, Case{1, 1}, Case{5, 5}}) {
        instrument->setCurrentPart(0);
        setPage(c.pageBefore);
        instrument->setCurrentPart(20);
        EXPECT_EQ(page(), c.pageAfter) << c.pageBefore;
        EXPECT_EQ(instrument->getCurrentPart(), 20);
        EXPECT_EQ(globals().getValue(0, G::kEditedPad), 21);
    }
    EXPECT_TRUE(editor->has("showPadList(20,off)"));
}

// The seventh slice of loop 2 opens loop 2's list, and the slice index within the loop, 7, is
// stored in that loop's `kEditedSlice` entry.
TEST_F(CurrentSoundTest, ASelectedSliceShowsItsLoopsList) {
    instrument->setCurrentPart(Vintrel_c::firstSoundOfLoop(2) + 7);
    EXPECT_TRUE(editor->has("showLoopList(2,off)"));
    EXPECT_EQ(globals().getValue(0, G::kEditedSlice + 2), 7);
}

// Only zones 0, 28 and 29 hold samples. A step that would land on an empty zone, or past zone 29,
// leaves the displayed zone as it was and does not search further. A step of 28 from zone 0 lands
// on zone 28.
TEST_F(CurrentSoundTest, SteppingTheDisplayedZoneStaysOnZonesWithSamples) {
    loadZone(3, 0, 1000);
    loadZone(3, 28, 1000);
    loadZone(3, 29, 1000);
    instrument->setCurrentPart(3);
    instrument->stepDisplayedZone(3, 1);  // zone 1 is empty
    EXPECT_EQ(instrument->plainState().displayedZone, 0);
    EXPECT_EQ(instrument->soundSettings().getValue(3, P::kSampleDisplayZone), 0);
    instrument->stepDisplayedZone(3, 28);
    EXPECT_EQ(instrument->plainState().displayedZone, 28);
    instrument->stepDisplayedZone(3, 1);
    instrument->stepDisplayedZone(3, 1);  // past the last zone
    EXPECT_EQ(instrument->plainState().displayedZone, 29);
    EXPECT_EQ(instrument->plainState().displayedZoneSample,
              instrument->samplePool().getZone(3, 29));
}

// The note sent carries the sound's own trigger key, not the 60 that was given. Velocity 50 goes
// out as 58, 120 is capped at 127, and velocity 0 becomes a note-off (0x80) with velocity 0.
TEST_F(CurrentSoundTest, AnAuditionPlaysLouderAndVelocityZeroReleases) {
    struct Case {
        int velocity;
        uint8_t status;
        int sent;
    };
    const int key = instrument->partSetting(3, SynGloIns_c::kTrigger);
    for (const Case c : {Case{120, 0x90, 127}, Case{50, 0x90, 58}, Case{0, 0x80, 0}}) {
        instrument->audition(4875 + 3, NoteC_c(60, c.velocity, 0));
        const std::vector<CmdRecord> records = audioRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].code, audio_command::kAnyNote);
        EXPECT_EQ(records[0].first, 3);
        EXPECT_EQ(records[0].midi[0], c.status);
        EXPECT_EQ(records[0].midi[1], key);
        EXPECT_EQ(records[0].midi[2], c.sent) << c.velocity;
    }
    EXPECT_EQ(instrument->getCurrentPart(), 3);
}

// While groove player 2 runs, a click on slice 4 of loop 1 only selects that slice and queues no
// audio. With the groove off, a click on slice 5 plays it with its trigger key at the given
// velocity 100.
TEST_F(CurrentSoundTest, ASliceClickedWhileItsGroovePlaysIsSelectedNotPlayed) {
    const int slice = Vintrel_c::firstSoundOfLoop(1) + 4;
    instrument->groovePlayer(2).setValue(0, MIDIPlayer_c::kOnOff, 1);
    instrument->playSliceFromEditor(5423 + 9, 4, 100);
    EXPECT_EQ(instrument->getCurrentPart(), slice);
    EXPECT_TRUE(audioRecords().empty());

    instrument->groovePlayer(2).setValue(0, MIDIPlayer_c::kOnOff, 0);
    instrument->playSliceFromEditor(5423 + 9, 5, 100);
    const std::vector<CmdRecord> records = audioRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].first, slice + 1);
    EXPECT_EQ(records[0].midi[1], instrument->partSetting(slice + 1, SynGloIns_c::kTrigger));
    EXPECT_EQ(records[0].midi[2], 100);
}

// At zoom 0 one frame is one pixel, so the view spans 827 frames and the slider size is
// 827/100000. The slider position ranges over 100000 − 827 = 99173 frames. Placing the start 60
// pixels in gives (50000 − 60)/99173 ≈ 0.50356.
TEST_F(CurrentSoundTest, ASelectedSliceScrollsItsStartSixtyPixelsIn) {
    const int slice = Vintrel_c::firstSoundOfLoop(0) + 2;
    loadZone(slice, 0, 100000, 50000);
    instrument->soundSettings().setValue(slice, P::kSampleDisplayZoom, 0);  // a frame a pixel
    instrument->setCurrentPart(slice);
    const double beyond = 100000.0 - 827.0;
    EXPECT_NEAR(instrument->soundSettings().getNormalized(slice, P::kSampleDisplaySlider),
                50000.0 / beyond - 60.0 / beyond, 1e-5);
    EXPECT_NEAR(instrument->soundSettings().getNormalized(slice, P::kSampleDisplaySliderSize),
                827.0 / 100000.0, 1e-3);
}

// The first call records zoom 0 as the zoom seen. Zoom 3 shows 8 frames a pixel, so the view spans
// 8 × 827 = 6616 frames and 60 pixels are 480 frames. The slider then reads (50000 − 480)/(100000
// − 6616) ≈ 0.53028.
TEST_F(CurrentSoundTest, TheStartMarkerStaysInViewAtANewZoom) {
    const int slice = Vintrel_c::firstSoundOfLoop(0) + 2;
    loadZone(slice, 0, 100000, 50000);
    instrument->setCurrentPart(slice);
    instrument->keepMarkersInView(slice);  // the first zoom seen
    instrument->soundSettings().setValue(slice, P::kSampleDisplayZoom, 3);
    instrument->keepMarkersInView(slice);
    const double t = 1.0 / (100000.0 - 8 * 827.0);
    EXPECT_NEAR(instrument->soundSettings().getNormalized(slice, P::kSampleDisplaySlider),
                50000.0 * t - 8 * t * 60.0, 1e-5);
    EXPECT_EQ(instrument->plainState().previousZoom, 8);
}

TEST_F(CurrentSoundTest, ANewPageSelectsItsLastEditedSoundAndShowsItsLoop) {
    instrument->plainState().previousEditPage = 0;
    instrument->setCurrentPart(5);
    globals().setValue(0, G::kLastEditedSound + 4, Vintrel_c::firstSoundOfLoop(1) + 9);
    // The idle queue is emptied so that the first record popped after the page change is the
    // selection that change queues.
    CmdRecord r;
    while (instrument->idleQueue().pop(&r)) r.releaseOwned();
    setPage(4);
    instrument->editPageChanged();
    EXPECT_EQ(globals().getValue(0, G::kLastEditedSound + 0), 5);
    ASSERT_TRUE(instrument->idleQueue().pop(&r));
    EXPECT_EQ(r.code, idle_command::kSelectPart);
    EXPECT_EQ(r.first, Vintrel_c::firstSoundOfLoop(1) + 9);
    EXPECT_TRUE(editor->has("setLoopSearchHelperTarget(1)"));
    EXPECT_EQ(instrument->parameterTable()[5473].owner, &instrument->loopSlicer(1));
    EXPECT_EQ(instrument->plainState().previousEditPage, 4);
}

// Every page the page buttons offer: only a pad or loop page keeps the sound
// left on it and selects the one kept for it, only a loop page shows its
// loop, and no page writes another instrument setting ("MIDI channel Kit"
// follows the kept sounds).
TEST_F(CurrentSoundTest, OnlyThePadAndLoopPagesKeepASoundAndOnlyLoopPagesShowALoop) {
    // Page 0 is a pad page, so pad 5 is a sound of its own.
    constexpr int kPadOnPageZero = 5;
    globals().setValue(0, G::kMidiChannelKit, 3);
    // Snapshots every instrument setting, so that any write the page change makes shows up as a
    // difference.
    auto settings = [&] {
        std::vector<int> values;
        for (int i = 0; i < G::kParameterCount; ++i) values.push_back(globals().getValue(0, i));
        return values;
    };
    // Pads 0..2, loops 3..8, then the settings page and any page after it;
    // each kept sound one of its page's own.
    for (int p = 1; p < editor_pages::kPages; ++p) {
        const bool keeps = p < 9;
        const bool loop = p >= 3 && p < 9;
        // Pad page p keeps pad 16p + 1. Loop page p keeps the second sound of loop p − 3. Any
        // later page keeps nothing, marked by −1.
        const int kept = p < 3 ? 16 * p + 1 : loop ? Vintrel_c::firstSoundOfLoop(p - 3) + 1 : -1;
        setPage(0);
        instrument->setCurrentPart(kPadOnPageZero);
        // Leaving page 0 stores the current sound in its `kLastEditedSound` slot. Storing 5 there
        // beforehand keeps the snapshot comparison on entry equal.
        globals().setValue(0, G::kLastEditedSound, kPadOnPageZero);
        if (keeps) globals().setValue(0, G::kLastEditedSound + p, kept);
        std::vector<int> before = settings();
        drainIdleQueue();
        editor->calls.clear();
        setPage(p);
        ASSERT_EQ(page(), p);
        // `editPageChanged` reads the page being left from `previousEditPage`, so this makes the
        // change read as a step away from page 0.
        instrument->plainState().previousEditPage = 0;
        instrument->editPageChanged();
        EXPECT_EQ(settings(), before) << "page " << p << " entered";
        const std::vector<CmdRecord> selected = selections();
        ASSERT_EQ(selected.size(), keeps ? 1u : 0u) << p;
        if (keeps) EXPECT_EQ(selected[0].first, kept);
        EXPECT_EQ(editor->has("setLoopSearchHelperTarget(" + std::to_string(p - 3) + ")"), loop)
            << p;
        // Pad pages and later pages make no editor call at all; only loop pages aim the loop
        // search helper.
        if (!loop) EXPECT_TRUE(editor->calls.empty()) << p;

        // The sound edited on the page when it is left: another of its own.
        if (keeps) instrument->setCurrentPart(kept + 1);
        // Leaving page p stores its current sound, `kept` + 1, in p's slot. That slot is the only
        // setting expected to change.
        before = settings();
        setPage(0);
        instrument->editPageChanged();
        if (keeps) before[G::kLastEditedSound + p] = kept + 1;
        EXPECT_EQ(settings(), before) << "page " << p << " left";
    }
}

// Opening button 2 turns the pad display on, and closing it turns it off and clears the open
// button to −1.
TEST_F(CurrentSoundTest, TheSampleBrowserReleasesOnlyARealButton) {
    instrument->openSampleBrowser(0, 2);
    EXPECT_TRUE(editor->has("setSampleButton(2,on)"));
    EXPECT_EQ(globals().getValue(0, G::kPadDisplayState), 1);
    instrument->closeSampleBrowser();
    EXPECT_TRUE(editor->has("setSampleButton(2,off)"));
    EXPECT_EQ(instrument->plainState().sampleBrowserButton, -1);
    EXPECT_EQ(globals().getValue(0, G::kPadDisplayState), 0);
    // A program turned the browser on again while no button is open.
    globals().setValue(0, G::kSampleBrowser, 1);
    editor->calls.clear();
    // With `kSampleBrowser` already set but no button open, the open reports only the button it
    // turns on. No off event is sent for the −1 that was stored.
    instrument->openSampleBrowser(0, 9);
    EXPECT_EQ(editor->calls.front(), "setSampleButton(3,on)");
    for (const std::string& c : editor->calls) EXPECT_NE(c, "setSampleButton(-1,off)");
}

}  // namespace
