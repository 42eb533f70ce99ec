// Fuzzes what the editor sends the opened instrument: numbered commands with
// any code and values, its opcodes, parameter messages by id, and payload
// messages with any slice index, tag, row, librarian action and dropped
// path; the instrument's idle records; and the states the commands read (the
// librarian page, the velocity page, the open browser button, the current
// sound, the displayed zone, the edit page). The presenter answers every
// question and file dialog at random (drawn from the input), with paths in
// the run's own folder. Nothing may read or write outside a table, and every
// entry leaves the host call depth where it found it.
//
// Input: a stream of 8-byte steps (fuzz/editor_command_step.h).
#include <stdlib.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/data/dragged_file_path.h"
#include "framework/base/data/slice_info.h"
#include "framework/base/threads/cmd_record.h"
#include "framework/base/threads/command_codes.h"
#include "fuzz/editor_command_step.h"
#include "fuzz/opened_vintrel.h"
#include "instrument/editing/editor_payloads.h"
#include "instrument/editing/headless_editor.h"
#include "librarian/items/librarian_kit_item.h"
#include "librarian/items/librarian_loop_item.h"
#include "librarian/items/librarian_midi_item.h"
#include "librarian/items/librarian_pad_item.h"
#include "platform/os/presenter.h"
#include "sound/sources/pool/rex_info.h"
#include "sound/sources/pool/sample_pool_messages.h"
#include "tests/sound/sources/samples/sample_file_builder.h"

namespace {

using Step = fuzzing::EditorCommandStep;

constexpr int kSampleFrames = 256;
constexpr int kBrowserDoubleClick = 132;

void writeFile(const std::string& path, const std::string& bytes) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// The paths the input may name: nothing, samples, a text file, files of the
// library kinds (some not there), a folder, a relative name and odd texts.
struct RunFiles {
    RunFiles() {
        std::string pattern = "/tmp/vintrel-editor-command-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder = pattern;
        for (int i = 0; i < 4; ++i) {
            const std::string wav = folder + "/s" + std::to_string(i) + ".wav";
            writeFile(wav, sample_fixtures::wavOf(std::vector<int16_t>(
                               kSampleFrames, static_cast<int16_t>(1000 * (i + 1)))));
            paths.push_back(wav);
        }
        writeFile(folder + "/notes.txt", "not a sample\n");
        for (const char* name :
             {"/notes.txt", "/kit.KQ_V_Kit", "/pad.KQ_V_Pad", "/loop.KQ_V_Loop", "/set.KQ_V_Set",
              "/missing.wav", "", "/sub/deeper/x.KIT", "/odd ?*|:\\name.wav"}) {
            paths.push_back(folder + name);
        }
        paths.push_back("");
        paths.push_back("relative/name.wav");
        // Saves go to a folder of their own, so the files above stay as they
        // are for every input; opens may find what an earlier save wrote.
        const std::string out = folder + "/out";
        ::mkdir(out.c_str(), 0700);
        saves = {"", out + "/kit.KQ_V_Kit", out + "/pad.KQ_V_Pad", out + "/loop.KQ_V_Loop",
                 out + "/set.KQ_V_Set"};
        folders = {"", folder, out};
        for (size_t i = 1; i < saves.size(); ++i) paths.push_back(saves[i]);
    }
    const std::string& at(uint32_t i) const { return paths[i % paths.size()]; }
    // What a chooser of this kind returns for draw i.
    const std::string& chosen(vintrel::os::ChooserKind kind, uint32_t i) const {
        if (kind == vintrel::os::ChooserKind::SaveFile) return saves[i % saves.size()];
        if (kind == vintrel::os::ChooserKind::Folder) return folders[i % folders.size()];
        return at(i);
    }

