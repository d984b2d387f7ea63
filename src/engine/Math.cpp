// Float helpers.
#include "engine/Math.h"

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::Mathf {

double RoundHalfEven(double v, int digits) {
    // Decimal rounding of the exact binary value: printf rounds the exact value to nearest,
    // and only a value exactly halfway in binary (such as 2.25) is settled to even.
    if (digits < 0) digits = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
    return std::strtod(buffer, nullptr);
}

}  // namespace engine::Mathf
