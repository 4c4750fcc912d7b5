/*
 * Reads lines of two values block by block, solves them on several threads and prints the results.
 * run fills a block, holds back its unfinished last line and passes the rest to process, which
 * drops a header line, cuts the block at line breaks and hands the pieces to runPart. runPart
 * parses its lines with add, solves them in one solveMany call and formats rows into the piece's
 * own text. The threads share the options and the formatter, and are joined before their texts are
 * written.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "commands.h"
#include "output.h"
#include "solver.h"

namespace cli {
namespace {

constexpr std::size_t bytesPerPart = 1 << 17;  // about 5000 lines: one thread's share of a block

// '\r' is stripped only at the end, so lines ending in CR LF read like lines ending in LF.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The inputs lead, in the order of the file, and the usual properties follow without repeating
// them: inputs p,h give p, h, T, x, s, rho.
std::vector<Property> defaultColumns(const Options& options) {
    std::vector<Property> columns{options.batchInputs[0], options.batchInputs[1]};
    for (const Property property : {Property::p, Property::T, Property::x, Property::h, Property::s, Property::rho}) {
        if (property != columns[0] && property != columns[1]) columns.push_back(property);
    }
    return columns;
}

// The lines of one part of the input: parsed, solved and formatted by one thread.
struct Part {
    // A view into the block held by run, so it is valid only while process works on that block.
    std::string_view text;
    // values[0][k] and values[1][k] come from the same line, and solved[k] is their outcome.
    std::vector<double> values[2];
    std::vector<const char*> lineErrors;  // one per line, in order: null for a line of two values
    std::vector<Outcome> solved;          // one per line of two values
    std::string output;
    bool allSolved = true;
};

class Batch {
public:
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1: run
    // needs a read size above zero and process needs parts_[0].
    explicit Batch(const Options& options)
        : options_(options),
          columns_(columnsOf(options, defaultColumns(options))),
          formatter_(options, columns_),
          threads_(options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency())),
          parts_(threads_) {}

    int run(std::FILE* in) {
        std::string text;
        formatter_.header(text);
        std::fputs(text.c_str(), stdout);
        std::string block, carry;
        for (;;) {
            // The carried text goes first and new bytes are read in behind it. fread needs
            // existing characters to write to, so the block is grown by wanted and then cut back
            // to what arrived.
            block.assign(carry);
            carry.clear();
            const std::size_t wanted = bytesPerPart * threads_;
            block.resize(block.size() + wanted);
            const std::size_t read = std::fread(block.data() + block.size() - wanted, 1, wanted, in);
            block.resize(block.size() - wanted + read);
            if (block.empty()) break;
            if (read != 0) {
                // Keep an incomplete last line for the next block.
                const std::size_t lastBreak = block.rfind('\n');
                // For "1,2\n3,4" keep is 4: the first line is processed and "3,4" is carried.
                // Without a line break everything is carried, and the line grows with the next
                // read.
                const std::size_t keep = lastBreak == std::string::npos ? 0 : lastBreak + 1;
                carry.assign(block, keep, std::string::npos);
                block.resize(keep);
            }
            // After a read of 0 the block is just the carried text, which is the last line of an
            // input that does not end in a line break. It must be processed before the loop ends.
            if (!block.empty()) process(block);
            if (read == 0) break;
        }
        std::fflush(stdout);
        return allSolved_ ? exitSolved : exitNoProperAnswer;
    }

private:
    // Splits the block at line breaks into one part per thread, runs them, writes them in order.
    void process(std::string_view block) {
        // Done before the split, on the calling thread: a worker could not tell whether its piece
        // holds the first line of the input.
        if (!headerChecked_) block = withoutHeader(block);
        std::size_t start = 0;
        for (std::size_t i = 0; i < threads_; ++i) {
            std::size_t end = block.size();
            if (i + 1 < threads_) {
                // Aims at an equal share of what is left, then extends it to the next line break
                // so that no line is cut. With 100 bytes and 4 threads the first aim is 25; if
                // that line ends at 30, the next aim is 30 + 70 / 3 = 53.
                const std::size_t lineEnd = block.find('\n', start + (block.size() - start) / (threads_ - i));
                end = lineEnd == std::string_view::npos ? block.size() : lineEnd + 1;
            }
            parts_[i].text = block.substr(start, end - start);
            start = end;
        }
        std::vector<std::thread> workers;
        for (std::size_t i = 1; i < threads_; ++i) {
            if (!parts_[i].text.empty()) workers.emplace_back([this, i] { runPart(parts_[i]); });
        }
        // The calling thread takes the first piece itself, so at most threads_ - 1 threads are
        // started.
        runPart(parts_[0]);
        for (std::thread& worker : workers) worker.join();
        for (Part& part : parts_) {
            std::fwrite(part.output.data(), 1, part.output.size(), stdout);
            allSolved_ = allSolved_ && part.allSolved;
            part.text = {};
        }
    }

    void runPart(Part& part) {
        part.output.clear();
        part.lineErrors.clear();
        part.values[0].clear();
        part.values[1].clear();
        part.allSolved = true;
        std::string_view text = part.text;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view line = trimmed(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (line.empty() || line.front() == '#') continue;
            add(line, part);
        }
        part.solved.resize(part.values[0].size());
        solveMany(options_.batchInputs, part.values[0], part.values[1], part.solved, options_.interpolation,
                  options_.showRecord);
        // solved has entries only for readable lines, so next advances only on a null error. Lines
        // that are good, bad, good use solved[0], unreadable and solved[1].
        std::size_t next = 0;
        Outcome unreadable;
        for (const char* error : part.lineErrors) {
            unreadable.reason = error;
            const Outcome& outcome = error == nullptr ? part.solved[next++] : unreadable;
            formatter_.row(outcome, part.output);
            part.allSolved = part.allSolved && outcome.solved;
        }
    }

    // The input without its header: a first line (blank and # lines aside) that does not start
    // with a number names the columns. Decided once, on the first block that holds a line.
    std::string_view withoutHeader(std::string_view block) {
        std::string_view rest = block;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = trimmed(rest.substr(0, end));
            const std::string_view after = rest.substr(end == std::string_view::npos ? rest.size() : end + 1);
            if (!line.empty() && line.front() != '#') {
                headerChecked_ = true;
                std::size_t used = 0;
                return parseLeadingNumber(line, used) ? block : after;
            }
            rest = after;
        }
        // Only blank and # lines so far: headerChecked_ stays false and the next block is examined
        // too.
        return block;
    }

    void add(std::string_view line, Part& part) const {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) {
            part.lineErrors.push_back("the line does not hold two values");
            return;
        }
        const std::string_view cells[2] = {trimmed(line.substr(0, comma)), trimmed(line.substr(comma + 1))};
        double values[2];
        for (int i = 0; i < 2; ++i) {
            const Property property = options_.batchInputs[i];
            const Unit* unit = options_.batchUnits[i] ? &*options_.batchUnits[i] : nullptr;
            const std::optional<double> value = parseQuantity(cells[i], infoOf(property).quantity, unit);
            if (!value) {
                part.lineErrors.push_back("a value is not a number, or its unit is not one of its property");
                return;
            }
            values[i] = *value;
        }
        // Stored only after both cells were read, so the two columns keep equal lengths. With the
        // early returns above, a call adds exactly one entry to lineErrors.
        part.values[0].push_back(values[0]);
        part.values[1].push_back(values[1]);
        part.lineErrors.push_back(nullptr);
    }

    // Members are initialised in this order, and it matters: formatter_ is built from columns_,
    // and parts_ from threads_. The Options are held by reference and must outlive the Batch.
    const Options& options_;
    std::vector<Property> columns_;
    RowFormatter formatter_;
    std::size_t threads_;
    std::vector<Part> parts_;
    bool headerChecked_ = false;
    bool allSolved_ = true;
};

}  // namespace

int runBatch(const Options& options) {
    std::FILE* in = stdin;
    if (options.batchFile != "-") {
        in = std::fopen(options.batchFile.c_str(), "rb");
        if (in == nullptr) {
            std::fprintf(stderr, "r1234ze: cannot read '%s': %s\n", options.batchFile.c_str(), std::strerror(errno));
            return exitUsage;
        }
    }
    const int code = Batch(options).run(in);
    if (in != stdin) std::fclose(in);
    return code;
}

}  // namespace cli
