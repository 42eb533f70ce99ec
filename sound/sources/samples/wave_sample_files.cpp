// WaveSample_c's file operations: the reader chosen by the path's ending, the
// readers over an opened regular file, and the two writers.
#include <cstring>

#include "framework/base/files/disk.h"
#include "framework/base/text/text_string.h"
#include "sound/sources/samples/aiff_reader.h"
#include "sound/sources/samples/d4t_reader.h"
#include "sound/sources/samples/sample_byte_source.h"
#include "sound/sources/samples/sample_file_codes.h"
#include "sound/sources/samples/sample_writers.h"
#include "sound/sources/samples/wav_reader.h"
#include "sound/sources/samples/wave_sample.h"

namespace {

// Only the path is lowered, so `ending` must be given in lower case. For example, "Take.WAV"
// matches "wav".
bool endsWith(const char* path, const char* ending) {
    const size_t length = std::strlen(path);
    const size_t n = std::strlen(ending);
    if (length < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (toLowerAscii(path[length - n + i]) != ending[i]) return false;
    }
    return true;
}

// Opens the file (a stored name that does not exist may match a file of
// another case in its folder) and runs the reader on it.
int readFile(const char* path, SampleFileReader reader, DecodedSample& decoded) {
    // A null, empty or over-long path fails here before any name is resolved into the fixed-size
    // buffer.
    if (path == nullptr || path[0] == '\0' || std::strlen(path) > Disk_c::kMaxOpenPath) {
        return sample_code::kCannotOpen;
    }
    char resolved[Disk_c::kPathSize];
    Disk_c::resolveNameCase(path, resolved);
    FileByteSource source;
    if (!source.open(resolved)) return sample_code::kCannotOpen;
    return reader(source, decoded);
}

}  // namespace

int WaveSample_c::adopt(int result, DecodedSample& decoded) {
    // A result of 0 (an empty "data" chunk) or an error takes nothing, and the zone stays as
    // freeData left it.
    if (result <= 0) return result;
    setChannels(std::move(decoded.left), std::move(decoded.right), decoded.length);
    format = decoded.format;
    const SampleLoop& loop = decoded.loop;
    // The mirrored loop points change only for points the file gave, and otherwise keep their
    // earlier values.
    if (loop.hasStart) loopStart = loop.start;
    if (loop.hasEnd) loopEnd = loop.end;
    fileLoopFound = loop.found;
    nonFiniteSamples = decoded.nonFiniteSamples;
    return result;
}

int WaveSample_c::loadWith(const char* path, SampleFileReader reader) {
    // Freeing before the read is what leaves the zone empty when the reader fails.
    freeData();
    DecodedSample decoded;
    return adopt(readFile(path, reader, decoded), decoded);
}

int WaveSample_c::loadWav(const char* path) {
    return loadWith(path, readWav);
}

int WaveSample_c::loadAiff(const char* path) {
    return loadWith(path, readAiff);
}

int WaveSample_c::loadD4T(const char* path) {
    return loadWith(path, readD4T);
}

int WaveSample_c::loadSampleFileResult(const char* path) {
    // Data read fresh from a file are in forward order, so `reversed` is cleared whatever the
    // result. The record's file name, cleared by freeData, is set again only when frames were
    // read. A null path or an ending without a reader returns kNoReader.
    freeData();
    int result = sample_code::kNoReader;
    if (path == nullptr) {
        result = sample_code::kNoReader;
    } else if (endsWith(path, "wav")) {
        result = loadWav(path);
    } else if (endsWith(path, "d4t")) {
        result = loadD4T(path);
    } else if (endsWith(path, "d4u")) {
        result = loadD4T(path);
        // The zone is marked integrated only when frames were read.
        integrated = result > 0;
    } else if (endsWith(path, "aif") || endsWith(path, "aiff")) {
        result = loadAiff(path);
    }
    reversed = false;
    if (result > 0) sharing.setFileName(path);
    return result;
}

bool WaveSample_c::loadSampleFile(const char* path) {
    return loadSampleFileResult(path) > 0;
}

int WaveSample_c::saveWav24(const char* path) const {
    // The view carries the arrays as held, so reversed data are written reversed.
    return writeWav24(path, {left, right, length, format.channels, format.sampleRate});
}

int WaveSample_c::saveD4T(const char* path) const {
    return writeD4T(path, {left, right, length, format.channels, format.sampleRate});
}

int WaveSample_c::saveD4TUnreversed(const char* path) {
    if (!reversed) return saveD4T(path);
    // Running sums must be turned with reverseIntegrated, because plain reversal would not give
    // the sums of the reversed signal.
    const auto turn = [this](bool on) {
        if (integrated) {
            reverseIntegrated(on);
        } else {
            setReversed(on);
        }
    };
    // Turning goes through makePrivate, so a borrowing zone ends up with its own copy. The save's
    // result is returned whatever the turn back does.
    turn(false);
    const int result = saveD4T(path);
    turn(true);
    return result;
}
