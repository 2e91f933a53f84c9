// What the input echo derives and keeps for later steps.
#pragma once

namespace tolve {

struct EchoState {
};

}  // namespace tolve
