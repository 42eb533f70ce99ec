// The REX library as the instrument's instances share it: which process share
// they take from (tests give them one of their own), and how an instance
// tells the user that the library would not load, counting down the starts
// the user asked to stay quiet for.
#pragma once

#include "platform/rex/rex_share.h"

namespace instrument_rex {

// The settings value that counts the starts without a REX error box.
inline constexpr const char* kSuppressValue = "KQV REX Error Suppress";
// Starts kept quiet once the user asked for it.
inline constexpr int kSuppressedStarts = 100;

// The share every new instance takes from.
vintrel::rex::RexShare& currentShare();
// Makes `share` the one new instances take from; null restores the process's.
// Instances already holding a share give it back where they took it.
void useShare(vintrel::rex::RexShare* share);

// The text of the error box for a failed load; null where no box is shown.
const char* failureText(int code);

// A configured library failed to load with `code`: while the stored
// countdown is above 0 it is counted down and nothing is shown; otherwise
// the error box (none for the quiet code), then the question whether to stay
// quiet for the next starts. Never called with the lock held.
void reportLoadFailure(int code);

}  // namespace instrument_rex
