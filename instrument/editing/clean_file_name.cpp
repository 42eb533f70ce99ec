// Vintrel_c::cleanFileName: the library's file names are the items' own
// names, so the characters that a file name cannot hold, or that a file
// dialog's pattern would read as a wildcard, become blanks there.
#include "instrument/vintrel.h"

TextString& Vintrel_c::cleanFileName(TextString& text) {
    for (const char c : {'/', '*', '|', '\\', '?'}) text.replaceChar(c, ' ');
    return text;
}
