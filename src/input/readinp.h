// The input data reader: the report banner, the whole input data file read
// into the input data areas, the conversion into internal units, and the
// unit labels and column titles that every report writer reads.
#pragma once

#include <string>

#include "core/run_status.h"
#include "frame/context.h"

namespace tolve {

/// Writes the report banner, clears the input areas, reads the whole input
/// data file (unit 15) and leaves 0 in `irstat`; on a fault it writes the
/// explanation on the runtime file and leaves kStatusInput (or the status of
/// an allocation or of the plot data file's open, or kStatusInputRef for a
/// control switch without a meaning, refused before the records it steers).
void READINP(RunContext& rc, int& irstat);
/// Converts the input areas in place into internal units.
void CONVINP(RunContext& rc);
/// Sets the unit label fields: `sel` 1 English, -1 SI, 0 any other unit
/// system; `ictrl20` 1 reports English forces in kips.
void UNITLAB(RunContext& rc, int sel, int ictrl20);
/// Sets the column titles of the 29 per-node quantities for the model
/// dimension (reads the unit labels).
void COLTITL(RunContext& rc, int idim);

/// The report banner: title block, file block and the date block.
void WRBANNER(RunContext& rc);

/// A file name made absolute and split the way the banner shows it: the
/// drive (empty where the platform has none), the directory with its
/// trailing separator, the name, and the extension with its leading dot.
struct PathParts {
    std::string drive, dir, name, ext;
};
PathParts split_path(const std::string& file);
/// A file name made absolute (where the working directory can be read) and
/// without "." or ".." components, as the banner and the run's last block
/// name files.
std::string normal_path(const std::string& file);

}  // namespace tolve
