#include "rowBlocks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "bilinearEvaluator.h"
#include "cellCorners.h"
#include "cubicEvaluator.h"
#include "floatBounds.h"
#include "inputs.h"
#include "pairTiles.h"
#include "searchTiles.h"
#include "table/interpolation.h"

namespace r1234ze::internal {

namespace {

// How many times the largest difference from the corners' bilinear interpolant on the grid of
// thirds bounds it over the whole cell (at least the squared Lebesgue constant, 2.66).
constexpr double widening = 3.0;
constexpr int blocks = RowBlocks::count;

constexpr Input boundedInputs[] = {Input::T, Input::h, Input::s, Input::v, Input::u};
constexpr int boundedCount = 5;
int boundedIndex(Input k) { return int(std::find(boundedInputs, boundedInputs + boundedCount, k) - boundedInputs); }
bool bounded(Input k) { return boundedIndex(k) < boundedCount; }

// One input on an evaluator, per block and column: how far its values may lie off the bilinear
// interpolant of the nodes of the block's cells there, and the range of its values over them;
// and, per block, the running largest of those ranges' tops from the lowest column on and the
// running least of their bottoms from the highest column down, so that the columns whose ranges
// can hold a value are bracketed by counting. Every sixteenth of those running bounds is also
// kept apart, so that the count reads a line of them and one of the columns'.
constexpr int coarseStep = 16, coarseCount = (cellColumns + coarseStep - 1) / coarseStep;

struct InputCells {
    float off[blocks][cellColumns];  // the largest of the block's cells there
    float low[blocks][cellColumns], high[blocks][cellColumns];
    float highUpTo[blocks][cellColumns], lowFrom[blocks][cellColumns];
    float coarseHighUpTo[blocks][coarseCount], coarseLowFrom[blocks][coarseCount];
};

// The input's values on one line of the grid of thirds: ln p at `position` rows, x at every
// third of every cell.
template <class E>
void gridLine(Input kind, double position, std::vector<double>& out) {
    const double p = std::clamp(std::exp(Vapora::grid::lnPbegin + position / Vapora::grid::rowsPerEfold), Vapora::grid::pbegin,
                                Vapora::grid::pend);
    const typename E::Rows rows(p, false);
    for (int c = 0; c < cellColumns; ++c) {
        const double x0 = Vapora::columnHundredths(c) * 0.01, x1 = Vapora::columnHundredths(c + 1) * 0.01;
        for (int l = 0; l < 3; ++l)
            out[std::size_t(3 * c + l)] = inputValueAt<E>(kind, E::locateValuesInRows(rows, p, x0 + l / 3.0 * (x1 - x0)));
    }
    out[std::size_t(3 * cellColumns)] =
        inputValueAt<E>(kind, E::locateValuesInRows(rows, p, Vapora::columnHundredths(cellColumns) * 0.01));
}

// The cubic's lines of the grid of thirds, from its lines on the node rows: its value is the
// rows' values in x (each row's x stencil is the row's own) weighted in ln p, so a line between
// node rows is theirs weighted as the evaluator weighs them. The internal energy is formed from
// the enthalpy's and the volume's lines, as the evaluator forms it.
class CubicGridLines {
public:
    static constexpr std::size_t width = 3 * cellColumns + 1;
    explicit CubicGridLines(Input kind) : kind_(kind) {
        const bool energy = kind == Input::u;
        first_ = nodeLines(energy ? Input::h : kind);
        if (energy) volume_ = nodeLines(Input::v);
    }
    void line(double position, std::vector<double>& out) const {
        const Vapora::CubicRows rows = Vapora::cubic::rowsAt<false>(position);
        const double p = std::clamp(std::exp(Vapora::grid::lnPbegin + position / Vapora::grid::rowsPerEfold),
                                    Vapora::grid::pbegin, Vapora::grid::pend);
        const auto combined = [&](const std::vector<double>& lines, std::size_t k) {
            double value = 0.0;
            for (int i = 0; i < 4; ++i) value += rows.w[i] * lines[std::size_t(rows.first + i) * width + k];
            return value;
        };
        for (std::size_t k = 0; k < width; ++k)
            out[k] = kind_ == Input::u ? combined(first_, k) - p * combined(volume_, k) : combined(first_, k);
    }

private:
    static std::vector<double> nodeLines(Input kind) {
        std::vector<double> lines((cellRows + 1) * width), line(width);
        for (int r = 0; r <= cellRows; ++r) {
            gridLine<CubicEvaluator>(kind, r, line);
            std::copy(line.begin(), line.end(), lines.begin() + std::ptrdiff_t(std::size_t(r) * width));
        }
        return lines;
    }
    Input kind_;
    std::vector<double> first_, volume_;
};

// How far the evaluator's values may lie off the bilinear interpolant of each cell's nodes: none
// for the bilinear evaluator (the internal energy's pad aside, which the corners carry).
template <class E>
void cellsOff(Input kind, InputCells& in) {
    std::fill(&in.off[0][0], &in.off[0][0] + blocks * cellColumns, 0.0f);
    if constexpr (!std::is_same_v<E, CubicEvaluator>) return;
    const CubicGridLines grid(kind);
    std::vector<double> line[4];
    for (auto& l : line) l.resize(CubicGridLines::width);
    grid.line(0.0, line[0]);
    for (int r = 0; r < cellRows; ++r) {
        for (int k = 1; k <= 3; ++k) grid.line(r + k / 3.0, line[k]);
        for (int c = 0; c < cellColumns; ++c) {
            const std::size_t c0 = std::size_t(3 * c);
            const double LL = line[0][c0], LH = line[0][c0 + 3], HL = line[3][c0], HH = line[3][c0 + 3];
            double largest = 0.0;
            for (int k = 0; k <= 3; ++k)
                for (int l = 0; l <= 3; ++l) {
                    const double t = k / 3.0, u = l / 3.0;
                    const double bilinear = (1.0 - t) * ((1.0 - u) * LL + u * LH) + t * ((1.0 - u) * HL + u * HH);
                    largest = std::fmax(largest, std::fabs(line[k][c0 + std::size_t(l)] - bilinear));
                }
            // The nodes' own values, which the ranges start from, as the evaluator's at the corners.
            const CellCorners node = cellCorners(kind, r, c);
            const double corners = std::max({std::fabs(node.LL - LL), std::fabs(node.LH - LH), std::fabs(node.HL - HL),
                                             std::fabs(node.HH - HH)});
            const double off = widening * largest + corners;
            // A cell whose values are not all defined holds any value.
            float& blockOff = in.off[r / RowBlocks::height][c];
            blockOff = std::max(blockOff, std::isnan(off) || std::isnan(LL + LH + HL + HH) ? HUGE_VALF : roundedUp(off));
        }
        std::swap(line[0], line[3]);
    }
}

template <class E>
std::unique_ptr<InputCells> buildInput(Input kind) {
    auto in = std::make_unique<InputCells>();
    cellsOff<E>(kind, *in);
    // The evaluators place a point by the table's single-precision pressures and qualities, up to
    // about 1e-5 of a cell off the exact spacing the cells are taken at here: twice that as room.
    for (int r = 0; r < cellRows; ++r)
        for (int c = 0; c < cellColumns; ++c) {
            const CellCorners k = cellCorners(kind, r, c);
            const double edges = std::fabs(k.HL - k.LL) + std::fabs(k.HH - k.LH) + std::fabs(k.LH - k.LL) + std::fabs(k.HH - k.HL);
            float& off = in->off[r / RowBlocks::height][c];
            if (!std::isnan(edges)) off = roundedUp(double(off) + 2e-5 * edges);
        }
    for (int j = 0; j < blocks; ++j)
        for (int c = 0; c < cellColumns; ++c) {
            double lowest = HUGE_VAL, highest = -HUGE_VAL;
            for (int r = j * RowBlocks::height; r < std::min((j + 1) * RowBlocks::height, cellRows); ++r) {
                const CellCorners k = cellCorners(kind, r, c);
                const double off = in->off[j][c];
                lowest = std::fmin(lowest, std::min({k.LL, k.LH, k.HL, k.HH}) - k.pad - off);
                highest = std::fmax(highest, std::max({k.LL, k.LH, k.HL, k.HH}) + k.pad + off);
            }
            in->low[j][c] = std::isnan(lowest) ? -HUGE_VALF : roundedDown(lowest);
            in->high[j][c] = std::isnan(highest) ? HUGE_VALF : roundedUp(highest);
        }
    for (int j = 0; j < blocks; ++j) {
        in->highUpTo[j][0] = in->high[j][0];
        for (int c = 1; c < cellColumns; ++c) in->highUpTo[j][c] = std::max(in->highUpTo[j][c - 1], in->high[j][c]);
        in->lowFrom[j][cellColumns - 1] = in->low[j][cellColumns - 1];
        for (int c = cellColumns - 2; c >= 0; --c) in->lowFrom[j][c] = std::min(in->lowFrom[j][c + 1], in->low[j][c]);
        for (int k = 0; k < coarseCount; ++k)
            in->coarseHighUpTo[j][k] = in->highUpTo[j][k * coarseStep], in->coarseLowFrom[j][k] = in->lowFrom[j][k * coarseStep];
    }
    return in;
}

template <class E, Input kind>
const InputCells& inputCells() {
    static const std::unique_ptr<InputCells> cells = buildInput<E>(kind);
    return *cells;
}

template <class E>
const InputCells& inputCellsOf(Input kind) {
    switch (kind) {
    case Input::T: return inputCells<E, Input::T>();
    case Input::h: return inputCells<E, Input::h>();
    case Input::s: return inputCells<E, Input::s>();
    case Input::v: return inputCells<E, Input::v>();
    default: return inputCells<E, Input::u>();
    }
}

// Two inputs (first < second) on an evaluator: per block and column, both ranges and the bounds
// across the band the block's cells there fill in the (a, b) plane, na (a - aLow) + nb (b - bLow)
// with (na, nb) normal to the band's principal axis: each cell's bilinear values lie in the hull
// of its corners, and the evaluator's within |na| times a's difference and |nb| times b's of them.
struct PairCells {
    PairTile tile[blocks][cellColumns];
};

template <class E>
std::unique_ptr<PairCells> buildPair(Input first, Input second) {
    const InputCells &a = inputCellsOf<E>(first), &b = inputCellsOf<E>(second);
    auto pair = std::make_unique<PairCells>();
    for (int j = 0; j < blocks; ++j)
        for (int c = 0; c < cellColumns; ++c) {
            PairTile& t = pair->tile[j][c];
            t.aLow = a.low[j][c], t.aHigh = a.high[j][c], t.bLow = b.low[j][c], t.bHigh = b.high[j][c];
            const int r0 = j * RowBlocks::height, r1 = std::min(r0 + RowBlocks::height, cellRows);
            normalAcrossBand([&](int r, int k) { return nodeInput(first, r, k); },
                             [&](int r, int k) { return nodeInput(second, r, k); }, r0, r1, c, c + 1, t);
            const double na = t.na, nb = t.nb, aLow = t.aLow, bLow = t.bLow;
            double lowest = HUGE_VAL, highest = -HUGE_VAL;
            bool finite = std::isfinite(na) && std::isfinite(nb);
            for (int r = r0; r < r1; ++r) {
                const CellCorners ka = cellCorners(first, r, c), kb = cellCorners(second, r, c);
                const double room = std::fabs(na) * (ka.pad + a.off[j][c]) + std::fabs(nb) * (kb.pad + b.off[j][c]);
                finite = finite && std::isfinite(room);
                for (const auto corner : {&CellCorners::LL, &CellCorners::LH, &CellCorners::HL, &CellCorners::HH}) {
                    const double across = na * (ka.*corner - aLow) + nb * (kb.*corner - bLow);
                    lowest = std::fmin(lowest, across - room), highest = std::fmax(highest, across + room);
                }
            }
            finite = finite && std::isfinite(lowest) && std::isfinite(highest);
            t.low = finite ? roundedDown(lowest) : -HUGE_VALF;
            t.high = finite ? roundedUp(highest) : HUGE_VALF;
        }
    return pair;
}

template <class E>
const PairCells& pairCellsOf(Input first, Input second) {
    static std::once_flag built[boundedCount][boundedCount];
    static std::unique_ptr<PairCells> cells[boundedCount][boundedCount];
    const int i = boundedIndex(first), k = boundedIndex(second);
    std::call_once(built[i][k], [&] { cells[i][k] = buildPair<E>(first, second); });
    return *cells[i][k];
}

// How many of a row of nondecreasing values lie below the value (or at it, given atToo): the
// sixteenths first, then the columns between the last of them below and the next.
template <bool atToo>
int countBelow(const float* values, const float* coarse, float value) {
    const auto below = [value](float v) { return atToo ? v <= value : v < value; };
    int k = 0;
    for (int i = 0; i < coarseCount; ++i) k += below(coarse[i]) ? 1 : 0;
    if (k == 0) return 0;
    int count = coarseStep * (k - 1) + 1;
    for (int c = count; c < std::min(coarseStep * k, cellColumns); ++c) count += below(values[c]) ? 1 : 0;
    return count;
}

// The columns [from, to] of block j whose ranges of the input can hold values in [low, high]:
// none where from > to.
void columnsHolding(const InputCells& in, int j, float low, float high, int& from, int& to) {
    from = countBelow<false>(in.highUpTo[j], in.coarseHighUpTo[j], low);
    to = countBelow<true>(in.lowFrom[j], in.coarseLowFrom[j], high) - 1;
}

}  // namespace

template <class E>
bool rowBlocksHolding(const Target& a, const Target& b, int firstRow, int lastRow, RowBlocks& out) {
    out = RowBlocks{};
    if (!bounded(a.kind) || !bounded(b.kind) || a.kind == b.kind || !std::isfinite(a.value) || !std::isfinite(b.value))
        return false;
    const bool inOrder = a.kind < b.kind;
    const Target &first = inOrder ? a : b, &second = inOrder ? b : a;
    const InputCells &A = inputCellsOf<E>(first.kind), &B = inputCellsOf<E>(second.kind);
    const PairCells& pair = pairCellsOf<E>(first.kind, second.kind);
    const double slackA = 1e-9 * scaleOf(first.kind, first.value), slackB = 1e-9 * scaleOf(second.kind, second.value);
    const PairValues values{first.value, second.value, slackA, slackB, slackA, slackB};
    const float aLow = roundedDown(first.value - slackA), aHigh = roundedUp(first.value + slackA);
    const float bLow = roundedDown(second.value - slackB), bHigh = roundedUp(second.value + slackB);
    const int from = std::max(firstRow / RowBlocks::height - RowBlocks::sampledAround - 1, 0);
    const int to = std::min(lastRow / RowBlocks::height + RowBlocks::sampledAround + 1, blocks - 1);
    for (int j = from; j <= to; ++j) {
        int a0, a1, b0, b1;
        columnsHolding(A, j, aLow, aHigh, a0, a1);
        columnsHolding(B, j, bLow, bHigh, b0, b1);
        bool held = false;
        for (int c = std::max(a0, b0); c <= std::min(a1, b1) && !held; ++c) held = values.heldBy(pair.tile[j][c]);
        if (!held) continue;
        out.held[j / 64] |= std::uint64_t{1} << (j % 64);
        for (int k = std::max(j - RowBlocks::sampledAround, 0); k <= std::min(j + 1 + RowBlocks::sampledAround, blocks); ++k)
            out.sampled[k / 64] |= std::uint64_t{1} << (k % 64);
    }
    return true;
}

template bool rowBlocksHolding<BilinearEvaluator>(const Target&, const Target&, int, int, RowBlocks&);
template bool rowBlocksHolding<CubicEvaluator>(const Target&, const Target&, int, int, RowBlocks&);

}  // namespace r1234ze::internal
