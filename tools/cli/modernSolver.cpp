/*
 * Translates the program's inputs into calls of the library's flash functions and the records that
 * come back into Outcomes. Both entry points map properties and interpolation to the library's
 * constants, then pass each record with its error code to one shared conversion. That conversion
 * copies the record even when the code reports a failure, so the caller decides whether a failed
 * state's values are kept or blanked.
 */
#include "modernSolver.h"

#include <vector>

#include "r1234ze/state.h"

namespace cli {
namespace {

using enum Property;

// A condition above this says the pair fixes the state poorly: relative errors in the inputs
// (the table's are about 1e-5) move the answer by that many times as much.
constexpr double illConditioned = 100.0;

// Expects a property for which canBeInput holds. The default branch stands for dTsh, so a new
// input needs its own case here or it would be sent as superheat.
r1234ze_property modernInput(Property property) {
    switch (property) {
    case p: return R1234ZE_PROP_P;
    case T: return R1234ZE_PROP_T;
    case h: return R1234ZE_PROP_H;
    case s: return R1234ZE_PROP_S;
    case v: return R1234ZE_PROP_V;
    case rho: return R1234ZE_PROP_RHO;
    case u: return R1234ZE_PROP_U;
    case x: return R1234ZE_PROP_X;
    case Ts: return R1234ZE_PROP_TS;
    default: return R1234ZE_PROP_DTSH;  // the last input; the command line admits no others
    }
}

r1234ze_interpolation modernInterpolation(Interpolation interpolation) {
    return interpolation == Interpolation::Bilinear ? R1234ZE_BILINEAR : R1234ZE_CUBIC;
}

// Matches by position: into must name its properties in the order of values, which is rho, v, h,
// s, cp, mu, lambda, c. A swapped pair would compile and silently mislabel two numbers.
void fillPhase(const r1234ze_phase_values& phase, const Property (&into)[8], State& state) {
    const double values[] = {phase.rho, phase.v, phase.h, phase.s, phase.cp, phase.mu, phase.lambda, phase.c};
    for (int i = 0; i < 8; ++i) state[into[i]] = values[i];
}

Outcome outcomeOf(int error, const r1234ze_state& solved) {
    Outcome outcome;
    outcome.status = error;
    outcome.statusText = r1234ze_errstr(error);
    outcome.solved = error == R1234ZE_SUCCESS;
    if (!outcome.solved) outcome.reason = outcome.statusText;
    // With input errors near 1e-5, a condition of 100 already means about 1e-3 in the answer. A
    // NaN condition compares false and leaves no note.
    if (outcome.solved && solved.condition > illConditioned) outcome.note = "the inputs fix this state poorly: see condition";
    State& state = outcome.state;
    state[p] = solved.p;
    state[T] = solved.T;
    state[x] = solved.x;
    state[h] = solved.h;
    state[s] = solved.s;
    state[v] = solved.v;
    state[rho] = solved.rho;
    state[u] = solved.u;
    state[Ts] = solved.Ts;
    state[dTsh] = solved.dTsh;
    state[cp] = solved.cp;
    state[cv] = solved.cv;
    state[cpcv] = solved.cpcv;
    state[c] = solved.c;
    state[mu] = solved.mu;
    state[lambda] = solved.lambda;
    state[Pr] = solved.prandtl;
    // Follows from c * c = -v * v * (dp/dv) at constant s, with rho = 1/v. For c = 150, rho = 50
    // and p = 1e6 it gives 22500 * 50 / 1e6 = 1.125.
    state[n_is] = solved.c * solved.c * solved.rho / solved.p;  // -(v/p)(dp/dv) at constant s
    state[condition] = solved.condition;
    state[sigma] = solved.sigma;
    fillPhase(solved.liquid, {rho_l, v_l, h_l, s_l, cp_l, mu_l, lambda_l, c_l}, state);
    fillPhase(solved.vapour, {rho_v, v_v, h_v, s_v, cp_v, mu_v, lambda_v, c_v}, state);
    return outcome;
}

}  // namespace

Outcome solveModern(Input first, Input second, Interpolation interpolation) {
    r1234ze_state solved;
    const int error = r1234ze_flash(modernInput(first.property), first.value, modernInput(second.property), second.value,
                                    modernInterpolation(interpolation), &solved);
    return outcomeOf(error, solved);
}

void solveModernMany(const Property (&inputs)[2], std::span<const double> firstValues,
                     std::span<const double> secondValues, std::span<Outcome> outcomes,
                     Interpolation interpolation) {
    // The length of outcomes sets the number of states. Both value spans must be at least that
    // long, since the library gets bare pointers and this one count. Each state has its own error
    // code, so a failed one leaves its neighbours' outcomes solved.
    std::vector<r1234ze_state> states(outcomes.size());
    std::vector<std::int32_t> errors(outcomes.size());
    r1234ze_flash_states(modernInput(inputs[0]), firstValues.data(), modernInput(inputs[1]), secondValues.data(),
                         outcomes.size(), modernInterpolation(interpolation), states.data(), errors.data());
    for (std::size_t i = 0; i < outcomes.size(); ++i) outcomes[i] = outcomeOf(errors[i], states[i]);
}

}  // namespace cli
