// Every export and operation called with FE_INVALID, FE_DIVBYZERO and FE_OVERFLOW unmasked, as
// spreadsheets and Delphi programs call them: on valid liquid, two-phase and vapour states (the
// modern interface's functions on several input pairs), and with bad values (NaN, infinities,
// huge, negative and marker values) in each argument in turn. A trap is caught and reported with
// the entry and its inputs; after each call the host's trap mask, rounding mode and the flag it
// had raised must be as before, and none of the three exceptions may be left flagged.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <csetjmp>
#include <csignal>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "inputs.h"

namespace {

constexpr int hostTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

sigjmp_buf recovery;
volatile std::sig_atomic_t trapCode = 0;

void onTrap(int, siginfo_t* info, void*) {
    trapCode = info->si_code;
    siglongjmp(recovery, 1);
}

const char* trapName(int code) {
    switch (code) {
        case FPE_FLTINV: return "FE_INVALID";
        case FPE_FLTDIV: return "FE_DIVBYZERO";
        case FPE_FLTOVF: return "FE_OVERFLOW";
        default: return "SIGFPE";
    }
}

// The library as a host holds it: both slots filled and an object of each kind of its own.
class TrappingHost {
public:
    TrappingHost() {
        InitialDll();
        InitialDll2();
        frame_.fluidObject = createRefrigerant();
        frame_.unitObject = createUnit();
        struct sigaction action {};
        action.sa_sigaction = onTrap;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGFPE, &action, &previous_);
    }
    ~TrappingHost() {
        sigaction(SIGFPE, &previous_, nullptr);
        destroyRefrigerant(frame_.fluidObject);
        deleteUnit(frame_.unitObject);
        ReleaseDll();
        ReleaseDll2();
    }
    TrappingHost(const TrappingHost&) = delete;
    TrappingHost& operator=(const TrappingHost&) = delete;

    const Vapora::RefrigerantInterface& fluid() const { return *frame_.fluidObject; }

    // Calls the entry with its double blocks taken from the state, then puts `bad` in block
    // `badBlock` (none when negative). Records a failure for a trap or a changed environment.
    void call(const calls::Entry& e, const calls::StateInputs& state, int badBlock = -1, double bad = 0.0,
              int hostRounding = FE_TONEAREST, const calls::ModernPair& pair = calls::pressureEnthalpy) {
        calls::fillInputs(frame_, e, state, pair);
        if (badBlock >= 0)
            for (double& element : frame_.blocks[badBlock]) element = bad;
        frame_.clearOutputs(0);
        ++calls_;
        std::fesetenv(FE_DFL_ENV);
        std::fesetround(hostRounding);
        std::feraiseexcept(FE_UNDERFLOW);  // a flag of the host's own, masked
        if (sigsetjmp(recovery, 1) != 0) {
            std::fesetenv(FE_DFL_ENV);
            fail(e, state, badBlock, bad, trapName(trapCode));
            return;
        }
        feenableexcept(hostTraps);
        e.call(frame_);
        const int masks = fegetexcept();
        const int raised = std::fetestexcept(hostTraps);
        const bool keptFlag = std::fetestexcept(FE_UNDERFLOW) != 0;
        const int rounding = std::fegetround();
        std::fesetenv(FE_DFL_ENV);
        if (masks != hostTraps) fail(e, state, badBlock, bad, "trap mask changed");
        if (raised != 0) fail(e, state, badBlock, bad, "exception left flagged");
        if (!keptFlag) fail(e, state, badBlock, bad, "host's flag cleared");
        if (rounding != hostRounding) fail(e, state, badBlock, bad, "rounding mode changed");
    }

    // Fails the test with the first failures and their count.
    void report() const {
        std::ostringstream text;
        for (std::size_t i = 0; i < failures_.size() && i < 400; ++i) text << failures_[i] << '\n';
        EXPECT_TRUE(failures_.empty()) << failures_.size() << " of " << calls_ << " calls failed:\n" << text.str();
    }

private:
    void fail(const calls::Entry& e, const calls::StateInputs& s, int badBlock, double bad, const char* what) {
        std::ostringstream text;
        text.precision(17);
        text << what << ": " << (e.owner == calls::Owner::exports ? "" : e.owner == calls::Owner::fluid ? "fluid." : "units.")
             << e.name << " at p=" << s.p << " x=" << s.x << " T=" << s.T << " h=" << s.h << " s=" << s.s;
        if (badBlock >= 0) text << " with " << e.blockNames[badBlock] << "=" << bad;
        failures_.push_back(text.str());
    }

