// Asking ahead for the table's cache lines that a located state will read, for the array
// functions: only the lines that hold the floats read, each once, so that the requests in
// flight are all useful ones.
#ifndef R1234ZE_STATE_NODE_PREFETCH_H
#define R1234ZE_STATE_NODE_PREFETCH_H

#include <cstddef>
#include <cstdint>

namespace r1234ze::internal {

// Bytes [begin, end) of a node, counted from its start; end == 0 reads nothing.
struct NodeBytes {
    std::size_t begin, end;
};

// Floats first ... last of a node.
constexpr NodeBytes nodeFloats(int first, int last) {
    return {std::size_t(first) * sizeof(float), std::size_t(last + 1) * sizeof(float)};
}

// What the look-ahead asks for in each StateGrid node of a state's cell (or stencil) and in each
// TwoPhaseGrid row it reads: a whole record reads most of a node, T alone a few floats.
struct NodeReads {
    NodeBytes grid, sat;
};

inline constexpr std::size_t cacheLine = 64;

// The lines that hold `bytes` of `count` nodes of `floats` floats each, laid end to end from
// `first`, each line once.
inline void prefetchNodes(const float* first, int count, int floats, NodeBytes bytes) {
    if (bytes.end == 0) return;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(first);
    std::uintptr_t next = 0;  // the first line not yet asked for
    for (int j = 0; j < count; ++j) {
        const std::uintptr_t node = start + std::uintptr_t(j) * std::uintptr_t(floats) * sizeof(float);
        std::uintptr_t line = (node + bytes.begin) & ~std::uintptr_t(cacheLine - 1);
        if (line < next) line = next;
        for (; line < node + bytes.end; line += cacheLine) __builtin_prefetch(reinterpret_cast<const void*>(line));
        next = line;
    }
}

}  // namespace r1234ze::internal

#endif
