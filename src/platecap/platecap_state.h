// Flexible pile-cap plate model.
#pragma once

namespace tolve {

struct PlateState {
};

}  // namespace tolve
