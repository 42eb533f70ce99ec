// Vintrel_c: the instrument's plug-in object, derived from the engine's Synth.
// It fixes the engine's sizes for one output configuration (435 sounds, 21
// send units, 64 voices, the build's outputs), its VST unique id and texts,
// owns every part of the drum machine as a member (built in one pass by the
// constructor, in the order below, and destroyed in reverse) and wires them
// when the host opens it.
//
// Sounds: 0..47 the pads, 48..50 three pad-like scratch sounds, and slice s of
// loop slot k at 51 + 64 k + s.
//
// Construction and open stay quick and quiet enough for a host's plug-in
// scan, and create nothing on disk without a content root; open copies a
// shared content install into the user's own data folder.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "framework/base/data/dragged_file_path.h"
#include "framework/base/files/disk.h"
#include "framework/base/files/path.h"
#include "framework/base/threads/spsc_ring.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/sounding_parts.h"
#include "instrument/content/content_folders.h"
#include "instrument/content/sample_folders.h"
#include "instrument/drum_synth_cache.h"
#include "instrument/editing/editor_payloads.h"
#include "instrument/editing/instrument_editor.h"
#include "instrument/editing/kit_groove_previews.h"
#include "instrument/editing/preview_backup.h"
#include "instrument/files/loop_file.h"
#include "instrument/files/loop_file_actions.h"
#include "instrument/grooves/drum_key_fallback_map.h"
#include "instrument/grooves/groove_host.h"
#include "instrument/grooves/midi_player.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/params/parameter_owner.h"
#include "instrument/params/parameter_table_row.h"
#include "instrument/reactions/parameter_change.h"
#include "instrument/settings/kit_glo.h"
#include "instrument/settings/pad_mapper.h"
#include "instrument/settings/sys_glo_vintrel.h"
#include "instrument/settings/vintrel_glo.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/sounds/group_edit.h"
#include "instrument/vintrel_plain_state.h"
#include "instrument/voices/voice_control_arrays.h"
#include "librarian/items/librarian_kit_item.h"
#include "librarian/items/librarian_loop_item.h"
#include "librarian/items/librarian_midi_item.h"
#include "librarian/items/librarian_pad_item.h"
#include "platform/os/dialog_gap.h"
#include "platform/os/random.h"
#include "platform/rex/rex_share.h"
#include "platform/vst2/aeffect.h"
#include "sound/sources/drumsynth/drum_synth_sound_tables.h"
#include "sound/sources/pool/rex_info.h"
#include "sound/sources/pool/sample_pool_messages.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/slicing/slice_display_data.h"
#include "sound/sources/slicing/slice_hosts.h"
#include "sound/sources/slicing/wave_slicer.h"
#include "sound/sources/wavetables/wave_rom3m.h"

class VintrelFxSend_c;
class VintrelInst_c;
class VintrelTone_c;

