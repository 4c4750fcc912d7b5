// r1234ze._core: the array loops of the Python package, over the library's C interface.
//
// The Python layer broadcasts the two inputs and hands over 1-D arrays of any stride (a broadcast
// scalar has stride 0). The loops run here with the GIL released: contiguous inputs go to the
// library's array calls as they are, strided ones are gathered a chunk at a time into buffers on
// the stack. With threads > 1 the elements are split into that many contiguous ranges.
//
// Large record arrays are the package's own (recordBuffer), kept for the next call when released.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>
#include <tuple>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <nanobind/nanobind.h>
#include <nanobind/ndarray.h>
#include <nanobind/stl/string.h>
#include <nanobind/stl/tuple.h>
#include <nanobind/stl/vector.h>

#include <r1234ze/state.h>

namespace nb = nanobind;

namespace {

using InputArray = nb::ndarray<const double, nb::ndim<1>, nb::device::cpu>;
using RecordBytes = nb::ndarray<std::uint8_t, nb::ndim<1>, nb::c_contig, nb::device::cpu>;
using ErrorArray = nb::ndarray<std::int32_t, nb::ndim<1>, nb::c_contig, nb::device::cpu>;
using OutputList = nb::ndarray<const std::int32_t, nb::ndim<1>, nb::c_contig, nb::device::cpu>;
using ColumnArray = nb::ndarray<double, nb::ndim<2>, nb::c_contig, nb::device::cpu>;

// One input as the loops read it: element i is data[i * stride].
struct Input {
    const double* data;
    std::ptrdiff_t stride;

    explicit Input(const InputArray& array)
        : data(array.data()), stride(static_cast<std::ptrdiff_t>(array.stride(0))) {}
    double operator[](std::size_t i) const { return data[static_cast<std::ptrdiff_t>(i) * stride]; }
};

constexpr std::size_t chunkSize = 512;

// Calls solve(values1, values2, first, count) over elements [begin, end) with contiguous inputs.
// Returns the first nonzero code that solve returned, or 0.
template <class Solve>
int forEachChunk(Input a, Input b, std::size_t begin, std::size_t end, Solve solve) {
    if (begin >= end) return R1234ZE_SUCCESS;
    if (a.stride == 1 && b.stride == 1) return solve(a.data + begin, b.data + begin, begin, end - begin);
    int first = R1234ZE_SUCCESS;
    std::array<double, chunkSize> bufferA, bufferB;
    for (std::size_t start = begin; start < end; start += chunkSize) {
        const std::size_t count = std::min(chunkSize, end - start);
        for (std::size_t i = 0; i < count; ++i) {
            bufferA[i] = a[start + i];
            bufferB[i] = b[start + i];
        }
        const int code = solve(bufferA.data(), bufferB.data(), start, count);
        if (first == R1234ZE_SUCCESS) first = code;
    }
    return first;
}

// The same over n elements in `threads` contiguous ranges, one thread each; the GIL is released.
// Returns the code of the earliest range that failed, or 0.
template <class Solve>
int runParallel(Input a, Input b, std::size_t n, unsigned threads, Solve solve) {
    nb::gil_scoped_release released;
    threads = static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(n / chunkSize, 1)));
    if (threads == 1) return forEachChunk(a, b, 0, n, solve);
    std::vector<int> codes(threads, R1234ZE_SUCCESS);
    {
        std::vector<std::jthread> workers;
        workers.reserve(threads);
        for (unsigned t = 0; t < threads; ++t) {
            const std::size_t begin = n * t / threads, end = n * (t + 1) / threads;
            workers.emplace_back([&, t, begin, end] { codes[t] = forEachChunk(a, b, begin, end, solve); });
        }
    }
    for (const int code : codes)
        if (code != R1234ZE_SUCCESS) return code;
    return R1234ZE_SUCCESS;
}

void requireLength(std::size_t actual, std::size_t expected, const char* what) {
    if (actual != expected) throw nb::value_error(what);
}

// The inputs and the interpolation were checked by the Python layer; a call the library rejects
// as a whole is a fault of this package.
int checked(int code) {
    if (code == R1234ZE_ERROR_INVALID_ARGUMENT) throw nb::value_error(r1234ze_errstr(code));
    return code;
}

