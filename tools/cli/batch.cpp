#include <cstring>
#include <string>
#include <string_view>

#include "commands.h"
#include "output.h"
#include "solver.h"

namespace cli {
namespace {

constexpr std::size_t chunkRows = 4096;  // states solved and written per round

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Lines of a file or of standard input, read in large blocks.
class LineReader {
public:
    explicit LineReader(std::FILE* in) : in_(in) {}
    bool next(std::string_view& line) {
        for (;;) {
            const std::size_t end = buffer_.find('\n', start_);
            if (end != std::string::npos) {
                line = std::string_view(buffer_).substr(start_, end - start_);
                start_ = end + 1;
                return true;
            }
            if (done_) {
                if (start_ >= buffer_.size()) return false;
                line = std::string_view(buffer_).substr(start_);
                start_ = buffer_.size();
                return true;
            }
            buffer_.erase(0, start_);
            start_ = 0;
            char block[1 << 16];
            const std::size_t read = std::fread(block, 1, sizeof block, in_);
            if (read == 0) done_ = true;
            buffer_.append(block, read);
        }
    }

private:
    std::FILE* in_;
    std::string buffer_;
    std::size_t start_ = 0;
    bool done_ = false;
};

struct Chunk {
    std::vector<double> values[2];
    std::vector<std::size_t> row;       // the outcome each parsed line fills
    std::vector<Outcome> outcomes;      // one per line, in order
    std::vector<Outcome> solved;        // one per parsed line
};

class Batch {
public:
    explicit Batch(const Options& options)
        : options_(options),
          columns_(columnsOf(options, defaultColumns(options))),
          saturation_(needsSaturation(columns_)),
          writer_(options, columns_, stdout) {}

    int run(std::FILE* in) {
        writer_.header();
        LineReader reader(in);
        std::string_view line;
        bool first = true;
        while (reader.next(line)) {
            line = trimmed(line);
            if (line.empty() || line.front() == '#') continue;
            if (first && isHeader(line)) continue;
            first = false;
            add(line);
            if (chunk_.outcomes.size() == chunkRows) solveAndWrite();
        }
        solveAndWrite();
        writer_.flush();
        return allSolved_ ? exitSolved : exitNoProperAnswer;
    }

private:
    static std::vector<Property> defaultColumns(const Options& options) {
        std::vector<Property> columns{options.batchInputs[0], options.batchInputs[1]};
        for (const Property property : {Property::p, Property::T, Property::x, Property::h, Property::s, Property::rho}) {
            if (property != columns[0] && property != columns[1]) columns.push_back(property);
        }
        return columns;
    }

    // A first line that does not start with a number names the columns.
    static bool isHeader(std::string_view line) {
        std::size_t used = 0;
        return !parseLeadingNumber(line, used);
    }

    void add(std::string_view line) {
        Outcome& outcome = chunk_.outcomes.emplace_back();
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) {
            outcome.reason = "the line does not hold two values";
            return;
        }
        const std::string_view cells[2] = {trimmed(line.substr(0, comma)), trimmed(line.substr(comma + 1))};
        double values[2];
        for (int i = 0; i < 2; ++i) {
            const Property property = options_.batchInputs[i];
            const Unit* unit = options_.batchUnits[i] ? &*options_.batchUnits[i] : nullptr;
            const std::optional<double> value = parseQuantity(cells[i], infoOf(property).quantity, unit);
            if (!value) {
                outcome.reason = "a value is not a number, or its unit is not one of its property";
                return;
            }
            values[i] = *value;
        }
        chunk_.values[0].push_back(values[0]);
        chunk_.values[1].push_back(values[1]);
        chunk_.row.push_back(chunk_.outcomes.size() - 1);
    }

    void solveAndWrite() {
        chunk_.solved.resize(chunk_.row.size());
        solveMany(options_.batchInputs, chunk_.values[0], chunk_.values[1], chunk_.solved, saturation_, options_.showRecord);
        for (std::size_t i = 0; i < chunk_.row.size(); ++i) chunk_.outcomes[chunk_.row[i]] = chunk_.solved[i];
        for (const Outcome& outcome : chunk_.outcomes) {
            writer_.row(outcome);
            allSolved_ = allSolved_ && outcome.solved;
        }
        chunk_.values[0].clear();
        chunk_.values[1].clear();
        chunk_.row.clear();
        chunk_.outcomes.clear();
    }

    const Options& options_;
    std::vector<Property> columns_;
    bool saturation_;
    RowWriter writer_;
    Chunk chunk_;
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
