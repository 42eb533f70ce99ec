// Writes the seeds of the URI-list fuzz target with our own list writer:
// single files, several with comments and a foreign URI, escapes and hosts,
// so that the fuzzer starts from lists the reader takes apart.
//   uri_list_seeds fuzz/corpus/uri_list_fuzz
#include <string>
#include <utility>
#include <vector>

#include "fuzz/seed_file.h"
#include "platform/gui/uri_list.h"

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    using vintrel::gui::fileUriLine;
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"one_file", fileUriLine("/home/user/Samples/Kick 01.wav")},
        {"several", "# dropped by a file manager\r\n" + fileUriLine("/tmp/a.wav") +
                        "http://example.org/b.wav\r\n" + fileUriLine("/tmp/Snare & Clap.aif")},
        {"hosts",
         "file://localhost/tmp/x.wav\r\nfile://fuzzhost/tmp/y.wav\r\n"
         "file://elsewhere/tmp/z.wav\r\nfile:/tmp/w.wav\n"},
        {"escapes",
         "file:///tmp/%C3%A9t%C3%A9.wav\nfile:///tmp/bad%2.wav\nfile:///tmp/nul%00.wav\n"},
    };
    const std::string folder = argv[1];
    for (const auto& [name, text] : seeds) {
        if (!fuzzing::writeSeedFile(folder + "/" + name, text.data(), text.size())) return 1;
    }
    return 0;
}