// Memory for large record arrays. Fresh pages fault in while the records are written, and the
// kernel zeroes each one then (2 MB at a time with transparent huge pages): that costs a cubic
// record 35-65 ns more than writing into memory already mapped, where zeroing beforehand costs 11.
// So a released buffer is kept for the next call that fits it, and a fresh one is faulted in
// whole before it is handed out. At most `kept` buffers wait; on Linux the kernel may take their
// pages back while they wait (MADV_FREE), and a buffer it emptied comes back zeroed as fresh memory
// does. Every record of a call is written, so no former contents show.
class RecordPool {
  public:
    static constexpr std::size_t pooledFrom = std::size_t{4} << 20;  // smaller arrays come from numpy
    struct Block {
        std::byte* data;
        std::size_t bytes;  // a whole number of huge pages
    };

    static RecordPool& instance() {
        static RecordPool* const pool = new RecordPool;  // never destroyed: arrays may outlive the module
        return *pool;
    }

    // Room for every waiting block, so that giving one back (noexcept) never allocates.
    RecordPool() { idle.reserve(kept); }

    // A block of at least `bytes`, from the waiting ones if one fits without wasting half of it.
    Block take(std::size_t bytes) {
        const std::size_t size = (bytes + hugePage - 1) / hugePage * hugePage;
        Block block{nullptr, 0};
        {
            const std::lock_guard lock(mutex);
            auto best = idle.end();
            for (auto it = idle.begin(); it != idle.end(); ++it)
                if (it->bytes >= size && it->bytes / 2 < size && (best == idle.end() || it->bytes < best->bytes))
                    best = it;
            if (best != idle.end()) {
                block = *best;
                idle.erase(best);
            }
        }
        if (block.data == nullptr)
            block = {static_cast<std::byte*>(::operator new(size, std::align_val_t{hugePage})), size};
        faultIn(block.data, size);
        return block;
    }

    void give(Block block) noexcept {
#if defined(__linux__)
        madvise(block.data, block.bytes, MADV_FREE);
#endif
        Block evicted{nullptr, 0};
        {
            const std::lock_guard lock(mutex);
            if (idle.size() == kept) {
                evicted = idle.front();
                idle.erase(idle.begin());
            }
            idle.push_back(block);
        }
        if (evicted.data != nullptr) ::operator delete(evicted.data, std::align_val_t{hugePage});
    }

  private:
    static constexpr std::size_t hugePage = std::size_t{2} << 20, kept = 2;

    // Maps the block in one request where the kernel takes it (quick where it is mapped already,
    // and it keeps the pages of a waiting block), else by writing to every page.
    static void faultIn(std::byte* data, std::size_t bytes) {
        nb::gil_scoped_release released;
#if defined(__linux__)
        madvise(data, bytes, MADV_HUGEPAGE);
        constexpr int populateWrite = 23;  // MADV_POPULATE_WRITE, Linux 5.14 on
        if (madvise(data, bytes, populateWrite) == 0) return;
#endif
        for (std::size_t offset = 0; offset < bytes; offset += 4096) data[offset] = std::byte{0};
    }

    std::mutex mutex;
    std::vector<Block> idle;
};

// n records' worth of bytes for flash_states, from the pool: the array gives its block back when
// the last view of it goes.
nb::ndarray<nb::numpy, std::uint8_t, nb::ndim<1>> recordBuffer(std::size_t n) {
    const std::size_t bytes = n * sizeof(r1234ze_state);
    auto* const block = new RecordPool::Block(RecordPool::instance().take(bytes));
    const nb::capsule owner(block, [](void* held) noexcept {
        auto* const taken = static_cast<RecordPool::Block*>(held);
        RecordPool::instance().give(*taken);
        delete taken;
    });
    return nb::ndarray<nb::numpy, std::uint8_t, nb::ndim<1>>(block->data, {bytes}, owner);
}

