// r1234ze: properties of R1234ze(E) states from the library's embedded table, for people at a
// shell and for scripts. `r1234ze help` describes the commands.
#include <cstdio>

#include "commands.h"
#include "r1234ze.h"
#include "usage.h"

int main(int argc, char** argv) {
    using namespace cli;
    const ParseResult parsed = parseArguments(argc, argv);
    // Errors go to stderr, so a script reading stdout gets no stray text when the command line is
    // rejected.
    if (!parsed.options) {
        std::fprintf(stderr, "r1234ze: %s\n", parsed.error.c_str());
        printUsageSummary(stderr);
        std::fputs("r1234ze help describes inputs, units, options and examples\n", stderr);
        return exitUsage;
    }
    const Options& options = *parsed.options;
    // Help is answered before the library is set up, so it works even when the fluid object cannot
    // be created.
    if (options.command == Command::Help) {
        printHelp(stdout);
        return exitSolved;
    }
    if (InitialDll() == nullptr) {
        std::fprintf(stderr, "r1234ze: cannot create the fluid object\n");
        return exitNoProperAnswer;
    }
    // Version and Info return no code, so they end with this initial value.
    int code = exitSolved;
    switch (options.command) {
    case Command::Version: printVersion(stdout); break;
    case Command::Info: printInfo(stdout); break;
    case Command::State: code = runState(options); break;
    case Command::LegacyState: code = runLegacyState(options); break;
    case Command::Saturation: code = runSaturationTable(options); break;
    case Command::Batch: code = runBatch(options); break;
    case Command::Help: break;
    }
    // Balances InitialDll above. The cases set code and break, because a return from inside the
    // switch would skip this release.
    ReleaseDll();
    return code;
}
