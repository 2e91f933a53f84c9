// Fixed extents of the work arrays: the limits of the data model.
#pragma once

namespace tolve {

inline constexpr int MXGRP = 2500;   // pile groups
inline constexpr int MXGRP1 = 2501;  // groups plus the cap's own member
inline constexpr int MXSET = 2500;   // distributed-load and soil-movement sets
inline constexpr int MXSPT = 201;    // points of one set
inline constexpr int MXNODE = 201;   // nodes of one pile in the node load tables
inline constexpr int MXNPOS = 207;   // node positions in the solver tables (head at 4)
inline constexpr int MXLAY = 40;     // layers of the working profile
inline constexpr int MXCPT = 50;     // points of one pile-head curve
inline constexpr int MXJ2 = 25;      // soil-movement rows per group
inline constexpr int NPQ = 29;       // result quantities per node
inline constexpr int NPTQ = 13;      // result quantities per pile top

}  // namespace tolve
