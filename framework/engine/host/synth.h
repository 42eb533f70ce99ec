// Synth: the framework's plug-in object, the one object the VST 2 host talks
// to. It holds the engine's counts and state, opens and closes the engine's
// arrays, hands the state over between the host's threads on suspend and
// resume, detects the host and gives the fixed identity answers. The
// instrument derives from it, passes its sizes and fills the arrays.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/files/disk.h"
#include "framework/base/files/file_dialog.h"
#include "framework/base/files/file_list.h"
#include "framework/base/files/path.h"
#include "framework/base/parts/part_engine.h"
#include "framework/base/system/os_lib.h"
#include "framework/base/threads/cmd_buffer.h"
#include "framework/base/threads/lock.h"
#include "framework/base/threads/timer.h"
#include "framework/engine/blocks/registered_blocks.h"
#include "framework/engine/buses/audio_patch_bay.h"
#include "framework/engine/host/channel_listeners.h"
#include "framework/engine/host/controller_value_store.h"
#include "framework/engine/host/engine_lock.h"
#include "framework/engine/host/host_notices.h"
#include "framework/engine/host/host_tempo.h"
#include "framework/engine/host/idle_jobs.h"
#include "framework/engine/host/note_starts.h"
#include "framework/engine/host/render_hand_over.h"
#include "framework/engine/host/synth_counts.h"
#include "framework/engine/host/synth_editor.h"
#include "framework/engine/host/waiting_program_changes.h"
#include "framework/engine/midi/ecs2.h"
#include "framework/engine/midi/nrpn.h"
#include "framework/engine/params/epas.h"
#include "framework/engine/params/parameter_links.h"
#include "framework/engine/params/parameter_target.h"
#include "framework/engine/programs/module_manager.h"
#include "framework/engine/programs/name_groups.h"
#include "framework/engine/settings/syn_glo.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "framework/engine/settings/sys_glo.h"
#include "framework/engine/tuning/note_freq_table.h"
#include "framework/engine/voices/poly_note_table.h"
#include "platform/vst2/audio_effect_x.h"

struct ChunkBlockHeader;

class InBuffer2_c;
class FxSend_c;
class Instrument_c;
class Parameter_c;
class Part_c;
class PartGroup_c;
class Tone_c;
class TransportPart_i;

// Where a walk over the members of a registered block stands.
struct BlockIteration {
    bool firstCall = true;
    int block = -1;
    int cursor = 0;
};

class Synth : public vst2::AudioEffectX, public FileDialogOwner_i, public PartEngine_i {
public:
    static constexpr int kHostTextSize = 320;
    // Parameter names, labels and display texts handed to the host are cut
    // to this buffer length: the host's buffer size is not told, and every
    // host in use offers at least this much.
    static constexpr int kHostTextLength = 24;
    // The display texts of the parameter interface.
    static constexpr int kDisplayTextLength = 23;
    static constexpr int kPatchBayCapacity = 700;  // fixed and conditional connections each
    static constexpr int kMaxSharedBuses = 128;
    static constexpr int kDefaultRenderBlockSize = 256;
    static constexpr int kSlotGroups = 9;  // groups 1..8; 0 is never used
    static constexpr uint32_t kIdlePeriodMs = 25;
    // Idle ticks older than this make the block ask for the idle timer.
    static constexpr uint32_t kIdleWatchdogMs = 1000;
    // How often the engine looks whether a block asked for the idle timer.
    static constexpr int kWatchdogPeriodMs = 250;
    static constexpr int kTransportParts = 8;
    // The longest slice a host block is rendered in, whatever the host says
    // its blocks are: the scratch channel of unconnected outputs holds it.
    static constexpr int kMaxSliceFrames = 8192;
    // The scope by which a thread takes rendering away from the audio
    // thread (synth_hand_over_scope.h).
    class HandOverScope;

    Synth(vst2::HostCallback host, const SynthCounts& counts);
    ~Synth() override;

