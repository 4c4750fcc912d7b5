// Identification of the fluid and of its table.
#ifndef VAPORA_FLUID_IDENTIFICATION_H
#define VAPORA_FLUID_IDENTIFICATION_H

#include "vapora/records.h"

namespace Vapora::fluid {

// Latent heat at pcPseudo over latent heat at pbegin, from the saturation lookups.
double FPercentPseudo();

// Fills fields 1, 2 and 5 to 10 of the version texts; fields 3 and 4 are left as they are.
void getVersion(VersionTexts& texts);

// Compiler and target that built the library, at most 199 characters.
extern const char* const buildEnvironment;

}  // namespace Vapora::fluid

#endif
