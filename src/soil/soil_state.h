// Working soil profile, pile section table and the words of the p-y frame.
#pragma once

namespace tolve {

struct SoilState {
};

}  // namespace tolve
