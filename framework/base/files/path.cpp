// The text rules of Tool::Disk::Path_c: cleaning, the absolute flag, joining and
// the pieces of a path. No operation here fails; an empty path is a valid value.
#include "framework/base/files/path.h"

#include <string_view>

namespace Tool::Disk {
namespace {

// The only separator that cleaning produces and that the path operations look for.
constexpr char kSeparator = '/';
constexpr std::string_view kRemovedCharacters = "*?|\"";

TextString pieceOf(const TextString& text, size_t begin, size_t count = TextString::npos) {
    return TextString(text.substr(begin, count));
}

}  // namespace

TextString sanitizePath(const TextString& text) {
    TextString clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (kRemovedCharacters.find(c) != std::string_view::npos) continue;
        // A colon stays only where a drive letter's colon can stand.
        if (c == ':' && clean.size() >= 2) continue;
        clean.push_back(c == '\\' ? kSeparator : c);
    }
    // ":x" becomes " x" and then "x" after trimming. The trim also removes blanks at either end of
    // the whole text.
    if (!clean.empty() && clean[0] == ':') {
        clean[0] = ' ';
        clean.trim();
    }
    return clean;
}

Path_c::Path_c(const char* text) {
    setText(TextString(text));
}

Path_c::Path_c(const TextString& text) {
    setText(text);
}

Path_c& Path_c::operator=(const char* text) {
    setText(TextString(text));
    return *this;
}

Path_c& Path_c::operator=(const TextString& text) {
    setText(text);
    return *this;
}

void Path_c::setText(const TextString& text) {
    // Every constructor and text assignment passes through here, so a Path_c's text is always
    // cleaned and its flag always matches that text.
    text_ = sanitizePath(text);
    updateAbsolute();
}

void Path_c::updateAbsolute() {
    // Only a leading '/' counts, so "C:/x" stays relative.
    absolute_ = !text_.empty() && text_[0] == kSeparator;
}

Path_c& Path_c::append(const Path_c& other) {
    if (other.absolute_) {
        *this = other;
    } else if (!other.text_.empty()) {
        // The other text is already clean and is not cleaned again. "a/" and "b" give "a//b".
        text_.push_back(kSeparator);
        text_ += other.text_;
    }
    return *this;
}

Path_c& Path_c::append(const char* text) {
    return append(Path_c(text));
}

bool Path_c::isDriveRoot() const {
    return absolute_ && text_.size() == 1;
}

Path_c Path_c::getFileName() const {
    // For "/a/b.txt" this gives "b.txt"; a text with no '/' is returned whole, and a trailing '/'
    // gives an empty name.
    const size_t slash = text_.rfind(kSeparator);
    if (slash == TextString::npos) return *this;
    return Path_c(pieceOf(text_, slash + 1));
}

Path_c Path_c::getParent() const {
    if (isDriveRoot() || text_.empty()) return *this;
    const size_t slash = text_.rfind(kSeparator);
    // A text with no '/' is its own parent: "name" gives "name". "/a/b" gives "/a".
    if (slash == TextString::npos) return *this;
    // The parent of a name right below the root is the root itself.
    if (slash == 0) return Path_c("/");
    return Path_c(pieceOf(text_, 0, slash));
}

TextString Path_c::getExtension() const {
    const size_t dot = text_.rfind('.');
    // The last dot wins, so "x.tar.gz" gives "gz".
    if (dot == TextString::npos) return {};
    return pieceOf(text_, dot + 1);
}

Path_c Path_c::withoutExtension() const {
    const size_t dot = text_.rfind('.');
    const size_t slash = text_.rfind(kSeparator);
    // A dot that stands before the last '/' belongs to a folder, so "a.d/file" stays unchanged.
    if (dot == TextString::npos || (slash != TextString::npos && slash > dot)) {
        return Path_c(text_);
    }
    return Path_c(pieceOf(text_, 0, dot));
}

Path_c& Path_c::replaceExtension(const TextString& extension) {
    *this = withoutExtension();
    // "x.txt" with "wav" gives "x.wav", and "x" gives "x.wav". The new text is not cleaned again.
    text_.push_back('.');
    text_ += extension;
    return *this;
}

Path_c& Path_c::stripRoot() {
    if (!absolute_) return *this;
    text_.erase(0, 1);
    absolute_ = false;
    return *this;
}

Path_c Path_c::withoutFirstComponent() const {
    Path_c stripped(*this);
    stripped.stripRoot();
    const size_t slash = stripped.text_.find(kSeparator);
    // "/a/b/c" gives "b/c". "a" and "a/" both give an empty path.
    if (slash == TextString::npos || slash + 1 >= stripped.text_.size()) return {};
    return Path_c(pieceOf(stripped.text_, slash + 1));
}

bool Path_c::startsWith(const Path_c& other) const {
    if (other.text_.size() > text_.size()) return false;
    // The test compares characters, so "/ab" starts with "/a".
    return text_.left(static_cast<unsigned>(other.text_.size())).compareTo(other.text_, false) == 0;
}

bool Path_c::differsFrom(const Path_c& other) const {
    return absolute_ != other.absolute_ || text_.compareTo(other.text_, false) != 0;
}

Path_c joinPaths(const Path_c& base, const Path_c& relative) {
    if (relative.isAbsolute()) return relative;
    if (relative.isEmpty()) return base;
    // Unlike append, the joined text goes through the constructor and is cleaned again.
    TextString joined(base.getText());
    joined.push_back(kSeparator);
    joined += relative.getText();
    return Path_c(joined);
}

bool PathLessNoCase::operator()(const Path_c& a, const Path_c& b) const {
    return a.getText().compareTo(b.getText(), false) < 0;
}

}  // namespace Tool::Disk