    // Every request but the audio thread's event list runs under the engine
    // lock; callbacks into the host that waited for its thread go out after it.
    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                        float opt) override;

    // Host entries.
    void open() override;
    void close() override;
    void suspend() override;
    void resume() override;
    void setSampleRate(float rate) override;
    void setBlockSize(int32_t frames) override;
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    void process(float** inputs, float** outputs, int32_t frames) override;

    // Identity and capability answers.
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override;
    int32_t canDo(const char* text) override;
    int32_t getPlugCategory() override;
    bool getOutputProperties(int32_t index, vst2::VstPinProperties* pin) override;
    int32_t getNumMidiInputChannels() override;
    int32_t getNumMidiOutputChannels() override;

    // The engine's own operations.
    virtual void releaseResources();
    virtual bool isAllocated() const;
    virtual bool updateReadyState();
    virtual void reinitialize();
    virtual void resetModules();
    virtual void detectHost();
    virtual void initConstantBuffers();
    virtual int getHostKind() const { return hostKind_; }
    // ---- the idle path (synth_idle.cpp) ----
    // Opcodes of the engine's table (handleOpcode); the instrument adds its own.
    static constexpr int kOpcodeVirtualKey = 5;
    static constexpr int kOpcodeLoadPresetPath = 13;
    static constexpr int kOpcodeNextPreset = 15;
    static constexpr int kOpcodePreviousPreset = 16;
    static constexpr int kOpcodeToggleBackFrame = 51;
    static constexpr int kOpcodeAudition = 61;
    static constexpr int kOpcodeLearnController = 62;
    static constexpr int kOpcodeNothing63 = 63;
    static constexpr int kOpcodeNothing64 = 64;
    static constexpr int kOpcodeModWheel = '[';
    static constexpr int kVirtualKeyLeft = 11;
    static constexpr int kVirtualKeyRight = 13;
    // The work of every idle source (host idle calls, the editor's idle, the
    // idle timer): under the engine lock, the idle jobs run (a system-settings
    // change made on the audio thread is written first) and the idle queue is
    // drained into handleEvent; its error boxes are shown once the lock is
    // released, so no modal box holds up the host's thread.
    void idleTick();
    // True while the calling thread holds the engine lock.
    bool engineLockHeldByCaller() const { return engineLock_.isHeldByCaller(); }
    // How many waits for the engine lock ended without it.
    unsigned engineLockTimeOuts() const { return engineLock_.timedOutWaits(); }
    int32_t fxIdle() override;
    // The vendor-specific opcode: the editor's mouse wheel.
    intptr_t vendorSpecific(int32_t index, intptr_t value, void* ptr, float opt) override;
    // One idle record (error boxes, program changes, 'L' parameter changes,
    // current part, part changes deferred from the audio thread); codes
    // without an entry go to handleOpcode.
    virtual void handleEvent(CmdRecord& record);
    // Editor and key commands; part -1 is the current part. False for a code
    // without an entry.
    virtual bool handleOpcode(int code, int part, int value, void* data);
    // The arrow keys (11 left, 13 right) step the current part's preset file.
    virtual bool handleVirtualKey(int key);
    // The editor's mouse wheel, when the two codes are 'stCA' and 'Whee'.
    virtual bool handleVendorWheel(int32_t first, int32_t second, float value);
    // The first other part, in index order, whose polled value's magnitude
    // exceeds 0.001 answers; 0 when none does.
    float pollOtherParts(int part, float value);
    // Opcode 62: with a learn target pending, the current part's controller
    // assignments of that parameter go.
    virtual void learnControllerForCurrentPart();
    // A part's change that must not run on the audio thread goes to the idle
    // queue and runs there as part->parameterChanged(slot, param).
    bool deferParameterChange(Part_c* part, int slot, int param) override;
    // An error box shown by the idle path; the message is the record's and
    // is freed after the box, or at once when the queue refuses it. The two
    // numbers name what failed (a program) for whoever reads the queue.
    void postErrorBox(const char* caption, std::unique_ptr<char[]> message, int first = 0,
                      int second = 0);
    virtual void onResume() = 0;
    virtual void bindOutputBuses() = 0;
    virtual void setOutputConfiguration(int stereo, int mono, int inputs);
    // Fits the output counts to the pins the host connected (never beyond
    // the build's counts; hosts of kind 0 and 5 keep them), moves parts whose
    // output is gone to output 0, and marks the outputs negotiated.
    virtual void negotiateOutputs();
    bool outputsNegotiated() const { return outputsNegotiated_.load(); }
    virtual void clearOutputs(int32_t frames, float** outputs);
    virtual void updateOutputPointers(float** outputs);
    // One host block: ready test, host time, the audio commands, then per
    // slice renderReadyBlock, the sample counter and the idle watchdog.
    virtual void renderBlock(float** outputs, int32_t frames);
    // One slice of a ready block: the transport parts, every part, then every
    // fx part. The instrument starts its send buses first.
    virtual void renderReadyBlock(float** outputs, int32_t frames);
    // The engine's block: host blocks longer than this render in slices.
    virtual int getRenderBlockSize() const;
    // Where the slice being rendered starts in the host's block.
    int sliceStart() const { return sliceStart_; }
    // Whether more slices of the host's block follow the one rendering.
    bool moreSlicesFollow() const { return moreSlicesFollow_; }
    // One record of the audio queue, on the audio thread: notes ('Q', 'X'),
    // voice commands, controller sends ('Y'); any other code goes on to the
    // idle queue with what it owns.
    virtual void handleAudioCommand(CmdRecord& record);
    // Called after the sample rate or tempo changed; nothing in the engine.
    virtual void timingChanged() {}
    // Default programs for a range of part and fx program slots; the
    // instrument extends them with its own defaults.
    virtual void initPartPrograms(int /*first*/, int /*end*/) {}
    virtual void initFxPrograms(int /*first*/, int /*end*/) {}
    // Framework default: the defaults count as loaded; the instrument loads
    // its start-up kit.
    virtual void loadDefaults() { defaultsLoaded_ = true; }

    // ---- parameter interface (synth_parameter_*.cpp) ----
    // An index is part * stride + entry; entries below the mapped count are
    // the host's, up to the table size hidden, beyond that reserved.
    // Resolution through the table: unresolved without a table, outside it,
    // or where the entry's own index differs from its position.
    ParameterTarget findParameterMapping(int index) const;
    virtual ParameterTarget resolveParameter(int index) { return findParameterMapping(index); }
    ParameterTarget resolveParameterWithFlag(int index) const;

    // Host entries (the host reads and writes program slot 0 of current-part
    // entries; the editor goes through getNormalizedParameter and
    // setParameterAutomated). Texts are cut to kHostTextLength.
    float getParameter(int32_t index) override;
    void setParameter(int32_t index, float value) override;
    void setParameterAutomated(int32_t index, float value) override;
    void getParameterName(int32_t index, char* text) override;
    void getParameterLabel(int32_t index, char* label) override;
    void getParameterDisplay(int32_t index, char* text) override;
    // The host's edit brackets, for host-visible entries only.
    bool beginEdit(int32_t index);
    bool endEdit(int32_t index);

    // Reads; 0, null or an empty text when the index does not resolve.
    float getNormalizedParameter(int index) const;
    float getNormalizedParameterDefault(int index) const;
    int getIntParameter(int index) const;
    Parameter_c* getParameterObject(int index) const;
    int getParameterMin(int index) const;
    int getParameterMax(int index) const;
    int getParameterDefault(int index) const;
    float getParameterCurve(int index) const;
    int getParameterDecimals(int index) const;
    const char* getParameterItemText(int index) const;
    int getParameterKind(int index) const;
    float getParameterStep(int index, bool up) const;
    virtual void getStringParameter(int index, char* out, int length);
    virtual void readStringParameter(int index, std::string& out);
    // The entry's group number; -1 before open or outside the table.
    virtual int getParameterGroup(int index) const;
    // Names: the entry's own, "hidden", "reserved", or "uninitialized" when
    // the engine cannot open; at most length - 1 characters.
    void getParameterNameText(int index, char* out, int length);
    void getParameterDisplayText(int index, char* out, int length);

    // Writes.
    // Ids whose value writes the instrument refuses for the moment (reads
    // stay as they are); none in the engine.
    virtual bool isWriteRefused(int /*index*/) const { return false; }
    virtual void applyParameter(int index, float value);
    // What became of a value write.
    enum class WriteResult {
        Made,
        NotMade,  // refused, or dropped by the audio thread during an install
        Busy,     // the audio thread met another thread's write of its guard
    };
    // One normalised write under its guard: a sound's or send unit's
    // hand-over and parameter lock, or the globals' hold (the outermost write
    // of the thread takes it); ignored for the reserved write range.
    WriteResult setNormalizedParameter(int index, Part_c* owner, int slot, int id, float value,
                                       bool refresh);
    // For MIDI controller assignments, on the audio thread: the write, the
    // entry's callback when it was made, then the value links of the index.
    // grouped: the assignment asks for the change on the part's whole group
    // (the instrument's writeControllerValue; the engine has no groups). A
    // value that met another thread's write, or that comes while a value of
    // the same guard waits, is kept and written at the start of the next
    // block (Busy); so is a linked write that meets one. A value the full
    // store of kept values refuses is lost (NotMade).
    WriteResult setLinkedParameter(int index, Part_c* owner, int slot, int id, float value,
                                   bool grouped = false);
    // The controller values kept for the next block (audio thread).
    const ControllerValueStore& keptControllerValues() const { return controllerValues_; }
    void setIntParameter(int index, int value);
    virtual void setStringParameter(int index, const char* text);
    virtual void stepParameter(int index, bool up);
    // The editor's gesture start on a control: the controller-learn target.
    virtual void learnParameter(int index);
    // The same with the gesture's right-button flag, which asks an instrument
    // with sound groups for a grouped assignment; the engine has no groups.
    virtual void learnParameter(int index, bool /*grouped*/) { learnParameter(index); }

    // Links between indices: rows refresh together, value links pass values.
    void addParameterLink(int index, int linked);
    void linkParameterAliases(Part_c* owner, int partCode, int id, int index);
    void clearParameterLinkRows() { links_.clearRows(); }
    void linkParameters(int source, int target, bool both) {
        links_.linkValues(source, target, both);
    }
    // source -1 re-applies every value link; propagation is one level deep.
    void applyParameterLinks(int source, float value);
    const ParameterLinks& parameterLinks() const { return links_; }

    // Editor refresh.
    virtual void refreshEditorParameter(int index, bool flag);
    void refreshEditorParameters(Part_c* owner, int id, int part, bool flag);
    virtual void refreshEditor();
    // Asks the host to read names and values again, once the defaults are loaded.
    virtual void requestDisplayUpdate();

    // The current part, and the engine's reactions to its own settings.
    virtual void setCurrentPart(int part);
    virtual int getCurrentPart() const { return currentPart_.load(); }
    virtual void parameterChanged(int slot, Part_c* owner, int id);
    virtual void fxParameterChanged(int /*slot*/, Part_c* /*owner*/, int /*id*/) {}

    // What the instrument configures once after open.
    void setChangeNoticeIndex(int index) { changeNoticeIndex_ = index; }
    int changeNoticeIndex() const { return changeNoticeIndex_; }
    // Group g (1..8): an entry of the group shifts its parameter id by
    // stride times the value of the selector index. A shifted id at `end` or
    // beyond (when end is not negative) resolves to nothing: the pages of a
    // group may cover only part of the owner's parameters.
    void setSlotGroup(int group, int selector, int stride, int end = -1);
    void setLearnExcludedIndices(int first, int second);
    // Writes to first .. end - 1 are ignored by setNormalizedParameter.
    void setReservedWriteRange(int first, int end);
    float tuningOffset() const { return tuningOffset_; }
    float tuningRatio() const { return tuningRatio_; }

    // ---- program names and naming groups (synth_program_names.cpp) ----
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    void setProgramName(const char* name) override;
    virtual void setPartProgramName(int program, const char* text);
    virtual void addNameGroup(int displayIndex, int firstPart, int endPart, int rangeFlag,
                              int format);
    virtual void updateNameGroupsForParameter(int index);
    virtual void updateNameGroup(int group, int index);
    virtual void composeProgramName(int group, int index);
    virtual void composeProgramNames(int group, int index);
    const NameGroups& nameGroups() const { return nameGroups_; }

    // The program number reported to the host: synth-global "Program" with
    // useGlobal, else "Program" of the current part.
    int getCurrentProgram(bool useGlobal) const;
    // Sets that parameter (clamped by its range) and reports the result.
    int setCurrentProgram(int program, bool useGlobal);
    int getPartProgram(int part) const;
    // The preset folders and the preset files of a part's preset lists.
    FileList_c* partFolderList(int part);
    FileList_c* partFileList(int part);

    // ---- preset lists (synth_preset_lists.cpp) ----
    // Preset file n of the current part's file list: "Program" := n, its path
    // into "Preset Load Path", which loads it. Nothing for another part or an
    // index outside the list.
    virtual void selectPartPresetFile(int part, int file);
    // Preset folder n of the current part: its files are listed and the first
    // one loaded.
    virtual void selectPartFolder(int part, int folder);
    // The next (up) or previous preset file of the part, kept in the list.
    virtual void stepPartPresetFile(int part, bool up);
    // A copy of part n's "Preset Load Path"; nothing for a part outside the
    // instance. A copy, so that two threads asking never share one buffer.
    std::optional<std::string> getPresetLoadPath(int part) const;
    // The global preset and folder lists are never made: nothing happens.
    virtual void selectGlobalPresetFile(int /*file*/) {}
    virtual void selectGlobalFolder(int /*folder*/) {}

    // ---- mute and solo (synth_solo.cpp) ----
    // A part's (or, with group, a group's) "Mute" and "Solo"; the engine has
    // no groups, the instrument adds them.
    int getSolo(int n, bool group) const;
    int getMute(int n, bool group) const;
    void setSolo(int n, bool group, int value);
    void setMute(int n, bool group, int value);
    virtual int getGroupSolo(int /*n*/) const { return 0; }
    virtual int getGroupMute(int /*n*/) const { return 0; }
    virtual void setGroupSolo(int /*n*/, int /*value*/) {}
    virtual void setGroupMute(int /*n*/, int /*value*/) {}
    // After n's solo (soloChanged) or mute changed: exactly the soloed
    // entries of first .. last sound; the last solo cleared brings back the
    // mutes from before the first.
    virtual void updateSolo(int n, bool soloChanged, int first, int last, bool group);
    // Binds a part to the first channel of its "Output Selection" (0 when
    // the selection is beyond the outputs the host connected; the stored
    // selection stays as it is). Runs on the audio thread at negotiation.
    void applyPartOutput(int part);
    // After applyPartOutput and after the patch bay routed a part's program:
    // an instrument that routes its parts' output through buses of its own
    // binds it here, by the same rule. Never allocates.
    virtual void routePartOutput(int /*part*/) {}

    // ---- registered blocks (the instrument registers from block 2 on) ----
    // Each reports the new block's index through outIndex (left alone when the
    // block is refused: a null member, a count or stride not positive, or all
    // 1024 records in use). Members first + i * strideBytes, bound at once.
    void registerBlockArray(int* outIndex, Part_c* first, std::ptrdiff_t strideBytes, int order,
                            int count, int kind);
    // Member 0 now, the others through setBlockMember; bound when complete.
    void registerBlock(int* outIndex, Part_c* member0, int order, int count, int kind);
    bool setBlockMember(int block, int i, Part_c* member);
    // i = 0 registers the block; any other i sets member i of block *outIndex.
    void addBlockMember(int* outIndex, int i, Part_c* member, int order, int count, int kind);
    virtual int getBlockKind(const ParaSet_c* set) const;
    int findBlockOfPart(const Part_c* part) const;
    // The next member (from *cursor on) whose current program slot is slot.
    bool nextMemberOnSlot(int block, int slot, int* cursor, Part_c** out) const;
    // As nextMemberOnSlot, in the block of the owner of parameter-table entry
    // tableIndex; false for a slot outside the parts or an entry that does not
    // resolve to its own index.
    bool nextMemberOfParameter(BlockIteration& it, int slot, int tableIndex, Part_c** out) const;
    bool nextMemberOfPart(BlockIteration& it, int slot, const Part_c* part, Part_c** out) const;
    // Every member of the part's block that plays the slot recalculates.
    void notifyBlockMembers(int reason, int slot, Part_c* part, int param) override;
    // The same from the owner of a parameter-table entry; answers false.
    bool notifyParameterMembers(int reason, int slot, int tableIndex, int param);
    const RegisteredBlocks& registeredBlocks() const { return blocks_; }

    // ---- program blobs (synth_programs.cpp) ----
    // A blob is the stored state of one program slot: one parameter-set block
    // for each registered block from record 2 on whose kind is the blob's
    // (0 part programs, 1 fx programs), in registration order.
    void storePartProgram(int n);
    void storeFxProgram(int n);
    void loadPartProgram(int n);
    void loadFxProgram(int n);
    // Installs a copy of the bytes as the program's blob and applies it: -1
    // for no data or a length not positive, 0 for a program or part outside
    // the engine's, else the length. The sets change inside the part's
    // program hand-over: the block in flight has left the part first, and
    // no block renders it until the program is applied.
    virtual int setPartProgramData(int n, const void* data, int length);
    virtual int setFxProgramData(int n, const void* data, int length);
    // Stores the program and hands out its blob (valid until the next store
    // or install of it): its length, 0 with a null out when it has none, -1
    // for a program outside the engine's, -2 for a null out.
    int getPartProgramData(int n, const uint8_t** out);
    int getFxProgramData(int n, const uint8_t** out);
    // Deletes the blob and resets the program slot in the sets of its kind.
    void clearPartProgram(int n);
    // clearPartProgram of part n's own program, then refreshPart(n); the
    // modules hear of the empty program once, from the refresh.
    void clearAndRefreshPart(int n);
    void notifyProgramChanged(int n, int kind);
    virtual void refreshPart(int n);
    // After a part's program was applied and re-derived; empty in the engine.
    virtual void partRefreshed(int /*part*/, int /*kind*/, int /*param*/) {}
    virtual void refreshFxPart(int n);
    // Hooks after a program was applied; empty in the engine.
    virtual void partProgramChanged(int /*n*/) {}
    virtual void fxProgramChanged(int /*n*/) {}
    void partProgramsChanged(int first, int end);
    void fxProgramsChanged(int first, int end);
    // Whether part program n holds anything worth storing.
    virtual bool isProgramUsed(int /*n*/) const { return true; }
    // Tags the blob loader passes over without a report.
    virtual bool isIgnoredBlockType(int32_t /*tag*/) const { return false; }
    // The host's program change goes to the idle path as 'I'.
    void setProgram(int32_t program) override;
    // The host's program change, from the idle path: ignored (a display update
    // only) within 1000 ms of setChunk, and in FL Studio within 1500 ms of open.
    virtual void changeProgram(int program);
    // The part whose slot-n values include the program's name; refreshes tell it.
    void setSoundSettingsPart(Part_c* part) { soundSettingsPart_ = part; }

    // ---- program files (synth_program_files.cpp) ----
    // Writes part program n as a program file; nothing without a blob, a path
    // or a file that opens for writing (an old file stays as it was). True
    // only when the whole file was written.
    bool writeProgramFile(int n, const char* path);
    // Reads a program file into part program n: what installing its chunk
    // answered, or 0 (the program unchanged) for a file that does not open, a
    // foreign id, a chunk size not positive or beyond the file or the chunk
    // buffer, or a chunk that is not a whole program blob.
    int readProgramFile(int n, const char* path);
    bool isAcceptedPluginId(int32_t id) const;
    // The per-part file menu: 0 load, 1 save, 2 copy, 3 paste, 4 refresh.
    void runProgramFileCommand(int n, int command, const char* name);
    // Stores the preset folder default of a file menu when none is stored.
    void seedPresetFolder(const char* name);
    // The remembered start-up path, or the candidate, which is remembered.
    std::string rememberPresetPath(const char* candidate, bool useRemembered);
    // Loads the first kit file of the folder (or the remembered path).
    int loadStartupFile(const char* text, bool useRemembered);
    // Framework default: loads nothing; the instrument loads a kit.
    virtual int loadFile(Tool::Disk::Path_c /*path*/) { return 0; }

    // Saves, loads, copies and pastes the settings of single parts.
    ModuleManager_c& moduleManager() { return moduleManager_; }

    // ---- bank chunks (synth_chunks.cpp) ----
    static constexpr int kChunkCapacity = 4000000;
    // Writes the programs first .. last and fx programs firstFx .. lastFx
    // (inclusive) with the chosen settings blocks into the engine's chunk
    // buffer; its byte count (out := the buffer), or 0 when no chunk was
    // made: a set missing, an estimate of kChunkCapacity or more, an empty
    // blob, or a block that would not fit. The estimate goes to `estimated`
    // when given (-1: a set missing).
    int saveBankChunk(const uint8_t** out, int firstPart, int lastPart, int firstFx, int lastFx,
                      bool withGlobals, bool withSingleSlot, bool withTuning,
                      int64_t* estimated = nullptr);
    // Reads a bank chunk block by block: the length, or 0, changing nothing,
    // when isLoadableBankChunk refuses it.
    int loadBankChunk(const uint8_t* data, int length, int partOffset, int fxOffset,
                      bool skipSingleSlot);
    // The same for a chunk that isLoadableBankChunk has just passed: a caller
    // that must refuse before it changes anything checks first, and the
    // chunk's blocks and program blobs are walked once.
    virtual int loadCheckedBankChunk(const uint8_t* data, int length, int partOffset, int fxOffset,
                                     bool skipSingleSlot);
    // True when the reader would apply the chunk whole up to where it stops
    // (at the first block of a tag it does not take, which must not be the
    // first): every block before is well formed, one after the other, names
    // a set this instance has, and every program blob among them is whole
    // (see isWholeProgramBlob). Bytes after that stop are not looked at.
    bool isLoadableBankChunk(const uint8_t* data, int length) const;
    // True when the blob holds blocks one after the other, each well formed
    // and each one that a registered set of the kind reads or that the blob
    // loader passes over, and after them only the zero bytes a stored blob
    // ends with: a blob damaged anywhere is refused, not applied up to the
    // damage.
    bool isWholeProgramBlob(int kind, const uint8_t* data, int64_t length) const;
    int32_t getChunk(void** data, bool programOnly) override;
    int32_t setChunk(void* data, int32_t bytes, bool programOnly) override;
    // The parts' "Solo" settings set, after the last solo update or bank load.
    int soloCount() const { return soloCounts_[0]; }
    // The groups' solo switches set: a whole bank brings them back with their
    // groups, as the parts' count comes back with the parts.
    int groupSoloCount() const { return soloCounts_[1]; }
    void setGroupSoloCount(int count) { soloCounts_[1] = count; }
    bool bankLoadInProgress() const { return bankLoadInProgress_; }

    // ---- buses of the instrument's audio graph ----
    // Makes bus the main (or, with aux, the second) input of member `member`
    // of a block, or of every member for -1, and keeps it in the shared-bus
    // list that instruments start before each block. Block -1 only lists it.
    // The bus is set up before: its hold flags, fixed from then on, put it
    // in the list started before each voice or before each instrument.
    void setBlockInputBus(int block, int member, InBuffer2_c* bus, bool aux);
    int sharedBusCount() const { return sharedBusCount_; }
    InBuffer2_c* sharedBus(int i) const;
    int patchConnect(const char* name, int16_t block, int16_t firstSlot, int16_t lastSlot,
                     InBuffer2_c* mainBus, InBuffer2_c* auxBus, Part_c* selectorPart,
                     int16_t selectorParameter, int16_t selectorValue);
    int patchConnectAlways(const char* name, int16_t block, InBuffer2_c* mainBus,
                           InBuffer2_c* auxBus, Part_c* selectorPart, int16_t selectorParameter,
                           int16_t selectorValue);
    void patchRouteProgram(int slot);
    void patchRoutePart(Part_c* part, int slot) override;
    AudioPatchBay_c& patchBay() { return patchBay_; }

    // ---- settings parts ----
    // "%s - %d Stereo %d Mono" (version text, output counts) into the system
    // setting "Version string to display".
    virtual void writeVersionText();
    SysGlo_c& systemSettings() { return systemSettings_; }
    SynGlo_c& synthSettings() { return synthSettings_; }
    SynGloIns_c& partSettings() { return partSettings_; }

    // ---- MIDI controller assignments (synth_controllers.cpp) ----
    ECS2_c& controllerAssignments() { return controllerAssignments_; }
    // A control change from part 0's MIDI, on the audio thread: NRPN numbers
    // 1024..1027 step presets and preset folders; otherwise learn, then the
    // assignments.
    virtual void handleControllerMessage(const uint8_t* bytes);
    // The parameters assigned to the controller move, each to a position or
    // by a relative step that grows with the speed of turning.
    virtual void applyControllerAssignments(int channel, int controller, int value);
    // The step a relative assignment's match takes; false when the target
    // parameter does not exist.
    bool stepOf(const ControllerMatch& match, int position, const ParameterTarget& target, int slot,
                ControllerSteps* steps) const;
    // The millisecond clock that times NRPN selections and relative steps
    // (tests and benchmarks drive their own).
    using ControllerClock = uint32_t (*)();
    void setControllerClock(ControllerClock clock) { controllerClock_ = clock; }
    // The millisecond clock that tells whether the idle ticks stopped for a
    // second and times the quiet spells after an open or a chunk (tests
    // drive their own, set before the open).
    using EngineClock = uint32_t (*)();
    void setEngineClock(EngineClock clock) { engineClock_ = clock; }

    // Part 0 for a negative n, else the part at min(n, part count - 1); null
    // while the part array is not allocated.
    Instrument_c* getPart(int n) const;
    // Voice n of the pool; null outside it or before open.
    Tone_c* getVoice(int n) const;
    PolyNoteTable_c& voiceTable() { return voiceTable_; }
    // A program install's wait for the audio thread's note starts in flight
    // (see NoteStarts); at once on the audio thread.
    void waitForNoteStarts() const { noteStarts_.waitForStarts(); }

    // ---- voices: note starts and ends, stealing, choke (synth_voices.cpp) ----
    // The note as the voice plays it (the instrument's sounding key) and the
    // note as the instrument received it. The voice index or -1.
    virtual int noteOn(int part, NoteC_c note, NoteC_c received);
    virtual void noteOff(int part, NoteC_c note);
    // A note start through the part's "Choke" setting.
    virtual void playNote(int part, NoteC_c note, NoteC_c received);
    virtual void startVoice(int part, int voice, bool tookOver, NoteC_c received);
    virtual void refreshVoiceDisplay(int part);
    // Gives a finished voice's slot back.
    virtual void releaseVoice(int voice);
    // Silences a part's voices at once (its program is being replaced).
    virtual void releasePartVoices(int part);
    virtual void stopPartVoices(int part);
    // Fades a voice out within 5 ms; it reports its end later.
    virtual void stopVoice(int voice);
    virtual void releasePartNotes(int part);
    virtual void releaseAllNotes();
    // Every part's MIDI state and every voice back to the start.
    virtual void resetAllVoices();
    virtual bool isPartGroupMuted(int /*part*/) const { return false; }
    virtual void audition(int /*parameterId*/, NoteC_c /*note*/) {}
    // The editor parameter id that shows part p's voice count is
    // first + p * stride; nothing is shown while either is negative.
    void setVoiceDisplay(int firstId, int stride);
    // Start the shared buses a voice's modules use as scratch (before each
    // voice renders) and those an instrument's inserts use (before its
    // voices), for a sub-block of `frames`.
    void startVoiceBuses(int frames);
    void startInstrumentBuses(int frames);
    // Runs the voice commands posted to the audio queue; false for any other
    // code.
    bool handleVoiceCommand(const CmdRecord& record);

    // ---- MIDI the instruments hand on (synth_midi.cpp) ----
    virtual bool partListensToChannel(int channel, int part);
    virtual bool partAcceptsNote(int part, const NoteC_c& note);
    virtual void handleSystemMessage(const uint8_t* bytes);
    // Whether part p posts the idle record of a program change (or bank
    // select) received on the channel: one record per message, from the
    // current part when it listens, else from the first part that listens.
    bool postsProgramChange(int part, int channel, bool bankSelect);
    // Queues the idle record of a program change or bank select (`code`)
    // for `part`, with the channel it came on: while a box is open only a
    // channel's last of each kind waits.
    void postProgramChange(uint8_t code, int part, int channel, int value);
    // RPN 0 sets part 0's pitch-bend range: up by the semitones, down linked.
    void setPitchBendRange(int semitones);
    // The normalised "VelCurve": 0 straight, 1 fully exponential.
    float velocityCurveAmount() const;

    // ---- MIDI intake (synth_midi_intake.cpp) ----
    // The host's events, on the audio thread; answers 1.
    int32_t processEvents(vst2::VstEvents* events) override;
    // To part 0 alone (system messages, and program changes or bank selects
    // while they go to the first part), else to every part listening on the
    // message's channel.
    virtual void routeMidiMessage(int offset, const uint8_t* message);
    // The listening parts of each channel made current from the settings
    // (audio thread).
    void refreshChannelListeners();
    // Queues a note for the audio thread: 'Q' (window) sounds only inside
    // the part's key and velocity window, 'X' always; false when the queue
    // is full.
    bool pushNoteCommand(int part, NoteC_c note, bool window);

    // ---- command queues (synth_commands.cpp) ----
    void pushIdleCommand(uint8_t code, int first, int second, void* data, const void* text,
                         int mode);
    void pushAudioCommand(uint8_t code, int first, int second, void* data, const void* text,
                          int mode);
    CmdBuffer_c& audioQueue() { return audioQueue_; }
    CmdBuffer_c& idleQueue() { return idleQueue_; }

    // ---- host time and transport (synth_time.cpp) ----
    vst2::VstTimeInfo* fetchTimeInfo(int32_t filter);
    // The host's tempo and transport, read at the start of every ready block.
    virtual void pollHostTime();
    // The tempo becomes the engine's (HostTempo: the parts, effects and
    // voices take it when they next run) and goes to the transport parts.
    virtual void setTempo(double tempo);
    virtual void transportStarted();
    virtual void transportStopped();
    // A transport part's play state changed: the others follow once: a
    // notification nested in it on the same thread (from any instance) is
    // dropped; another thread's notifications are its own.
    void notifyTransportParts(const TransportPart_i* sender, bool play);
    // Transport parts 0..7; other indices are ignored (null).
    void setTransportPart(int i, TransportPart_i* part);
    TransportPart_i* getTransportPart(int i) const;
    // The tempo the engine follows; -1 until the host gave one.
    double tempo() const { return hostTempo_.bpm(); }
    const HostTempo& hostTempo() const { return hostTempo_; }
    bool transportPlaying() const { return transportPlaying_; }

    // ---- MIDI to the host (synth_midi_output.cpp) ----
    // One controller message as an assignment sends it.
    struct ControllerSend {
        int channel = 0;
        int controller = 0;
        int value = 0;
    };
    // Controllers go to the host only while allocated and "MIDI CC Mode" is
    // above 0 ("receive+send").
    virtual void sendControllerToHost(int channel, int controller, int value);
    // The entry's value (inverted where isParameterInverted says) through
    // each enabled assignment of the part's entry.
    virtual void sendParameterAsController(int part, int entry);
    // Every assignment up to the first free one (at most 128); not to hosts
    // of kind 11.
    virtual void sendAllControllers();
    virtual bool isParameterInverted(int /*entry*/) const { return false; }
    // Notes go to the host whatever "MIDI CC Mode" says.
    virtual void sendNoteToHost(NoteC_c note, bool on);
    // Hooks the controller assignments fill: the k-th enabled assignment of
    // the part's entry with its controller value for x, and assignment i of
    // all with the value of the parameter it follows; false when there is
    // none (the engine has no assignments).
    virtual bool controllerForParameter(int part, int entry, int k, float x, ControllerSend* out);
    virtual bool controllerForAssignment(int i, ControllerSend* out);
    // The bar length and the position in it, in samples; false without a
    // tempo from the host.
    bool getBarPosition(int* barSamples, int* position);

    // True while program changes (or bank selects) go to part 0 alone.
    virtual bool programChangesGoToFirstPart(bool /*bankSelect*/) const { return false; }
    // A per-part setting's value (0 before open).
    int partSetting(int part, int param) const;
    // A synth-global setting's value (0 before open).
    int synthSetting(int param) const;
    const std::string& getModulePath();

    NoteFreqTable_c& tuningTable() { return tuningTable_; }
    // The parameter table the instrument defines after open; empty before.
    std::vector<EPAS_c>& parameterTable() { return parameterTable_; }
    const SynthCounts& counts() const { return counts_; }
    bool countsValid() const { return countsValid_; }
    bool allocated() const { return allocated_; }
    bool renderReady() const { return renderReady_.load(); }
    bool resumed() const { return resumed_; }
    // True while a hand-over holds: no block renders.
    bool loading() const { return handOver_.held(); }
    bool sampleRateValid() const { return sampleRateValid_.load(); }
    float sampleRate() const { return rate_; }
    int renderBlockSize() const { return renderBlockSize_; }
    int hostCallDepth() const { return hostCallDepth_.load(); }
    // True on the thread that rendered this instance's latest block.
    bool isRenderingThread() const { return renderingThread_.load() == std::this_thread::get_id(); }
    int renderDepth() const { return handOver_.depth(); }
    // False while the block in progress on the audio thread found no part
    // held elsewhere: its parts render without trying their program and
    // parameter locks. True outside such a block.
    bool partLocksNeeded() const { return partLocksNeeded_; }
    // Brackets another thread's take of one part's program or parameter
    // lock (see RenderHandOver::holdPart): after holdPart no block renders
    // the parts without trying their locks. False when a block that renders
    // without them stayed in progress past the longest wait: the holder
    // then changes nothing (and still calls releasePart).
    bool holdPart() { return handOver_.holdPart(); }
    void releasePart() { handOver_.releasePart(); }
    int partHolders() const { return handOver_.partHolders(); }
    // Zone data changes count as part holds: a block that reads the sample
    // zones without their locks is the block that skips the parts' locks.
    bool holdZones() override { return holdPart(); }
    void releaseZones() override { releasePart(); }
    // Tests shorten the waits of the engine lock and of the hand-overs to see
    // what requests and changes do when one ends.
    void setLongestWaits(std::chrono::milliseconds wait) {
        engineLock_.setWait(wait);
        handOver_.setLongestWait(static_cast<uint32_t>(wait.count()));
    }
    bool zoneLocksNeeded() const override;
    int stereoOutputCount() const { return stereoCount_; }
    int monoOutputCount() const { return monoCount_; }
    int channelCount() const { return channelCount_; }
    // The host's buffer of output channel i as last handed over; null outside
    // the negotiated channels or before the first block.
    float* outputPointer(int i) const {
        return i >= 0 && i < static_cast<int>(outputPointers_.size()) ? outputPointers_[i]
                                                                      : nullptr;
    }
    const char* hostProductString() const { return hostProduct_; }
    const char* hostVendorString() const { return hostVendor_; }
    int hostVendorVersion() const { return hostVendorVersion_; }
    bool idleSourcePresent() const { return idleSourcePresent_; }
    bool idleTimerRunning() const { return idleTimer_.isRunning(); }
    // A block found the idle ticks stopped and asked for the idle timer.
    bool idleTimerRequested() const { return idleTimerRequested_.load(); }

    // The editor's window while the editor is open, so choosers stay above it.
    uintptr_t dialogParentWindow() const override;

    SynthEditor_i* editor() const { return editor_; }
    void setEditor(SynthEditor_i* editor) { editor_ = editor; }

    // Non-zero while the engine's or the instrument's constructor or open runs.
    int constructingCount() const { return constructionBusy_.load(); }

    // The editor's form of the host-call scope: the editor raises the depth
    // around its calls into the plug-in, so the plug-in tells them from the
    // audio thread's and the timer's.
    void enterEditorCall() { hostCallDepth_.fetch_add(1); }
    void leaveEditorCall() { hostCallDepth_.fetch_sub(1); }

