// MIDIPlayer_c: its parameters and their reactions, the style lists, and the
// groove files it loads and exports (on the window and idle path).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/base/files/disk.h"
#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "instrument/grooves/groove_host.h"
#include "instrument/grooves/midi_player.h"

namespace {

// A groove file larger than this is not a groove: it is refused unread.
constexpr long kMaxGrooveFileBytes = 8L << 20;

// Rows are indexed by the Param enum, so their order must match it. List items are fixed-width
// slices of one string: "< > = <=>=" at width 2 gives five items for values 0..4, and "Match
// AnyMatch All" at width 9 gives two.
const ParameterRow kRows[MIDIPlayer_c::kParameterCount] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("On/Off", 0),
    fileNameRow("Filename"),
    onOffRow("Flag Channel Lock", 1),
    numberRow("Channel to lock", "", 0, 15, 0, 0),
    textRow("Name", false),
    numberRow("Tempo", "bpm", 1, 1000, 0, 120),
    listRow("Style", "", 0, 1, 7, 0, "Not SetNot Set"),
    textRow("SName", false),
    textRow("STempo", false),
    listRow("SStyle", "", -1, -1, 7, -1, "Not Set"),
    listRow("Name Criteria", "", 0, 2, 3, 1, "=  *< <*>"),
    listRow("Tempo Criteria", "", 0, 4, 2, 4, "< > = <=>="),
    listRow("Criteria Mode", "", 0, 1, 9, 0, "Match AnyMatch All"),
    onOffRow("Flag Start/Stop with the host playback", 1),
};

std::string padded(const std::string& text, size_t width) {
    std::string out = text;
    // Pads with spaces or cuts to exactly width, so every item lines up.
    out.resize(width, ' ');
    return out;
}

// The whole file, when it opens and is no larger than a groove can be.
bool readWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    Disk_c file;
    if (!file.openRead(path.c_str())) return false;
    // One byte past the limit is requested, so a file of exactly 8 MiB passes and any larger file
    // is caught by the byte count.
    bytes->resize(kMaxGrooveFileBytes + 1);
    const size_t got = std::fread(bytes->data(), 1, bytes->size(), file.getFile());
    file.close();
    if (got > static_cast<size_t>(kMaxGrooveFileBytes)) return false;
    bytes->resize(got);
    return true;
}

}  // namespace

void MIDIPlayer_c::defineSingleSlotParameters(ParaSet_c** shared) {
    ParaSet_c* set = obtainParaSet(shared, 1, kParameterCount);
    defineParameterSet(set, kRows, kParameterCount);
    // Style names set before the parameter set existed are applied now.
    if (set != nullptr && !styleItems_.empty()) applyStyleDefinitions();
    refresh();
}

void MIDIPlayer_c::parameterChanged(int slot, int param) {
    if (paraSet == nullptr) return;
    Part_c::parameterChanged(slot, param);
    // param -1 stands for all parameters, so both reactions run.
    if (param == -1 || param == kOnOff) {
        updatePlayState();
        if (host_ != nullptr) host_->grooveSwitched(*this, isOn());
    }
    if (param == -1 || param == kFilename) runLoad();
    // Every change ends here, which refreshes playing_ and the locked channel from the set.
    recalculate(kParameterChanged, slot, -1);
}

void MIDIPlayer_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    if (paraSet == nullptr) return;
    playing_.store(paraSet->isOn(0, kOnOff));
    const bool locked = paraSet->isOn(0, kChannelLockFlag);
    // While its flag is on, the lock holds a channel of 0..15; otherwise it is -1, which the
    // player reads as no lock.
    lockedChannel_.store(locked ? paraSet->getValue(0, kLockChannel) : -1);
}

