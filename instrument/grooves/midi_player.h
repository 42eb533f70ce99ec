// MIDIPlayer_c: a groove player. It holds one groove of up to 4096 note events,
// loops it over whole bars at the host's tempo and, once per audio block,
// sends the notes that fall into the block into the instrument's MIDI routing
// at their sample offsets. The instrument owns seven: the kit groove and one
// per loop slot. Part id "MID1", one single-slot parameter set.
//
// Threads. The groove is edited (loaded, written by a loop slicer, its keys
// moved) on the window or idle path in a draft list of its own; a finished
// edit is handed over whole through a three-list exchange that never waits, and
// the audio thread adopts it at the start of its next block, where it also
// times it. Playback state (position, loop length, held notes) has one writer,
// the audio thread; a stop or restart asked elsewhere is a flag that the next
// block honours at frame 0. Nothing on the audio path allocates or waits.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/parts/part.h"
#include "framework/engine/host/transport_part.h"
#include "instrument/grooves/groove_file.h"
#include "instrument/grooves/groove_list.h"
#include "sound/sources/slicing/slice_hosts.h"

class GrooveHost_i;

class MIDIPlayer_c : public Part_c, public TransportPart_i, public SliceGroove_i {
public:
    static constexpr int kPartId = ('M' << 24) | ('I' << 16) | ('D' << 8) | '1';
    static constexpr int kParameterCount = 15;
    static constexpr int kMaxHeldNotes = 32;
    static constexpr int kTicksPerQuarter = 960;
    // Sample times and loop lengths stay below 2^31; an event past this never plays.
    static constexpr int32_t kSampleTimeCap = 0x7FFFFFFF;

    enum Param : int {
        kVersion = 0,
        kOnOff,
        kFilename,
        kChannelLockFlag,
        kLockChannel,
        kName,
        kTempo,
        kStyle,
        kSearchName,
        kSearchTempo,
        kSearchStyle,
        kNameCriteria,
        kTempoCriteria,
        kCriteriaMode,
        kFollowHostFlag,
    };

    MIDIPlayer_c();
    ~MIDIPlayer_c() override;

    // ---- the instrument's wiring ----
    void bind(GrooveHost_i* host, bool fitNoteOffs, bool qHeader);
    void setExportQuirks(bool plainStatus, bool textless) {
        plainStatusExport_ = plainStatus;
        textlessExport_ = textless;
    }

    // ---- Part_c ----
    int getPartId() const override { return kPartId; }
    void defineSingleSlotParameters(ParaSet_c** shared) override;
    void parameterChanged(int slot, int param) override;
    void recalculate(int reason, int slot, int param) override;
    void setSampleRate(float rate) override;
    void setTempo(float bpm) override;
    void suspend() override;
    void validate() override;

    // ---- TransportPart_i (audio thread unless said otherwise) ----
    Part_c& transportPart() override { return *this; }
    void advance(int frames) override;
    void locateSongPosition(int barSamples, int position) override { locate(barSamples, position); }
    void followTransport(bool play) override { setActive(play); }
    void transportStart() override { transportStarted(); }
    void transportStop() override { transportStopped(); }
    // The groove as a Standard MIDI File (window thread).
    bool exportGroove(std::vector<uint8_t>* bytes) override { return exportMidi(bytes, false); }

    // ---- SliceGroove_i: a loop slicer writes its loop's groove ----
    void clearEvents() override;
    void addEvent(int ticks, int status, int channel, int key, int velocity) override;
    void alignEvents() override { alignToFirstEvent(); }
    // The last step of a slicer's writing: the groove goes to the audio thread.
    void setLoopBars(int bars) override { computeLoopLength(bars); }

