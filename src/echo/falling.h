// The order of a sequence of points read from the input: where it first
// falls back.
#pragma once

namespace tolve {

/// The first k of 2..n at which value(k) is not at or above value(k - 1),
/// or 0 where the values never fall (neighbours of one value, a step, stay).
template <class Value>
int first_falling(int n, Value&& value) {
    for (int k = 2; k <= n; ++k)
        if (!(value(k) >= value(k - 1))) return k;
    return 0;
}

}  // namespace tolve
