/*
 * Turns the argument list into either a filled Options or one error message. A single pass applies
 * the options as it meets them and collects everything else as positional arguments; after that
 * pass, the first word and the number of positionals choose the command. The helpers split lists,
 * look up properties and units and read numbers. They report failure by an empty optional or false
 * and leave the message in an error string passed by reference, which parseArguments wraps into
 * its result.
 */
#include "arguments.h"

#include <cmath>
#include <string_view>

#include "concat.h"
#include "legacySolver.h"

namespace cli {
namespace {

// The message in parseRange spells this number out, so the two must change together.
constexpr double maximumRangeRows = 10000;

// Keeps empty pieces: "p,,T" gives three parts, and empty text gives one empty part, so the result
// has at least one element. The parts are views into text, so the characters behind it must
// outlive them.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Looks up a property and accepts it only when canBeInput allows it. An unknown name falls through
// to the last return, where property is already empty; error is written only on failure.
std::optional<Property> inputProperty(std::string_view name, std::string& error) {
    const std::optional<Property> property = propertyByName(name);
    if (!property) {
        error = concat({"unknown property '", name, "'"});
    } else if (!canBeInput(*property)) {
        error = concat({"'", name, "' cannot be an input (inputs: p T x h s v rho u Ts dTsh)"});
        return std::nullopt;
    }
    return property;
}

// The property's quantity is what the text is read as, and the message takes its example unit from
// that same quantity, so the hint fits whichever property failed.
std::optional<double> valueOf(Property property, std::string_view text, std::string& error,
                              const Unit* defaultUnit = nullptr) {
    const std::optional<double> value = parseQuantity(text, infoOf(property).quantity, defaultUnit);
    if (!value) {
        error = concat({"'", text, "' is not a value of ", infoOf(property).name,
                        " (a number, then optionally a unit such as ",
                        outputUnit(infoOf(property).quantity, UnitSystem::Engineering).symbol, ")"});
    }
    return value;
}

// The unit written after the number in text, as a unit of quantity; nothing for a bare number.
std::optional<Unit> unitWritten(std::string_view text, Quantity quantity) {
    // used receives the number of characters the number took. For "30bar" it is 2 and "bar" is
    // looked up; for "30" it equals the size and there is no unit to look up.
    std::size_t used = 0;
    if (!parseLeadingNumber(text, used) || used == text.size()) return std::nullopt;
    return unitBySymbol(text.substr(used), quantity);
}

// Cuts NAME=LOW..HIGH:STEP into its pieces: "T=-20C..60C:5" gives T, -20C, 60C and 5. HIGH may lie
// below LOW; the typed step is positive either way and gets its sign at the end.
std::optional<Range> parseRange(std::string_view text, std::string& error) {
    const std::size_t equals = text.find('=');
    const std::size_t dots = text.find("..");
    // The colon has to follow the dots, or the length colon - dots - 2 of the high bound would
    // wrap around. It cannot sit at dots + 1, which is the second dot, so the length is at least
    // 0.
    const std::size_t colon = text.rfind(':');
    if (equals == std::string_view::npos || dots == std::string_view::npos || colon == std::string_view::npos ||
        colon < dots) {
        error = "a saturation range reads T=LOW..HIGH:STEP or p=LOW..HIGH:STEP";
        return std::nullopt;
    }
    const std::optional<Property> property = propertyByName(text.substr(0, equals));
    // Comparing the optional itself also covers an unknown name, since an empty optional differs
    // from both T and p.
    if (property != Property::T && property != Property::p) {
        error = "a saturation range is one of T or p";
        return std::nullopt;
    }
    const std::string_view low = text.substr(equals + 1, dots - equals - 1);
    const std::string_view high = text.substr(dots + 2, colon - dots - 2);
    const std::string_view step = text.substr(colon + 1);
    const Quantity quantity = infoOf(*property).quantity;
    // A temperature step is a difference, not a point on a scale: 5C as a step means 5 K, while as
    // a temperature it would be 278.15 K.
    const Quantity stepQuantity = quantity == Quantity::Temperature ? Quantity::TemperatureDifference : quantity;
    const std::optional<double> first = valueOf(*property, low, error);
    // The high bound is read only after the low one succeeded, so testing last alone covers both
    // and error describes the first bad bound.
    const std::optional<double> last = first ? valueOf(*property, high, error) : std::nullopt;
    if (!last) return std::nullopt;
    // A bare step is in the unit of the range's bounds: p=1bar..30bar:1 steps by 1 bar.
    std::optional<Unit> boundUnit = unitWritten(high, stepQuantity);
    // The unit of the high bound wins, and the low bound is asked only if the high one yields
    // none. With neither, parseQuantity gets no default unit.
    if (!boundUnit) boundUnit = unitWritten(low, stepQuantity);
    const std::optional<double> increment = parseQuantity(step, stepQuantity, boundUnit ? &*boundUnit : nullptr);
    // The negated comparison refuses NaN along with zero and negative steps.
    if (!increment || !(*increment > 0.0)) {
        error = "the step of a saturation range must be a positive number";
        return std::nullopt;
    }
    // Counts both ends: T=-20C..60C:5 gives 80 / 5 + 1 = 17 rows. The negated test below turns
    // away a NaN count as well as one that is too large.
    const double rows = std::fabs(*last - *first) / *increment + 1.0;
    if (!std::isfinite(*first) || !std::isfinite(*last) || !(rows <= maximumRangeRows)) {
        error = "a saturation range has finite bounds and at most 10000 rows";
        return std::nullopt;
    }
    // The step takes the direction of the range: T=60C..-20C:5 is stored with step -5. Equal
    // bounds keep it positive.
    return Range{*property, *first, *last, *last >= *first ? *increment : -*increment};
}

// Appends to outputs, so a second -o adds to the first, and typed order and duplicates are kept.
// On failure the names before the bad one are already stored; parseArguments then drops the whole
// Options.
bool parseOutputs(std::string_view list, std::vector<Property>& outputs, std::string& error) {
    if (list == "all") {
        // Relies on the Property values running from 0 to propertyCount - 1 without gaps.
        for (std::size_t i = 0; i < propertyCount; ++i) outputs.push_back(static_cast<Property>(i));
        return true;
    }
    for (const std::string_view name : splitAt(list, ',')) {
        const std::optional<Property> property = propertyByName(name);
        if (!property) {
            error = concat({"unknown property '", name, "' in -o (r1234ze help lists them)"});
            return false;
        }
        outputs.push_back(*property);
    }
    return true;
}

// "p,T" or "p[bar],T[C]": the two columns of a batch file and the unit of their bare numbers.
bool parseBatchColumns(std::string_view text, Options& options, std::string& error) {
    const std::vector<std::string_view> columns = splitAt(text, ',');
    if (columns.size() != 2) {
        error = "--batch takes two input properties, for example --batch p,T";
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        std::string_view name = columns[static_cast<std::size_t>(i)];
        std::string_view unit;
        // For "p[bar]", open is 1 and the size is 6, so the unit is the 3 characters from index 2
        // and the name becomes "p". name.back() is reached only once a bracket was found, so name
        // is not empty there.
        if (const std::size_t open = name.find('['); open != std::string_view::npos && name.back() == ']') {
            unit = name.substr(open + 1, name.size() - open - 2);
            name = name.substr(0, open);
        }
        const std::optional<Property> property = inputProperty(name, error);
        if (!property) return false;
        options.batchInputs[i] = *property;
        // Empty brackets, as in "p[]", count as no unit given.
        if (!unit.empty()) {
            options.batchUnits[i] = unitBySymbol(unit, infoOf(*property).quantity);
            if (!options.batchUnits[i]) {
                error = concat({"'", unit, "' is not a unit of ", infoOf(*property).name});
                return false;
            }
        }
    }
    return true;
}

// Other arguments with a single dash stay positional. A negative number such as -5 can therefore
// be a value of a legacy pair, and a lone "-" can name standard input.
bool isOption(std::string_view argument) {
    return argument.starts_with("--") || argument == "-o" || argument == "-h";
}

}  // namespace

std::optional<Input> parseNamedInput(const std::string& text, std::string& error) {
    // Cut at the first '='; anything after it, further '=' signs included, belongs to the value.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        error = concat({"'", text, "' is not NAME=VALUE"});
        return std::nullopt;
    }
    const std::optional<Property> property = inputProperty(std::string_view(text).substr(0, equals), error);
    if (!property) return std::nullopt;
    const std::optional<double> value = valueOf(*property, std::string_view(text).substr(equals + 1), error);
    if (!value) return std::nullopt;
    return Input{*property, *value};
}

