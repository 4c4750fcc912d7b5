// State records at (p, x): one cell location and one set of weights per value record, shared by
// all its members. Gen records read the StateGrid and report the Gen status (checkCell: 0, 302,
// 303 or 501, and 303 for a state colder than Tlow); Sat records read the TwoPhaseGrid at the
// pressure held at pcPseudo and report 302 below pbegin or above pcPseudo, else 0. Every call
// writes its whole record and its status.
#ifndef VAPORA_FLUID_RECORDS_H
#define VAPORA_FLUID_RECORDS_H

#include <cstdint>

#include "vapora/records.h"

namespace Vapora::fluid {

// Record operation, record type: the operations that take a status.
#define VAPORA_RECORD_OPERATIONS(OP)                                  \
    OP(computeGenBasicDrhoValues_px, GenBasicDrhoValues)              \
    OP(computeGenBasicSlopeValues_px, GenBasicSlopeValues)            \
    OP(computeGenBasicValues_px, GenBasicValues)                      \
    OP(computeSatBasicValues_px, SatBasicValues)                      \
    OP(computeGenValues_px, GenValues)                                \
    OP(computeGenValues2_px, GenValues2)                              \
    OP(computeSatValues_px, SatValues)                                \
    OP(computeGenDxValues_px, GenDxValues)                            \
    OP(computeSatDxValues_px, SatDxValues)                            \
    OP(computeGenDpValues_px, GenDpValues)                            \
    OP(computeSatDpValues_px, SatDpValues)                            \
    OP(computeGenThermalValues_px, GenThermalValues)                  \
    OP(computeGenTransportValues_px, GenTransportValues)              \
    OP(computeSatThermalValues_px, SatThermalValues)                  \
    OP(computeSatTransportValues_px, SatTransportValues)              \
    OP(computeGenBasicDpValues_px, GenBasicDpValues)                  \
    OP(computeGenBasicDxValues_px, GenBasicDxValues)

// Record operations without a status.
#define VAPORA_UNCHECKED_RECORD_OPERATIONS(OP)                        \
    OP(computeConcentration_px, ConcentrationValues)                  \
    OP(computeSatBasicDpValues_px, SatBasicDpValues)                  \
    OP(computeSatBasicDxValues_px, SatBasicDxValues)

#define VAPORA_DECLARE_RECORD(op, Record) void op(double p, double x, Record& r, std::int32_t& status);
#define VAPORA_DECLARE_UNCHECKED_RECORD(op, Record) void op(double p, double x, Record& r);
VAPORA_RECORD_OPERATIONS(VAPORA_DECLARE_RECORD)
VAPORA_UNCHECKED_RECORD_OPERATIONS(VAPORA_DECLARE_UNCHECKED_RECORD)
#undef VAPORA_DECLARE_RECORD
#undef VAPORA_DECLARE_UNCHECKED_RECORD

}  // namespace Vapora::fluid

#endif
