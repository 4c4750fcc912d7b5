// libFuzzer target over every export and operation, through the call table generated from the
// public headers.
//
// An input is a sequence of up to 8 calls. Each call names an entry, then how its double
// arguments are made: raw doubles (any bit pattern: NaN, infinities, subnormals, huge), the
// inputs of an in-range state (p and x anywhere in the table, every other input consistent),
// or such a state with one argument raw. Lifecycle entries run for real in any order: slots are
// filled and released, objects created and destroyed, and an operation runs on any live object.
// Every input starts with empty slots and ends with every object released, so a leak shows.
//
// Besides what ASan and UBSan catch (the fuzz build also guards the embedded table, so a read
// past it faults), each call runs with FE_INVALID, FE_DIVBYZERO and FE_OVERFLOW unmasked, must
// leave the trap mask and rounding mode as it found them, must not allocate unless it creates an
// object, and may only write a known status.
#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "inputs.h"

namespace {

constexpr int hostTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
constexpr int maxCalls = 8;
constexpr unsigned char unwrittenStatus = 0xA5;

thread_local bool allocationForbidden = false;

[[noreturn]] void failWith(const char* what, const calls::Entry& e) {
    const auto say = [](const char* text) { (void)!write(2, text, std::strlen(text)); };
    say("entry_points_fuzzer: ");
    say(what);
    say(": ");
    say(e.name);
    say("\n");
    std::abort();
}

const calls::Entry* current = nullptr;

void onAllocation(const volatile void*, std::size_t) {
    if (allocationForbidden) {
        allocationForbidden = false;
        failWith("allocation outside object creation", *current);
    }
}

// A legacy status, or for the modern interface's functions an error code.
bool isStatus(std::int32_t code, const calls::Entry& e) {
#define VAPORA_IS_CODE(name, value, meaning) if (code == (value)) return true;
    if (std::string_view(e.name).starts_with("r1234ze_")) {
        R1234ZE_ERRORS(VAPORA_IS_CODE)
    } else {
        R1234ZE_STATUS_CODES(VAPORA_IS_CODE)
    }
#undef VAPORA_IS_CODE
    return false;
}

bool creates(std::string_view name) {
    return name == "InitialDll" || name == "createRefrigerant" || name == "InitialDll2" || name == "createUnit";
}

// The objects alive during one input: those in the slots, and those the input owns (created, or
// pushed out of a slot by a later fill).
struct Objects {
    R1234zeFluid* fluidSlot = nullptr;
    R1234zeUnits* unitSlot = nullptr;
    std::vector<R1234zeFluid*> fluids;
    std::vector<R1234zeUnits*> units;

