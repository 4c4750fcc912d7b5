#include "output.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace cli {
namespace {

constexpr int tableDigits = 7;  // the table holds single-precision values
constexpr std::size_t tableColumnWidth = 13;

// Appends a number: shortest round-trip form, or tableDigits significant digits.
void appendNumber(std::string& text, double value, bool roundTrip) {
    char digits[32];
    const auto result = roundTrip ? std::to_chars(digits, digits + sizeof digits, value)
                                  : std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, tableDigits);
    text.append(digits, result.ptr);
}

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
    text += '"';
    for (const char c : field) {
        if (c == '"') text += '"';
        text += c;
    }
    text += '"';
}

void appendJsonString(std::string& text, std::string_view field) {
    text += '"';
    for (const char c : field) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    text += '"';
}

const char* statusOf(const Outcome& outcome) { return outcome.solved ? "ok" : outcome.reason; }

bool showsValues(const Options& options, const Outcome& outcome) { return outcome.solved || options.showRecord; }

}  // namespace

RowWriter::RowWriter(const Options& options, std::vector<Property> columns, std::FILE* out)
    : options_(options), columns_(std::move(columns)), out_(out) {
    for (const Property property : columns_) {
        units_.push_back(&outputUnit(infoOf(property).quantity, options.units));
        headers_.emplace_back(infoOf(property).name);
        if (units_.back()->symbol != "-") headers_.back() += " [" + std::string(units_.back()->symbol) + "]";
    }
    buffer_.reserve(1 << 16);
}

RowWriter::~RowWriter() { flush(); }

void RowWriter::flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
    std::fflush(out_);
    buffer_.clear();
}

void RowWriter::header() {
    if (options_.format == Format::Json) return;
    for (const std::string& name : headers_) {
        if (options_.format == Format::Csv) {
            appendCsvField(buffer_, name);
            buffer_ += ',';
        } else {
            appendPadded(buffer_, name, std::max(tableColumnWidth, name.size()), true);
            buffer_ += ' ';
        }
    }
    buffer_ += options_.format == Format::Csv ? "status\n" : "  status\n";
}

void RowWriter::value(double si, const Unit& unit, std::size_t width) {
    const double shown = fromSI(si, unit);
    switch (options_.format) {
    case Format::Csv:
        if (!std::isnan(shown)) appendNumber(buffer_, shown, true);
        buffer_ += ',';
        break;
    case Format::Json:
        if (std::isfinite(shown)) appendNumber(buffer_, shown, true);
        else buffer_ += "null";
        break;
    case Format::Table: {
        std::string item;
        if (std::isnan(shown)) item = "-";
        else appendNumber(item, shown, false);
        appendPadded(buffer_, item, width, true);
        buffer_ += ' ';
        break;
    }
    }
}

void RowWriter::row(const Outcome& outcome) {
    if (options_.format == Format::Json) buffer_ += '{';
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (options_.format == Format::Json) {
            appendJsonString(buffer_, infoOf(columns_[i]).name);
            buffer_ += ':';
        }
        value(outcome.state[columns_[i]], *units_[i], std::max(tableColumnWidth, headers_[i].size()));
        if (options_.format == Format::Json) buffer_ += ',';
    }
    switch (options_.format) {
    case Format::Csv: appendCsvField(buffer_, statusOf(outcome)); buffer_ += '\n'; break;
    case Format::Json: buffer_ += "\"status\":"; appendJsonString(buffer_, statusOf(outcome)); buffer_ += "}\n"; break;
    case Format::Table: buffer_ += "  "; buffer_ += statusOf(outcome); buffer_ += '\n'; break;
    }
    if (buffer_.size() > (1 << 16) - 4096) flush();
}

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
    if (options.format != Format::Table) {
        RowWriter writer(options, {columns.begin(), columns.end()}, out);
        writer.header();
        writer.row(outcome);
        return;
    }
    std::string text = title + "\n";
    if (!outcome.solved) text += "  no proper answer: " + std::string(outcome.reason) + "\n";
    if (showsValues(options, outcome)) {
        for (const Property property : columns) {
            const Unit& unit = outputUnit(infoOf(property).quantity, options.units);
            const double shown = fromSI(outcome.state[property], unit);
            std::string item;
            if (std::isnan(shown)) item = "-";
            else appendNumber(item, shown, false);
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
    if (outcome.note != nullptr && showsValues(options, outcome)) text += "  note: " + std::string(outcome.note) + "\n";
    std::fputs(text.c_str(), out);
}

}  // namespace cli
