// Every input pair over random states: how many it recovers and how long one solve takes, in
// ns and in units of one legacy T_px. Two sets of states: round trips of random table states
// (the pair's inputs read from the table, then solved), and the reference equation of state's
// states that the generator writes (tests/data/reference_states.csv), whose inputs the table
// reproduces only to its accuracy.
//
// Whether the pair fixes a state is counted independently of the solver (stateCensus.h): a state
// with another one in the table that fits the same inputs beyond the table's accuracy ("2nd"),
// with none at all ("empty"), or on a stretch of fitting states longer than a factor e in p
// ("strip") is not one the pair fixes. Neither are dome states for the pairs that cannot tell
// them apart (any pair with dTsh, (p, T), (T, Ts)). The others are counted ("fixed"): one is
// recovered when the solve succeeds and lands within 1e-4 (round trips) or 2e-3 (reference
// states; or the table's accuracy in either input there, where coarser) times max(1, condition)
// of it in ln p and in h over its scale, wrong when it succeeds
// elsewhere, and else missed by the error given. A success on a state with a second one that
// lies farther than its condition admits is "unflagged".
//
//     state_pairs_bench [states per pair] [cubic|bilinear] [pairs, e.g. t:h,s:u]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "benchPoints.h"
#include "fluid/pointProperties.h"
#include "r1234ze/state.h"
#include "stateCensus.h"

namespace {

constexpr r1234ze_property inputs[] = {R1234ZE_PROP_P, R1234ZE_PROP_T, R1234ZE_PROP_H,  R1234ZE_PROP_S,
                                       R1234ZE_PROP_V, R1234ZE_PROP_RHO, R1234ZE_PROP_U, R1234ZE_PROP_X,
                                       R1234ZE_PROP_TS, R1234ZE_PROP_DTSH};

struct Known {
    double value[10];  // the inputs, in the order above
    double p, h;
    bool dome;
};

Known known(double p, double T, double h, double s, double v, double x, double Ts) {
    return {{p, T, h, s, v, 1.0 / v, h - p * v, x, Ts, T - Ts}, p, h, x >= 0.0 && x <= 1.0};
}

std::vector<Known> tableStates(std::size_t n, r1234ze_interpolation method) {
    std::vector<Known> out;
    for (const bench::Point& point : bench::randomPoints(n)) {
        r1234ze_state s;
        if (r1234ze_flash(R1234ZE_PROP_P, point.p, R1234ZE_PROP_X, point.x, method, &s) != R1234ZE_SUCCESS) continue;
        out.push_back(known(s.p, s.T, s.h, s.s, s.v, s.x, s.Ts));
    }
    return out;
}

std::vector<Known> referenceStates() {
    std::vector<Known> out;
    std::ifstream file(R1234ZE_REFERENCE_STATES);
    std::string line;
    std::getline(file, line);  // region,p,h,x,T,Ts,v,s,...
    while (std::getline(file, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        std::string region;
        double p, h, x, T, Ts, v, s;
        if (fields >> region >> p >> h >> x >> T >> Ts >> v >> s) out.push_back(known(p, T, h, s, v, x, Ts));
    }
    return out;
}

bool blindInTheDome(r1234ze_property a, r1234ze_property b) {
    const auto either = [&](r1234ze_property k, r1234ze_property l) { return (a == k && b == l) || (a == l && b == k); };
    return a == R1234ZE_PROP_DTSH || b == R1234ZE_PROP_DTSH || either(R1234ZE_PROP_P, R1234ZE_PROP_T) ||
           either(R1234ZE_PROP_T, R1234ZE_PROP_TS);
}

double nanoseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// One legacy T_px, the unit of the solve times, timed as they are: each call between two clock
// reads, over the same states in the same order, and the median taken. An untimed round first
// brings the states' lines in, so the unit is the call's cost and does not swing (60 to 230 ns)
// with whether what ran before left the table in the cache. A loop of calls over a
// few thousand states (the figure in parentheses) overlaps them and keeps the table warm, which
// the single solves are not given.
struct Tpx {
    double perCall, inLoop;
};

Tpx legacyTpx(const std::vector<Known>& states) {
    double sum = 0.0;
    std::vector<double> times;
    for (const Known& k : states) sum += Vapora::fluid::T_px(k.p, k.value[R1234ZE_PROP_X]);
    for (int round = 0; round < 5; ++round)
        for (const Known& k : states) {
            const auto start = std::chrono::steady_clock::now();
            sum += Vapora::fluid::T_px(k.p, k.value[R1234ZE_PROP_X]);
            times.push_back(nanoseconds(std::chrono::steady_clock::now() - start));
        }
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    const std::vector<bench::Point>& points = bench::points();
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 50; ++round)
        for (const bench::Point& point : points) sum += Vapora::fluid::T_px(point.p, point.x);
    const double each = nanoseconds(std::chrono::steady_clock::now() - start) / (50.0 * double(points.size()));
    return {sum > 0.0 ? times[times.size() / 2] : 0.0, each};
}

std::vector<std::vector<double>> inputsOf(const std::vector<Known>& states) {
    std::vector<std::vector<double>> out;
    for (const Known& k : states) out.emplace_back(k.value, k.value + 10);
    return out;
}

// The census of every state for one pair, over a few threads (the library's calls are safe
// from many).
std::vector<bench::Census> censusOf(r1234ze_property a, r1234ze_property b, const std::vector<Known>& states,
                                    r1234ze_interpolation method, const bench::Accuracy& accuracy) {
    std::vector<bench::Census> out(states.size());
    constexpr std::size_t threads = 4;
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (std::size_t i = t; i < states.size(); i += threads)
                out[i] = bench::census(a, states[i].value[a], b, states[i].value[b], method, accuracy);
        });
    for (std::thread& w : workers) w.join();
    return out;
}

