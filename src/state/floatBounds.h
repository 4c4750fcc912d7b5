// Single-precision bounds of a double: the nearest float at or below it, at or above it. Search
// bounds are kept as floats and must still hold every value they were formed from.
#ifndef R1234ZE_STATE_FLOAT_BOUNDS_H
#define R1234ZE_STATE_FLOAT_BOUNDS_H

#include <cmath>

namespace r1234ze::internal {

inline float roundedDown(double v) {
    const float f = static_cast<float>(v);
    return double(f) > v ? std::nextafter(f, -HUGE_VALF) : f;
}

inline float roundedUp(double v) {
    const float f = static_cast<float>(v);
    return double(f) < v ? std::nextafter(f, HUGE_VALF) : f;
}

}  // namespace r1234ze::internal

#endif
