// r1234ze: prints properties of R1234ze(E) states from the embedded table.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "table/PropertyTable.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: r1234ze node ROW COLUMN   stored values of a StateGrid node (row 0-871, column 0-276)\n");
    return 2;
}

bool parseInt(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
    value = static_cast<int>(parsed);
    return true;
}

int printNode(int row, int column) {
    static const struct { const char* name; const char* unit; } floats[Vapora::StateGrid::floats] = {
        {"p", "Pa"}, {"x", "-"}, {"T", "K"}, {"Ts", "K"}, {"v", "m3/kg"}, {"h", "J/kg"},
        {"s", "J/(kg K)"}, {"dTglide", "K"}, {"Cp", "J/(kg K)"}, {"mu", "Pa s"}, {"lambda", "W/(m K)"},
        {"CpCv", "-"}, {"n_is", "-"}, {"c", "m/s"}, {"dhdp", "J/(kg Pa)"}, {"dhdx", "J/kg"},
        {"dvdp", "m3/(kg Pa)"}, {"dvdx", "m3/kg"}};
    const float* node = Vapora::StateGrid::node(row, column);
    std::printf("StateGrid node (row %d, column %d)\n", row, column);
    for (int k = 0; k < Vapora::StateGrid::floats; ++k)
        std::printf("  %-8s %16.9g %s\n", floats[k].name, static_cast<double>(node[k]), floats[k].unit);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int row = 0, column = 0;
    if (argc == 4 && std::strcmp(argv[1], "node") == 0 && parseInt(argv[2], 0, Vapora::tableRows - 1, row) &&
        parseInt(argv[3], 0, Vapora::StateGrid::columns - 1, column))
        return printNode(row, column);
    return usage();
}
