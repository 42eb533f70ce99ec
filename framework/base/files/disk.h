// Disk_c: the text-buffer layer of file access. It holds at most one open C file
// stream, splits and joins paths held in 320-character buffers, lists folders with
// extension filters, sorts names without case and finds the first or the
// neighbouring file of a folder in name order. Every failure is a return value.
//
// Paths join with '/'; splitting also accepts '\' (Windows paths from stored
// files) and the colon of a leading drive letter ("C:x"). Nothing here changes
// the process's working folder.
#pragma once

#include <cstdio>
#include <vector>

#include "framework/base/files/tool.h"
#include "framework/base/text/text_string.h"
#include "platform/os/replacing_file.h"

class Disk_c : public Tool_c {
public:
    // Size of every path buffer handed in or out, terminating zero included.
    static constexpr int kPathSize = 320;
    // Longest path the open operations accept.
    static constexpr int kMaxOpenPath = 318;
    // Longest sum of the two texts a join accepts.
    static constexpr int kMaxJoinLength = 317;
    // Longest entry name copied by getNthEntry.
    static constexpr int kMaxEntryName = 319;

    // One folder entry met by the enumeration.
    struct Entry {
        TextString name;
        bool isFolder = false;
    };

    Disk_c() = default;
    // Closes a file open for reading; a file being written is discarded (only
    // close puts it in place).
    ~Disk_c() override;
    Disk_c(const Disk_c&) = delete;
    Disk_c& operator=(const Disk_c&) = delete;

    // File access. Opening closes a file still open. A null, empty or too long
    // path does not open and leaves an open file alone; a folder, or a file that
    // does not open, fails after the previous file was closed.
    //
    // Reading opens regular files only, without waiting: a pipe, device or
    // socket at a stored path is refused at once rather than hanging the
    // caller or reading without end.
    bool canOpen(const char* path) const;
    bool openRead(const char* path);
    bool openReadText(const char* path);
    // Writing goes to a temporary file beside the target (never through a link
    // at its name) that close puts in place whole, with the target's
    // permissions: until then, and whenever the write fails, the old file stays
    // as it was. A link at the target is replaced, not written through.
    bool openWrite(const char* path);
    // One line without its LF / CR LF end: its length, -1 without an open file,
    // -2 at the end of the file, on a read error or without room for a character.
    int readLine(char* buffer, int size);
    // Closes the open file. A file being written is flushed, synced and renamed
    // over its target; false when any of that or an earlier write failed, and
    // the target is then left as it was.
    bool close();
    // Abandons a file being written (the target stays as it was); closes a
    // file being read.
    void discard();
    bool isOpen() const { return file_ != nullptr; }
    // The open stream, for the readers and writers that use it; null when closed.
    FILE* getFile() const { return file_; }

    // Writes the bytes to a file of that name in the user's private temporary
    // folder; `name` (a kPathSize buffer) receives the full path. The name loses
    // every separator and "..". Bytes written, or -1 when it cannot be created.
    int writeTempFile(const void* data, int count, char* name);

    // Text path helpers; every output buffer holds kPathSize characters.
    static char getSeparator() { return '/'; }
    static void getDirectory(const char* path, char* out);
    static void getFileName(const char* path, char* out);
    static void getBaseName(const char* path, char* out);
    static void getExtension(const char* path, char* out);
    static void stripExtension(char* text);
    static bool hasDriveLetter(const char* path);
    static void appendToPath(char* path, const char* name);
    static void qualifyFileName(const char* folder, char* name);
    // Every backslash becomes '/', in place.
    static void normalizeSeparators(char* text);
    // The process's current folder (only read); its length, or 0 with an empty text.
    static int getCurrentDirectory(char* out);
    // The folder of the module that holds this code; empty when unknown.
    static TextString getModuleDirectory();
    // The path as given when it exists; else the folder joined with an entry
    // whose name equals the file name without case ("Kick.WAV" finds "kick.wav");
    // else the path as given. out holds kPathSize characters.
    static void resolveNameCase(const char* path, char* out);

    // Folder enumeration. An extension list is an array of texts ended by a
    // null entry; a null list matches every entry. An empty folder path lists nothing.
    static bool matchesExtensionList(const char* const* list, const char* name);
    int findFirstFile(const char* folder, Entry& entry, const char* const* list);
    int findNextFile(int search, Entry& entry, const char* const* list);
    int findFirstFolder(const char* folder, Entry& entry);
    int findNextFolder(int search, Entry& entry);
    // Ends a search before its entries ran out.
    void closeSearch(int search);
    bool getNthEntry(const char* folder, char* out, int n, bool foldersMode,
                     const char* const* list);
    void listFileNames(const char* folder, StringList& names, int& count, const char* const* list,
                       int max);
    int listFolderNames(const char* folder, StringList& names, int max);
    // Sorts without case: an underscore before letters, a shorter prefix first.
    static void sortNames(StringList& names);
    bool findAdjacentFile(bool next, const char* path, char* out, const char* const* list, int max);
    bool findFirstFileInOrder(const char* folder, char* out, const char* const* list, int max);
    bool findFirstKitFile(const char* folder, char* out, int max);

private:
    struct Search {
        std::vector<Entry> entries;
        size_t next = 0;
        bool open = false;
    };

    bool openForReading(const char* path, const char* mode);
    int startSearch(const char* folder);
    int nextMatch(int search, Entry& entry, bool foldersMode, const char* const* list);
    // The matching names, at most max, in file-system order; their number.
    int collectNames(const char* folder, StringList& names, int max, bool foldersMode,
                     const char* const* list);

    FILE* file_ = nullptr;
    // The file being written, while file_ is its stream.
    vintrel::os::ReplacingFile writing_;
    bool isWriting_ = false;
    std::vector<Search> searches_;
};
