// Result tables and envelopes.
#pragma once

namespace tolve {

struct ReportState {
};

}  // namespace tolve