// Whether the pair (a, b) is among `only`, a list such as "t:h,s:u" (names as
// r1234ze_property_name gives them, either order); an empty list holds every pair.
bool selected(const std::string& only, r1234ze_property a, r1234ze_property b) {
    if (only.empty()) return true;
    const std::string ab = std::string(r1234ze_property_name(a)) + ":" + r1234ze_property_name(b);
    const std::string ba = std::string(r1234ze_property_name(b)) + ":" + r1234ze_property_name(a);
    std::string lower;
    for (const char c : only) lower += char(std::tolower(static_cast<unsigned char>(c)));
    const auto listed = [&](std::string pair) {
        for (char& c : pair) c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::string item = "," + lower + ",";
        return item.find("," + pair + ",") != std::string::npos;
    };
    return listed(ab) || listed(ba);
}

void measure(const char* title, const std::vector<Known>& states, r1234ze_interpolation method, double tolerance,
             const bench::Accuracy& accuracy, bool referenceSet, const std::string& only) {
    const Tpx unit = legacyTpx(states);
    const double tpx = unit.perCall;
    std::printf("\n%s: %zu states, T_px = %.1f ns timed per call (%.1f ns in a loop)\n", title, states.size(), tpx,
                unit.inLoop);
    std::printf("%-10s %6s %9s %6s %7s %6s %6s %6s %6s %6s %6s %6s %9s %9s %7s %7s\n", "pair", "fixed", "recovered", "wrong",
                "several", "notfix", "none", "other", "2nd", "strip", "empty", "unflag", "median", "p99", "med/Tpx", "p99/Tpx");
    for (const r1234ze_property a : inputs)
        for (const r1234ze_property b : inputs) {
            if (b <= a || (a == R1234ZE_PROP_V && b == R1234ZE_PROP_RHO) || (a == R1234ZE_PROP_P && b == R1234ZE_PROP_TS)) continue;
            if (!selected(only, a, b)) continue;
            std::vector<double> times;
            std::vector<r1234ze_state> solved(states.size());
            std::vector<int> errors(states.size());
            for (std::size_t i = 0; i < states.size(); ++i) {
                const Known& k = states[i];
                const auto start = std::chrono::steady_clock::now();
                errors[i] = r1234ze_flash(a, k.value[a], b, k.value[b], method, &solved[i]);
                times.push_back(nanoseconds(std::chrono::steady_clock::now() - start));
            }
            const std::vector<bench::Census> census = censusOf(a, b, states, method, accuracy);
            int fixed = 0, recovered = 0, wrong = 0, several = 0, notFixed = 0, none = 0, other = 0;
            int second = 0, strip = 0, empty = 0, unflagged = 0;
            for (std::size_t i = 0; i < states.size(); ++i) {
                const Known& k = states[i];
                if (k.dome && blindInTheDome(a, b)) continue;
                const r1234ze_state& s = solved[i];
                const int e = errors[i];
                const bench::Census& c = census[i];
                // Reference inputs are off the table's own values by up to its accuracy there
                // (the bilinear table's s by 1.2e-2 in the coarse columns), which moves the
                // answer by that times the condition.
                const double uncertainty = referenceSet ? std::max({tolerance, accuracy.at(a, k.value[R1234ZE_PROP_X]),
                                                                     accuracy.at(b, k.value[R1234ZE_PROP_X])})
                                                        : tolerance;
                const double allowed = uncertainty * std::fmax(1.0, s.condition);
                if (c.scanned && c.states != 1) {
                    (c.states == 0 ? empty : second)++;
                    // A success whose condition does not reach the other states hides them.
                    if (c.states > 1 && e == R1234ZE_SUCCESS && c.othersFrom(std::log(s.p)) > allowed) ++unflagged;
                    continue;
                }
                if (c.continuum) {
                    ++strip;
                    continue;
                }
                ++fixed;
                if (e == R1234ZE_SUCCESS) {
                    const bool close = std::fabs(std::log(s.p / k.p)) <= allowed &&
                                       std::fabs(s.h - k.h) <= allowed * std::fmax(std::fabs(k.h), 1e5);
                    (close ? recovered : wrong)++;
                } else if (e == R1234ZE_ERROR_SEVERAL_STATES) ++several;
                else if (e == R1234ZE_ERROR_NOT_FIXED) ++notFixed;
                else if (e == R1234ZE_ERROR_NO_STATE) ++none;
                else ++other;
            }
            std::sort(times.begin(), times.end());
            const double median = times[times.size() / 2], p99 = times[times.size() * 99 / 100];
            std::printf("%-4s %-5s %6d %8.2f%% %6d %7d %6d %6d %6d %6d %6d %6d %6d %8.0fns %8.0fns %7.1f %7.1f\n",
                        r1234ze_property_name(a), r1234ze_property_name(b), fixed, 100.0 * recovered / std::max(fixed, 1), wrong,
                        several, notFixed, none, other, second, strip, empty, unflagged, median, p99, median / tpx, p99 / tpx);
        }
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t n = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2000;
    const r1234ze_interpolation method = argc > 2 && std::strcmp(argv[2], "bilinear") == 0 ? R1234ZE_BILINEAR : R1234ZE_CUBIC;
    // Optionally only some pairs, e.g. "t:h,s:u".
    const std::string only = argc > 3 ? argv[3] : "";
    std::printf("interpolation: %s\n", method == R1234ZE_CUBIC ? "cubic" : "bilinear");
    const std::vector<Known> reference = referenceStates();
    const bench::Accuracy accuracy = bench::measuredAccuracy(inputsOf(reference), method);
    measure("round trips of table states", tableStates(n, method), method, 1e-4, accuracy, false, only);
    measure("reference states", reference, method, 2e-3, accuracy, true, only);
}
