// Working storage of the axial and torsional load-transfer curves.
#pragma once

namespace tolve {

struct AxialState {
};

}  // namespace tolve