    void releaseAll() {
        for (R1234zeFluid* f : fluids) destroyRefrigerant(f);
        for (R1234zeUnits* u : units) deleteUnit(u);
        ReleaseDll();
        ReleaseDll2();
    }
};

// An owned object, or (the last choice) the given alternative.
template <class Object>
Object* pick(FuzzedDataProvider& data, const std::vector<Object*>& owned, Object* otherwise) {
    const std::size_t choice = data.ConsumeIntegralInRange<std::size_t>(0, owned.size());
    return choice < owned.size() ? owned[choice] : otherwise;
}

template <class Object>
void forget(std::vector<Object*>& owned, Object* object) {
    for (std::size_t i = 0; i < owned.size(); ++i)
        if (owned[i] == object) {
            owned[i] = owned.back();
            owned.pop_back();
            return;
        }
}

double rawDouble(FuzzedDataProvider& data) {
    const auto bits = data.ConsumeIntegral<std::uint64_t>();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

const Vapora::RefrigerantInterface* referenceFluid = nullptr;  // for the in-range states

// An in-range state: p log-uniform over the table's rows, x over its columns.
calls::StateInputs inRangeState(FuzzedDataProvider& data) {
    const double p = 20000.0 * std::pow(3310000.0 / 20000.0, data.ConsumeProbability<double>());
    const double x = -5.26 + 7.48 * data.ConsumeProbability<double>();
    return calls::stateAt(*referenceFluid, p, x);
}

void fillArguments(FuzzedDataProvider& data, calls::Frame& frame, const calls::Entry& e) {
    const int form = data.ConsumeIntegralInRange<int>(0, 2);
    if (form == 0) {
        for (int i = 0; i < e.blocks; ++i)
            for (double& element : frame.blocks[i]) element = rawDouble(data);
    } else {
        calls::fillInputs(frame, e, inRangeState(data));
        if (form == 2 && e.blocks > 0) {
            const int i = data.ConsumeIntegralInRange<int>(0, e.blocks - 1);
            for (double& element : frame.blocks[i]) element = rawDouble(data);
        }
    }
    frame.countArgument = data.ConsumeIntegralInRange<std::size_t>(0, calls::Frame::blockLength);
    for (std::int64_t& integer : frame.integerArguments) integer = data.ConsumeIntegralInRange<std::int32_t>(-2, 40);
}

// Sets the objects the entry runs on or takes; false for an operation with no live object.
bool chooseObjects(FuzzedDataProvider& data, calls::Frame& frame, const calls::Entry& e, const Objects& alive) {
    switch (e.owner) {
        case calls::Owner::fluid:
            frame.fluidObject = pick(data, alive.fluids, alive.fluidSlot);
            return frame.fluidObject != nullptr;
        case calls::Owner::units:
            frame.unitObject = pick(data, alive.units, alive.unitSlot);
            return frame.unitObject != nullptr;
        case calls::Owner::exports:
            // Never the object in a slot: the slot's own release deletes that one.
            frame.fluidArgumentObject = pick<R1234zeFluid>(data, alive.fluids, nullptr);
            frame.unitsArgumentObject = pick<R1234zeUnits>(data, alive.units, nullptr);
            return true;
    }
    return false;
}

// What a lifecycle entry did to the objects alive.
void track(const calls::Entry& e, const calls::Frame& frame, Objects& alive) {
    const std::string_view name = e.name;
    if (name == "InitialDll") {
        if (alive.fluidSlot != nullptr) alive.fluids.push_back(alive.fluidSlot);
        alive.fluidSlot = frame.createdFluid;
    } else if (name == "ReleaseDll") {
        alive.fluidSlot = nullptr;
    } else if (name == "createRefrigerant") {
        if (frame.createdFluid != nullptr) alive.fluids.push_back(frame.createdFluid);
    } else if (name == "destroyRefrigerant" || name == "deleteRefrigerant") {
        forget(alive.fluids, frame.fluidArgumentObject);
    } else if (name == "InitialDll2") {
        if (alive.unitSlot != nullptr) alive.units.push_back(alive.unitSlot);
        alive.unitSlot = frame.createdUnits;
    } else if (name == "ReleaseDll2") {
        alive.unitSlot = nullptr;
    } else if (name == "createUnit") {
        if (frame.createdUnits != nullptr) alive.units.push_back(frame.createdUnits);
    } else if (name == "deleteUnit") {
        forget(alive.units, frame.unitsArgumentObject);
    }
}

// One call with the host's traps unmasked and allocation forbidden unless it creates an object.
void callChecked(const calls::Entry& e, calls::Frame& frame) {
    current = &e;
    frame.clearOutputs(unwrittenStatus);
    feenableexcept(hostTraps);
    allocationForbidden = !creates(e.name);
    e.call(frame);
    allocationForbidden = false;
    const int masks = fegetexcept();
    const int rounding = std::fegetround();
    fedisableexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (masks != hostTraps) failWith("trap mask changed", e);
    if (rounding != FE_TONEAREST) failWith("rounding mode changed", e);
    std::int32_t unwritten;
    std::memset(&unwritten, unwrittenStatus, sizeof unwritten);
    for (std::int32_t status : frame.statuses)
        if (status != unwritten && !isStatus(status, e)) failWith("unknown status", e);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    referenceFluid = createRefrigerant();
    __sanitizer_install_malloc_and_free_hooks(onAllocation, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    static calls::Frame frame{};
    Objects alive;
    for (int n = 0; n < maxCalls && data.remaining_bytes() > 0; ++n) {
        const calls::Entry& e = calls::table[data.ConsumeIntegralInRange<std::size_t>(0, calls::entryCount - 1)];
        fillArguments(data, frame, e);
        if (!chooseObjects(data, frame, e, alive)) continue;
        callChecked(e, frame);
        track(e, frame, alive);
    }
    alive.releaseAll();
    return 0;
}