    // ---- the player's operations ----
    // Empties "Filename" without a reaction, and the groove.
    void unload();
    // Lines the loop up with the host's bar phase (the groove's own bar is used).
    void locate(int hostBarLength, int positionInBar);
    // "On/Off" through the parameter, with its reaction.
    void setActive(bool on);
    void transportStarted();
    void transportStopped();
    using Part_c::isOn;
    bool isOn() const;
    // Ends every held note at frame 0 of the next block (now, on the audio thread).
    void stopAllNotes();
    void alignToFirstEvent();
    // bars > 0 fixes the loop's length in bars, -1 derives it from the events;
    // the groove is handed to the audio thread.
    void computeLoopLength(int bars);
    bool usesKey(int key) const { return draft_->usesKey(key); }
    // Moves notes of a key; `publish` hands the result over.
    void replaceKey(int from, int to) { draft_->replaceKey(from, to); }
    void publish();
    // The groove's bytes: a Standard MIDI File of format 0 or the own kind.
    bool exportMidi(std::vector<uint8_t>* bytes, bool ownFormat) const;
    // The MIDI library's folder names as the items of "Style" and "SStyle".
    void setStyleNames(const std::vector<std::string>& folders);
    // Reads the groove named by "Filename" into the draft; false when the
    // file cannot be opened or is not a groove file of the kind its name says.
    bool loadGroove();
    // Reads a groove file's bytes into the draft (the kind as `ownFormat` says).
    bool readGroove(const uint8_t* data, size_t size, bool ownFormat);
    // Note-offs for the notes the draft starts and never ends.
    void closeHangingNotes() { draft_->closeHangingNotes(); }

    // ---- state, for the instrument and tests ----
    // The edited groove, in ticks (window and idle path).
    const GrooveList& draft() const { return *draft_; }
    // The groove playing and its timing (audio thread, or while none runs).
    const GrooveList& playingList() const { return lists_[live_]; }
    int position() const { return position_; }
    int loopLength() const { return loopLength_; }
    int bars() const { return bars_; }
    int heldCount() const { return heldCount_; }
    bool playing() const { return playing_.load(); }
    int lockedChannel() const { return lockedChannel_.load(); }
    bool hostRunning() const { return hostRunning_.load(); }
    // A bar of four quarter notes at the part's tempo, in samples (at least 1).
    int barLength() const;
    const GrooveFileState& fileState() const { return fileState_; }
    bool ownFormat() const { return ownFormat_; }
    const std::string& styleItems() const { return styleItems_; }
    const std::string& searchStyleItems() const { return searchStyleItems_; }

private:
    struct HeldNote {
        int key = -1;
        int velocity = -1;
        int channel = -1;
    };

    void updatePlayState();
    void playRange(int from, int to, int frameOffset);
    void startHeldNote(int frame, int channel, int key, int velocity);
    void endHeldNote(int frame, int channel, int key);
    void endAllHeld();
    void ticksToSamples();
    void computeLoopLengthNow(int bars);
    // The audio thread's side of the hand-over: a new groove, a stop, a restart.
    void takeRequests();
    void runLoad();
    void applyStyleDefinitions();
    std::string fileName() const;

    GrooveHost_i* host_ = nullptr;
    // lists_[0..2]: the three-list exchange; draft_ the writers' own.
    std::unique_ptr<GrooveList[]> lists_;
    std::unique_ptr<GrooveList> draft_;
    int live_ = 0;                 // audio thread
    int back_ = 1;                 // writers
    std::atomic<int> mailbox_{2};  // index, with kFresh when not yet adopted
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> restartRequested_{false};

    std::array<HeldNote, kMaxHeldNotes> heldNotes_{};
    int heldCount_ = 0;
    int position_ = 0;
    int loopLength_ = 88200;
    int bars_ = 1;
    std::atomic<bool> playing_{false};
    std::atomic<int> lockedChannel_{-1};
    std::atomic<bool> hostRunning_{false};
    bool fitNoteOffs_ = false;
    bool qHeader_ = false;
    bool ownFormat_ = false;
    bool plainStatusExport_ = false;
    bool textlessExport_ = false;
    GrooveFileState fileState_;
    std::string styleItems_;
    std::string searchStyleItems_;
};