    std::string folder;
    std::vector<std::string> paths;
    std::vector<std::string> saves;
    std::vector<std::string> folders;
};

RunFiles& runFiles() {
    static RunFiles files;
    return files;
}

// Yes, No and the chosen paths are drawn from a generator seeded by the
// input, so that one input always gets the same answers.
class RandomPresenter : public vintrel::os::Presenter_i {
public:
    void seed(uint32_t value) { state_ = value | 1; }
    void showError(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return (next() & 1) != 0; }
    std::string choosePath(const vintrel::os::ChooserRequest& request) override {
        return runFiles().chosen(request.kind, next());
    }

private:
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    uint32_t state_ = 1;
};

// The editor object: the browsers' selections as the input sets them; every
// other request does what the headless editor does.
class SelectingEditor : public HeadlessEditor_c {
public:
    std::vector<std::string> getSelectedPadSamples() override { return pads; }
    std::vector<std::string> getSelectedLoopSamples() override { return loops; }
    std::vector<std::string> pads;
    std::vector<std::string> loops;
};

struct Target {
    Target() : instrument(fuzzing::openedVintrel()) {
        if (instrument == nullptr) return;
        auto made = std::make_unique<SelectingEditor>();
        editor = made.get();
        instrument->setEditorObject(std::move(made));
        userFolders = instrument->sampleFolders().userFolders();
        vintrel::os::setPresenter(&presenter);
    }
    Vintrel_c* instrument;
    SelectingEditor* editor = nullptr;
    RandomPresenter presenter;
    SampleFolders::UserList userFolders;
};

Target& target() {
    static Target t;
    return t;
}

int int8(uint8_t v) {
    return static_cast<int8_t>(v);
}

int int16(uint32_t v) {
    return static_cast<int16_t>(v & 0xffff);
}

const char* browserName(uint32_t which) {
    static const char* const kNames[] = {nullptr, "PadSampleBrowser", "loopsamplebrowser",
                                         "SomeOtherBrowser"};
    return kNames[which % 4];
}

// Only the browsers' double click carries a text: the engine's codes read
// their payload as a note.
void runCommand(Vintrel_c& v, const Step& s) {
    const char* browser = browserName(s.x >> 16);
    std::string name = browser != nullptr ? browser : "";
    void* payload = s.a == kBrowserDoubleClick && browser != nullptr ? name.data() : nullptr;
    v.handleOpcode(s.a, int16(s.x) % 440, int8(s.c), payload);
}

void runOpcode(Vintrel_c& v, const Step& s) {
    NoteC_c note(s.b & 0x7f, s.c & 0x7f, 0);
    const int code = (s.a & 1) != 0 ? 'Z' : '=';
    v.handleOpcode(code, int16(s.x), int8(s.b), (s.c & 1) != 0 ? &note : nullptr);
}

void sendParameterMessage(Vintrel_c& v, const Step& s) {
    const int id = (s.x & 0x80000000u) != 0 ? static_cast<int>(s.x & 0x7fffffff)
                                            : 5000 + static_cast<int>(s.x % 1000);
    GroupDeltaValue_c delta(static_cast<float>(int8(s.c)) / 16.0f);
    SliceInfo_c slice(int8(s.c), s.a % 4);
    PSUData_i* payloads[] = {nullptr, &delta, &slice};
    v.handleEditorData(id, payloads[s.b % 3]);
}

std::vector<std::string> filesFrom(uint32_t first, int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i)
        files.push_back(runFiles().at(first + static_cast<uint32_t>(i)));
    return files;
}

void sendDrop(Vintrel_c& v, const Step& s) {
    static const char* const kViews[] = {"CSampleDisplayKQ", "SampleDropArea", "Elsewhere"};
    DraggedFilePath_c drop(kViews[s.x % 3], 5000 + static_cast<int>((s.x >> 2) % 600),
                           filesFrom(s.c, s.a % 40));
    v.handleEditorData(-1, &drop);
}

template <typename Item>
void sendLibrarianEvent(Vintrel_c& v, const Step& s) {
    Item item;
    item.path = runFiles().at(s.x).c_str();
    GUI::LibrarianEvent<Item> event(int8(s.c), item, int8(s.a));
    v.handleEditorData(-1, &event);
}

void sendLibrarian(Vintrel_c& v, const Step& s) {
    using namespace Tool::Search;
    switch (s.b % 4) {
        case 0:
            return sendLibrarianEvent<LibrarianPadItem_c>(v, s);
        case 1:
            return sendLibrarianEvent<LibrarianLoopItem_c>(v, s);
        case 2:
            return sendLibrarianEvent<LibrarianKitItem_c>(v, s);
        default:
            return sendLibrarianEvent<LibrarianMidiItem_c>(v, s);
    }
}