protected:
    // The scope of an entry that counts as a host or editor call.
    class HostCallDepth;
    // The scope of an audio-thread entry: raises the render depth first.
    class BlockEntry;
    std::atomic<int>& hostCallDepthCounter() { return hostCallDepth_; }
    // The two command queues (idle path, audio thread).
    CmdBuffer_c& idleCommands() { return idleQueue_; }
    CmdBuffer_c& audioCommands() { return audioQueue_; }
    // The instrument raises the constructing counter (a locked add) around its
    // own construction and open, and clears it with a plain store.
    void raiseConstructing() { constructionBusy_.fetch_add(1); }
    void setConstructing(int count) { constructionBusy_.store(count); }
    // The engine's part of open: its arrays and settings blocks; false when
    // an array could not be allocated. open is this, then startIdleSources.
    bool openEngine();
    // The idle timer (when the host supplies no idle calls) and the watchdog
    // that restarts it: started last, once the plug-in's members are wired.
    void startIdleSources();
    // Jobs every idle tick runs under the engine lock; added while opening.
    IdleJobs& idleJobs() { return idleJobs_; }
    // Set by the instrument's open to the result of isAllocated.
    void setAllocated(bool state) { allocated_ = state; }
    // "Edit Ins" and every part's "Edited" flag name the current part, as
    // a selection leaves them.
    void markCurrentPart();
    void setFixedProgramSlots(bool state) { fixedProgramSlots_ = state; }
    // The watchdog that starts the idle timer when a block finds the idle
    // ticks stopped; open starts it. Test engines that drive the idle path
    // themselves turn it off, so no timer drains their queues.
    void setIdleWatchdog(bool on);
    // Set once the output counts are fitted to the host; until then no block
    // renders.
    void setOutputsNegotiated(bool state) { outputsNegotiated_.store(state); }
    // The arrays the instrument fills after open (count + 1 entries each).
    std::vector<Instrument_c*>& partArray() { return parts_; }
    std::vector<FxSend_c*>& fxPartArray() { return fxParts_; }
    std::vector<Tone_c*>& voiceArray() { return voices_; }

    // What an outermost write holds, and the audio thread's only tries: a
    // sound's or send unit's hand-over with its parameter lock, or, for the
    // settings every sound shares, the globals' hold.
    struct WriteGuard {
        Instrument_c* part = nullptr;
        Lock_c* parameters = nullptr;
        Lock_c* globals = nullptr;
        // The lock the audio thread tries: the part's program lock or the
        // globals' hold; null for none.
        Lock_c* audioHold() const;
    };
    // What a write of an owner's slot holds, found once per write: the
    // block kind of the owner's set and its guard (empty inside an outer
    // write); found is false when the part of a program slot is missing.
    struct WriteTarget {
        int kind = 0;
        WriteGuard guard;
        bool found = false;
    };
    // One kept or arriving value written without keeping it: the write, the
    // entry's callback when it was made, then (unless passed on) the value
    // links of the index. The instrument adds the edit of the part's group.
    virtual WriteResult writeControllerValue(const KeptControllerValue& value,
                                             const WriteTarget& target);
    // A write that may have to wait: on the audio thread, one that meets
    // another thread's write of its guard, or comes while a value of that
    // guard waits, is kept for the next block (Busy); elsewhere it is the
    // write alone.
    WriteResult writeOrKeep(KeptControllerValue value);
    // writeOrKeep of a write passed on from another (a host's write, a value
    // link's, a group's): its own write and callback, not its links; a kept
    // one that sends its controller sends it once written.
    WriteResult writePassedOn(int index, Part_c* owner, int slot, int id, float value,
                              bool refresh = false, bool sendsController = false);

