// Synth: program files (".FXP": one part program with its blob as the
// chunk), the per-part file menu with its process-wide program clipboard,
// the preset folder defaults and the start-up file.
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/synth_hand_over_scope.h"
#include "framework/engine/programs/program_file.h"

namespace {

constexpr const char* const kProgramPatterns[] = {"*.FXP", nullptr};

// One program blob copied by a file menu, shared by every plug-in object of
// the process; each copy replaces it.
struct ProgramClipboard {
    std::mutex mutex;
    std::vector<uint8_t> bytes;
};

ProgramClipboard& programClipboard() {
    static ProgramClipboard clipboard;
    return clipboard;
}

long fileLength(FILE* file) {
    if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(file);
    return std::fseek(file, 0, SEEK_SET) == 0 ? length : -1;
}

}  // namespace

bool Synth::isAcceptedPluginId(int32_t id) const {
    return program_file::isAcceptedId(counts_.acceptedPluginIds, id);
}

bool Synth::writeProgramFile(int n, const char* path) {
    const uint8_t* blob = nullptr;
    const int length = getPartProgramData(n, &blob);
    if (length <= 0 || blob == nullptr || path == nullptr || path[0] == '\0') return false;
    char name[vst2::kVstMaxProgNameLen + 8] = {};
    getProgramName(name);
    uint8_t head[program_file::kHeadBytes];
    program_file::composeHead(head, getAeffect()->uniqueID, name, length);
    Disk_c disk;
    if (!disk.openWrite(path)) return false;
    const bool written = std::fwrite(head, 1, sizeof head, disk.getFile()) == sizeof head &&
                         std::fwrite(blob, 1, static_cast<size_t>(length), disk.getFile()) ==
                             static_cast<size_t>(length);
    if (!written) {
        disk.discard();
        return false;
    }
    if (!disk.close()) return false;
    sendChangeNotice();
    return true;
}

