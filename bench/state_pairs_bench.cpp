// Every input pair over random states: how many it recovers and how long one solve takes, in
// ns and in units of one legacy T_px. Two sets of states: round trips of random table states
// (the pair's inputs read from the table, then solved), and the reference equation of state's
// states that the generator writes (tests/data/reference_states.csv), whose inputs the table
// reproduces only to its accuracy.
//
// A state counts as recovered when the solve succeeds and lands within 1e-4 (round trips) or
// 2e-3 (reference states) times max(1, condition) of it in ln p and in h over its scale; as
// wrong when it succeeds elsewhere. Pairs that cannot tell dome states apart (any pair with
// dTsh, (p, T), (T, Ts)) are not counted on dome states.
//
//     state_pairs_bench [states per pair] [cubic|bilinear]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "benchPoints.h"
#include "fluid/pointProperties.h"
#include "r1234ze/state.h"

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

// One legacy T_px over random table states, the unit of the solve times.
double legacyTpx() {
    const std::vector<bench::Point>& points = bench::points();
    double sum = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 50; ++round)
        for (const bench::Point& point : points) sum += Vapora::fluid::T_px(point.p, point.x);
    const double each = nanoseconds(std::chrono::steady_clock::now() - start) / (50.0 * double(points.size()));
    return sum > 0.0 ? each : 0.0;
}

void measure(const char* title, const std::vector<Known>& states, r1234ze_interpolation method, double tolerance, double tpx) {
    std::printf("\n%s: %zu states, T_px = %.1f ns\n", title, states.size(), tpx);
    std::printf("%-10s %9s %7s %7s %7s %7s %7s %9s %9s %7s %7s\n", "pair", "recovered", "wrong", "several", "notfix",
                "none", "other", "median", "p99", "med/Tpx", "p99/Tpx");
    for (const r1234ze_property a : inputs)
        for (const r1234ze_property b : inputs) {
            if (b <= a || (a == R1234ZE_PROP_V && b == R1234ZE_PROP_RHO) || (a == R1234ZE_PROP_P && b == R1234ZE_PROP_TS)) continue;
            int counted = 0, recovered = 0, wrong = 0, several = 0, notFixed = 0, none = 0, other = 0;
            std::vector<double> times;
            for (const Known& k : states) {
                r1234ze_state s;
                const auto start = std::chrono::steady_clock::now();
                const int e = r1234ze_flash(a, k.value[a], b, k.value[b], method, &s);
                times.push_back(nanoseconds(std::chrono::steady_clock::now() - start));
                if (k.dome && blindInTheDome(a, b)) continue;
                ++counted;
                const double allowed = tolerance * std::fmax(1.0, s.condition);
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
            std::printf("%-4s %-5s %8.2f%% %7d %7d %7d %7d %7d %8.0fns %8.0fns %7.1f %7.1f\n", r1234ze_property_name(a),
                        r1234ze_property_name(b), 100.0 * recovered / std::max(counted, 1), wrong, several, notFixed,
                        none, other, median, p99, median / tpx, p99 / tpx);
        }
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t n = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2000;
    const r1234ze_interpolation method = argc > 2 && std::strcmp(argv[2], "bilinear") == 0 ? R1234ZE_BILINEAR : R1234ZE_CUBIC;
    const double tpx = legacyTpx();
    std::printf("interpolation: %s\n", method == R1234ZE_CUBIC ? "cubic" : "bilinear");
    measure("round trips of table states", tableStates(n, method), method, 1e-4, tpx);
    measure("reference states", referenceStates(), method, 2e-3, tpx);
}
