// The files of the flexible cap's plate model that the run writes: the
// plate model's file list, the plate model data file of each analysis, and
// the exported model (a data file and a keyword file for other programs).
//
// All of them live at fixed names in the run's directory (the directory of
// the file-name list), never at the path of a run file: the run's input,
// plot output, summary and completion-code files are never touched here.
#pragma once

#include <string>

#include "frame/context.h"
#include "platecap/capmesh.h"

namespace tolve {

/// Fixed names of the plate files in the run's directory.
inline constexpr const char* kPlateFileList = "tslab.dat";
inline constexpr const char* kPlateModelFile = "plate_model.dat";
inline constexpr const char* kPlateExportData = "plate_export.dat";
inline constexpr const char* kPlateExportKeys = "plate_export.key";
/// The plate model's scratch files and its trace, in the run's directory.
inline constexpr const char* kPlateEquations = "fort2";
inline constexpr const char* kPlateElementData = "fort3";
inline constexpr const char* kPlateEquations2 = "fort4";
inline constexpr const char* kPlateTraceFile = "fort.9";
/// Every file a flexible cap's run may write at a fixed name in the run's
/// directory: a run's input or file of that name would be written over.
inline constexpr const char* kPlateFixedFiles[] = {kPlateFileList,   kPlateModelFile,   kPlateExportData,
                                                   kPlateExportKeys, kPlateEquations,   kPlateElementData,
                                                   kPlateEquations2, kPlateTraceFile};

/// The path of a plate file in the run's directory.
std::string plate_path(const RunContext& rc, const char* name);

/// The plate mesh of the run's cap: FCNEL1 elements along its length CAPLY
/// (global Y) by FCNEL2 across its width as read, placed by FCPOS1 and
/// FCPOS2.
void cap_plate_mesh(const RunContext& rc, CapMesh& m);

/// Writes the plate model's file list "tslab.dat": five lines, each a whole
/// path (padded with blanks to 75 columns when shorter, never cut): the
/// plot output file, P5, the echo file, the results file, the summary file.
/// P5 receives the plate data file of the mode (the exported data file
/// when control item 4 is 2, else the plate model data file) and P9 the
/// export keyword file.  Returns 0, or nonzero when the list cannot be
/// written.
int TSLABDAT(RunContext& rc, std::string& P5, std::string& P9);

/// Writes the plate model data file of one analysis at `path`, in the
/// plate model's own layout, list-directed at full precision: the mesh of
/// the cap (plan x = global Z, y = global Y), its one material (FCMAT1,
/// FCMAT2, the cap's thickness), the analysis' load P (6, global axes, at
/// the origin) as concentrated loads, a torque by the eight tangential
/// forces, the time stepping of the current case (load increment factor
/// and its minimum from 0 to 1, the cap iteration limit and tolerance),
/// and every pile head as a coupling point.  Returns 0 or an open error.
int PLATEDAT(RunContext& rc, const double* P, const std::string& path);

/// Export of the plate model of the cap for the analysis' load P (6): the
/// export data file and the export keyword file, at their fixed names, and
/// the file list.  A file that cannot be opened ends the run with the run
/// file status and its line on the runtime file.
void FEMWRITE(RunContext& rc, const double* P, int& IRSTAT);

/// The line of the runtime file for a plate file that cannot be written,
/// and the run file status.
void plate_file_error(RunContext& rc, const std::string& path, int& IRSTAT);

}  // namespace tolve
