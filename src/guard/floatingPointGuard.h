// The floating-point guard of every entry point: the host's floating-point environment is the
// same after a call as before it, and no call raises a trap the host has enabled.
//
// Spreadsheets and Delphi programs run with FE_INVALID, FE_DIVBYZERO and FE_OVERFLOW unmasked;
// one such exception inside a call kills the host. For ordinary inputs (finite, with a magnitude
// of at most 1e10, which holds every state and marker value) the library's arithmetic raises
// none of the three, and the call runs directly. Any other input (NaN, an infinity, an absurd
// magnitude) makes the call hold the host's environment, mask every exception, and restore the
// environment exactly on return: the results are the IEEE results a host without traps gets,
// and the flags the call raised do not leak out. Neither path changes the rounding mode or the
// trap mask. A computation whose ordinary inputs may still overflow (a division, a search that
// leaves the table) is guarded where it happens.
//
// The input test uses the bit patterns and integer operations only: a floating-point
// comparison would itself raise FE_INVALID on a signalling NaN.
#ifndef VAPORA_GUARD_FLOATING_POINT_GUARD_H
#define VAPORA_GUARD_FLOATING_POINT_GUARD_H

#include <bit>
#include <cfenv>
#if defined(__x86_64__) && defined(__SSE2__)
#include <xmmintrin.h>
#endif
#include <cstdint>

namespace Vapora::guard {

inline constexpr double largestOrdinary = 1e10;

// An input is ordinary when its magnitude is at most largestOrdinary: twice its bit pattern
// (the sign shifted out) then lies at or below that of largestOrdinary, and NaN and the
// infinities lie above it. A call compares the largest of its inputs' patterns once.
constexpr std::uint64_t magnitudeBits(double v) { return std::bit_cast<std::uint64_t>(v) << 1; }

template <class... Inputs>
constexpr bool allOrdinary(double first, Inputs... inputs) {
    constexpr std::uint64_t highest = magnitudeBits(largestOrdinary);
    std::uint64_t largest = magnitudeBits(first);
    ((largest = largest < magnitudeBits(inputs) ? magnitudeBits(inputs) : largest), ...);
    return largest <= highest;
}

// The host's environment, held while a call runs masked. On x86-64 every double operation of
// the library and of the libm functions it calls (log, exp, sqrt) is an SSE operation, so the
// MXCSR register alone holds the masks, flags and rounding mode that matter: saving and loading
// it costs nanoseconds, where feholdexcept and fesetenv, which also save and load the x87
// environment, cost about 110 ns, a fifth of a fast flash. Elsewhere the whole fenv_t.
#if defined(__x86_64__) && defined(__SSE2__)
struct HeldEnvironment {
    unsigned mxcsr;
};
inline constexpr unsigned mxcsrMasks = 0x1F80u;  // all six exceptions masked
inline constexpr unsigned mxcsrFlags = 0x3Fu;
inline HeldEnvironment holdMasked() {
    const HeldEnvironment host{_mm_getcsr()};
    _mm_setcsr((host.mxcsr | mxcsrMasks) & ~mxcsrFlags);
    return host;
}
inline void restoreHeld(const HeldEnvironment& host) { _mm_setcsr(host.mxcsr); }
#else
struct HeldEnvironment {
    std::fenv_t environment;
};
inline HeldEnvironment holdMasked() {
    HeldEnvironment host;
    std::feholdexcept(&host.environment);
    return host;
}
inline void restoreHeld(const HeldEnvironment& host) { std::fesetenv(&host.environment); }
#endif

namespace detail {

// Out of line and cold: the masked path stays off the hot path's code.
[[gnu::noinline, gnu::cold]] inline void hold(HeldEnvironment& host) { host = holdMasked(); }
[[gnu::noinline, gnu::cold]] inline void restore(const HeldEnvironment& host) { restoreHeld(host); }

// Pins a value at this point, ordered with the calls that hold and restore the environment: no
// arithmetic on an input is moved above the hold, and none of a result below the restore.
[[gnu::always_inline]] inline void fence(double& v) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("" : "+x"(v) : : "memory");
#elif defined(__aarch64__)
    asm volatile("" : "+w"(v) : : "memory");
#else
    asm volatile("" : "+m"(v) : : "memory");
#endif
}

}  // namespace detail

// Whether a scope runs directly: by default when all its inputs are ordinary.
struct When {
    bool ordinary;
};
inline constexpr When alwaysMasked{false};

// The guard of one call, from its construction to the end of its scope:
//     guard::Scope scope(p, x);
//     return scope.result(formula(p, x));
class Scope {
public:
    template <class... Inputs>
    [[gnu::always_inline]] explicit Scope(double& first, Inputs&... inputs)
        : Scope(When{allOrdinary(first, inputs...)}, first, inputs...) {}

    template <class... Inputs>
    [[gnu::always_inline]] explicit Scope(When when, Inputs&... inputs) : masked_(!when.ordinary) {
        if (masked_) [[unlikely]]
            detail::hold(host_);
        (detail::fence(inputs), ...);
    }

    [[gnu::always_inline]] ~Scope() {
        if (masked_) [[unlikely]]
            detail::restore(host_);
    }

    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // A result computed inside the scope (results written through pointers need nothing: a
    // store is never moved past the restoring call).
    [[gnu::always_inline]] double result(double v) {
        detail::fence(v);
        return v;
    }

private:
    bool masked_;
    HeldEnvironment host_;
};

// The operations of the fluid interface, the hottest entry points, keep even the scope off
// their path: on an input that is not ordinary an operation hands its own call, unchanged, to
// reenterMasked (a tail call), which holds the environment, marks the thread as masked and makes
// the call once more; the inner call sees the mark and runs its body directly. The body exists
// once, inlined as without the guard. The inner call goes through a pointer the compiler does
// not follow, so that none of its arithmetic is inlined across the switches of the environment.
#if defined(__ELF__)
#define VAPORA_GUARD_TLS_MODEL [[gnu::tls_model("initial-exec")]]  // a plain load, no call
#else
#define VAPORA_GUARD_TLS_MODEL
#endif
VAPORA_GUARD_TLS_MODEL inline thread_local bool insideMaskedCall = false;
#undef VAPORA_GUARD_TLS_MODEL

template <class... Inputs>
[[gnu::always_inline]] inline bool needsMasking(Inputs... inputs) {
    return !allOrdinary(inputs...) && !insideMaskedCall;
}

template <auto operation, class Object, class... Arguments>
[[gnu::noinline, gnu::cold]] auto reenterMasked(const Object* object, Arguments... arguments) {
    decltype(operation) volatile opaque = operation;
    const HeldEnvironment host = holdMasked();
    insideMaskedCall = true;
    struct Restore {
        const HeldEnvironment& host;
        ~Restore() {
            insideMaskedCall = false;
            restoreHeld(host);
        }
    } restore{host};
    return (object->*opaque)(arguments...);
}

// Whether a / b and what follows from it can run directly: both ordinary, and |b| at least
// 1e-100 (a zero divisor, or a tiny one whose quotient may overflow, are not). Such operands
// give a quotient below 1e110.
// Integer tests only, like allOrdinary: a compiler may evaluate both sides of the &&.
inline bool ordinaryQuotient(double a, double b) {
    return allOrdinary(a, b) && magnitudeBits(b) >= magnitudeBits(1e-100);
}

// a / b, masked unless ordinaryQuotient(a, b).
inline double quotient(double a, double b) {
    Scope scope(When{ordinaryQuotient(a, b)}, a, b);
    return scope.result(a / b);
}

}  // namespace Vapora::guard

#endif
