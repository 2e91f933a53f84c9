// Cap stiffness estimation and pushover.
#pragma once

namespace tolve {

struct StiffnessState {
};

}  // namespace tolve
