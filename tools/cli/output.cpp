/*
 * Turns outcomes into text as an aligned table, CSV or JSON lines. RowFormatter settles units and
 * headers once, when it is built, and then appends rows to a string the caller owns. A single
 * state reuses it for CSV and JSON, but has its own layout of one property a line for the table.
 * Values stay in SI until they are formatted, and an undefined one becomes '-', an empty field or
 * null, depending on the format.
 */
#include "output.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "concat.h"

namespace cli {
namespace {

constexpr int tableDigits = 7;  // the table holds single-precision values
// Wide enough for the longest ordinary item at seven digits: "-1.234567e-05" has 13 characters.
constexpr std::size_t tableColumnWidth = 13;

// Appends a number: shortest round-trip form, or tableDigits significant digits.
void appendNumber(std::string& text, double value, bool roundTrip) {
    // The longest shortest-form double takes 24 characters, such as "-2.2250738585072014e-308", so
    // to_chars cannot run out of room and its error code needs no check.
    char digits[32];
    const auto result = roundTrip ? std::to_chars(digits, digits + sizeof digits, value)
                                  : std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, tableDigits);
    text.append(digits, result.ptr);
}

// A value as a table shows it: '-' where it is undefined.
std::string tableItem(double shown) {
    std::string item;
    if (std::isnan(shown)) item = "-";
    else appendNumber(item, shown, false);
    return item;
}

// An item longer than width is written whole, which shifts the rest of the line but loses no
// digits.
void appendPadded(std::string& text, std::string_view item, std::size_t width, bool right) {
    const std::size_t pad = item.size() < width ? width - item.size() : 0;
    if (right) text.append(pad, ' ');
    text.append(item);
    if (!right) text.append(pad, ' ');
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
void appendCsvField(std::string& text, std::string_view field) {
    if (field.find_first_of(",\"\n") == std::string_view::npos) {
        text.append(field);
        return;
    }
    // A quote inside the field is doubled, so a"b is written as "a""b".
    text += '"';
    for (const char c : field) {
        if (c == '"') text += '"';
        text += c;
    }
    text += '"';
}

// Escapes quotes and backslashes only, so the field must hold no control characters.
void appendJsonString(std::string& text, std::string_view field) {
    text += '"';
    for (const char c : field) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    text += '"';
}

// An unsolved outcome must carry a reason, because the callers turn this pointer into a string
// without a null check.
const char* statusOf(const Outcome& outcome) { return outcome.solved ? "ok" : outcome.reason; }

bool showsValues(const Options& options, const Outcome& outcome) { return outcome.solved || options.showRecord; }

}  // namespace

RowFormatter::RowFormatter(const Options& options, std::vector<Property> columns)
    : format_(options.format), columns_(std::move(columns)) {
    for (const Property property : columns_) {
        // The pointers stay valid because outputUnit returns a reference into a static table.
        // units_ and headers_ run parallel to columns_, and row uses one index for the three.
        units_.push_back(&outputUnit(infoOf(property).quantity, options.units));
        headers_.emplace_back(infoOf(property).name);
        // Dimensionless columns get no brackets: in engineering units the headers read "p [bar]"
        // but plain "x".
        if (units_.back()->symbol != "-") headers_.back() += concat({" [", units_.back()->symbol, "]"});
    }
}

void RowFormatter::header(std::string& text) const {
    // JSON rows carry the property names themselves.
    if (format_ == Format::Json) return;
    for (const std::string& name : headers_) {
        if (format_ == Format::Csv) {
            appendCsvField(text, name);
            text += ',';
        } else {
            // row computes the same width from the same header, which keeps headings and values
            // aligned.
            appendPadded(text, name, std::max(tableColumnWidth, name.size()), true);
            text += ' ';
        }
    }
    text += format_ == Format::Csv ? "status\n" : "  status\n";
}

void RowFormatter::value(double si, const Unit& unit, std::size_t width, std::string& text) const {
    const double shown = fromSI(si, unit);
    switch (format_) {
    case Format::Csv:
        // CSV leaves an undefined value as an empty field, so the number of fields in a row stays
        // the same.
        if (!std::isnan(shown)) appendNumber(text, shown, true);
        text += ',';
        break;
    case Format::Json:
        // JSON has no notation for NaN or infinity, so both become null.
        if (std::isfinite(shown)) appendNumber(text, shown, true);
        else text += "null";
        break;
    case Format::Table:
        appendPadded(text, tableItem(shown), width, true);
        text += ' ';
        break;
    }
}

void RowFormatter::row(const Outcome& outcome, std::string& text) const {
    if (format_ == Format::Json) text += '{';
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (format_ == Format::Json) {
            appendJsonString(text, infoOf(columns_[i]).name);
            text += ':';
        }
        value(outcome.state[columns_[i]], *units_[i], std::max(tableColumnWidth, headers_[i].size()), text);
        // The comma can follow every value because the status member closes the object.
        if (format_ == Format::Json) text += ',';
    }
    switch (format_) {
    case Format::Csv: appendCsvField(text, statusOf(outcome)); text += '\n'; break;
    case Format::Json: text += "\"status\":"; appendJsonString(text, statusOf(outcome)); text += "}\n"; break;
    case Format::Table: text += "  "; text += statusOf(outcome); text += '\n'; break;
    }
}

// A pressure of 1e6 Pa in engineering units gives "p = 10 bar".
std::string describeInput(const Input& input, UnitSystem units) {
    const Unit& unit = outputUnit(infoOf(input.property).quantity, units);
    std::string text(infoOf(input.property).name);
    text += " = ";
    appendNumber(text, fromSI(input.value, unit), false);
    if (unit.symbol != "-") {
        text += ' ';
        text += unit.symbol;
    }
    return text;
}

void writeState(const Options& options, std::span<const Property> columns, const Outcome& outcome,
                const std::string& title, std::FILE* out) {
    // For programs the state is a single row: title, note and numeric status are left out, and a
    // failure shows in the status column.
    if (options.format != Format::Table) {
        const RowFormatter formatter(options, {columns.begin(), columns.end()});
        std::string text;
        formatter.header(text);
        formatter.row(outcome, text);
        std::fputs(text.c_str(), out);
        return;
    }
    std::string text = title + "\n";
    if (!outcome.solved) text += concat({"  no proper answer: ", outcome.reason, "\n"});
    if (showsValues(options, outcome)) {
        for (const Property property : columns) {
            const Unit& unit = outputUnit(infoOf(property).quantity, options.units);
            const std::string item = tableItem(fromSI(outcome.state[property], unit));
            text += "  ";
            appendPadded(text, infoOf(property).name, 9, false);
            appendPadded(text, item, 14, true);
            text += ' ';
            text += unit.symbol;
            text += '\n';
        }
    }
    if (*outcome.statusText != '\0') {
        text += "  ";
        appendPadded(text, "status", 9, false);
        appendPadded(text, std::to_string(outcome.status), 14, true);
        text += "   ";
        text += outcome.statusText;
        text += '\n';
    }
    // The note remarks on the values, so it appears only when they do.
    if (outcome.note != nullptr && showsValues(options, outcome)) text += concat({"  note: ", outcome.note, "\n"});
    std::fputs(text.c_str(), out);
}

}  // namespace cli