void sendMove(Vintrel_c& v, const Step& s) {
    GUI::MovePerfSetItem move(int16(s.x), int16(s.x >> 16));
    v.handleEditorData(-1, &move);
}

void sendPreview(Vintrel_c& v, const Step& s) {
    GUI::SamplePreviewItem_c preview(runFiles().at(s.x));
    v.handleEditorData(-1, &preview);
}

void sendPoolMessage(Vintrel_c& v, const Step& s) {
    const int set = int16(s.x);
    if (s.b % 3 == 0) {
        InstrumentSamplesInfo_c info(set, s.a % 3, s.c, 44100, static_cast<float>(s.a));
        v.handleEditorData(-1, &info);
    } else if (s.b % 3 == 1) {
        SearchPathInfo_c info(Tool::Disk::Path_c(runFiles().folder.c_str()));
        v.handleEditorData(-1, &info);
    } else {
        std::vector<int32_t> ends;
        for (int i = 0; i < s.a % 80; ++i) ends.push_back((i + 1) * (1 + s.c));
        Tool::Rex::Info_c info(set, ends, 120.0f);
        v.handleEditorData(-1, &info);
    }
}

void postEvent(Vintrel_c& v, const Step& s) {
    CmdRecord record;
    record.code = (s.a & 1) != 0 ? idle_command::kMidiPresetFile : idle_command::kMarkSlice;
    record.first = static_cast<int16_t>(int16(s.x) % 440);
    record.second = static_cast<int16_t>(int16(s.x >> 16));
    v.handleEvent(record);
}

// Values outside a parameter's range are its own to limit; the button and
// the current sound take any value the instrument may hold.
void setState(Vintrel_c& v, const Step& s) {
    const int value = int16(s.x);
    const int current = v.getCurrentPart();
    const bool soundRow = current >= 0 && current < Vintrel_c::kSoundCount;
    switch (s.a % 6) {
        case 0:
            v.instrumentSettings().setValue(0, VintrelGlo_c::kBrowserState, value);
            break;
        case 1:
            if (soundRow)
                v.soundSettings().setValue(current, VintrelGloIns_c::kVelocityZonePage, value);
            break;
        case 2:
            v.plainState().sampleBrowserButton = value % 8;
            break;
        case 3:
            v.setCurrentPart(value % 440);
            break;
        case 4:
            if (soundRow)
                v.soundSettings().setValue(current, VintrelGloIns_c::kSampleDisplayZone, value);
            break;
        default:
            v.synthSettings().setValue(0, SynGlo_c::kEditPage, value);
            break;
    }
}

void setSelection(SelectingEditor& editor, const Step& s) {
    ((s.a & 1) != 0 ? editor.pads : editor.loops) = filesFrom(s.c, s.b % 40);
}

void runStep(Target& t, const Step& s) {
    Vintrel_c& v = *t.instrument;
    switch (s.op % Step::kOps) {
        case Step::kCommand:
            return runCommand(v, s);
        case Step::kOpcode:
            return runOpcode(v, s);
        case Step::kParameterMessage:
            return sendParameterMessage(v, s);
        case Step::kDrop:
            return sendDrop(v, s);
        case Step::kLibrarian:
            return sendLibrarian(v, s);
        case Step::kMoveSetEntry:
            return sendMove(v, s);
        case Step::kPreview:
            return sendPreview(v, s);
        case Step::kPoolMessage:
            return sendPoolMessage(v, s);
        case Step::kEvent:
            return postEvent(v, s);
        case Step::kState:
            return setState(v, s);
        default:
            return setSelection(*t.editor, s);
    }
}

uint32_t seedOf(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

}  // namespace

// Opening an instrument takes seconds in this sanitized build on a busy
// machine: it is done before the first input, so that its time never counts
// against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target();
    runFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target& t = target();
    if (t.instrument == nullptr) return 0;
    t.presenter.seed(seedOf(data, size));
    // Folders a run adds would pile up over the inputs.
    t.instrument->sampleFolders().setUserFolders(t.userFolders);
    for (size_t at = 0; at + 8 <= size; at += 8) runStep(t, Step::read(data + at));
    t.instrument->idleTick();
    if (t.instrument->hostCallDepth() != 0) abort();
    return 0;
}
