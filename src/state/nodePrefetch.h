// Asking ahead for the table's cache lines that a located state will read, for the array
// functions: only the lines that hold the floats read, so that the requests in flight are all
// useful ones.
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

// Asks for the line that holds `address`. On x86 an asm statement: GCC 12's dead-code
// elimination drops __builtin_prefetch calls like prefetchNodes's once they are inlined, which
// left the look-ahead asking for nothing. A prefetch never faults.
inline void prefetchLine(const char* address) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*address));
#else
    __builtin_prefetch(address);
#endif
}

// The lines of bytes [begin, end), end > begin: as many lines from the first byte's on as the
// span fills at least, and the last byte's, which is one more where the span straddles one more
// line boundary. No branch on how the span falls on lines (a mispredicted one would cost more
// than a repeated request).
inline void prefetchSpan(const char* begin, const char* end) {
    const char* line = begin - (reinterpret_cast<std::uintptr_t>(begin) & (cacheLine - 1));
    const std::size_t lines = std::size_t(end - begin - 1) / cacheLine + 1;
    for (std::size_t k = 0; k < lines; ++k) prefetchLine(line + k * cacheLine);
    prefetchLine(end - 1);
}

// The lines that hold `bytes` of `count` nodes of `floats` floats each, laid end to end from
// `first`. The gaps between the nodes' bytes are narrower than a line for every read here, so
// these are the lines of the whole span from the first node's first byte to the last node's last.
inline void prefetchNodes(const float* first, int count, int floats, NodeBytes bytes) {
    if (bytes.end == 0) return;
    const char* node = reinterpret_cast<const char*>(first);
    prefetchSpan(node + bytes.begin, node + std::size_t(count - 1) * std::size_t(floats) * sizeof(float) + bytes.end);
}

}  // namespace r1234ze::internal

#endif
