// The results of the sample-file readers and writers: a positive number of
// frames on success, else one of these codes. Readers report the step that
// failed, so that a user's broken file can be told apart from a missing one;
// the same number may name a step of another reader.
#pragma once

namespace sample_code {

// Every reader and writer.
inline constexpr int kNoReader = -1;          // no reader for the path's ending
inline constexpr int kCannotOpen = -5;        // cannot be opened (or created, for writers)
inline constexpr int kRateOutOfRange = -115;  // a rate outside 1..1,000,000 Hz
inline constexpr int kNoMemoryLeft = -162;
inline constexpr int kNoMemoryRight = -164;
inline constexpr int kMonoShort = -170;    // mono samples past the end of the file
inline constexpr int kStereoShort = -171;  // stereo samples past the end of the file
inline constexpr int kBadBitDepth = -150;  // not 8, 16, 24, 32 or 64 bits, or 64-bit integers
inline constexpr int kBadChannels = -105;  // not 1 or 2 channels

// WAV.
inline constexpr int kWavIdUnreadable = -10;
inline constexpr int kWavNotRiff = -20;
inline constexpr int kWavRiffSizeUnreadable = -30;
inline constexpr int kWavFormUnreadable = -40;
inline constexpr int kWavNotWave = -50;
inline constexpr int kWavMissingChunk = -60;  // end of file without "fmt " or "data"
inline constexpr int kChunkSizeUnreadable = -70;
inline constexpr int kWavTagUnreadable = -80;
inline constexpr int kWavBadTag = -90;
inline constexpr int kChannelsUnreadable = -100;
inline constexpr int kWavRateUnreadable = -110;
inline constexpr int kWavByteRateUnreadable = -120;
inline constexpr int kWavBlockAlignUnreadable = -130;
inline constexpr int kWavBitsUnreadable = -140;
inline constexpr int kWav64BitIntegers = -151;
inline constexpr int kWavSmplCountUnreadable = -310;
inline constexpr int kWavSmplDataSizeUnreadable = -312;
inline constexpr int kWavSmplStartUnreadable = -330;
inline constexpr int kWavSmplEndUnreadable = -332;
inline constexpr int kWavSlntCountUnreadable = -410;
inline constexpr int kWavSlntWordUnreadable[3] = {-430, -432, -434};
inline constexpr int kWavCueCountUnreadable = -510;
inline constexpr int kWavCueIdUnreadable = -430;
inline constexpr int kWavCueOffsetUnreadable = -532;

// AIFF and AIFC.
inline constexpr int kAiffNoCommOrSsnd = -6;
inline constexpr int kAiffChunkIdUnreadable = -65;
inline constexpr int kAiffFormUnreadable = -75;
inline constexpr int kAiffBadForm = -80;
inline constexpr int kAiffCommTooShort = -90;
inline constexpr int kAiffFramesUnreadable = -107;
inline constexpr int kAiffSampleSizeUnreadable = -110;
inline constexpr int kAiffOffsetSkipFailed = -165;
inline constexpr int kAiffOffsetUnreadable = -210;
inline constexpr int kAiffBlockSizeUnreadable = -220;
inline constexpr int kAiffExponentUnreadable = -310;
inline constexpr int kAiffMantissaUnreadable = -320;
inline constexpr int kAiffRateSkipFailed = -330;
inline constexpr int kAiffCompressionUnreadable = -335;
inline constexpr int kAiffUnknownCompression = -340;

// D4T and D4U.
inline constexpr int kD4THeaderShort = -10;  // fewer than the 40 header bytes

// Writers.
inline constexpr int kWriteNoData = -400;  // WAV: nothing to write
inline constexpr int kWriteRiffFailed = -10;
inline constexpr int kWriteRiffSizeFailed = -30;
inline constexpr int kWriteWaveFailed = -50;
inline constexpr int kWriteFmtIdFailed = -60;
inline constexpr int kWriteFmtSizeFailed = -70;
inline constexpr int kWriteFmtBodyFailed = -100;
inline constexpr int kWriteDataIdFailed = -160;
inline constexpr int kWriteDataSizeFailed = -170;
inline constexpr int kWriteSamplesFailed = -200;  // also: a channel count other than 1 or 2
inline constexpr int kWriteD4THeaderFailed = -20;
inline constexpr int kWriteFinishFailed = -250;  // sync, close or rename failed
inline constexpr int kWriteTooLarge = -300;      // more data than the format can state

}  // namespace sample_code