// The chunk size is bounded by the bytes the file holds and by the chunk
// buffer's size before anything is allocated for it.
int Synth::readProgramFile(int n, const char* path) {
    if (path == nullptr || path[0] == '\0') return 0;
    Disk_c disk;
    if (!disk.openRead(path)) return 0;
    FILE* file = disk.getFile();
    const long length = fileLength(file);
    uint8_t head[program_file::kHeadBytes];
    if (length < program_file::kHeadBytes || std::fread(head, 1, sizeof head, file) != sizeof head)
        return 0;
    if (!isAcceptedPluginId(program_file::readIdWord(head))) return 0;
    const int32_t size = program_file::readChunkSize(head);
    if (size <= 0 || size > length - program_file::kHeadBytes || size > kChunkCapacity) return 0;
    std::vector<uint8_t> chunk;
    try {
        chunk.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (std::fread(chunk.data(), 1, chunk.size(), file) != chunk.size()) return 0;
    disk.close();
    // A file damaged inside the program is refused before the program is
    // reset, rather than applied up to the damage.
    if (!isWholeProgramBlob(kBlockPartPrograms, chunk.data(), size)) return 0;
    // The new program reaches the part's modules and the voices playing it,
    // which a block in progress reads.
    HandOverScope handOver(*this);
    if (!handOver.held()) return 0;
    const int answer = setPartProgramData(n, chunk.data(), size);
    if (answer > 0) sendChangeNotice();
    return answer;
}

// The engine ignores writes to the change-notice index; the host sees two
// automation notices and counts its project as changed. Nothing before the
// instrument names the index. Off the host's thread (a file read by an idle
// tick of the timer) the notices wait for the host's next request.
void Synth::sendChangeNotice() {
    if (changeNoticeIndex_ < 0) return;
    const float values[2] = {1.0f, OsLib_c::randomUnit()};
    for (float value : values) {
        if (offHostThread()) {
            hostNotices_.queueAutomation(changeNoticeIndex_, value);
        } else {
            vst2::AudioEffect::setParameterAutomated(changeNoticeIndex_, value);
        }
    }
}

void Synth::runProgramFileCommand(int n, int command, const char* name) {
    if (name == nullptr) return;
    const std::string filter = std::string(name) + " Parameters";
    const std::string valueName = productName_ + "_FXP_" + name;
    fileDialog_.title = name;
    fileDialog_.description = filter.c_str();
    fileDialog_.patterns = kProgramPatterns;
    fileDialog_.setRegistryName(valueName.c_str());
    switch (command) {
        case 0:
        case 1: {
            fileDialog_.mode = command == 0 ? FileDialog_c::kModeOpen : FileDialog_c::kModeSave;
            seedPresetFolder(name);
            setCurrentPart(n);
            const std::string path = fileDialog_.show();
            if (command == 0) {
                readProgramFile(n, path.c_str());
            } else {
                writeProgramFile(n, path.c_str());
            }
            break;
        }
        case 2:
            setCurrentPart(n);
            copyProgramToClipboard(partProgramOf(currentPart_));
            break;
        case 3:
            setCurrentPart(n);
            pasteProgramFromClipboard(partProgramOf(currentPart_));
            refreshEditor();
            break;
        case 4:
            refreshEditor();
            break;
        default:
            break;
    }
    // The texts go with this call; the dialog keeps no pointer to them.
    fileDialog_.title = "File Dialog";
    fileDialog_.description = "Any File";
}

void Synth::copyProgramToClipboard(int program) {
    ProgramClipboard& clipboard = programClipboard();
    std::lock_guard<std::mutex> hold(clipboard.mutex);
    std::vector<uint8_t>().swap(clipboard.bytes);
    const uint8_t* blob = nullptr;
    const int length = getPartProgramData(program, &blob);
    if (length <= 0 || blob == nullptr) return;
    try {
        clipboard.bytes.assign(blob, blob + length);
    } catch (const std::bad_alloc&) {
        clipboard.bytes.clear();
    }
}

void Synth::pasteProgramFromClipboard(int program) {
    std::vector<uint8_t> bytes;
    {
        ProgramClipboard& clipboard = programClipboard();
        std::lock_guard<std::mutex> hold(clipboard.mutex);
        bytes = clipboard.bytes;
    }
    if (!bytes.empty()) setPartProgramData(program, bytes.data(), static_cast<int>(bytes.size()));
}

int Synth::partProgramOf(int part) const {
    const ParaSet_c* set = partSettings_.getParaSet();
    return set != nullptr ? set->getValue(part, SynGloIns_c::kProgram) : 0;
}

void Synth::seedPresetFolder(const char* name) {
    const std::string& module = getModulePath();
    if (module.empty() || name == nullptr || name[0] == '\0') return;
    const std::string valueName = productName_ + "Mod_" + name;
    char stored[Disk_c::kPathSize];
    if (OsLib_c::readRegistryString(valueName.c_str(), stored, 319)) return;
    const std::string folder = module + "/" + productName_ + "Mod/" + name;
    OsLib_c::writeRegistryString(valueName.c_str(), folder.c_str());
}

std::string Synth::rememberPresetPath(const char* candidate, bool useRemembered) {
    std::string remembered;
    systemSettings_.getTextString(0, SysGlo_c::kDefaultPresetPath, remembered);
    if (!remembered.empty() && useRemembered) return remembered;
    if (candidate == nullptr) return {};
    systemSettings_.setText(0, SysGlo_c::kDefaultPresetPath, candidate);
    systemSettings_.parameterChanged(0, SysGlo_c::kDefaultPresetPath);
    return candidate;
}

int Synth::loadStartupFile(const char* text, bool useRemembered) {
    if (!systemSettings_.isLoaded()) systemSettings_.loadFromRegistry();
    if (text == nullptr) return 0;
    // An absolute folder (the instrument's kits library) is taken as it is;
    // any other is found beside the plug-in.
    const bool asGiven = text[0] == '/' || Disk_c::hasDriveLetter(text);
    std::string folder = text;
    if (!asGiven) {
        const std::string& module = getModulePath();
        if (module.empty()) return 0;
        folder = module + "/" + text;
    }
    if (folder.size() > 319) folder.resize(319);
    char first[Disk_c::kPathSize] = {};
    Disk_c disk;
    const bool found = disk.findFirstKitFile(folder.c_str(), first, Disk_c::kPathSize);
    const std::string path = rememberPresetPath(found ? first : nullptr, useRemembered);
    const int answer = loadFile(Tool::Disk::Path_c(path.c_str()));
    defaultsLoaded_ = true;
    return answer;
}
