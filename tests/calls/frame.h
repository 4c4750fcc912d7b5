// The arguments and results of one call of any entry point, and the table of entry points that
// tools/calltable/generate_call_table.py writes from the public headers.
//
// Each double argument, by value or by pointer, takes the next block of the frame; a pointer
// points at the whole block, so arrays of up to blockLength values fit. Statuses, texts,
// records and the objects an entry point takes or returns have slots of their own. A caller
// fills the blocks, sets the objects, calls entry.call(frame) and reads what was written.
#ifndef R1234ZE_TESTS_CALLS_FRAME_H
#define R1234ZE_TESTS_CALLS_FRAME_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "ipm/unitInterface.h"
#include "r1234ze.h"
#include "r1234ze/state.h"
#include "vapora/RefrigerantInterface.h"

namespace calls {

// Where an entry point lives: a flat C function, or an operation of one of the two objects.
enum class Owner { exports, fluid, units };

struct Frame;

struct Entry {
    const char* name;
    Owner owner;
    int blocks;                       // double arguments, in order
    const char* const* blockNames;    // their parameter names (p, x, T, M ...)
    int integers;                     // integer and enumeration arguments, in order
    const char* const* integerNames;  // their parameter names (input1, interpolation ...)
    void (*call)(Frame&);
};

struct Frame {
    static constexpr int blockCount = 24;
    static constexpr int blockLength = 8;
    static constexpr int textCount = 8;
    static constexpr int integerCount = 4;
    static constexpr std::size_t textBytes = 200;

    // Arguments.
    double blocks[blockCount][blockLength];
    std::int32_t statuses[blockLength];
    char texts[textCount][textBytes];
    const char* componentNames[20];
    alignas(std::max_align_t) unsigned char recordBytes[4096];  // a record, or an array of up to 8
    std::int64_t integerArguments[integerCount] = {};
    std::size_t countArgument = 1;
    const char* stringArguments[textCount] = {};
    Vapora::RefrigerantInterface* fluidObject = nullptr;  // the object an operation is called on
    ipm::unitInterface* unitObject = nullptr;
    R1234zeFluid* fluidArgumentObject = nullptr;  // the object an export takes (to destroy it)
    R1234zeUnits* unitsArgumentObject = nullptr;
    double columnValues[blockLength][blockLength];  // output columns of the array form
    double* columnPointers[blockLength];

    // Results.
    std::size_t recordSize = 0;
    double resultValue = 0.0;
    std::int64_t resultInteger = 0;
    char resultText[textBytes] = {};
    R1234zeFluid* createdFluid = nullptr;
    R1234zeUnits* createdUnits = nullptr;

    // Every output slot set to one byte pattern, so that what a call writes shows.
    void clearOutputs(unsigned char pattern) {
        std::memset(statuses, pattern, sizeof statuses);
        std::memset(texts, pattern, sizeof texts);
        std::memset(componentNames, 0, sizeof componentNames);
        std::memset(recordBytes, pattern, sizeof recordBytes);
        std::memset(columnValues, pattern, sizeof columnValues);
        std::memset(resultText, 0, sizeof resultText);
        recordSize = 0;
        resultValue = 0.0;
        resultInteger = 0;
        createdFluid = nullptr;
        createdUnits = nullptr;
    }

    // Whether two frames hold the same results, bit for bit (blocks, statuses, texts, record).
    bool sameOutputs(const Frame& o) const {
        return std::memcmp(blocks, o.blocks, sizeof blocks) == 0 &&
               std::memcmp(statuses, o.statuses, sizeof statuses) == 0 &&
               std::memcmp(texts, o.texts, sizeof texts) == 0 && recordSize == o.recordSize &&
               std::memcmp(recordBytes, o.recordBytes, recordSize) == 0 &&
               std::memcmp(columnValues, o.columnValues, sizeof columnValues) == 0 &&
               std::memcmp(&resultValue, &o.resultValue, sizeof resultValue) == 0 &&
               resultInteger == o.resultInteger && std::memcmp(resultText, o.resultText, sizeof resultText) == 0;
    }

    // What the generated thunks ask for.
    double* block(int i) { return blocks[i]; }
    double value(int i) const { return blocks[i][0]; }
    std::int32_t* status() { return statuses; }
    char* text(int i) { return texts[i]; }
    const char* string(int i) const { return stringArguments[i]; }
    const char** names() { return componentNames; }
    std::int64_t integer(int i) const { return integerArguments[i]; }
    double* const* columns() {
        for (int i = 0; i < blockLength; ++i) columnPointers[i] = columnValues[i];
        return columnPointers;
    }
    std::size_t count() const { return countArgument; }
    Vapora::RefrigerantInterface* fluid() const { return fluidObject; }
    ipm::unitInterface* units() const { return unitObject; }
    R1234zeFluid* fluidArgument() const { return fluidArgumentObject; }
    R1234zeUnits* unitsArgument() const { return unitsArgumentObject; }

    template <class Record>
    Record* record() {
        static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) <= sizeof recordBytes);
        recordSize = sizeof(Record);
        return std::launder(reinterpret_cast<Record*>(recordBytes));
    }

    void result(double v) { resultValue = v; }
    void result(const char* text) {
        if (text != nullptr) std::strncpy(resultText, text, textBytes - 1);
    }
    void result(R1234zeFluid* object) { createdFluid = object; }
    void result(R1234zeUnits* object) { createdUnits = object; }
    template <class Integer>
        requires std::is_integral_v<Integer> || std::is_enum_v<Integer>
    void result(Integer v) {
        resultInteger = static_cast<std::int64_t>(v);
    }
};

}  // namespace calls

#include "callTable.inc"

namespace calls {

inline constexpr std::size_t entryCount = sizeof table / sizeof table[0];

}  // namespace calls

#endif
