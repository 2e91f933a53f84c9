/*
 * Looks a load-type code up in a fixed table and pads the text to constant width.
 */
#include "input/loadtype.h"

namespace tolve {

void LOADTYPE(int code, std::string& name) {
    static constexpr const char* kNames[] = {
        "Dead, DL",  "Live, LL", "Seismic, EQ",   "Impact, IM", "Wind, WN", "Water, WT",
        "Ice, IC",   "Soils, Hsl", "Roof Live, Lr", "Rain, Rn",  "Snow, Sn", "Temperature, Tm"};
    // The bound 11 must follow the table's twelve entries: 11 gives "Temperature, Tm", 12 the
    // fallback.
    const char* text = code >= 0 && code <= 11 ? kNames[code] : "Special, Sp";
    name.assign(text);
    // Would also cut a name longer than 32.
    name.resize(32, ' ');
}

}  // namespace tolve
