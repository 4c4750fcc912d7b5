// The answer for one pair of inputs, whichever interface of the library solved it.
#pragma once

#include "properties.h"

namespace cli {

struct Input {
    Property property;
    double value;  // SI
};

struct Outcome {
    State state;
    bool solved = false;
    int status = 0;                 // the library's code
    const char* statusText = "";    // its meaning
    const char* reason = nullptr;   // why there is no proper answer; null when solved
    const char* note = nullptr;     // a remark on a solved state, or on its saturation values
};

}  // namespace cli