// A failed read keeps what was read before the failure; the closing note-offs
// are timed with the rest when the audio thread adopts the groove.
void MIDIPlayer_c::runLoad() {
    // The order of steps matters. The draft is emptied and notes are stopped before reading. The
    // first event is moved to tick 0 before notes are closed. computeLoopLength publishes the
    // result last.
    clearEvents();
    stopAllNotes();
    if (!loadGroove() && host_ != nullptr) host_->grooveLoadFailed(fileName().c_str());
    alignToFirstEvent();
    closeHangingNotes();
    computeLoopLength(-1);
    if (host_ != nullptr) host_->grooveLoaded(*this);
}

std::string MIDIPlayer_c::fileName() const {
    std::string name;
    if (paraSet != nullptr) paraSet->getTextString(0, kFilename, name);
    return name;
}

bool MIDIPlayer_c::loadGroove() {
    if (paraSet == nullptr) return false;
    const std::string path = fileName();
    // An empty name counts as success with an empty draft, so runLoad publishes an empty groove.
    if (path.empty()) return true;
    char extension[Disk_c::kPathSize] = {};
    Disk_c::getExtension(path.c_str(), extension);
    const size_t length = std::strlen(extension);
    // The file kind follows the extension's last character: an extension ending in '4' is read as
    // the own format.
    ownFormat_ = length > 0 && extension[length - 1] == '4';
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, &bytes)) return false;
    return readGroove(bytes.data(), bytes.size(), ownFormat_);
}

bool MIDIPlayer_c::readGroove(const uint8_t* data, size_t size, bool ownFormat) {
    return readGrooveFile(data, size, ownFormat, qHeader_, fileState_, *draft_);
}

bool MIDIPlayer_c::exportMidi(std::vector<uint8_t>* bytes, bool ownFormat) const {
    // The draft is exported, that is, the groove as edited rather than the list that is playing;
    // an empty draft exports nothing.
    if (bytes == nullptr || paraSet == nullptr || draft_->count == 0) return false;
    GrooveExportOptions options;
    options.ownFormat = ownFormat;
    options.qHeader = qHeader_;
    options.plainStatus = plainStatusExport_;
    options.textless = textlessExport_;
    options.lockedChannel = lockedChannel_.load();
    char name[Disk_c::kPathSize] = {};
    const std::string path = fileName();
    if (!path.empty()) Disk_c::getBaseName(path.c_str(), name);
    options.name = name;
    *bytes = writeGrooveFile(*draft_, fileState_, options);
    return !bytes->empty();
}

// Names of 32 characters or more do not fit an item: both lists keep their
// items, and the texts their descriptors point into stay as they are.
void MIDIPlayer_c::setStyleNames(const std::vector<std::string>& folders) {
    if (folders.empty()) return;
    size_t width = 7;
    // The width is at least 7, the length of "Not Set".
    for (const std::string& name : folders) width = std::max(width, name.size());
    if (width >= 32) return;
    std::string search = padded("Not Set", width);
    for (const std::string& name : folders) search += padded(name, width);
    searchStyleItems_ = search;
    // Style is the same list without its leading "Not Set" item. Folders Funk and Jazz give width
    // 7, 21 characters for SStyle and 14 for Style.
    styleItems_ = search.substr(width);
    applyStyleDefinitions();
}

void MIDIPlayer_c::applyStyleDefinitions() {
    Parameter_c* row = paraSet != nullptr ? paraSet->getSlot(0) : nullptr;
    if (row == nullptr || styleItems_.empty()) return;
    // The width is recovered as the length of the dropped "Not Set" item. 14 / 7 gives two items,
    // so Style runs 0..1 and SStyle runs -1..1.
    const int16_t itemWidth = static_cast<int16_t>(searchStyleItems_.size() - styleItems_.size());
    const int count = static_cast<int>(styleItems_.size()) / itemWidth;
    // The descriptors keep pointers into these member strings, which are reassigned only just
    // before this call.
    row[kStyle].defineList("Style", "", 0, count - 1, itemWidth, 0, styleItems_.c_str(), nullptr);
    row[kSearchStyle].defineList("SStyle", "", -1, count - 1, itemWidth, -1,
                                 searchStyleItems_.c_str(), nullptr);
    paraSet->replicateFirstSlot();
}
