// Every numbered unit of a run, by what it holds.
//
// The run's files are connected to fixed unit numbers in the table of
// units of the run context (io::Units).  Every routine names the unit it
// reads or writes through one of these constants; no other file writes a
// unit number.  The number in brackets after a run file is its record in
// the file-name list "Names.dat".
#pragma once

namespace tolve {

// ---- units of the plate model of a flexible cap (all below those of the
// rest of the run)
inline constexpr int kPlateConsole = 0;  // console lines (unconnected: discarded)
inline constexpr int kPlateEqn = 2;      // equation file of the frontal solver ("fort2")
inline constexpr int kPlateRec = 3;      // per-element stress-recovery records ("fort3")
inline constexpr int kPlateList = 4;     // the file list "tslab.dat", read and closed first
inline constexpr int kPlateEqn2 = 4;     // second equation file ("fort4"), opened and rewound
inline constexpr int kPlateData = 5;     // model data file
inline constexpr int kPlateOut = 6;      // listing
inline constexpr int kPlateStep = 7;     // step-data file
inline constexpr int kPlateLog = 8;      // log
inline constexpr int kPlateTrace = 9;    // trace of the iterations and of the hand-over

// ---- units of the run
inline constexpr int kLog = 10;           // runtime file, the run log (10)
inline constexpr int kFlexScratch = 11;   // flexibility scratch file (15)
inline constexpr int kPointScratch = 12;  // point scratch file (16)
inline constexpr int kPileScratch = 13;   // pile result scratch file (17)
inline constexpr int kNodeResults = 14;   // per-node result file (12)
inline constexpr int kInput = 15;         // input data file (5)
inline constexpr int kResults = 16;       // output results file (7)
inline constexpr int kPlotOut = 17;       // plot output file (9)
inline constexpr int kSummary = 18;       // output summary file (8)
inline constexpr int kCompletion = 19;    // completion-code file (11)
inline constexpr int kHeadCurves = 20;    // head-curve table file (14)
inline constexpr int kProgress = 21;      // progress file (13)
inline constexpr int kStopFlag = 22;      // user-stop flag file (18)
inline constexpr int kEqStiff = 23;       // equivalent stiffness file (19)
inline constexpr int kCapStiff = 24;      // cap stiffness matrix file (20)
inline constexpr int kWarnScratch = 25;   // pile warning scratch file (21)
inline constexpr int kDebug = 26;         // debug dump file (22)
inline constexpr int kAxialCurves = 27;   // axial curve listing (23)
inline constexpr int kPlotData = 28;      // plot data file (24)
inline constexpr int kStiffTrace = 29;    // stiffness trace file (25)
inline constexpr int kCaseScratch = 30;   // case summary scratch file (26)
inline constexpr int kEcho = 32;          // output echo file (6)
inline constexpr int kMcText = 33;        // generated moment-curvature text file (27)
inline constexpr int kCurveData = 34;     // curve data file (28)

// ---- records of the file-name list "Names.dat" (FileNames, rc.files(r)):
// the banner's version text, three records the analysis does not use, then
// the name of each run file, beside its unit's name above
inline constexpr int kRecVersion = 1;        // version text of the banner (12 characters)
inline constexpr int kRecUnused4 = 4;        // not used; 12 characters, names no file
inline constexpr int kRecInput = 5;          // kInput
inline constexpr int kRecEcho = 6;           // kEcho
inline constexpr int kRecResults = 7;        // kResults
inline constexpr int kRecSummary = 8;        // kSummary
inline constexpr int kRecPlotOut = 9;        // kPlotOut
inline constexpr int kRecLog = 10;           // kLog
inline constexpr int kRecCompletion = 11;    // kCompletion
inline constexpr int kRecNodeResults = 12;   // kNodeResults
inline constexpr int kRecProgress = 13;      // kProgress
inline constexpr int kRecHeadCurves = 14;    // kHeadCurves
inline constexpr int kRecFlexScratch = 15;   // kFlexScratch
inline constexpr int kRecPointScratch = 16;  // kPointScratch
inline constexpr int kRecPileScratch = 17;   // kPileScratch
inline constexpr int kRecStopFlag = 18;      // kStopFlag
inline constexpr int kRecEqStiff = 19;       // kEqStiff
inline constexpr int kRecCapStiff = 20;      // kCapStiff
inline constexpr int kRecWarnScratch = 21;   // kWarnScratch
inline constexpr int kRecDebug = 22;         // kDebug
inline constexpr int kRecAxialCurves = 23;   // kAxialCurves
inline constexpr int kRecPlotData = 24;      // kPlotData
inline constexpr int kRecStiffTrace = 25;    // kStiffTrace
inline constexpr int kRecCaseScratch = 26;   // kCaseScratch
inline constexpr int kRecMcText = 27;        // kMcText
inline constexpr int kRecCurveData = 28;     // kCurveData

}  // namespace tolve
