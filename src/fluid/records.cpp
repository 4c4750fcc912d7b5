#include "records.h"

#include <cstddef>

#include "R1234ze.h"
#include "r1234ze_status.h"
#include "table/interpolation.h"
#include "table/rangeChecks.h"
#include "table/slopes.h"

namespace Vapora::fluid {

namespace {

// How a record member is formed from its table property.
enum class Form {
    plain,      // the property itself
    density,    // of a specific volume: 1 / v, and for slopes -dv / v^2
    superheat,  // T - Ts (the property index is unused)
};

template <class Record>
struct Member {
    double Record::*field;
    int k;
    Form form = Form::plain;
};

template <class Record, class Read, std::size_t N>
void fill(Record& r, const Read& read, const Member<Record> (&members)[N]) {
    for (const Member<Record>& m : members) r.*(m.field) = read(m.k, m.form);
}

// Bilinear weights of one StateGrid cell, shared by every member of a Gen value record. Unlike
// cellValue the quality fraction takes the node's stored x as it is, so members may differ in
// the last digits from the single-property operations.
struct GenCell {
    CellLocation at;
    const float* n00;
    const float* n01;
    const float* n10;
    const float* n11;
    double w00, w01, w10, w11;

    GenCell(double p, double x) : at(locateCell(p, x)) {
        n00 = StateGrid::node(at.row, at.column);
        n01 = n00 + StateGrid::floats;
        n10 = StateGrid::node(at.row + 1, at.column);
        n11 = n10 + StateGrid::floats;
        const double pLow = n00[StateGrid::p], pHigh = n10[StateGrid::p], xNode = n00[StateGrid::x];
        const double t = (p - pLow) / (pHigh - pLow);
        const double u = (x - xNode) * at.xScale;
        w00 = (1.0 - t) * (1.0 - u);
        w01 = (1.0 - t) * u;
        w10 = t * (1.0 - u);
        w11 = t * u;
    }
    double value(int k) const { return w00 * n00[k] + w01 * n01[k] + w10 * n10[k] + w11 * n11[k]; }
};

// Bilinear weights of one TwoPhaseGrid cell at the pressure held at pcPseudo. The quality
// fraction is limited to [0, 1]: any x below 0 (or NaN) reads the x = 0 column, above 1 the x = 1
// column. ConcentrationGrid nodes share rows and columns, so the same weights serve it.
struct SatCell {
    int row, column;
    double w00, w01, w10, w11;

