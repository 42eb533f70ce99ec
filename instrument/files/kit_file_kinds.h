// The kinds of kit the instrument loads, told apart by the file's extension
// without regard to case: text kit lists, Battery kits, the predecessor's
// kit files and, for every other name, the instrument's own kit files.
#pragma once

#include "framework/base/files/path.h"

enum class KitFileKind { kKitFile, kPredecessorKit, kTextKit, kBatteryKit };

KitFileKind kitFileKindOf(const Tool::Disk::Path_c& path);
