// The parameter table's ids by name. An id is the number under which hosts,
// stored controller assignments, kit imports and the editor's control tags
// reach one value, so these numbers never change; this file is the one place
// that spells them out. Families are listed in id order, each with its first
// id; ids inside a family that other code binds to have names of their own,
// the rest are reached as first + offset.
#pragma once

namespace param_id {

inline constexpr int kCount = 5576;
// Ids below this are named to the host; the rest answer "hidden".
inline constexpr int kFirstHidden = 4490;

// ---- Sound edit blocks, 0..159: the current sound's controls twice, once
// for the pads (block 0) and once for the loop slices (block 1). Offsets in
// a block:
inline constexpr int kPadEditBlock = 0;
inline constexpr int kSliceEditBlock = 80;
inline constexpr int kEditBlockLength = 80;
inline constexpr int kEnvPitPitch1 = 0;
inline constexpr int kEnvPitCurve = 4;  // the two "Env Pit Curve 1"
inline constexpr int kEnvAmpAttack = 6;
inline constexpr int kEnvAmpHold = 7;
inline constexpr int kEnvAmpDecay = 8;
inline constexpr int kEnvAmpSustain = 9;
inline constexpr int kEnvAmpRelease = 11;
inline constexpr int kMatrixScreen = 15;  // selects the matrix rows shown
inline constexpr int kVelocityVolume = 17;
inline constexpr int kFirstModAmount = 18;  // row r: amount, source, destination
inline constexpr int kFirstModDestination = 20;
inline constexpr int kModRowStride = 3;
inline constexpr int kFirstLfo = 30;  // LFO l: 5 ids from 30 + 5 l
inline constexpr int kLfoStride = 5;
inline constexpr int kFilterOperation = 45;
inline constexpr int kFilterType = 48;
inline constexpr int kFilterEnvInverse = 49;
inline constexpr int kFirstEnvFil = 51;  // "Env Fil Attack" ..
inline constexpr int kFirstEq = 60;      // "EQ Lo Sh Freq" ..
inline constexpr int kHumOn = 76;

inline constexpr int kSliceGroup = 160;

// ---- Pad strips, 161..736: pad p's control j is 161 + 12 p + j.
inline constexpr int kFirstPadStrip = 161;
inline constexpr int kPadStripStride = 12;
enum PadStrip : int {
    kPadPan = 0,
    kPadOut = 1,
    kPadTrigger = 2,
    kPadTune = 3,
    kPadLevel = 4,
    kPadMute = 5,
    kPadSolo = 6,
    kPadGroup = 7,
};
constexpr int padStrip(int pad, PadStrip control) {
    return kFirstPadStrip + kPadStripStride * pad + control;
}

// ---- Information fields of the current sound, 737..773.
inline constexpr int kFirstInformation = 737;  // "Name"
inline constexpr int kSampleRate = 741;

// ---- Synthesised drum voices of the current sound, 774..877: each
// generator's controls from its first id.
inline constexpr int kFirstDrumVoice = 774;  // "Kick P-EnvDpt" of the first kick
inline constexpr int kFirstSnare1 = 794;     // "Snare 1 Osc Volume"
inline constexpr int kFirstPlop = 848;       // "Plop Tim Range"
inline constexpr int kPlopSound = 854;
inline constexpr int kFirstDrumSynth = 861;  // "DS Wave"
inline constexpr int kDsPitchModWave = 877;

// ---- Effects of the send and insert slots, 878..4189: kind k takes 69 n
// ids from its first, 63 n for the send slots then 6 n for the inserts.
inline constexpr int kFirstEffect = 878;
inline constexpr int kFirstDelay = 878;
inline constexpr int kFirstPingPong = 1223;
inline constexpr int kFirstFlanger = 1706;
inline constexpr int kFirstFilterEffect = 2120;
inline constexpr int kFirstReverb = 2534;
inline constexpr int kFirstGator = 2879;
inline constexpr int kFirstWahWah = 3155;
inline constexpr int kFirstCompressor = 3500;
inline constexpr int kFirstCrusher = 3776;

// ---- Send equalisers, 4190..4399: unit u's ten from 4190 + 10 u.
inline constexpr int kFirstSendEq = 4190;

// ---- Volumes and tunings, 4400..4414.
inline constexpr int kMasterVolume = 4400;
inline constexpr int kKitVolume = 4401;
inline constexpr int kFirstLoopVolume = 4402;  // + loop slot
inline constexpr int kKitTuning = 4408;
inline constexpr int kFirstLoopTuning = 4409;  // + loop slot

// ---- Send unit strips, 4415..4477: unit u's level, routing and pan from
// 4415 + 3 u.
inline constexpr int kFirstSendStrip = 4415;

// ---- Current slice strip, 4478..4489.
inline constexpr int kSliceEdited = 4478;
inline constexpr int kCurrentSliceGroup = 4479;
inline constexpr int kSlicePan = 4480;
inline constexpr int kSliceTrigger = 4481;
inline constexpr int kSliceOutput = 4482;
inline constexpr int kSliceTuning = 4483;
inline constexpr int kSliceLevel = 4484;
inline constexpr int kSliceSend1Amount = 4485;
inline constexpr int kSliceSend2Amount = 4486;
inline constexpr int kSliceSend1Routing = 4487;
inline constexpr int kSliceSend2Routing = 4488;
// The current sound's voice display; as a tag it plays the current sound.
inline constexpr int kCurrentSoundNotesOn = 4489;

// ---- Editor state, page and mode switches, 4490..4515.
inline constexpr int kFirstEditorState = 4490;
inline constexpr int kEditPage = 4497;
inline constexpr int kControllerSwitch = 4498;  // with 4499: never learned
inline constexpr int kControllerMode = 4499;
inline constexpr int kEditMode = 4500;
inline constexpr int kNoteSelectsPad = 4501;
inline constexpr int kFirstSliceSelectorMode = 4502;    // + loop slot
inline constexpr int kFirstAllSlicesInOneGroup = 4508;  // + loop slot
inline constexpr int kPadLfoPage = 4514;
inline constexpr int kSliceLfoPage = 4515;

// ---- Equaliser and effect switches, 4516..4682.
inline constexpr int kFirstEffectSwitch = 4516;
inline constexpr int kPadEqOn = 4516;
inline constexpr int kSliceEqOn = 4517;
inline constexpr int kFirstSendEqOn = 4518;        // + unit
inline constexpr int kFirstInsertOn = 4539;        // + 3 block + slot
inline constexpr int kFirstSendEffectOn = 4545;    // + 3 unit + slot
inline constexpr int kFirstInsertOnAlias = 4608;   // the same switches again
inline constexpr int kFirstSendEffectKind = 4614;  // + 3 unit + slot
inline constexpr int kFirstInsertKind = 4677;      // + 3 block + slot

// ---- Pads' displays, 4683..4970: one id per pad from each first.
inline constexpr int kFirstPadFileMenu = 4683;
inline constexpr int kFirstPadLibrarianTag = 4731;
inline constexpr int kFirstPadName = 4779;  // the composed names
inline constexpr int kFirstPadProgramName = 4827;
// The pads' voice displays; as tags they play sound t - 4875 (0..50).
inline constexpr int kFirstPadNotesOn = 4875;
inline constexpr int kFirstPadEdited = 4923;
inline constexpr int kLastPadEdited = 4970;

// ---- Files, kit information and key map, 4971..5095.
inline constexpr int kEditedPad = 4971;
inline constexpr int kExportKitPath = 4972;
inline constexpr int kFirstLoopSavePath = 4973;    // + loop slot
inline constexpr int kFirstLoopImportPath = 4979;  // + loop slot
inline constexpr int kKitMute = 4985;              // loop k's: 4986 + k
inline constexpr int kKitSolo = 4992;              // loop k's: 4993 + k
inline constexpr int kChangeNotice = 4999;
inline constexpr int kCurrentSoundName = 5000;  // the current slice's composed name
inline constexpr int kFirstLoopName = 5001;     // + loop slot
inline constexpr int kKitName = 5007;
inline constexpr int kKitNameAlias = 5008;
inline constexpr int kVelZone = 5034;  // page group 1's selector
inline constexpr int kVelocityCurve = 5035;
inline constexpr int kNoteDisplayType = 5036;
inline constexpr int kMap35To84 = 5037;
inline constexpr int kPadVelocity = 5038;
inline constexpr int kPanMode = 5039;
inline constexpr int kAutomatik1 = 5040;
inline constexpr int kFirstPadKey = 5041;  // + pad
inline constexpr int kLastPadKey = 5088;
inline constexpr int kActiveMap = 5089;           // page group 4's selector
inline constexpr int kFirstZoneButtonTag = 5090;  // four bare tags
inline constexpr int kSdSample = 5094;            // page group 2's selector
inline constexpr int kAutoVelocity = 5095;

// ---- Zone editor, 5096..5193: row r's place j is 5096 + 14 r + j.
inline constexpr int kFirstZoneRow = 5096;
inline constexpr int kZoneRowStride = 14;
inline constexpr int kZoneRows = 7;
enum ZoneRow : int {
    kZoneFilename = 0,
    kZoneVeloLo = 5,
    kZoneVeloHi = 6,
    kZoneStartFrame = 8,
    kZoneEndFrame = 9,
    kZoneVolume = 11,
    kZoneReverse = 12,
    kZoneCrossFade = 13,
};
constexpr int zoneRow(int row, ZoneRow place) {
    return kFirstZoneRow + kZoneRowStride * row + place;
}

// ---- View switches and the kit groove, 5194..5238.
inline constexpr int kVersionText = 5194;
inline constexpr int kKnobMode = 5197;
inline constexpr int kFirstKitGroove = 5200;  // its file name, twice
inline constexpr int kKitGrooveFile = 5200;
inline constexpr int kKitGrooveFileAlias = 5201;
inline constexpr int kSynthEdited = 5228;
inline constexpr int kSampleDisplayShown = 5229;
inline constexpr int kGeneratorType = 5230;
inline constexpr int kGeneratorTypeAlias = 5231;
inline constexpr int kChoke = 5232;
inline constexpr int kVoices = 5233;
inline constexpr int kPadInsertSelector = 5237;
inline constexpr int kSliceInsertSelector = 5238;

// ---- Sample displays, 5239..5392: the pads' display, then loop k's at
// 5261 + 22 k, each with these places:
inline constexpr int kPadSampleDisplay = 5239;
inline constexpr int kFirstLoopSampleDisplay = 5261;
inline constexpr int kSampleDisplayStride = 22;
enum SampleDisplay : int {
    kDisplayFirst = 0,      // the display itself is tagged with its first id
    kDisplayZoomShown = 4,  // protected from normalised writes
    kDisplayStart = 17,
    kDisplayZoom = 19,
    kDisplayScroll = 20,
    kDisplayScrollBarSize = 21,
};
constexpr int padSampleDisplay(SampleDisplay place) {
    return kPadSampleDisplay + place;
}
constexpr int loopSampleDisplay(int loop, SampleDisplay place = kDisplayFirst) {
    return kFirstLoopSampleDisplay + kSampleDisplayStride * loop + place;
}

// ---- Loops, 5393..5575.
inline constexpr int kFirstRowButtonTag = 5393;  // 16 bare tags
inline constexpr int kZoneTableTag = 5401;
inline constexpr int kKitGrooveOn = 5409;
inline constexpr int kStartupKitText = 5410;
inline constexpr int kStartupKitPath = 5411;
inline constexpr int kKitHostStart = 5412;
inline constexpr int kFirstLoopHostStart = 5413;  // + loop slot
// Loop k's row: place j is 5419 + 9 k + j.
inline constexpr int kFirstLoopRow = 5419;
inline constexpr int kLoopRowStride = 9;
enum LoopRow : int {
    kLoopGrooveOn = 0,
    kLoopFile = 1,
    kLoopLoad = 2,
    kLoopThreshold = 3,
    kLoopEditedSlice = 4,  // the loop's slice selector
    kLoopLength = 5,
    kLoopMidiChannel = 6,
};
constexpr int loopRow(int loop, LoopRow place) {
    return kFirstLoopRow + kLoopRowStride * loop + place;
}
// The information of the loop shown, re-pointed with the edit page.
inline constexpr int kFirstLoopInformation = 5473;
inline constexpr int kLoopTempo = 5475;
inline constexpr int kLastLoopInformation = 5512;
inline constexpr int kKitMidiChannel = 5513;
inline constexpr int kBrowserState = 5514;
inline constexpr int kFirstEditorTag = 5515;  // 50 bare tags to 5564
inline constexpr int kEditorListTag = 5564;
inline constexpr int kSampleBrowser = 5565;
inline constexpr int kPerformanceSetView = 5566;
inline constexpr int kPadDisplayState = 5567;
inline constexpr int kFirstExternalEditor = 5568;  // + zone slot
inline constexpr int kExternalEditorAlias = 5574;
inline constexpr int kCurrentSoundFileMenu = 5575;

}  // namespace param_id