    SatCell(double p, double x) {
        const double pc = holdAtPcPseudo(p);
        row = twoPhaseRowOf(pc);
        column = twoPhaseColumnOf(x);
        const float* n00 = TwoPhaseGrid::node(row, column);
        const float* n10 = TwoPhaseGrid::node(row + 1, column);
        const double pLow = n00[TwoPhaseGrid::p], pHigh = n10[TwoPhaseGrid::p], xNode = n00[TwoPhaseGrid::x];
        const double t = (pc - pLow) / (pHigh - pLow);
        double u = 50.0 * (x - xNode);
        if (!(u >= 0.0)) u = 0.0;
        if (u > 1.0) u = 1.0;
        w00 = (1.0 - t) * (1.0 - u);
        w01 = (1.0 - t) * u;
        w10 = t * (1.0 - u);
        w11 = t * u;
    }
    template <class Grid>
    double value(int k) const {
        const float* n00 = Grid::node(row, column);
        const float* n10 = Grid::node(row + 1, column);
        return w00 * n00[k] + w01 * n00[Grid::floats + k] + w10 * n10[k] + w11 * n10[Grid::floats + k];
    }
    double value(int k) const { return value<TwoPhaseGrid>(k); }
};

template <class Cell>
auto valuesOf(const Cell& cell) {
    return [&cell](int k, Form form) {
        switch (form) {
        case Form::density: return 1.0 / cell.value(k);
        case Form::superheat: return cell.value(StateGrid::T) - cell.value(StateGrid::Ts);
        case Form::plain: break;
        }
        return cell.value(k);
    };
}

// Slopes by a slope kernel; a density slope is -dv / v^2 with v the kernel's value.
template <class Slope, class Value>
auto slopesOf(const Slope& slope, const Value& value) {
    return [&slope, &value](int k, Form form) {
        if (form == Form::density) {
            const double v = value(k);
            return -slope(k) / v / v;
        }
        return slope(k);
    };
}

// The Gen status: checkCell, and 303 for a state colder than the lowest valid temperature. The
// lowest node of a row's band lies below that temperature, so part of the band's lowest cell
// holds no valid state. T is the record's interpolated temperature at (p, x).
std::int32_t genStatus(double p, double x, const CellLocation& at, double T) {
    const std::int32_t status = checkCell(p, x, at.row, at.column);
    if (status == R1234ZE_PRESSURE_OUT_OF_RANGE || status == R1234ZE_QUALITY_OUT_OF_BAND) return status;
    return T >= R1234ze::Tlow ? status : R1234ZE_QUALITY_OUT_OF_BAND;
}

std::int32_t satStatus(double p) {
    return (p >= grid::pbegin && p <= grid::pcPseudo) ? R1234ZE_OK : R1234ZE_PRESSURE_OUT_OF_RANGE;
}

using S = StateGrid;
using W = TwoPhaseGrid;

constexpr Member<GenValues> genValues[] = {
    {&GenValues::T, S::T}, {&GenValues::Ts, S::Ts}, {&GenValues::v, S::v}, {&GenValues::h, S::h},
    {&GenValues::s, S::s}, {&GenValues::Cp, S::Cp}, {&GenValues::mu, S::mu}, {&GenValues::lambda, S::lambda},
    {&GenValues::CpCv, S::CpCv}, {&GenValues::n_is, S::n_is}, {&GenValues::c, S::c},
    {&GenValues::dTglide, S::dTglide}};

constexpr Member<GenValues2> genValues2[] = {
    {&GenValues2::T, S::T}, {&GenValues2::Ts, S::Ts}, {&GenValues2::v, S::v}, {&GenValues2::h, S::h},
    {&GenValues2::s, S::s}};

constexpr Member<GenThermalValues> genThermalValues[] = {
    {&GenThermalValues::h, S::h}, {&GenThermalValues::s, S::s}, {&GenThermalValues::T, S::T},
    {&GenThermalValues::Ts, S::Ts}, {&GenThermalValues::rho, S::v, Form::density},
    {&GenThermalValues::dTsh, S::T, Form::superheat}};

constexpr Member<GenTransportValues> genTransportValues[] = {
    {&GenTransportValues::Cp, S::Cp}, {&GenTransportValues::mu, S::mu}, {&GenTransportValues::lambda, S::lambda},
    {&GenTransportValues::CpCv, S::CpCv}, {&GenTransportValues::n_is, S::n_is}, {&GenTransportValues::c, S::c},
    {&GenTransportValues::dTglide, S::dTglide}};

constexpr Member<GenBasicValues> genBasicValues[] = {
    {&GenBasicValues::T, S::T}, {&GenBasicValues::Ts, S::Ts}, {&GenBasicValues::rho, S::v, Form::density},
    {&GenBasicValues::Cp, S::Cp}, {&GenBasicValues::mu, S::mu}, {&GenBasicValues::lambda, S::lambda}};

constexpr Member<GenBasicSlopeValues> genBasicSlopeValues[] = {
    {&GenBasicSlopeValues::T, S::T}, {&GenBasicSlopeValues::Ts, S::Ts},
    {&GenBasicSlopeValues::rho, S::v, Form::density}, {&GenBasicSlopeValues::h, S::h},
    {&GenBasicSlopeValues::Cp, S::Cp}, {&GenBasicSlopeValues::mu, S::mu},
    {&GenBasicSlopeValues::lambda, S::lambda}, {&GenBasicSlopeValues::dhdp, S::dhdp},
    {&GenBasicSlopeValues::dhdx, S::dhdx}, {&GenBasicSlopeValues::dvdp, S::dvdp},
    {&GenBasicSlopeValues::dvdx, S::dvdx}};

constexpr Member<GenBasicDrhoValues> genBasicDrhoValues[] = {
    {&GenBasicDrhoValues::T, S::T}, {&GenBasicDrhoValues::Ts, S::Ts},
    {&GenBasicDrhoValues::rho, S::v, Form::density}, {&GenBasicDrhoValues::Cp, S::Cp},
    {&GenBasicDrhoValues::mu, S::mu}, {&GenBasicDrhoValues::lambda, S::lambda}};

constexpr Member<SatValues> satValues[] = {
    {&SatValues::vsl, W::vsl}, {&SatValues::vsv, W::vsv}, {&SatValues::hsl, W::hsl}, {&SatValues::hsv, W::hsv},
    {&SatValues::ssl, W::ssl}, {&SatValues::ssv, W::ssv}, {&SatValues::Cpsl, W::Cpsl}, {&SatValues::Cpsv, W::Cpsv},
    {&SatValues::musl, W::musl}, {&SatValues::musv, W::musv}, {&SatValues::lambdasl, W::lambdasl},
    {&SatValues::lambdasv, W::lambdasv}, {&SatValues::sigma, W::sigma}, {&SatValues::csl, W::csl},
    {&SatValues::csv, W::csv}};

constexpr Member<SatThermalValues> satThermalValues[] = {
    {&SatThermalValues::rhosl, W::vsl, Form::density}, {&SatThermalValues::rhosv, W::vsv, Form::density},
    {&SatThermalValues::hsl, W::hsl}, {&SatThermalValues::hsv, W::hsv}, {&SatThermalValues::ssl, W::ssl},
    {&SatThermalValues::ssv, W::ssv}};

constexpr Member<SatTransportValues> satTransportValues[] = {
    {&SatTransportValues::Cpsl, W::Cpsl}, {&SatTransportValues::Cpsv, W::Cpsv},
    {&SatTransportValues::musl, W::musl}, {&SatTransportValues::musv, W::musv},
    {&SatTransportValues::lambdasl, W::lambdasl}, {&SatTransportValues::lambdasv, W::lambdasv},
    {&SatTransportValues::sigma, W::sigma}, {&SatTransportValues::csl, W::csl}, {&SatTransportValues::csv, W::csv}};

constexpr Member<SatBasicValues> satBasicValues[] = {
    {&SatBasicValues::rhosl, W::vsl, Form::density}, {&SatBasicValues::rhosv, W::vsv, Form::density},
    {&SatBasicValues::hsl, W::hsl}, {&SatBasicValues::hsv, W::hsv}, {&SatBasicValues::Cpsl, W::Cpsl},
    {&SatBasicValues::Cpsv, W::Cpsv}, {&SatBasicValues::musl, W::musl}, {&SatBasicValues::musv, W::musv},
    {&SatBasicValues::lambdasl, W::lambdasl}, {&SatBasicValues::lambdasv, W::lambdasv},
    {&SatBasicValues::sigma, W::sigma}};

template <class Record, std::size_t N>
void fillGen(double p, double x, Record& r, std::int32_t& status, const Member<Record> (&members)[N]) {
    const GenCell cell(p, x);
    fill(r, valuesOf(cell), members);
    status = genStatus(p, x, cell.at, cell.value(S::T));
}

template <class Record, std::size_t N>
void fillSat(double p, double x, Record& r, std::int32_t& status, const Member<Record> (&members)[N]) {
    const SatCell cell(p, x);
    fill(r, valuesOf(cell), members);
    status = satStatus(p);
}

// Gen slope records: one slope kernel per member at the cell located once for (p, x).
template <class Record, std::size_t N>
void fillGenSlopes(double p, double x, Record& r, bool alongX, const Member<Record> (&members)[N], const CellLocation& at) {
    const auto slope = [&](int k) { return alongX ? cellSlopeX(k, p, x, at) : cellSlopeP(k, p, x, at); };
    const auto value = [&](int k) { return interpolate(loadCell(k, at), at.xScale, p, x); };
    fill(r, slopesOf(slope, value), members);
}

// Sat slope records; the kernels hold the pressure at pcPseudo themselves.
template <class Record, std::size_t N>
void fillSatSlopes(double p, double x, Record& r, bool alongX, const Member<Record> (&members)[N]) {
    const auto slope = [&](int k) { return alongX ? satSlopeX(k, p, x) : satSlopeP(k, p, x); };
    const auto value = [&](int k) { return satValue(k, p); };
    fill(r, slopesOf(slope, value), members);
}

}  // namespace

void computeGenValues_px(double p, double x, GenValues& r, std::int32_t& status) { fillGen(p, x, r, status, genValues); }
void computeGenValues2_px(double p, double x, GenValues2& r, std::int32_t& status) { fillGen(p, x, r, status, genValues2); }
void computeGenThermalValues_px(double p, double x, GenThermalValues& r, std::int32_t& status) {
    fillGen(p, x, r, status, genThermalValues);
}
void computeGenTransportValues_px(double p, double x, GenTransportValues& r, std::int32_t& status) {
    fillGen(p, x, r, status, genTransportValues);
}
void computeGenBasicValues_px(double p, double x, GenBasicValues& r, std::int32_t& status) {
    fillGen(p, x, r, status, genBasicValues);
}
void computeGenBasicSlopeValues_px(double p, double x, GenBasicSlopeValues& r, std::int32_t& status) {
    fillGen(p, x, r, status, genBasicSlopeValues);
}

void computeSatValues_px(double p, double x, SatValues& r, std::int32_t& status) { fillSat(p, x, r, status, satValues); }
void computeSatThermalValues_px(double p, double x, SatThermalValues& r, std::int32_t& status) {
    fillSat(p, x, r, status, satThermalValues);
}
void computeSatTransportValues_px(double p, double x, SatTransportValues& r, std::int32_t& status) {
    fillSat(p, x, r, status, satTransportValues);
}
void computeSatBasicValues_px(double p, double x, SatBasicValues& r, std::int32_t& status) {
    fillSat(p, x, r, status, satBasicValues);
}

void computeConcentration_px(double p, double x, ConcentrationValues& r) {
    const SatCell cell(p, x);
    r.liquid[0] = cell.value<ConcentrationGrid>(ConcentrationGrid::cliq);
    r.vapour[0] = cell.value<ConcentrationGrid>(ConcentrationGrid::cvap);
}

void computeGenDxValues_px(double p, double x, GenDxValues& r, std::int32_t& status) {
    const GenCell cell(p, x);
    fillGenSlopes(p, x, r, true, genValues, cell.at);
    status = genStatus(p, x, cell.at, cell.value(S::T));
}

void computeGenDpValues_px(double p, double x, GenDpValues& r, std::int32_t& status) {
    const GenCell cell(p, x);
    fillGenSlopes(p, x, r, false, genValues, cell.at);
    status = genStatus(p, x, cell.at, cell.value(S::T));
}

// The Basic slope records make no range check and always report 1.
void computeGenBasicDxValues_px(double p, double x, GenBasicDxValues& r, std::int32_t& status) {
    fillGenSlopes(p, x, r, true, genBasicValues, locateCell(p, x));
    status = R1234ZE_NO_RANGE_CHECK;
}

void computeGenBasicDpValues_px(double p, double x, GenBasicDpValues& r, std::int32_t& status) {
    fillGenSlopes(p, x, r, false, genBasicValues, locateCell(p, x));
    status = R1234ZE_NO_RANGE_CHECK;
}

void computeSatDxValues_px(double p, double x, SatDxValues& r, std::int32_t& status) {
    fillSatSlopes(holdAtPcPseudo(p), x, r, true, satValues);
    status = satStatus(p);
}

void computeSatDpValues_px(double p, double x, SatDpValues& r, std::int32_t& status) {
    fillSatSlopes(holdAtPcPseudo(p), x, r, false, satValues);
    status = satStatus(p);
}

void computeSatBasicDxValues_px(double p, double x, SatBasicDxValues& r) { fillSatSlopes(p, x, r, true, satBasicValues); }
void computeSatBasicDpValues_px(double p, double x, SatBasicDpValues& r) { fillSatSlopes(p, x, r, false, satBasicValues); }

// Density derivatives on the (p, h) plane. Within 0.02 of a saturation line (bounds included)
// the slopes come from the slope kernels; elsewhere v and h are differenced over x +- 0.005 and
// the p-slopes are the interpolated derivative columns. The x-derivative columns are not read.
void computeGenBasicDrhoValues_px(double p, double x, GenBasicDrhoValues& r, std::int32_t& status) {
    const GenCell cell(p, x);
    fill(r, valuesOf(cell), genBasicDrhoValues);
    status = genStatus(p, x, cell.at, r.T);
    double Dv, Dh, Pv, Ph;
    if ((x >= -0.02 && x <= 0.02) || (x >= 0.98 && x <= 1.02)) {
        Dv = cellSlopeX(S::v, p, x, cell.at);
        Dh = cellSlopeX(S::h, p, x, cell.at);
        Pv = cellSlopeP(S::v, p, x, cell.at);
        Ph = cellSlopeP(S::h, p, x, cell.at);
    } else {
        Dv = 100.0 * (cellValue(S::v, p, x + 0.005) - cellValue(S::v, p, x - 0.005));
        Dh = 100.0 * (cellValue(S::h, p, x + 0.005) - cellValue(S::h, p, x - 0.005));
        Pv = cell.value(S::dvdp);
        Ph = cell.value(S::dhdp);
    }
    const double rho = r.rho;
    r.drhodh = -rho * rho * Dv / Dh;
    r.drhodp = -rho * rho * (Pv - (Dv / Dh) * Ph);
}

}  // namespace Vapora::fluid
