// Arguments for any entry point of the call table, chosen by parameter name.
//
// A state is described by all the inputs any pair can take (p, x, T, Ts, h, rho, v, s, dTsh);
// each double block of a frame gets the state's value of its parameter's name, so one state
// gives every flash its own pair of consistent inputs. The unit conversions get a temperature
// and a molar mass. Position 6 of the Gen lists of the pairs with v carries v, not rho. The
// functions of the modern interface get a pair of input properties (input1, input2 and the
// names of the string form) and the state's values of those.
#ifndef R1234ZE_TESTS_CALLS_INPUTS_H
#define R1234ZE_TESTS_CALLS_INPUTS_H

#include <string_view>

#include "frame.h"

namespace calls {

struct StateInputs {
    double p, x, T, Ts, h, rho, v, s, dTsh;
};

// The state at (p, x), read through the fluid interface.
inline StateInputs stateAt(const Vapora::RefrigerantInterface& f, double p, double x) {
    return {p, x, f.T_px(p, x), f.Ts_px(p, x), f.h_px(p, x), f.rho_px(p, x), f.v_px(p, x), f.s_px(p, x),
            f.dTsh_px(p, x)};
}

// The same value for every input, for inputs that are bad whatever they stand for.
inline StateInputs everyInput(double value) {
    return {value, value, value, value, value, value, value, value, value};
}

inline constexpr double unitArgument = 300.0;  // a temperature, a pressure in kPa, ...
inline constexpr double molarMass = 114.0416;  // g/mol

// Whether position 6 (named rho) of the entry's Gen list carries the specific volume.
inline bool carriesVolume(const Entry& e) {
    constexpr std::string_view flashPrefix = "computeGenValues_";
    const std::string_view name = e.name;
    return e.owner == Owner::exports && name.starts_with(flashPrefix) &&
           name.substr(flashPrefix.size()).find('v') != std::string_view::npos;
}

// The input pair of the modern interface's functions.
struct ModernPair {
    r1234ze_property first, second;
    r1234ze_interpolation interpolation;
};
inline constexpr ModernPair pressureEnthalpy{R1234ZE_PROP_P, R1234ZE_PROP_H, R1234ZE_CUBIC};

inline double valueOf(r1234ze_property property, const StateInputs& s) {
    switch (property) {
        case R1234ZE_PROP_P: return s.p;
        case R1234ZE_PROP_T: return s.T;
        case R1234ZE_PROP_H: return s.h;
        case R1234ZE_PROP_S: return s.s;
        case R1234ZE_PROP_V: return s.v;
        case R1234ZE_PROP_RHO: return s.rho;
        case R1234ZE_PROP_X: return s.x;
        case R1234ZE_PROP_TS: return s.Ts;
        case R1234ZE_PROP_DTSH: return s.dTsh;
        default: return unitArgument;
    }
}

inline double inputNamed(std::string_view name, const StateInputs& s, bool volume, const ModernPair& pair) {
    if (name == "value1" || name == "values1") return valueOf(pair.first, s);
    if (name == "value2" || name == "values2") return valueOf(pair.second, s);
    if (name == "p") return s.p;
    if (name == "x") return s.x;
    if (name == "T") return s.T;
    if (name == "Ts") return s.Ts;
    if (name == "h") return s.h;
    if (name == "rho") return volume ? s.v : s.rho;
    if (name == "v") return s.v;
    if (name == "s") return s.s;
    if (name == "dTsh") return s.dTsh;
    if (name == "M") return molarMass;
    return unitArgument;  // a, and the outputs of the Gen and Sat lists
}

inline std::int64_t integerNamed(std::string_view name, const ModernPair& pair) {
    if (name == "input1") return pair.first;
    if (name == "input2") return pair.second;
    if (name == "interpolation") return pair.interpolation;
    return 0;  // an error code or a property: the first of each
}

// Every element of every block the entry takes set from the state, the integers and the texts
// of the modern interface from the pair; n (of the array forms) is the block length.
inline void fillInputs(Frame& frame, const Entry& e, const StateInputs& s, const ModernPair& pair = pressureEnthalpy) {
    const bool volume = carriesVolume(e);
    for (int i = 0; i < e.blocks; ++i) {
        const double value = inputNamed(e.blockNames[i], s, volume, pair);
        for (double& element : frame.blocks[i]) element = value;
    }
    for (int i = 0; i < e.integers; ++i) frame.integerArguments[i] = integerNamed(e.integerNames[i], pair);
    frame.stringArguments[0] = "T";  // output, then name1 and name2; a name's text for property_by_name
    frame.stringArguments[1] = r1234ze_property_name(pair.first);
    frame.stringArguments[2] = r1234ze_property_name(pair.second);
    frame.countArgument = Frame::blockLength;
}

// Creation, release and the slots: entries that change which objects exist.
inline bool isLifecycle(const Entry& e) {
    constexpr std::string_view names[] = {"InitialDll",        "ReleaseDll",  "createRefrigerant",
                                          "destroyRefrigerant", "deleteRefrigerant", "InitialDll2",
                                          "ReleaseDll2",       "createUnit",  "deleteUnit"};
    for (std::string_view name : names)
        if (e.owner == Owner::exports && name == e.name) return true;
    return false;
}

}  // namespace calls

#endif
