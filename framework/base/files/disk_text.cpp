// Text path helpers of Disk_c: splitting and joining paths held in fixed buffers.
// '/' joins; '\' also splits (stored Windows paths), and so does the colon of a
// leading drive letter. A colon anywhere else is an ordinary character of a
// file name here.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "framework/base/files/disk.h"

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSeparatorAt(const char* text, size_t index) {
    const char c = text[index];
    if (c == '/' || c == '\\') return true;
    return c == ':' && index == 1 && isAsciiLetter(text[0]);
}

// Index of the last separator, or -1.
long lastSeparator(const char* text) {
    for (long i = static_cast<long>(std::strlen(text)) - 1; i >= 0; --i) {
        if (isSeparatorAt(text, static_cast<size_t>(i))) return i;
    }
    return -1;
}

bool hasSeparator(const char* text) {
    return lastSeparator(text) >= 0;
}

void copyPiece(char* out, const char* begin, size_t count) {
    if (count > static_cast<size_t>(Disk_c::kPathSize - 1)) count = Disk_c::kPathSize - 1;
    std::memmove(out, begin, count);
    out[count] = '\0';
}

}  // namespace

void Disk_c::getDirectory(const char* path, char* out) {
    if (path == nullptr || out == nullptr) return;
    const long last = lastSeparator(path);
    if (last < 0) {
        copyPiece(out, path, std::strlen(path));
    } else if (last == 2 && path[1] == ':') {
        // The root of a drive keeps its separator: "C:/x" and "C:\x" give "C:/".
        const char root[] = {path[0], ':', '/', '\0'};
        copyPiece(out, root, 3);
    } else if (last == 0) {
        copyPiece(out, "/", 1);  // the file-system root keeps its separator too
    } else {
        copyPiece(out, path, static_cast<size_t>(last));
    }
}

void Disk_c::getFileName(const char* path, char* out) {
    if (path == nullptr || out == nullptr) return;
    const long last = lastSeparator(path);
    const char* name = path + last + 1;
    copyPiece(out, name, std::strlen(name));
}

void Disk_c::getBaseName(const char* path, char* out) {
    getFileName(path, out);
    if (path != nullptr && out != nullptr) stripExtension(out);
}

void Disk_c::getExtension(const char* path, char* out) {
    if (out == nullptr) return;
    out[0] = '\0';
    if (path == nullptr) return;
    const char* dot = std::strrchr(path, '.');
    if (dot != nullptr) copyPiece(out, dot + 1, std::strlen(dot + 1));
}

void Disk_c::stripExtension(char* text) {
    if (text == nullptr) return;
    char* dot = std::strrchr(text, '.');
    if (dot != nullptr) *dot = '\0';
}

bool Disk_c::hasDriveLetter(const char* path) {
    return path != nullptr && isAsciiLetter(path[0]) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

void Disk_c::appendToPath(char* path, const char* name) {
    if (path == nullptr || path[0] == '\0' || name == nullptr) return;
    const size_t length = std::strlen(path);
    if (length + std::strlen(name) > static_cast<size_t>(kMaxJoinLength)) return;
    const bool endsInSeparator = isSeparatorAt(path, length - 1);
    std::snprintf(path + length, static_cast<size_t>(kPathSize) - length, "%s%s",
                  endsInSeparator ? "" : "/", name);
}

void Disk_c::qualifyFileName(const char* folder, char* name) {
    if (folder == nullptr || folder[0] == '\0' || name == nullptr || name[0] == '\0') return;
    if (hasSeparator(name)) return;
    char joined[kPathSize];
    copyBounded(joined, folder, kPathSize);
    if (std::strlen(folder) + std::strlen(name) > static_cast<size_t>(kMaxJoinLength)) return;
    appendToPath(joined, name);
    copyBounded(name, joined, kPathSize);
}

void Disk_c::normalizeSeparators(char* text) {
    if (text == nullptr) return;
    for (char* c = text; *c != '\0'; ++c) {
        if (*c == '\\') *c = '/';
    }
}