    calls::Frame frame_{};
    struct sigaction previous_ {};
    std::vector<std::string> failures_;
    long calls_ = 0;
};

// Liquid, two-phase and vapour states across the table's pressures, with the edges of the dome.
std::vector<calls::StateInputs> validStates(const Vapora::RefrigerantInterface& f) {
    std::vector<calls::StateInputs> states;
    for (double p : {20001.0, 50000.0, 1e5, 2.5e5, 5e5, 1e6, 1.7e6, 2.5e6, 3.2e6})
        for (double x : {-1.5, -0.3, 0.0, 0.02, 0.25, 0.5, 0.75, 0.98, 0.99, 1.0, 1.3, 2.0})
            states.push_back(calls::stateAt(f, p, x));
    return states;
}

// The modern interface's functions take each of these pairs, on both interpolations.
constexpr r1234ze_property modernPairs[][2] = {{R1234ZE_PROP_P, R1234ZE_PROP_H}, {R1234ZE_PROP_P, R1234ZE_PROP_T},
                                               {R1234ZE_PROP_P, R1234ZE_PROP_S}, {R1234ZE_PROP_T, R1234ZE_PROP_S},
                                               {R1234ZE_PROP_H, R1234ZE_PROP_S}, {R1234ZE_PROP_T, R1234ZE_PROP_X},
                                               {R1234ZE_PROP_P, R1234ZE_PROP_V}, {R1234ZE_PROP_T, R1234ZE_PROP_H}};

bool isModern(const calls::Entry& e) { return std::string_view(e.name).starts_with("r1234ze_"); }

TEST(FloatingPointTraps, NoneOnValidStates) {
    TrappingHost host;
    for (const calls::StateInputs& state : validStates(host.fluid()))
        for (const calls::Entry& e : calls::table) {
            if (calls::isLifecycle(e)) continue;
            if (!isModern(e)) {
                host.call(e, state);
                continue;
            }
            for (const auto& pair : modernPairs)
                for (r1234ze_interpolation interpolation : {R1234ZE_CUBIC, R1234ZE_BILINEAR})
                    host.call(e, state, -1, 0.0, FE_TONEAREST, {pair[0], pair[1], interpolation});
        }
    host.report();
}

TEST(FloatingPointTraps, NoneOnBadInputsInAnyArgument) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::signaling_NaN(),
                          inf, -inf, 1e300, -1e300, 1e8, -1e6, 0.0, -0.0, 5e-324, 1e-300,
                          R1234ZE_NO_SOLUTION, R1234ZE_UNDETERMINED_P, R1234ZE_SIGN_MISMATCH};
    TrappingHost host;
    const calls::StateInputs around[] = {calls::stateAt(host.fluid(), 1e5, -0.2), calls::stateAt(host.fluid(), 1e6, 0.5),
                                         calls::stateAt(host.fluid(), 3e6, 1.2)};
    for (const calls::Entry& e : calls::table) {
        if (calls::isLifecycle(e)) continue;
        for (double value : bad) {
            host.call(e, calls::everyInput(value));
            for (const calls::StateInputs& state : around)
                for (int block = 0; block < e.blocks; ++block) host.call(e, state, block, value);
        }
    }
    host.report();
}

// The masked path restores the host's rounding mode too, whichever it is.
TEST(FloatingPointTraps, MaskedCallsKeepTheHostsRoundingMode) {
    TrappingHost host;
    for (int rounding : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO})
        for (const calls::Entry& e : calls::table)
            if (!calls::isLifecycle(e))
                host.call(e, calls::everyInput(std::numeric_limits<double>::quiet_NaN()), -1, 0.0, rounding);
    host.report();
}

}  // namespace