class Vintrel_c : public Synth,
                  public LoopSlicerOwner_i,
                  public GrooveHost_i,
                  public LoopFileActions {
public:
    static constexpr int32_t kUniqueId = vst2::fourCC('K', 'v', '4', 'q');
    static constexpr int kSoundCount = 435;
    static_assert(kSoundCount <= SoundingParts::kMaxParts);
    static constexpr int kSendUnitCount = 21;
    static constexpr int kHostProgramCount = 128;
    static constexpr int kParameterTableSize = param_id::kCount;
    static constexpr int kNamedParameterCount = param_id::kFirstHidden;
    static constexpr int kParameterStride = 5600;
    static constexpr int kVoiceCount = 64;
    static constexpr int kPadCount = 48;
    static constexpr int kLastPadLikeSound = 50;
    static constexpr int kLoopSlots = 6;
    static constexpr int kSlicesPerLoop = 64;
    static constexpr int kFirstSliceSound = 51;
    static constexpr int kVoiceBusCount = 5;
    static constexpr int kPerformanceSetSize = 128;
    // Groove player 0 plays the kit's groove, k + 1 loop slot k's.
    static constexpr int kGroovePlayers = 1 + 6;
    // Loop slot k's MIDI channel index is this + k.
    static constexpr int kFirstLoopChannel = 9;
    // The voice buses, in the order of voiceBus.
    enum VoiceBus : int { kDsFilBuf = 0, kDsOutBuf, kFilBuf, kPanBuf, kInsBuf };
    // Send units per group: the kit's group 0, loop slot k's group k + 1.
    static constexpr int kSendsPerGroup = 3;

    static constexpr int firstSoundOfLoop(int loop) {
        return kFirstSliceSound + kSlicesPerLoop * loop;
    }
    static constexpr bool isPadLike(int sound) { return sound <= kLastPadLikeSound; }
    static constexpr int loopSlotOf(int slice) {
        return (slice - kFirstSliceSound) / kSlicesPerLoop;
    }
    static constexpr int sliceIndexOf(int slice) {
        return (slice - kFirstSliceSound) % kSlicesPerLoop;
    }

    // The engine configuration for a build with these outputs.
    static SynthCounts countsFor(int stereoOutputs, int monoOutputs);

    // Takes a share of the REX library (see takeRexShare).
    Vintrel_c(vst2::HostCallback host, int stereoOutputs, int monoOutputs);
    // Closes first, so that the idle timer never calls into a half-destroyed
    // instrument; then gives the REX share back and writes the user's sample
    // folders (a failure is traced: no box opens from the host's close).
    ~Vintrel_c() override;

    // Runs once: wires the members and opens the engine. An engine that could
    // not allocate everything leaves the instance silent, and no later open
    // registers anything a second time.
    void open() override;
    // Releases what open made; open may then run again.
    void close() override;
    void onResume() override {}
    // Output buses onto the host's channels as the host negotiated them: the
    // buses past the negotiated counts write into a discard buffer.
    void bindOutputBuses() override;
    // The send buses start each ready block empty, before any part renders
    // into them; inside the ready block, so never while they are resized.
    // Only the sounding sounds and send units render (slice_walk.cpp).
    void renderReadyBlock(float** outputs, int32_t frames) override;
    // Slices of a long host block fit the output buses, which take one
    // sub-block of the instruments at a time.
    int getRenderBlockSize() const override;
    // The send buses follow the block size, resized while no block runs.
    // Sound and send-unit defaults (sound_defaults.cpp).
    void initPartPrograms(int first, int end) override;
    void initFxPrograms(int first, int end) override;
    // Reaction to a change of send unit n's parameters: p 1..6 re-select a
    // slot, 7 routes the output, -1 does all. changed is the part whose set
    // changed; another unit's change leaves this one alone.
    void fxParameterChanged(int unit, Part_c* changed, int p) override;
    // A changed parameter p of part owner in program slot n (-1: all of the
    // slot's): the instrument's reactions around the engine's own
    // (reactions/). Raised on the audio thread, the reactions that must not
    // run there go to the idle path.
    void parameterChanged(int n, Part_c* owner, int p) override;
    // The reactions to a change of sound n's parameter p of part owner (-1:
    // all of the sound's parameters) that concern its routing and insert
    // slots: the send and output routes are delivered again, the slots'
    // effects selected again.
    void soundParameterChanged(int n, const Part_c* owner, int p);
    // Sound n's level stage onto the output bus its "Output Selection" names,
    // or the first live bus while the host leaves that one unconnected (the
    // patch bay's routing follows the stored selection alone).
    void routePartOutput(int n) override;
    // The bus a sound renders to for this selection.
    int liveOutputBus(int selection) const;
    // A kit (k = -1) or loop slot MIDI channel carried to its sounds, its
    // groove player's channel lock and, when it differs from what the store
    // holds, the settings store.
    void applyMidiChannel(int k);
    // ---- the parameter table (vintrel_parameter_table.cpp) ----
    // The part object holding the values a table row names; null for a kind
    // of part this instance does not have.
    Part_c* ownerPart(const ParameterOwner& owner);
    // The loop-information ids show the slicer of this loop slot.
    void showLoopInformation(int loop);
    bool isWriteRefused(int index) const override;
    // The pad cells' value field shows one thing, each pad's level, after
    // every kind of load and edit: of the pads' parameters only a level
    // composes it; the slices' field follows its group's rule.
    void updateNameGroupsForParameter(int index) override;
    // Every pad cell's value field shows its pad's level again.
    void showPadLevels();

    // ---- note routing and key names (vintrel_notes.cpp) ----
    // A note reaches the sounds on its channel whose trigger key it plays.
    bool partAcceptsNote(int part, const NoteC_c& note) override;
    int noteOn(int part, NoteC_c note, NoteC_c received) override;
    void noteOff(int part, NoteC_c note) override;
    // The host's key names: the name of the first sound on the channel that
    // plays the key, "- - -" when none does.
    bool getMidiKeyName(int32_t channel, vst2::MidiKeyName* key) override;
    // Key parameters as note names, or numbers under "NoteDisplayType".
    void applyNoteDisplay();

    // Effect-slot selections of the sounds and send units that arrived on the
    // audio thread, for the idle path.
    void requestSlotSelections() { slotSelectionsPending_.store(true); }

    // ---- the loop slots' owner ----
    // Every slice sound of loop slot `loop` leaves its slice group.
    void resetSliceGroups(int loop) override;
    // The engine's editor and the instrument's editor object redraw.
    void refreshEditor() override;

    // ---- the editor object, the current sound and its display (editing/) ----
    // The editor object: a headless one from construction on, null only when
    // it could not be made; the editor hands its own over.
    InstrumentEditor_i* editorObject() const { return editorObject_; }
    // The instrument keeps this editor object.
    void setEditorObject(std::unique_ptr<InstrumentEditor_i> editor);
    // The plug-in's window editor, which the effect owns: the instrument only
    // points at it, and has the effect let it go first when the instrument is
    // destroyed, while everything the window reaches still exists.
    void useEditorObject(InstrumentEditor_i& editor);
    // Sound n becomes the edited sound: its display from zone 0, its list in
    // the librarian, a pad's bank as the page. The scratch sounds 48..50 are
    // never selected.
    void setCurrentPart(int n) override;
    // The reaction to "Edit Page": the old page keeps its edited sound, the
    // new page's becomes current, a loop page shows its slicer.
    void editPageChanged();
    // A loop page shows this loop slot: its slicer's display and information,
    // the search helpers' target.
    void showLoopOnPage(int loop);
    // Pixels of the sample display of sound n: a pad's is narrower.
    static int getSampleDisplayWidth(int n);
    // The sample display of sound n scrolls so that zone 0 starts 60 pixels in.
    void scrollToStart(int n);
    // After a zoom change the marker that was in view stays in view.
    void keepMarkersInView(int n);
    void updateScrollBarSize(int n);
    // The display shows the zone d further on, unless that zone is empty.
    void stepDisplayedZone(int n, int d);
    void clearSlicePlayingFlags();
    void refreshVoiceDisplay(int n) override;
    void openSampleBrowser(int folder, int button);
    void closeSampleBrowser();
    void togglePerformanceSetView();
    void closePerformanceSetView();
    // The editor plays the sound behind a control: tag 4489 the current
    // sound at its root, else a pad or slice control's sound at its key.
    void audition(int tag, NoteC_c note) override;
    // A slice clicked in loop editorId's slice selector plays at the
    // velocity `note`, unless the loop's groove runs, and becomes current.
    void playSliceFromEditor(int editorId, int slice, int note);

    // ---- the editor's and the sample pool's messages (editing/) ----
    // A payload message with a parameter id, or -1 when the payload alone
    // says what to do; nothing without an editor object.
    void handleEditorData(int id, PSUData_i* payload) override;
    // '=' auditions the sound behind a control, 'Z' clicks a slice into or
    // out of its loop's selected group; other codes are commands. Each
    // payload is the note of the click.
    bool handleOpcode(int code, int a, int b, void* data) override;
    // Program changes and slice marks are the instrument's own; nothing
    // without an editor object.
    void handleEvent(CmdRecord& record) override;

    // ---- the editor's numbered commands (editing/editor_command*.cpp) ----
    // Carries out an instrument command (a the target sound, -1 the current
    // one, or a loop slot; b a zone slot or a state; payload a text for the
    // browsers' double click): true for the instrument's own codes, the
    // engine's answer for any other, false without an editor object.
    bool handleCommand(int code, int a, int b, void* payload);
    // Every '/', '*', '|', backslash and '?' of a library item's name
    // becomes a blank, in place; the text is returned.
    static TextString& cleanFileName(TextString& text);
    // The editor's kit librarian loads the next or previous kit of its
    // result list, found by "KitName" (it wraps at both ends).
    void stepKit(bool next);

private:
    void takeParameterMessage(int id, PSUData_i* payload);
    void takeSliceSelectorMessage(int loop, int id, PSUData_i* payload);
    // A slice's start (or end) moved in the current slice sound's display.
    void moveSliceBoundary(int loop, bool end);
    void loadPerformanceEntry(int entry);
    void markSlice(int sound, int key);
    void takeSamplesInfo(const InstrumentSamplesInfo_c& info);
    void takeSearchFolder(const SearchPathInfo_c& info);
    void takeRexInfo(const Tool::Rex::Info_c& info);

    // ---- sample previews, drops, performance-set moves and librarian events
    // from the editor (editing/) ----
    static constexpr int kAuditionSound = 48;
    static constexpr int kPreviewSound = 50;
    void takeSamplePreview(const GUI::SamplePreviewItem_c& preview);
    // Sound 50 takes the current sound's program once per current sound.
    void primePreviewSound();
    void takeDroppedFiles(const DraggedFilePath_c& drop);
    void dropOnLoopDisplay(int tag, const std::vector<std::string>& files);
    void dropOnZones(int tag, const std::vector<std::string>& files);
    void takePerformanceSetMove(const GUI::MovePerfSetItem& move);
    void takePadEvent(const GUI::LibrarianEvent<Tool::Search::LibrarianPadItem_c>& event);
    void takeLoopEvent(const GUI::LibrarianEvent<Tool::Search::LibrarianLoopItem_c>& event);
    void takeGrooveEvent(const GUI::LibrarianEvent<Tool::Search::LibrarianMidiItem_c>& event);
    void takeKitEvent(const GUI::LibrarianEvent<Tool::Search::LibrarianKitItem_c>& event);
    void auditionPad(const Tool::Disk::Path_c& item);
    void previewPad(int pad, const Tool::Disk::Path_c& item);
    void restorePad(int pad);
    // Pad n holds no sample and no generator, its program the default one.
    void emptyPad(int pad);
    void previewLoop(int loop, const Tool::Disk::Path_c& item);
    void restoreLoop(int loop);
    // Stops the kit groove for a loop preview's load into slot `loop`.
    void stopKitGrooveForLoop(int loop);
    void loadLoopKeepingGroove(int loop, const Tool::Disk::Path_c& item);
    void previewGroove(const Tool::Search::LibrarianMidiItem_c& item);
    void restoreGroove();
    void loadGrooveItem(const Tool::Search::LibrarianMidiItem_c& item);
    Tool::Disk::Path_c grooveFileOf(const Tool::Search::LibrarianMidiItem_c& item) const;
    // The content the previews replaced, each kept for its own target only.
    PreviewBackup padPreviewBackup_;
    KitGroovePreviews previews_;

public:
    // ---- sound management (instrument/sounds/) ----
    // After a sound's program was applied: its slice key, zone keys and drum
    // synthesiser envelopes follow the rules a load applies.
    void partProgramChanged(int n) override;
    // A program applied with its stored zone positions kept.
    int setPartProgramData(int n, const void* data, int length) override;
    // Scratch sounds are never stored; pads with a sample or a generator,
    // slices within their loop's "Slices" of a loop with a sample, are.
    bool isProgramUsed(int n) const override;
    // Sound n's "PrgName", cut to the host's 24-byte buffer.
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool isIgnoredBlockType(int32_t tag) const override;
    // Group 0 is the kit (sounds 0..50), group 1 + k loop slot k.
    static constexpr int kMuteGroups = 1 + kLoopSlots;
    static constexpr int groupOf(int n) { return isPadLike(n) ? 0 : 1 + loopSlotOf(n); }
    bool isPartGroupMuted(int part) const override;
    int getGroupSolo(int g) const override;
    int getGroupMute(int g) const override;
    void setGroupSolo(int g, int value) override;
    void setGroupMute(int g, int value) override;
    void updateSolo(int n, bool soloChanged, int first, int last, bool group) override;
    // Sample rate, depth, channels, length and type shown for sound n.
    void updateSoundInfo(int n);
    void updateLoopSampleInfo(int k);
    // Exchanges everything of two sounds but their places.
    void swapSounds(int a, int b);
    void unloadAllPads();
    // unloadAllPads for a whole bank, once every module is at its defaults.
    void unloadPadsAfterReset();
    // Pad n has sample data or names, a generator, or another sound's program.
    bool padHoldsMoreThanItsProgram(int pad) const;
    // A zone of the pad names a sample file, loaded or not: a file missing
    // today still belongs to the pad and must survive every save.
    bool padNamesSampleFile(int pad) const;
    // Level scales of every sound from "Master Vol", "Kit Volume" and "Loop Volume".
    void applyVolumeLevels();
    // The current sound's loaded zones spread over velocity by "Auto Vel Setting".
    void applyAutoVelocity();
    void spreadVelocityLayers(int zones, float curve);
    // A controller edit with the link flag repeats on the sound's group.
    WriteResult writeControllerValue(const KeptControllerValue& value,
                                     const WriteTarget& target) override;
    // Repeats an edit of parameter id on sound n's group: by delta when given,
    // else as n's value. From the audio thread it runs on the idle path.
    void applyGroupDelta(int id, int n, std::optional<float> delta);
    // The next learnt assignment is grouped (its id stored negative) when set.
    void learnParameter(int index, bool grouped) override;
    using Synth::learnParameter;
    // The slice payloads of the loop slot selector with this editor id.
    void insertSlice(int editorId, int slice);
    void deleteSlice(int editorId, int slice);
    void setAllSlicesInOneGroup(int loop, bool on);
    void showSliceGroups(int loop);
    // A click on a slice of the selector: in or out of the selected group,
    // then played and selected; note is the click's velocity.
    void toggleSliceGroup(int editorId, int slice, int note);
    // Rearranges the pads by the active user map.
    void applyPadMap();
    // The key a pad answers to for the pad mapper.
    int padKeyOf(int pad) const;

    // ---- kit and pad files (instrument/files/) ----
    // Writes the kit (pads 0..47, send units 0..2, the kit's metadata row)
    // to a kit file, first copying the pads' samples when asked: beside the
    // kit (keepSamplesWithKit) or into the pad library's type folders. False,
    // with an error box and any old file left whole, when it was not written.
    bool saveKitFile(const char* path, bool collectSamples, bool keepSamplesWithKit);
    // Copies the samples of every sampled pad into the folder, or, when it
    // is empty, into the pad library's folder for the pad's "Type", and
    // points the zones at the copies.
    void collectPadSamples(Tool::Disk::Path_c folder);
    // Loads a kit file (a predecessor's one too). A file that does not hold
    // a whole kit is refused with an error box before anything changes; a
    // load that another load replaced while one of its boxes was open stops
    // with a box that says so. Non-zero when the kit was loaded.
    int loadFile(Tool::Disk::Path_c path) override;
    // The steps after a kit's chunk was applied: voices reset, the kit's
    // samples loaded, the pads arranged by the active user map. False, with
    // the arranging left out, when a box on the way found the state replaced.
    bool finishKitLoad(Tool::Disk::Path_c path, const vintrel::os::DialogWatch& boxes);
    // Loads the samples the freshly set programs of the kit (loop -1) or of
    // loop slot 0..5 name; a predecessor's kit has its sample paths moved
    // from the folder it was saved in to the one it was loaded from.
    void loadReferencedSamples(Tool::Disk::Path_c stored, Tool::Disk::Path_c loaded, int loop);
    // A predecessor's kit file, by its extension "DS4" in any case.
    static bool isDs4File(Tool::Disk::Path_c path);
    // Writes pad n as a program file, first copying its samples when asked:
    // beside the file, or into the file folder's subfolder for the pad's "Type".
    // False, with an error box from the idle path, when the samples folder
    // cannot be made or the file cannot be written; an old file stays whole.
    bool savePadFile(int n, Tool::Disk::Path_c path, bool copySamples, bool asD4T,
                     bool samplesBesideFile);
    // Reads a pad file into sound n: the program reader's answer, with an
    // error box naming the file when the sound stayed as it was.
    int loadPadFile(int n, const Tool::Disk::Path_c& path);
    // Every zone of sound n answers to this key alone.
    void keyAllZones(int n, int key);
    // ---- foreign kits (instrument/imports/) ----
    // A text kit list or an XML kit read whole by its importer, then set
    // into unloaded pads; 0, with nothing changed and an error box naming the
    // file, when it does not open or nothing in it gives a pad.
    int importForeignKit(Tool::Disk::Path_c path, bool textKit);
    // Spreads a predecessor's kit over the 48 pads so that each pad answers
    // to one key and every zone of a pad lies on it; zones that find no pad
    // stay, and the user hears of them once.
    void mapDrumKitKeys();
    // Zone k of pad `source` moves into the first empty zone of pad `target`,
    // which then answers to `key`; false when it names no file or no zone
    // took it.
    bool moveZoneToPad(int source, int k, int target, int key);

    // ---- text parameters, the start-up kit, moved samples (files/) ----
    // A path written into a loop slot's save path (ids 4973..4978) saves the
    // slot there, one written into its import path (4979..4984) loads it; the
    // parameter keeps the text it was given either way.
    void setStringParameter(int index, const char* text) override;
    // The start-up kit: the first kit file of the kits library. Without a
    // content root nothing is looked for and nothing loads.
    void loadDefaults() override;
    // The sample paths of the kit (k = -1) or loop slot k that lay below the
    // folder of storedPath move below the folder of newPath, and load again.
    void rebaseKitSamples(Tool::Disk::Path_c storedPath, Tool::Disk::Path_c newPath, int k);

    // ---- loop files and bank chunks (files/) ----
    // Writes loop slot k to path: the slicer block and the slot's 64 slice
    // sounds and three send units; with copySample the loop's sample goes
    // beside the file first. False, with an error box from the idle path,
    // when the folder or the file cannot be written; an old file then stays
    // whole.
    bool saveLoopFile(int k, const char* path, bool copySample, bool asD4T) override;
    // Reads a loop file into slot k, with rendering held off until the whole
    // slot is the file's. A file that breaks any rule of its layout changes
    // nothing: an error box names it and the answer is false; so is it when a
    // block in progress did not end within the longest wait.
    bool loadLoopFile(int k, Tool::Disk::Path_c path) override;
    // The engine's reader of a checked chunk, with the loop slicers brought
    // back after a whole bank and a loop page shown from its start.
    int loadCheckedBankChunk(const uint8_t* data, int length, int partOffset, int fxOffset,
                             bool skipSingleSlot) override;

    // ---- performance sets, sample folders, the external editor (content/) ----
    // Writes the 128 slots, a path a line, put in place whole: false, an old
    // file left as it was and an error box, when it could not be written.
    bool savePerformanceSet(const Tool::Disk::Path_c& path);
    // Replaces the set from a file of at least 128 lines (the first 128
    // count). False, the set kept and an error box naming the file, for a
    // missing, unreadable or shorter file: a damaged file never costs the set
    // the user has.
    bool loadPerformanceSet(const Tool::Disk::Path_c& path);
    // The sixteen default folders under a content root (see SampleFolders);
    // the editor's folder lists follow a replaced list.
    void setDefaultSamplePaths(const Tool::Disk::Path_c& root, bool force);
    // A whole folder list in place of the shared one; nothing without an
    // editor object, whose folder lists then follow it.
    void setUserSamplePaths(const SampleFolders::UserList& list);
    // The settings page's edit of the shared folder list (see
    // SampleFolders::applyEdit); nothing without an editor object, whose
    // folder lists then follow the list.
    void editUserSamplePaths(const SampleFolders::Edit& edit);
    // The external sample editor's program from the settings store; empty
    // when none was chosen.
    Tool::Disk::Path_c getExternalEditorPath() const;
    // Starts the external editor on an absolute sample path, in the sample's
    // folder, detached, the path one argument. False, nothing started,
    // without a program or a path.
    bool openInExternalEditor(const Tool::Disk::Path_c& sample);
    // A folder chooser for the quick sample folder; a choice becomes the
    // folder and is stored, a cancelled one keeps the last.
    void chooseQuickSampleDir();
    // The quick sample folder; while the instance has none, the stored one
    // (from either settings layer) becomes it. Empty when neither is set.
    const Tool::Disk::Path_c& quickSampleDir();

private:
    // The content root set three folders above "Default Preset Path".
    void reactToContentRoot(const ParameterChange& c);
    // "ExtEditor" of a zone slot: edit, copy and edit, or reload its sample.
    void reactToExternalEditor(const ParameterChange& c);
    void editZoneExternally(int action, int sound, int zone);
    void editLoopExternally(int action, int loop);
    Tool::Disk::Path_c exportForExternalEditor(int sound, int zone,
                                               const Tool::Disk::Path_c& folder);

public:
private:
    // Group edits and velocity layers the audio thread left for the idle path.
    void runDeferredSoundEdits();
    // Sound target takes source's stored program; false when source has none.
    bool copySliceProgram(int source, int target);
    int sliceGroup(int n) const;
    // The rules each block's part applies to a whole stored program of sound
    // n (values one parameter copies from another, a sync rule), as a load
    // applies them; nothing is sent to the audio thread.
    void applyWholeProgramRules(int n);
    // The instrument operation a parameter-table row's callback kind names.
    EPASCallback callbackOf(ParameterCallback kind);
    // Kit and pad files (instrument/files/).
    enum class CopiedPaths { kFull, kLibraryRelative };
    bool writeKitFile(const Tool::Disk::Path_c& file);
    // A kit chunk that isLoadableBankChunk passed, into the kit's sounds;
    // false when another load replaced the state on the way.
    bool applyKitChunk(const Tool::Disk::Path_c& path, const uint8_t* chunk, int length);
    // Sounds 0..50 and the kit's metadata back to their defaults, each pad
    // "Empty" on key 35 + i.
    void resetKitSounds();
    bool hasSampleFiles(int n) const;
    Tool::Disk::Path_c typeFolder(Tool::Disk::Path_c base, int n) const;
    // Copies pad n's zone files into target and points the zones at the
    // copies; zones whose file already lies there stay when skipInTarget.
    void pointZonesAtCopies(int n, const Tool::Disk::Path_c& target, bool asD4T, CopiedPaths paths,
                            bool skipInTarget);
    void postFileError(const char* caption, const char* lead, const Tool::Disk::Path_c& path);
    // The performance set's file written whole (content/); false when not.
    bool writePerformanceSet(const Tool::Disk::Path_c& path) const;

    // The steps of the loop files and the bank chunk (files/).
    bool writeLoopSlot(int k, const char* path, bool copySample, bool asD4T);
    void takeLoopSampleAlong(int k, const Tool::Disk::Path_c& folder, bool asD4T);
    std::vector<uint8_t> composeLoopFile(int k);
    // A loop file whose chunk isLoadableBankChunk passed, into slot k.
    void applyLoopFile(int k, const Tool::Disk::Path_c& path, const loop_file::Parts& parts);
    void reloadLoopSample(int k);
    void restoreLoopSlicers();
    void showLoopPageAfterChunk();
    SpscRing<GroupEdit> pendingGroupEdits_{kPendingGroupEdits + 1};
    std::atomic<bool> autoVelocityPending_{false};

public:
    // ---- members, for the instrument's parts ----
    // The loop slicer of loop slot k (0..5).
    WaveSlicer_c& loopSlicer(int k) { return slicers_[k]; }
    // Groove player i: 0 the kit's, k + 1 loop slot k's.
    MIDIPlayer_c& groovePlayer(int i) { return grooves_[i]; }
    DrumKeyFallbackMap& keyFallbackMap() { return keyFallback_; }

    // ---- the groove players' owner (vintrel_grooves.cpp) ----
    void playGrooveMessage(int frame, const uint8_t* message) override;
    void grooveSwitched(MIDIPlayer_c& player, bool on) override;
    void grooveSwitchMoved(MIDIPlayer_c& player) override;
    void grooveLoaded(MIDIPlayer_c& player) override;
    void grooveLoadFailed(const char* fileName) override;
    // Moves the kit groove's notes onto keys that have a sound: a pad with
    // samples or a synthesised generator sounds on its trigger key, and a
    // groove key without one takes its fallback (window and idle path).
    void updateKeyMap();
    // The reactions that concern the grooves: the host-start flags carried to
    // the players, and a key-map update asked for when a pad's generator kind
    // or a zone's file changed.
    void grooveParameterChanged(int n, const Part_c* owner, int p);
    // The same, from wherever a change asks for it: run by the idle path.
    void requestKeyMapUpdate() { keyMapPending_.store(true); }
    SliceDisplayData_c& sliceDisplay() { return sliceDisplay_; }
    // True while this instance holds a share of the REX library.
    bool rexAvailable() const { return rexAvailable_; }
    WaveRAM2_c& samplePool() { return samplePool_; }
    // The drum synthesisers' wavetables, one slot per sound; built at open.
    WaveROM3M_c& wavetables() { return wavetables_; }
    Disk_c& disk() { return disk_; }
    KitGlo_c& kitSettings() { return kitSettings_; }
    VintrelGlo_c& instrumentSettings() { return instrumentSettings_; }
    VintrelGloIns_c& soundSettings() { return soundSettings_; }
    // "DS FilBuf", "DS OutBuf", "FilBuf", "PanBuf", "InsBuf" in this order.
    InBuffer2_c& voiceBus(int i) { return voiceBuses_[i]; }
    // "Fx Send Buf" 0..20.
    InBuffer2_c& sendBus(int i) { return sendBuses_[i]; }
    SysGloVintrel_c& noteSwitches() { return noteSwitches_; }
    PadMapper_c& padMapper() { return padMapper_; }
    // Shared by the drum synthesisers of all voices.
    DrumSynthCache& drumSynthCache() { return drumSynthCache_; }
    VintrelPlainState& plainState() { return plain_; }
    const ContentFolders& folders() const { return folders_; }
    ContentFolders& folders() { return folders_; }
    // The user's sample folders and the folders searched for missing samples.
    SampleFolders& sampleFolders() { return sampleFolders_; }
    const Tool::Disk::Path_c& tempFolder() const { return folders_.path(ContentFolders::kTemp); }
    std::array<Tool::Disk::Path_c, kPerformanceSetSize>& performanceSet() {
        return performanceSet_;
    }
    // S + M buses, stereo first; null when they could not be allocated.
    InBuffer2_c* outputBuses() { return outputBuses_.get(); }
    int outputBusCount() const { return outputBuses_ ? outputBusCount_ : 0; }
    bool opened() const { return opened_; }

    // ---- the audio graph (audio_graph.cpp) ----
    DrumSynthSoundTables& drumSynthTables() { return drumSynthTables_; }
    VoiceControlArrays& controlArrays() { return controls_; }
    vintrel::os::RandomState& humaniseRandom() { return humaniseRandom_; }
    VintrelTone_c* soundVoice(int i) const;
    VintrelInst_c* soundInstrument(int n) const;
    VintrelFxSend_c* sendUnit(int n) const;
    // The engine's master tuning ("Glo Tune" against 440 Hz) in units of 48
    // semitones, which the voices add to their pitch.
    float masterTuning() const;
    bool graphBuilt() const { return graphBuilt_; }
    // The sounds and the send units that render in the coming slice.
    const SoundingParts& soundingSounds() const { return soundingSounds_; }
    const SoundingParts& soundingSends() const { return soundingSends_; }
    // Part slices rendered since open: what the walk cost, in parts.
    uint64_t partSlicesRendered() const { return partSlicesRendered_; }
    // Index of row r (1..105) of the block table; -1 when not registered.
    int graphBlock(int row) const;

private:
    // Takes this instance's share of the REX library. A configured library
    // that fails to load is reported (after the share's lock is released);
    // none configured, or a share whose lock timed out, leaves the instance
    // without REX and says nothing.
    void takeRexShare();
    // Gives the share back; a timed-out lock leaves the count and the library.
    void giveRexShareBack();
    // Binds the groove players to this instance and registers them as the
    // engine's transport parts 0..6, once.
    void bindGroovePlayers();
    // Groove player i plays on channel c (0..15; 16, every channel, as 15).
    void lockGrooveChannel(int i, int c);
    // The idle path's share of the players: the switches a host start or stop
    // moved are shown, a key-map update asked for runs.
    void runGrooveIdleJobs();
    // Binds each loop slicer to its 64 slice sounds, the pool, the slice
    // display and its loop's groove player, once.
    void initLoopSlicers();
    void buildParameterTable();
    void configureParameterIds();
    Part_c* voiceModule(const ParameterOwner& owner) const;
    Part_c* soundModule(const ParameterOwner& owner) const;
    Part_c* sendModule(const ParameterOwner& owner) const;
    // Key 84 counts as 35 for the pad-like sounds under "Map 35 to 84".
    int routedKey(int sound, int key) const;

    void buildAudioGraph();
    void bindVoices();
    void registerSettingsBlocks();
    void registerVoiceBlocks();
    void registerSoundBlocks();
    void registerSendBlocks();
    void setUpBuses();
    void setInputBuses();
    void connectPatchBay();
    void connectSendRoutes();
    void bindSoundsAndSends();
    void runPendingSlotSelections();
    void writeSampleFolders();
    // The kit's and loops' MIDI channels from the settings store.
    void readMidiChannels();
    // The kit's (k = -1) or loop slot k's MIDI channel and its settings value name.
    int midiChannel(int k) const;
    static std::array<char, 32> midiChannelValueName(int k);
    // The instrument's idle jobs: the settings-store changes the audio
    // thread left, an edited sample folder list, then the effect-slot
    // selections it asked for.
    void addIdleJobs();
    // One part's slice; it leaves its list when nothing of it sounds on.
    void renderSlice(Instrument_c& part, int frames, bool more);

    // Members in the order the constructor builds them.
    std::array<WaveSlicer_c, kLoopSlots> slicers_;
    WaveRAM2_c samplePool_;
    WaveROM3M_c wavetables_;
    Disk_c disk_;
    KitGlo_c kitSettings_;
    VintrelGlo_c instrumentSettings_;
    VintrelGloIns_c soundSettings_;
    InBuffer2_c voiceBuses_[kVoiceBusCount];
    InBuffer2_c sendBuses_[kSendUnitCount];
    SysGloVintrel_c noteSwitches_;
    PadMapper_c padMapper_;
    std::array<MIDIPlayer_c, kGroovePlayers> grooves_;
    DrumKeyFallbackMap keyFallback_;
    std::array<std::atomic<bool>, kGroovePlayers> grooveSwitchesMoved_{};
    std::atomic<bool> keyMapPending_{false};
    DrumSynthCache drumSynthCache_;
    VintrelPlainState plain_;
    ContentFolders folders_;
    SampleFolders sampleFolders_;
    vintrel::rex::RexShare* rexShare_ = nullptr;  // where the share was taken
    bool rexAvailable_ = false;
    std::array<Tool::Disk::Path_c, kPerformanceSetSize> performanceSet_;
    SliceDisplayData_c sliceDisplay_{this};
    std::unique_ptr<InBuffer2_c[]> outputBuses_;
    int outputBusCount_ = 0;
    bool opened_ = false;

    // The audio graph's parts and state.
    DrumSynthSoundTables drumSynthTables_;
    VoiceControlArrays controls_;
    // Humanising draws: the audio thread's own generator.
    vintrel::os::RandomState humaniseRandom_;
    std::unique_ptr<VintrelTone_c[]> voices_;
    std::unique_ptr<VintrelInst_c[]> sounds_;
    std::unique_ptr<VintrelFxSend_c[]> sendUnits_;
    // What output buses past the negotiated counts write into.
    std::vector<float> discard_;
    std::vector<int> graphBlocks_;
    std::atomic<bool> slotSelectionsPending_{false};
    // The MIDI channels the settings store holds (kit, then loops 0..5), as
    // last read or written; a read that failed blocks every write.
    std::array<int, kLoopSlots + 1> storedMidiChannels_{};
    bool midiChannelsUnread_ = true;
    SoundingParts soundingSounds_;
    SoundingParts soundingSends_;
    uint64_t partSlicesRendered_ = 0;
    bool graphBuilt_ = false;

    // The editor object and the editor-facing state of the current sound.
    std::unique_ptr<InstrumentEditor_i> ownedEditorObject_;
    InstrumentEditor_i* editorObject_ = nullptr;
    void releaseEditor();
    void updatePadDisplayState();
    // The sample-display zoom of sound n: frames per pixel, 1..8192.
    int zoomFactor(int n) const;
    // The content scan of open, while the pool loads no samples.
    void runLibraryScan();

    // The parameter reactions (reactions/), in the order parameterChanged
    // runs them.
    bool mustLeaveAudioThread(const ParameterChange& c);
    void reactToSlice(const ParameterChange& c);
    void reactToTunings(const ParameterChange& c);
    void applyTuning(int k);  // -1 the kit, 0..5 a loop
    void reactToPageSwitches(const ParameterChange& c);
    void reactToEditorViews(const ParameterChange& c);
    void applyPanMode(const ParameterChange& c);
    void reactToSoundKeys(const ParameterChange& c);
    void reactToMidiChannels(const ParameterChange& c);
    // False when the sound has no settings row: the reactions end there.
    bool applyVoices(const ParameterChange& c);
    void reactToPadChanges(const ParameterChange& c);
    void reactToProgramClipboard(const ParameterChange& c);
    void reactToSampleDisplay(const ParameterChange& c);
    void reactToFreeRunningLfos(const ParameterChange& c);
    // The "PanMode" last copied into all panner rows; -1 before the first.
    int panModeApplied_ = -1;
};

// The plug-in factory: the instrument for a host callback and an output
// configuration, as the library's entry points hand it to the host; null
// when it cannot be allocated.
std::unique_ptr<Vintrel_c> createVintrel(vst2::HostCallback host, int stereoOutputs,
                                         int monoOutputs);