private:
    // Adds a bus to the shared list and to the scratch list its holds name.
    void listSharedBus(InBuffer2_c* bus);
    // Parameter interface helpers (synth_parameter_map.cpp).
    // entry = index mod stride; -1 for a negative index.
    int entryOf(int index) const;
    // The table entry at index, or null outside the table.
    const EPAS_c* entryAt(int index) const;
    ParameterTarget resolveAt(int index, int depth) const;
    // The resolved part's parameter, or null.
    Parameter_c* targetParameter(int index) const;
    // The parameter lock a write of a kind-0 or kind-1 block's slot takes;
    // false when the part (or fx part) of that slot is missing.
    bool findParameterLock(int kind, int slot, Lock_c** lock) const;
    // False when the part (or fx part) of a program slot is missing.
    bool findWriteGuard(const Part_c* owner, int kind, int slot, WriteGuard* guard);
    // The host's parameter write once the entry has the lock it needs.
    void writeHostParameter(int32_t index, float value);
    // One value write of setNormalizedParameter: what it writes, and where.
    struct PartWrite {
        Part_c* owner;
        int slot;
        int id;
        int index;
        // A controller's record whose value (or steps) is written over the
        // stored one, read under the guard; null for a value alone.
        const KeptControllerValue* kept = nullptr;
    };
    // The write and its reactions under its guard (empty: an outer write
    // holds it).
    WriteResult writeUnderGuard(const WriteGuard& guard, int kind, const PartWrite& write,
                                float value);
    WriteResult writeFromAudioThread(const WriteGuard& guard, int kind, const PartWrite& write,
                                     float value);
    WriteResult writeUnderParameterLock(Lock_c* lock, int kind, const PartWrite& write,
                                        float value);
    // The target of a write of the owner's slot.
    WriteTarget writeTargetOf(const Part_c* owner, int slot);
    // setNormalizedParameter once its target is found.
    WriteResult writeNormalized(const WriteTarget& target, const PartWrite& write, float value,
                                bool refresh);
    // At a block's start: the values kept since the last block, in order.
    void writeKeptControllerValues();
    // Whether a kept value's state, its sound's program or its stored rows
    // were replaced since it was kept.
    bool replacedSinceKept(const KeptControllerValue& value, const WriteTarget& target) const;
    // What has replaced the value's state so far.
    StateCounts stateCountsOf(const KeptControllerValue& value, const WriteTarget& target) const;
    // The value a controller's write passes on to its links.
    float passedOnValue(const KeptControllerValue& value, WriteResult result) const;
    // The arrival of a write on the audio thread: a new one, or that of the
    // write it runs inside.
    uint32_t nextArrival();
    // The controller send of a host's or the editor's write that was made.
    void queueControllerSend(int slot, int entry);
    // While a write on the audio thread runs, the writes passed on from it
    // carry its arrival.
    class ArrivalScope {
    public:
        ArrivalScope(Synth& synth, uint32_t arrival)
            : synth_(synth), outermost_(synth.arrivalInWrite_ == 0) {
            if (outermost_) synth_.arrivalInWrite_ = arrival;
        }
        ~ArrivalScope() {
            if (outermost_) synth_.arrivalInWrite_ = 0;
        }
        ArrivalScope(const ArrivalScope&) = delete;
        ArrivalScope& operator=(const ArrivalScope&) = delete;
        uint32_t arrival() const { return synth_.arrivalInWrite_; }

    private:
        Synth& synth_;
        bool outermost_;
    };
    // Runs the selects-part rule of an editor write.
    void selectEntryPart(int index, const Part_c* owner);
    // Reactions to the engine's settings (synth_reactions.cpp).
    bool reactToEditIns(Part_c* owner, int id);
    void reactToSynthSettings(int slot, Part_c* owner, int id);
    bool reactToPartSettings(int slot, Part_c* owner, int id);
    void reactToPartReceive(int slot, Part_c* owner, int id);
    bool reactToPresetPath(int slot, int id);
    void runEntryCallbacks();
    void composeInto(int part, const NameGroup& row, const char* name, Part_c* owner, int id);

    void storeCounts();
    void fillVelocityTables();
    bool allocateArrays();
    void startIdleTimer();
    // One idle tick; the timer's does not wait for the lock.
    void runIdleTick(bool waitForLock);
    // Hands every idle record to handleEvent, the program changes that waited
    // for a box first; error boxes are held, and program changes that come
    // while a box is open wait.
    void drainIdleQueue();
    // How a host request of `opcode` takes the engine lock: within its bound,
    // or as long as it takes for the requests that must not be refused.
    static EngineLock::Take takeFor(int32_t opcode);
    // Sends the host callbacks that waited for the host's own thread.
    void sendHostNotices();
    // What follows a host request or an idle tick once it released the
    // lock: the held boxes, then the waiting callbacks.
    void deliverAfterRelease();
    // Ends the idle timer and its watchdog, waiting for a tick in progress.
    void stopIdleSources();
    // Shows the error boxes the idle ticks held, unless the calling thread
    // holds the engine lock.
    void showHeldBoxes();
    // True where callbacks into the host may not be made: the audio thread
    // and the timers' threads.
    static bool offHostThread();
    // Passes a lifecycle step to the fx parts, parts and voices the
    // instrument put into the arrays (absent entries are skipped).
    void suspendParts();
    void resumeParts();
    void passSampleRate(float rate);
    // Resume's steps inside its hand-over; false when it was not had.
    bool resetForResume();
    // The steps of open, resume and reinitialize that concern the settings
    // parts and the registered blocks.
    BlockSetup blockSetup();
    void registerSettingsBlocks();
    void createSingleSlotSets();
    void loadSystemSettings();
    void applySystemSettingsAtResume();
    void clearPartNotesOn();
    void setFixedPartPrograms();
    // The value of an assigned parameter on the part of its assignment.
    float assignedValue(int part, int index) const;
    // A per-part setting stored without change handling (resets and hand-overs).
    void storePartSetting(int part, int param, int value);
    // One MIDI message to the host (synth_midi_output.cpp).
    void sendMidiToHost(uint8_t status, int data1, int data2);
    bool sendsControllers() const;
    // An assignment's controller, unless its key is an NRPN number.
    void sendAssignedController(const ControllerSend& send);
    // The idle path's own steps (synth_idle.cpp).
    void traceRefusedRecords();
    void setNormalizedFromIdle(const CmdRecord& record);
    void loadPresetPathOfCurrentPart(int index);
    void toggleEditorBackFrame();
    void auditionNote(int parameterId, const void* data);
    // The block's steps (synth_render.cpp).
    void runAudioCommands();
    void renderSlicesOfParts(float** outputs, int32_t frames);
    void renderSlices(float** outputs, int frames);
    int sliceCapacity() const;
    // Binds the output buses `offset` frames into the host's buffers (an
    // unconnected channel to the scratch channel).
    void bindOutputsAt(int offset);
    // Grows the scratch channel for blocks of `frames` (not on the audio thread).
    void sizeScratchChannel(int frames);
    // Fills the host's channels with the near-silence block.
    void fillOutputs(int32_t frames, float** outputs);
    // Asks for the idle timer when the idle ticks stopped; the watchdog
    // timer starts it.
    void watchIdleSource();
    static void onWatchdog(void* user, unsigned message, unsigned timerId, uint32_t timeMs);
    void pushCommand(bool toAudio, uint8_t code, int first, int second, void* data,
                     const void* text, int mode);
    void pushRecord(bool toAudio, CmdRecord& record, int mode);
    // The voice table has one writer, the audio thread: elsewhere a voice
    // operation runs only while the loading hand-over keeps the audio thread
    // out, and is otherwise posted for the next block.
    bool mayWriteVoiceTable() const;
    void resetPartsAndVoices();
    void stopChokedParts(int part, int choke);
    void updateVoiceCount(int part);
    static void onIdleTimer(void* user, unsigned message, unsigned timerId, uint32_t timeMs);
    // Program blobs and bank chunks.
    std::vector<std::vector<uint8_t>>* blobsOf(int kind);
    int programCountOf(int kind) const;
    Instrument_c* programPart(int kind, int n) const;
    void storeProgramBlob(int n, int kind);
    void loadProgramBlob(int n, int kind);
    int setProgramBlob(int n, int kind, const void* data, int length);
    int installProgramData(int n, int kind, const void* data, int length);
    int handOutProgramData(int n, int kind, const uint8_t** out);
    void clearProgramBlob(int n, int kind);
    // clearProgramBlob without telling anyone; false for a program outside.
    bool dropProgramBlob(int n, int kind);
    void reportBlobMismatch(int n, int32_t tag, int32_t order);
    int readBankBlocks(const uint8_t* data, int length, int partOffset, int fxOffset,
                       bool skipSingleSlot, bool* unrecognised);
    // What the bank reader makes of a block: read it, stop at it, or give up
    // the chunk because the set it names does not exist.
    enum class BankBlock { Usable, Unrecognised, MissingSet };
    BankBlock classifyBankBlock(const ChunkBlockHeader& header, int64_t position,
                                int64_t length) const;
    void readBankBlock(const ChunkBlockHeader& header, const uint8_t* block, int partOffset,
                       int fxOffset, bool skipSingleSlot);
    void reportBankMismatch(const ChunkBlockHeader& header);
    void reportUnstoredBank(int64_t estimate);
    // True when the blob's first block is one the blob loader reads or passes
    // over: anything else would only reset the program's sets.
    bool isLoadableProgramBlob(int kind, const void* data, int length) const;
    // The checks behind isLoadableBankChunk (synth_chunk_checks.cpp).
    bool isBankTag(int32_t tag) const;
    bool holdsWholeBlob(const ChunkBlockHeader& header, const uint8_t* block) const;
    // A record of the kind that reads the block, searched from `from` on and
    // then from record 2; -1 when none does.
    int findProgramRecord(int kind, const ChunkBlockHeader& header, int from) const;
    void copyProgramToClipboard(int program);
    void pasteProgramFromClipboard(int program);
    int partProgramOf(int part) const;
    // Tells the host its project changed after a program file was read or
    // written (two automation notices of the change-notice index).
    void sendChangeNotice();
    int64_t estimateBankChunk(int firstPart, int lastPart, int firstFx, int lastFx,
                              bool withGlobals, bool withSingleSlot, bool withTuning) const;
    void finishBankLoad();

    SynthCounts counts_;
    std::string productName_;
    bool countsValid_ = false;

    // The registered blocks come first: the patch bay observes them.
    RegisteredBlocks blocks_;

    // Members the engine owns by value, in the order they are built.
    SysGlo_c systemSettings_;
    SynGlo_c synthSettings_;
    SynGloIns_c partSettings_;
    ECS2_c controllerAssignments_;
    NoteFreqTable_c tuningTable_;
    OsLib_c osLib_;
    CmdBuffer_c audioQueue_;
    CmdBuffer_c idleQueue_;
    PolyNoteTable_c voiceTable_;
    // Another thread's write of a setting every sound shares (synth-global
    // settings, system settings, controller assignments, tuning, the
    // instrument's single-row blocks) holds it; the audio thread only tries.
    Lock_c globalsHold_;
    ControllerValueStore controllerValues_;
    // The audio thread's: the last arrival given, and that of the write in
    // progress (0 for none).
    uint32_t arrivals_ = 0;
    uint32_t arrivalInWrite_ = 0;
    AudioPatchBay_c patchBay_;
    FileDialog_c fileDialog_;
    EngineLock engineLock_;
    IdleJobs idleJobs_;
    // Under the engine lock: MIDI program changes kept while a box was open.
    WaitingProgramChanges waitingProgramChanges_;
    HostNotices hostNotices_;
    Timer_c idleTimer_;
    // Starts the idle timer when a block asks for it: the audio thread
    // starts no thread.
    Timer_c watchdogTimer_;
    Disk_c disk_;

    // Arrays allocated by open and released by close.
    std::vector<std::vector<uint8_t>> partProgramBlobs_;
    std::vector<std::vector<uint8_t>> fxProgramBlobs_;
    std::vector<EPAS_c> parameterTable_;
    ParameterLinks links_;
    std::vector<Instrument_c*> parts_;
    std::vector<FxSend_c*> fxParts_;
    std::vector<Tone_c*> voices_;
    std::vector<int> savedMutes_;
    // Which parts listen on each channel; the audio thread's own, made
    // current before a host's events are routed (while listenersCurrent_).
    ChannelListeners channelListeners_;
    bool listenersCurrent_ = false;
    int soloCounts_[2] = {};  // parts, groups: the solos set after the last update
    // The host's output pointers as last handed over, and the pointers the
    // output buses write through (the scratch channel for a null one).
    std::vector<float*> hostOutputs_;
    std::vector<float*> outputPointers_;
    bool outputsBound_ = false;
    std::vector<float> scratchChannel_ = std::vector<float>(kDefaultRenderBlockSize);
    int sliceStart_ = 0;
    bool moreSlicesFollow_ = false;
    TransportPart_i* transportParts_[kTransportParts] = {};
    ParaSet_c* transportSets_[kTransportParts] = {};
    // The single-slot sets the engine creates at open (owned by their parts).
    ParaSet_c* tuningSet_ = nullptr;
    ParaSet_c* systemSet_ = nullptr;
    InBuffer2_c* sharedBuses_[kMaxSharedBuses] = {};
    int sharedBusCount_ = 0;
    // The shared buses a voice's modules hold (started before each voice)
    // and those an instrument's inserts hold (started before its voices), so
    // that neither start walks every shared bus.
    InBuffer2_c* voiceScratchBuses_[kMaxSharedBuses] = {};
    int voiceScratchCount_ = 0;
    InBuffer2_c* insertScratchBuses_[kMaxSharedBuses] = {};
    int insertScratchCount_ = 0;

    ModuleManager_c moduleManager_{this};
    // The bank chunk buffer, made at the first chunk; one user at a time.
    std::unique_ptr<int32_t[]> chunkBuffer_;
    Lock_c chunkLock_;
    ParaSet_c* controllerSet_ = nullptr;
    Part_c* soundSettingsPart_ = nullptr;
    uint32_t lastSetChunkTime_ = 0;
    bool setChunkSeen_ = false;
    bool bankLoadInProgress_ = false;
    // The user was told that the current bank is too large for the project.
    bool unstoredBankReported_ = false;
    bool programChangeNotifying_ = false;
    SynthEditor_i* editor_ = nullptr;
    std::string modulePath_;

    char hostProduct_[kHostTextSize] = {};
    char hostVendor_[kHostTextSize] = {};
    int hostVendorVersion_ = 0;
    int hostKind_ = 20;

    float rate_ = -1.0f;  // the engine's sample rate, -1 until set
    float inverseRate_ = -1.0f;
    HostTempo hostTempo_;
    std::atomic<int> renderBlockSize_{kDefaultRenderBlockSize};
    uint32_t openTime_ = 0;
    std::atomic<uint32_t> lastIdleTick_{0};
    std::atomic<bool> idleTimerRequested_{false};
    // Records refused on the audio thread that the idle path has traced.
    unsigned refusedSeen_ = 0;
    unsigned droppedValuesSeen_ = 0;
    // Frames rendered so far, wrapping; 0 until the first block. Read on
    // every thread.
    std::atomic<uint32_t> sampleCounter_{0};

    int stereoCount_ = 0;
    int monoCount_ = 0;
    int channelCount_ = 0;
    // The count the near-silence fill reads: it runs also while a resume
    // outside the block renegotiates the outputs.
    std::atomic<int> fillChannelCount_{0};
    int busCount_ = 0;
    int inputCount_ = 0;
    int voiceDisplayFirst_ = -1;
    int voiceDisplayStride_ = -1;
    vst2::VstTimeInfo* timeInfo_ = nullptr;
    // Read by the audio thread's resolution of current-part entries.
    std::atomic<int> currentPart_{0};
    int slotGroupSelector_[kSlotGroups] = {};
    int slotGroupStride_[kSlotGroups] = {};
    int slotGroupEnd_[kSlotGroups] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    int changeNoticeIndex_ = -1;
    int learnExcluded_[2] = {-1, -1};
    int reservedWriteFirst_ = -1;
    int reservedWriteEnd_ = -2;
    std::atomic<bool> applyingLinks_{false};
    int previousCcMode_ = 0;
    float tuningOffset_ = 0.0f;
    float tuningRatio_ = 1.0f;
    NameGroups nameGroups_;
    std::vector<FileList_c> partFolderLists_;
    std::vector<FileList_c> partFileLists_;
    NRPN_c nrpn_;
    ControllerClock controllerClock_ = &OsLib_c::getTime;
    EngineClock engineClock_ = &OsLib_c::getTime;
    float velocityLinear_[128] = {};
    float velocityExponential_[128] = {};

    bool allocated_ = false;
    bool defaultsLoaded_ = false;
    bool transportPlaying_ = false;
    bool resumed_ = false;
    bool editorRefreshEnabled_ = true;
    // Cleared only while a part's preset file is being selected.
    bool displayNotification_ = true;
    bool fixedProgramSlots_ = false;
    std::atomic<bool> idleSourcePresent_{true};
    // Read by the audio thread's readiness test.
    std::atomic<bool> outputsNegotiated_{false};
    std::atomic<bool> sampleRateValid_{false};
    std::atomic<bool> renderReady_{false};
    // The loading flag and the render depth: who holds rendering off.
    RenderHandOver handOver_;
    // Written by the audio thread around the slices of a block.
    bool partLocksNeeded_ = true;
    // The note starts in flight, which a program install waits for.
    NoteStarts noteStarts_;
    // The constructing counter: non-zero while a constructor or open runs.
    std::atomic<int> constructionBusy_{1};
    int closing_ = 0;
    std::atomic<int> hostCallDepth_{0};
    // The thread of the latest block: the host's audio thread.
    std::atomic<std::thread::id> renderingThread_{};
};
