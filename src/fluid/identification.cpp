/*
 * Fills the version texts from the fluid's constants and a build-time tag, and derives a
 * latent-heat ratio from the saturation table.
 */
#include "identification.h"

#include <cstring>
#include <string_view>

#include "R1234ze.h"
#include "table/interpolation.h"

#ifndef R1234ZE_BUILD_ENVIRONMENT
#define R1234ZE_BUILD_ENVIRONMENT "unknown build environment"
#endif

namespace Vapora::fluid {

const char* const buildEnvironment = R1234ZE_BUILD_ENVIRONMENT;
// strcpy checks no length and this text comes from the build, so its fit is settled at compile
// time.
static_assert(std::string_view(R1234ZE_BUILD_ENVIRONMENT).size() < sizeof(VersionTexts::field[0]),
              "the build-environment tag must fit a version field with its terminator");

double FPercentPseudo() {
    const auto latentHeat = [](double p) { return satValue(TwoPhaseGrid::hsv, p) - satValue(TwoPhaseGrid::hsl, p); };
    return latentHeat(grid::pcPseudo) / latentHeat(grid::pbegin);
}

void getVersion(VersionTexts& texts) {
    // A text's position is its field index, so the null entries must stay to keep the later texts
    // in place.
    const char* const fields[10] = {R1234ze::referenceProgram, R1234ze::fluidFileInfo, nullptr, nullptr,
                                    buildEnvironment, R1234ze::buildConfiguration, R1234ze::unitInfo,
                                    R1234ze::validityRange, R1234ze::versionInfo, R1234ze::precision};
    for (int i = 0; i < 10; ++i)
        if (fields[i] != nullptr) std::strcpy(texts.field[i], fields[i]);
}

}  // namespace Vapora::fluid
