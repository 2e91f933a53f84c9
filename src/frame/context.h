// The run context: every global data area of one analysis run, owned in one
// place and handed to the routines by reference.  Nothing lives in hidden
// globals, so a test builds exactly the state it needs.
#pragma once

#include <cstdint>
#include <string>

#include "axial/axial_state.h"
#include "cap/cap_state.h"
#include "control/control_state.h"
#include "core/run_units.h"
#include "echo/echo_state.h"
#include "frame/outcomes.h"
#include "frame/workarrays.h"
#include "input/input_data.h"
#include "io/unit.h"
#include "pile/pile_state.h"
#include "platecap/platecap_state.h"
#include "report/report_state.h"
#include "soil/soil_state.h"
#include "stiffness/stiffness_state.h"

namespace tolve {

/// The 28 records of the file-name list, without trailing blanks.
struct FileNames {
    static constexpr int kCount = 28;
    std::string rec[kCount + 1];  // rec[1] .. rec[28]
    const std::string& operator()(int i) const { return rec[i]; }
};

/// Timing record of the run and of the current case (seconds, counts).
struct Timing {
    double TCASE = 0, TRUN = 0, TPREV = 0, TPAR = 0, TSER = 0, TPRT = 0;
    // processors the run could use (the machine's, bounded by OMP_NUM_THREADS);
    // the most threads a parallel region of the case and of the run ran
    int NPAVL = 1, NPCASE = 1, NPRUN = 1;
    int NPENV = 0;  // the bound OMP_NUM_THREADS sets, 0 when it sets none
};

/// The most bytes the debug dump file (.dbg) takes: a finer load increment
/// writes some 40 kB a load step (the cap's tangent and vectors of every
/// iteration), and the file stops at this bound with a last line that says
/// so, so that no model fills a disk with it. The largest a shipped example
/// writes is some 340 kB.
inline constexpr std::uint64_t kDebugFileBound = std::uint64_t{64} << 20;

struct RunContext {
    /// Directory holding the file-name list (empty: the current directory).
    std::string workdir;
    /// The bound of the debug dump file (kDebugFileBound; a test lowers it).
    std::uint64_t debug_bound = kDebugFileBound;
    io::Units units;
    FileNames files;
    Timing tim;
    WorkArrays wk;
    InputData inp;
    SoilState soil;
    AxialState axial;
    EchoState echo;
    PileState pile;
    CapState cap;
    ControlState ctl;
    ReportState rep;
    StiffnessState stf;
    PlateState plate;
    /// What the analyses came to (completion lines, failed piles).
    RunOutcomes outcomes;
};

}  // namespace tolve