int flashStates(int input1, const InputArray& values1, int input2, const InputArray& values2,
                int interpolation, RecordBytes records, ErrorArray errors, unsigned threads) {
    const std::size_t n = values1.shape(0);
    requireLength(values2.shape(0), n, "inputs of different lengths");
    requireLength(records.shape(0), n * sizeof(r1234ze_state), "record buffer of the wrong size");
    requireLength(errors.shape(0), n, "error array of the wrong length");
    if (reinterpret_cast<std::uintptr_t>(records.data()) % alignof(r1234ze_state) != 0)
        throw nb::value_error("record buffer not aligned");
    auto* const states = reinterpret_cast<r1234ze_state*>(records.data());
    std::int32_t* const codes = errors.data();
    const auto solve = [&](const double* a, const double* b, std::size_t first, std::size_t count) {
        return r1234ze_flash_states(static_cast<r1234ze_property>(input1), a, static_cast<r1234ze_property>(input2), b,
                                    count, static_cast<r1234ze_interpolation>(interpolation), states + first,
                                    codes + first);
    };
    return checked(runParallel(Input(values1), Input(values2), n, threads, solve));
}

int flashColumns(int input1, const InputArray& values1, int input2, const InputArray& values2,
                 int interpolation, const OutputList& outputs, ColumnArray columns, ErrorArray errors,
                 unsigned threads) {
    const std::size_t n = values1.shape(0), k = outputs.shape(0);
    requireLength(values2.shape(0), n, "inputs of different lengths");
    requireLength(columns.shape(0), k, "one column per output");
    requireLength(columns.shape(1), n, "columns of the wrong length");
    requireLength(errors.shape(0), n, "error array of the wrong length");
    if (k == 0 || k > R1234ZE_PROPERTY_COUNT) throw nb::value_error("between 1 and all properties as outputs");
    std::array<r1234ze_property, R1234ZE_PROPERTY_COUNT> properties{};
    for (std::size_t j = 0; j < k; ++j) properties[j] = static_cast<r1234ze_property>(outputs.data()[j]);
    double* const base = columns.data();
    std::int32_t* const codes = errors.data();
    const auto solve = [&](const double* a, const double* b, std::size_t first, std::size_t count) {
        std::array<double*, R1234ZE_PROPERTY_COUNT> starts{};
        for (std::size_t j = 0; j < k; ++j) starts[j] = base + j * n + first;
        return r1234ze_flash_columns(static_cast<r1234ze_property>(input1), a, static_cast<r1234ze_property>(input2), b,
                                     count, static_cast<r1234ze_interpolation>(interpolation), k,
                                     properties.data(), starts.data(), codes + first);
    };
    return checked(runParallel(Input(values1), Input(values2), n, threads, solve));
}

int propertyByName(const std::string& name) {
    r1234ze_property property{};
    if (r1234ze_property_by_name(name.c_str(), &property) != R1234ZE_SUCCESS)
        throw nb::value_error(("no property named \"" + name + "\"").c_str());
    return property;
}

// (name, unit, meaning) of every property, in the order of their numbers.
std::vector<std::tuple<std::string, std::string, std::string>> properties() {
    return {
#define R1234ZE_PROPERTY_ROW(suffix, name, unit, meaning) {name, unit, meaning},
        R1234ZE_PROPERTIES(R1234ZE_PROPERTY_ROW)
#undef R1234ZE_PROPERTY_ROW
    };
}

// (name, code, text) of every error code; names without the R1234ZE_ / R1234ZE_ERROR_ prefix.
std::vector<std::tuple<std::string, int, std::string>> errorCodes() {
    const auto bare = [](std::string name) {
        for (const std::string prefix : {"R1234ZE_ERROR_", "R1234ZE_"})
            if (name.starts_with(prefix)) return name.substr(prefix.size());
        return name;
    };
    return {
#define R1234ZE_ERROR_ROW(name, value, text) {bare(#name), value, text},
        R1234ZE_ERRORS(R1234ZE_ERROR_ROW)
#undef R1234ZE_ERROR_ROW
    };
}

// The record layouts as (member, byte offset, numpy type) lists, for numpy dtypes over the
// records the library writes.
#define R1234ZE_STATE_DOUBLES(X)                                                                   \
    X(p) X(T) X(x) X(h) X(s) X(v) X(rho) X(u) X(cp) X(cv) X(cpcv) X(c) X(mu) X(lambda) X(prandtl)  \
    X(Ts) X(dTsh) X(sigma) X(condition)
#define R1234ZE_PHASE_DOUBLES(X) X(rho) X(v) X(h) X(s) X(u) X(cp) X(mu) X(lambda) X(c)
#define R1234ZE_COUNT(member) +1

