// CmdRecord: equality and the release of owned data.
#include "framework/base/threads/cmd_record.h"

#include <cstring>

#include "framework/base/threads/command_codes.h"

// Frees what a record owns, compares records and checks shared ownership. releaseOwned clears
// `release` before calling it, so a second call, or a release function that calls back into it,
// does nothing. ownDataText frees the old data first. sharesOwnedData keeps a queue from freeing
// pointers that a kept record still holds.
void CmdRecord::releaseOwned() {
    CmdReleaseFn fn = release;
    release = nullptr;
    if (fn) fn(*this);
}

void CmdRecord::ownDataText(std::unique_ptr<char[]> textData) {
    releaseOwned();
    data = textData.release();
    release = releaseDataText;
}

bool operator==(const CmdRecord& a, const CmdRecord& b) {
    const uint8_t programChange = idle_command::kHostProgramChange;
    // Two program changes match whatever their arguments, so a kReplace push swaps the queued one
    // for the newer one.
    if (a.code == programChange && b.code == programChange) return true;
    return a.code == b.code && a.first == b.first && a.second == b.second && a.third == b.third &&
           a.data == b.data && a.text == b.text && std::memcmp(a.midi, b.midi, sizeof a.midi) == 0;
}

void releaseDataText(CmdRecord& record) {
    // The unique_ptr takes the text and frees it with delete[] when it goes out of scope.
    std::unique_ptr<char[]> owned(static_cast<char*>(record.data));
    record.data = nullptr;
}

// False whenever `dropped` owns nothing, even if its pointers match those of `kept`.
bool sharesOwnedData(const CmdRecord& dropped, const CmdRecord& kept) {
    return dropped.release && ((dropped.data && dropped.data == kept.data) ||
                               (dropped.text && dropped.text == kept.text));
}
