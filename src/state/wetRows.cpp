#include "wetRows.h"

#include <algorithm>
#include <cmath>

#include "table/PropertyTable.h"

namespace r1234ze::internal {

namespace {

using Vapora::StateGrid;
using Vapora::TwoPhaseGrid;

// The saturated lines are read on every sixth row and on the highest: a block of six cell rows
// between two such rows is judged by the four around it, which hold every node row the cubic
// weights of its cells reach.
constexpr int spacing = 6;
constexpr int blocks = (Vapora::grid::lastCellRow + spacing) / spacing;  // the last ends at the highest row
constexpr int samples = blocks + 1;
int sampleRow(int i) { return std::min(i * spacing, Vapora::grid::lastCellRow + 1); }

// An input's saturated liquid value and its rise to the vapour's at one row.
struct Line {
    double liquid, width;
};

bool hasLine(Input k) { return k == Input::T || k == Input::h || k == Input::s || k == Input::v || k == Input::u; }

Line lineAt(Input k, int row) {
    if (k == Input::T) return {StateGrid::node(row, 0)[StateGrid::Ts], 0.0};
    const float* sat = TwoPhaseGrid::node(row, 0);
    const auto line = [&](int liquid, int vapour) { return Line{sat[liquid], double(sat[vapour]) - sat[liquid]}; };
    switch (k) {
    case Input::h: return line(TwoPhaseGrid::hsl, TwoPhaseGrid::hsv);
    case Input::s: return line(TwoPhaseGrid::ssl, TwoPhaseGrid::ssv);
    case Input::v: return line(TwoPhaseGrid::vsl, TwoPhaseGrid::vsv);
    default: {
        const double p = sat[TwoPhaseGrid::p];
        const Line h = line(TwoPhaseGrid::hsl, TwoPhaseGrid::hsv), v = line(TwoPhaseGrid::vsl, TwoPhaseGrid::vsv);
        return {h.liquid - p * v.liquid, h.width - p * v.width};
    }
    }
}

struct Range {
    double low, high;
};

// What a line's values can be between samples i and i + 1: their chord's, widened by the
// curvature its neighbours show (the lines are smooth in ln p, and the gap a chord leaves is an
// eighth of a second difference across it: this is eight to sixteen times that).
Range between(double before, double low, double high, double after) {
    const double bend = std::fabs(before - 2.0 * low + high) + std::fabs(low - 2.0 * high + after);
    return {std::fmin(low, high) - bend, std::fmax(low, high) + bend};
}

// A line's liquid value and its rise to the vapour between samples i and i + 1, for every block.
struct Block {
    Range liquid, width;
};

struct Blocks {
    Block block[blocks];
};

Blocks blocksOf(Input k) {
    Line lines[samples];
    for (int i = 0; i < samples; ++i) lines[i] = lineAt(k, sampleRow(i));
    Blocks out;
    for (int i = 0; i < blocks; ++i) {
        const int before = std::max(i - 1, 0), after = std::min(i + 2, samples - 1);
        out.block[i] = {between(lines[before].liquid, lines[i].liquid, lines[i + 1].liquid, lines[after].liquid),
                        between(lines[before].width, lines[i].width, lines[i + 1].width, lines[after].width)};
    }
    return out;
}

// The blocks of each input with a line, built once: the same for every state.
const Blocks& blocksOfLine(Input k) {
    static const Blocks T = blocksOf(Input::T), h = blocksOf(Input::h), s = blocksOf(Input::s), v = blocksOf(Input::v),
                        u = blocksOf(Input::u);
    switch (k) {
    case Input::T: return T;
    case Input::h: return h;
    case Input::s: return s;
    case Input::v: return v;
    default: return u;
    }
}

// The range of x by which a block's lines can mix `value`, the value widened by the slack.
Range mixingRange(const Block& block, double value, double slack) {
    const Range& l = block.liquid;
    const Range& w = block.width;
    const double lLow = l.low - slack, lHigh = l.high + slack;
    if (w.high == 0.0) {  // T: any x where the value lies on the line
        if (value >= lLow && value <= lHigh) return {-HUGE_VAL, HUGE_VAL};
        return {HUGE_VAL, -HUGE_VAL};
    }
    if (!(w.low > 0.0)) return {-HUGE_VAL, HUGE_VAL};
    const double fromHigh = value - lHigh, fromLow = value - lLow;
    return {fromHigh / (fromHigh >= 0.0 ? w.high : w.low), fromLow / (fromLow >= 0.0 ? w.low : w.high)};
}

}  // namespace

bool wetStateRows(const Target& a, const Target& b, int& firstRow, int& lastRow) {
    firstRow = 0, lastRow = Vapora::grid::lastCellRow + 1;
    if (!hasLine(a.kind) || !hasLine(b.kind)) return true;
    const Blocks &ba = blocksOfLine(a.kind), &bb = blocksOfLine(b.kind);
    // Room for the single-precision nodes' mixing and the verification's tolerance.
    const double slackA = 1e-6 * scaleOf(a.kind, a.value), slackB = 1e-6 * scaleOf(b.kind, b.value);
    int firstBlock = blocks, lastBlock = -1;
    for (int j = 0; j < blocks; ++j) {
        const Range xa = mixingRange(ba.block[j], a.value, slackA), xb = mixingRange(bb.block[j], b.value, slackB);
        if (std::fmax(std::fmax(xa.low, xb.low), 0.0) <= std::fmin(std::fmin(xa.high, xb.high), 1.0))
            firstBlock = std::min(firstBlock, j), lastBlock = j;
    }
    if (lastBlock < 0) return false;
    firstRow = sampleRow(firstBlock), lastRow = sampleRow(lastBlock + 1);
    return true;
}

}  // namespace r1234ze::internal
