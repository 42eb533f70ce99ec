// Desktop dialogs through zenity or kdialog, started by argument vector; the trace when
// there is no display or no dialog program.
#include "platform/os/desktop_presenter.h"

#include <cctype>
#include <cstdlib>

#include "platform/os/process.h"
#include "platform/os/trace.h"

namespace vintrel::os {
namespace {

// Either an X11 or a Wayland display counts; an empty value counts as none.
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

// Compares only the file name after the last slash: "/usr/bin/zenity" matches, "zenity-gtk" does
// not, and everything else is treated as kdialog.
bool isZenity(const std::string& program) {
    size_t slash = program.rfind('/');
    return program.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos,
                           "zenity") == 0;
}

std::string caseFolded(std::string text, int (*fold)(int)) {
    // Passing through unsigned char keeps bytes above 127 from reaching tolower and toupper as
    // negative values, which the C library does not allow.
    for (char& c : text) c = static_cast<char>(fold(static_cast<unsigned char>(c)));
    return text;
}

// The patterns as the chooser matches them: "*.*" means any file here, and names on disk
// may be in either case, so both spellings of each pattern are offered.
std::string patternList(const std::vector<std::string>& patterns) {
    // {"*.wav", "*.AIFF"} gives "*.wav *.WAV *.aiff *.AIFF"; {"*.*"} gives "*", and so does an
    // empty list.
    std::string list;
    for (const std::string& pattern : patterns) {
        if (pattern == "*.*" || pattern == "*") {
            list += list.empty() ? "*" : " *";
            continue;
        }
        for (const std::string& spelling :
             {caseFolded(pattern, ::tolower), caseFolded(pattern, ::toupper)}) {
            if (!list.empty()) list += ' ';
            list += spelling;
        }
    }
    return list.empty() ? std::string("*") : list;
}

std::vector<std::string> zenityChooser(const std::string& program, const ChooserRequest& request) {
    // Each option is one argument, so titles and paths with spaces reach zenity whole and no shell
    // reads them.
    std::vector<std::string> args{program, "--file-selection", "--title=" + request.title};
    if (request.kind == ChooserKind::SaveFile) args.push_back("--save");
    if (request.kind == ChooserKind::Folder) args.push_back("--directory");
    // The trailing slash makes zenity open inside the folder rather than offer it as the file
    // name.
    if (!request.startFolder.empty()) args.push_back("--filename=" + request.startFolder + "/");
    if (request.kind != ChooserKind::Folder) {
        // zenity takes its filter as "name | patterns".
        args.push_back("--file-filter=" + request.filterName + " | " +
                       patternList(request.patterns));
    }
    // 0 means no parent window, so the dialog is not attached.
    if (request.parentWindow != 0)
        args.push_back("--attach=" + std::to_string(request.parentWindow));
    return args;
}

std::vector<std::string> kdialogChooser(const std::string& program, const ChooserRequest& request) {
    // Indexed by the kind's numeric value, so the order must match ChooserKind: open file, save
    // file, folder.
    static constexpr const char* kModes[] = {"--getopenfilename", "--getsavefilename",
                                             "--getexistingdirectory"};
    // kdialog takes each option and its value as separate arguments, with --attach before the
    // mode.
    std::vector<std::string> args{program, "--title", request.title};
    if (request.parentWindow != 0) {
        args.push_back("--attach");
        args.push_back(std::to_string(request.parentWindow));
    }
    args.push_back(kModes[static_cast<int>(request.kind)]);
    args.push_back(request.startFolder.empty() ? std::string(":vintrel") : request.startFolder);
    if (request.kind != ChooserKind::Folder) {
        // kdialog takes its filter as "patterns|name", the other way round from zenity.
        args.push_back(patternList(request.patterns) + "|" + request.filterName);
    }
    return args;
}

// The path is the first line of the output; output with no newline is kept whole.
std::string firstLine(const std::string& output) {
    return output.substr(0, output.find('\n'));
}

}  // namespace

// Looked up on every call; zenity is preferred when both programs are found.
std::string findDialogProgram() {
    if (!hasDisplay()) return {};
    for (const char* name : {"zenity", "kdialog"}) {
        std::string path = findProgram(name);
        if (!path.empty()) return path;
    }
    return {};
}

std::vector<std::string> errorArguments(const std::string& program, const std::string& caption,
                                        const std::string& text) {
    if (isZenity(program)) {
        return {program, "--error", "--no-markup", "--title=" + caption, "--text=" + text};
    }
    return {program, "--title", caption, "--error", text};
}

std::vector<std::string> questionArguments(const std::string& program, const std::string& caption,
                                           const std::string& text) {
    if (isZenity(program)) {
        return {program, "--question", "--no-markup", "--title=" + caption, "--text=" + text};
    }
    return {program, "--title", caption, "--yesno", text};
}

std::vector<std::string> chooserArguments(const std::string& program,
                                          const ChooserRequest& request) {
    return isZenity(program) ? zenityChooser(program, request) : kdialogChooser(program, request);
}

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    // An empty path (a cancelled chooser), an empty extension or one with a wildcard leaves the
    // path as it is.
    if (path.empty() || extension.empty() || extension.find('*') != std::string::npos) return path;
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    // Only a dot inside the final name counts: "/tmp/a.b/kick" gains ".wav", "kick.old" does not,
    // and ".hidden", whose dot starts the name, becomes ".hidden.wav".
    if (dot != std::string::npos && dot > nameStart) return path;
    return path + "." + extension;
}

void DesktopPresenter::showError(const std::string& caption, const std::string& text) {
    std::string program = findDialogProgram();
    // The trace is used when no program is found or it could not be started; a dialog that started
    // is not traced, whatever its exit.
    if (program.empty() || !runProgram(errorArguments(program, caption, text)).started) {
        trace("%s: %s", caption.c_str(), text.c_str());
    }
}

bool DesktopPresenter::askYesNo(const std::string& caption, const std::string& text) {
    std::string program = findDialogProgram();
    if (!program.empty()) {
        ProgramResult answer = runProgram(questionArguments(program, caption, text));
        // Exit code 0 is Yes; any other exit, such as No or a closed dialog, is No.
        if (answer.started) return answer.exitCode == 0;
    }
    trace("%s: %s (answered No: no dialog can be shown)", caption.c_str(), text.c_str());
    return false;
}

std::string DesktopPresenter::choosePath(const ChooserRequest& request) {
    std::string program = findDialogProgram();
    if (!program.empty()) {
        ProgramResult answer = runProgram(chooserArguments(program, request));
        if (answer.started) {
            // A non-zero exit (cancel) gives an empty path, which withDefaultExtension leaves
            // empty.
            std::string path = answer.exitCode == 0 ? firstLine(answer.output) : std::string();
            bool save = request.kind == ChooserKind::SaveFile;
            return save ? withDefaultExtension(path, request.defaultExtension) : path;
        }
    }
    trace("%s: no chooser can be shown", request.title.c_str());
    return {};
}

}  // namespace vintrel::os
