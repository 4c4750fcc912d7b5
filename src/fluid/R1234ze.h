// Fluid traits of R1234ze(E): the constants and identification texts of the fluid and of its
// table. The traits carry no data of their own; the property values live in the PropertyTable.
#ifndef VAPORA_FLUID_R1234ZE_H
#define VAPORA_FLUID_R1234ZE_H

#include <cstdint>

#include "table/TableGrid.h"

namespace Vapora {

struct R1234ze {
    // Fluid constants, answered by operations 104 to 121 in this order.
    static constexpr double pc = 3634900.0;                // Pa
    static constexpr double pcPseudo = grid::pcPseudo;     // Pa
    static constexpr double pchlPseudo = 219326.768066688; // J/kg
    static constexpr double pchvPseudo = 272577.534421278; // J/kg
    static constexpr double Tc = 382.513;                  // K
    static constexpr double xilMax = 1.0;
    static constexpr double MolarMass = 0.1140416;         // kg/mol
    static constexpr double qbegin = grid::qbegin;
    static constexpr double qend = grid::qend;
    static constexpr double pbegin = grid::pbegin;         // Pa
    static constexpr double pend = grid::pend;             // Pa
    static constexpr double qinc = grid::qinc;
    static constexpr double deltap = 1000.0;               // Pa
    static constexpr double Tlow = grid::Tlow;             // K
    static constexpr double Thigh = 420.0;                 // K
    static constexpr double Tbeg = 263.0;                  // K
    static constexpr double Tend = 414.0;                  // K
    static constexpr double Tinc = 0.3;                    // K

    // Grid constants of the table (the kernels use exactly these values).
    static constexpr double lnPbegin = grid::lnPbegin;
    static constexpr double rowsPerEfold = grid::rowsPerEfold;
    static constexpr double lnRowRatio = grid::lnRowRatio;
    static constexpr double rowRatio = grid::rowRatio;
    static constexpr double firstCoarseX = grid::firstCoarseX;
    static constexpr double fineColumnsPerUnit = grid::fineColumnsPerUnit;
    static constexpr int rowCount = 872;
    static constexpr int stateColumns = 277;
    static constexpr int twoPhaseColumns = 51;

    // Identification texts.
    static constexpr const char* name = "R1234ze";
    static constexpr const char* referenceProgram = "Refprop.9.1";
    static constexpr const char* fluidFileInfo = "Vorn_20210102";
    static constexpr const char* buildConfiguration = "release";
    static constexpr const char* unitInfo = "SI";
    static constexpr const char* validityRange = "P(kPa): 20-3310; T(K): 263-414";
    static constexpr const char* versionInfo = "2.1.12.835";
    static constexpr const char* precision = "SinglePrecision";
    static constexpr std::int32_t componentCount = 1;
};

}  // namespace Vapora

#endif