// The result holds either options with an empty error, or an error without options. An error
// returns at once, so the message is about the first problem met.
ParseResult parseArguments(int argc, const char* const* argv) {
    Options options;
    std::vector<std::string> positional;
    bool batch = false;
    std::string error;
    auto fail = [&](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };

    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (!isOption(argument)) {
            positional.emplace_back(argument);
            continue;
        }
        std::string_view name = argument;
        std::optional<std::string_view> value;
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        // Gives the text after '=', or else consumes the next argument by advancing i, so the loop
        // does not see it again; call it at most once per option. "--format=" counts as a given
        // but empty value, and the next argument is taken even if it looks like an option.
        auto takeValue = [&]() -> std::optional<std::string_view> {
            if (value) return value;
            if (i + 1 < argc) return std::string_view(argv[++i]);
            return std::nullopt;
        };
        // Help and version end the parsing here: later arguments are not examined, but an error in
        // an earlier one has already returned.
        if (name == "--help" || name == "-h") {
            options.command = Command::Help;
            return {options, {}};
        }
        if (name == "--version") {
            options.command = Command::Version;
            return {options, {}};
        }
        // Handled before takeValue because it has no value; further down it would swallow the next
        // argument.
        if (name == "--show-record") {
            options.showRecord = true;
            continue;
        }
        const std::optional<std::string_view> given = takeValue();
        if (!given) return fail(std::string(name) + " needs a value");
        if (name == "--units") {
            const std::optional<UnitSystem> system = unitSystemByName(*given);
            if (!system) return fail("--units is one of si, eng, ip");
            options.units = *system;
        } else if (name == "--format") {
            if (*given == "table") options.format = Format::Table;
            else if (*given == "csv") options.format = Format::Csv;
            else if (*given == "json") options.format = Format::Json;
            else return fail("--format is one of table, csv, json");
        } else if (name == "-o" || name == "--output") {
            if (!parseOutputs(*given, options.outputs, error)) return fail(error);
        } else if (name == "--interpolation") {
            if (*given == "cubic") options.interpolation = Interpolation::Cubic;
            else if (*given == "bilinear") options.interpolation = Interpolation::Bilinear;
            else return fail("--interpolation is one of cubic, bilinear");
        } else if (name == "--threads") {
            std::size_t used = 0;
            const std::optional<double> count = parseLeadingNumber(*given, used);
            // used must reach the end, which refuses "8x"; the negated range test refuses NaN too,
            // and the floor test refuses 2.5. What remains converts to unsigned exactly.
            if (!count || used != given->size() || !(*count >= 1 && *count <= 256) || *count != std::floor(*count))
                return fail("--threads takes a whole number from 1 to 256");
            options.threads = static_cast<unsigned>(*count);
        } else if (name == "--batch") {
            if (!parseBatchColumns(*given, options, error)) return fail(error);
            batch = true;
        } else {
            return fail(concat({"unknown option '", name, "'"}));
        }
    }

    // Decided after the loop, so options may stand before or after the file name. Without a file
    // name, batchFile keeps its "-".
    if (batch) {
        if (positional.size() > 1) return fail("--batch reads one file, or standard input");
        options.command = Command::Batch;
        if (!positional.empty()) options.batchFile = positional[0];
        return {options, {}};
    }
    if (positional.empty()) return fail("no inputs");
    const std::string& head = positional[0];
    // The command words are tested before the counts below, or "sat" and its range would be read
    // as two NAME=VALUE inputs. help and info count as commands only when alone, while sat is
    // recognised with any number of arguments and so has its own message.
    if (positional.size() == 1 && head == "help") {
        options.command = Command::Help;
    } else if (positional.size() == 1 && head == "info") {
        options.command = Command::Info;
    } else if (head == "sat") {
        if (positional.size() != 2) return fail("sat takes one range, for example sat T=-20C..60C:5");
        const std::optional<Range> range = parseRange(positional[1], error);
        if (!range) return fail(error);
        options.command = Command::Saturation;
        options.range = *range;
    } else if (positional.size() == 2) {
        const std::optional<Input> first = parseNamedInput(positional[0], error);
        const std::optional<Input> second = first ? parseNamedInput(positional[1], error) : std::nullopt;
        if (!second) return fail(error);
        if (first->property == second->property) return fail("the two inputs name the same property");
        options.command = Command::State;
        options.first = *first;
        options.second = *second;
    } else if (positional.size() == 3) {
        // Three positionals are a pair name and its two values, in the pair's order: with pT, the
        // first value is read as a pressure and the second as a temperature.
        const LegacyPair* pair = legacyPairByName(head);
        if (pair == nullptr) return fail(concat({"unknown pair '", head, "'"}));
        const std::optional<double> a = valueOf(firstInputOf(*pair), positional[1], error);
        const std::optional<double> b = a ? valueOf(secondInputOf(*pair), positional[2], error) : std::nullopt;
        if (!b) return fail(error);
        options.command = Command::LegacyState;
        options.legacyPair = head;
        options.first = {firstInputOf(*pair), *a};
        options.second = {secondInputOf(*pair), *b};
    } else {
        // Reached with one positional that is no command word, or with four or more.
        return fail(positional.size() == 1 ? "one input is not enough: give two, for example p=10bar T=60C"
                                           : "too many arguments");
    }
    return {options, {}};
}

}  // namespace cli