// Every member is listed: the doubles, the phase (padded to 8 bytes) and the two phase records.
static_assert(sizeof(r1234ze_phase_values) == sizeof(double) * (0 R1234ZE_PHASE_DOUBLES(R1234ZE_COUNT)));
static_assert(sizeof(r1234ze_state) ==
              sizeof(double) * (1 R1234ZE_STATE_DOUBLES(R1234ZE_COUNT)) + 2 * sizeof(r1234ze_phase_values));

using Layout = std::vector<std::tuple<std::string, std::size_t, std::string>>;

Layout phaseLayout() {
    return {
#define R1234ZE_PHASE_FIELD(member) {#member, offsetof(r1234ze_phase_values, member), "f8"},
        R1234ZE_PHASE_DOUBLES(R1234ZE_PHASE_FIELD)
#undef R1234ZE_PHASE_FIELD
    };
}

Layout stateLayout() {
    return {
#define R1234ZE_STATE_FIELD(member) {#member, offsetof(r1234ze_state, member), "f8"},
        R1234ZE_STATE_DOUBLES(R1234ZE_STATE_FIELD)
#undef R1234ZE_STATE_FIELD
        {"phase", offsetof(r1234ze_state, phase), "i4"},
        {"liquid", offsetof(r1234ze_state, liquid), "phase"},
        {"vapour", offsetof(r1234ze_state, vapour), "phase"},
    };
}

}  // namespace

NB_MODULE(_core, m) {
    m.doc() = "Array loops over the R1234ze(E) library's C interface (internal; use the r1234ze package).";
    m.attr("__version__") = R1234ZE_VERSION;
    m.attr("STATE_SIZE") = sizeof(r1234ze_state);
    m.attr("PHASE_SIZE") = sizeof(r1234ze_phase_values);
    m.attr("INPUT_COUNT") = static_cast<int>(R1234ZE_PROP_DTSH) + 1;
    nb::dict interpolations;
    interpolations["cubic"] = static_cast<int>(R1234ZE_CUBIC);
    interpolations["bilinear"] = static_cast<int>(R1234ZE_BILINEAR);
    m.attr("INTERPOLATIONS") = interpolations;
    m.attr("PHASES") = std::vector<std::tuple<std::string, int>>{
        {"NONE", R1234ZE_PHASE_NONE},
        {"LIQUID", R1234ZE_PHASE_LIQUID},
        {"TWO_PHASE", R1234ZE_PHASE_TWO_PHASE},
        {"VAPOUR", R1234ZE_PHASE_VAPOUR}};

    m.attr("POOLED_FROM") = RecordPool::pooledFrom;
    m.def("record_buffer", &recordBuffer, nb::arg("n"),
          "A byte array for n records, of the package's own memory, reused once released; for large n.");
    m.def("flash_states", &flashStates, nb::arg("input1"), nb::arg("values1"), nb::arg("input2"),
          nb::arg("values2"), nb::arg("interpolation"), nb::arg("records"), nb::arg("errors"), nb::arg("threads"),
          "States of n input pairs into a byte buffer of n records; errors[i] the code of element i. "
          "Returns the code of the first failed element, or 0.");
    m.def("flash_columns", &flashColumns, nb::arg("input1"), nb::arg("values1"), nb::arg("input2"),
          nb::arg("values2"), nb::arg("interpolation"), nb::arg("outputs"), nb::arg("columns"), nb::arg("errors"),
          nb::arg("threads"),
          "The properties outputs of n input pairs into columns[k, i], NaN where element i failed; "
          "errors[i] its code. Returns the code of the first failed element, or 0.");
    m.def("property_by_name", &propertyByName, nb::arg("name"),
          "The number of a property from its name or alias, in any letter case.");
    m.def("properties", &properties, "(name, unit, meaning) of every property, by number.");
    m.def("error_codes", &errorCodes, "(name, code, text) of every error code.");
    m.def("state_layout", &stateLayout, "(member, offset, type) of the state record.");
    m.def("phase_layout", &phaseLayout, "(member, offset, type) of a saturated phase's record.");
    m.def("errstr", &r1234ze_errstr, nb::arg("code"), "The text of an error code.");
}
