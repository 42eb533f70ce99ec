// Tool::Disk::Path_c: a path value (a text plus whether it is absolute) with the
// text rules every path built from outside text follows, and the file-system
// operations on such a path. '/' is the separator; backslashes in texts from stored
// files (Windows paths) become '/'; a drive-letter text such as "C:/x" is kept as
// text and is not absolute here, since no drive exists on this system.
#pragma once

#include <vector>

#include "framework/base/text/text_string.h"

namespace Tool::Disk {

class Path_c;
using PathList = std::vector<Path_c>;

// The cleaned copy of a text: '*', '?', '|' and '"' removed, '\' made '/',
// colons after index 1 removed, and a leading colon turned into a trimmed blank.
TextString sanitizePath(const TextString& text);

class Path_c {
public:
    Path_c() = default;
    Path_c(const char* text);
    Path_c(const TextString& text);
    Path_c& operator=(const char* text);
    Path_c& operator=(const TextString& text);
    // The text as it stands when it names an existing folder: the file system
    // may name one with characters cleaning drops, and the cleaned text would
    // then name another folder or none. Any other text is cleaned.
    static Path_c existingFolderAsGiven(const TextString& text);

    const TextString& getText() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    bool isAbsolute() const { return absolute_; }
    bool isEmpty() const { return text_.empty(); }

    // An absolute path replaces this one; a relative one is added behind a '/'
    // (even behind one already there); an empty one changes nothing.
    Path_c& append(const Path_c& other);
    Path_c& append(const char* text);

    // True only for the file-system root "/".
    bool isDriveRoot() const;
    Path_c getFileName() const;
    Path_c getParent() const;
    Path_c withoutExtension() const;
    Path_c withoutFirstComponent() const;
    // The text after the last dot anywhere in the text, or empty.
    TextString getExtension() const;
    // Prefix test on characters (not components), without case, flags ignored.
    bool startsWith(const Path_c& other) const;
    // Texts differ without case, or one is absolute and the other not.
    bool differsFrom(const Path_c& other) const;

    Path_c& replaceExtension(const TextString& extension);
    // An absolute path loses its leading '/' and becomes relative.
    Path_c& stripRoot();

    bool operator==(const Path_c& other) const { return !differsFrom(other); }
    bool operator!=(const Path_c& other) const { return differsFrom(other); }

    // File-system operations.
    // 1 exists, 0 not found, -1 access denied, -2 any other error.
    int exists() const;
    // Exists and is a regular file (not a folder, pipe, device or socket).
    bool isFile() const;
    bool isDirectory() const;
    bool deleteFile() const;
    // Makes every missing level of an absolute path; a relative path is refused
    // (it would otherwise be built wherever the process happens to run).
    bool createDirectoryTree() const;
    // Copies the regular file to a target where nothing exists yet, through a
    // temporary name that is renamed; false, and nothing left behind, when it fails.
    bool copyFileTo(const Path_c& target) const;
    // Both are regular files with the same size and the same MD5 digest.
    bool filesEqual(const Path_c& other) const;
    // The names (not full paths) of the folder's entries whose extension is in
    // the list, without case; an empty list matches nothing. At most max names.
    bool listFiles(const StringList& extensions, PathList& out, int max) const;
    // The names of the folder's subfolders, hidden-by-name ones skipped.
    bool listSubfolders(PathList& out, int max) const;

private:
    void setText(const TextString& text);
    void updateAbsolute();

    TextString text_;
    bool absolute_ = false;
};

// base + '/' + relative, cleaned; an absolute relative wins, an empty one gives base.
Path_c joinPaths(const Path_c& base, const Path_c& relative);

// Orders paths by their lower-cased texts, bytes unsigned, shorter prefix first.
struct PathLessNoCase {
    bool operator()(const Path_c& a, const Path_c& b) const;
};

}  // namespace Tool::Disk
