// The unit exports as a host reaches them: the built library loaded at run time and every export
// found by its undecorated name. Results are compared with the formulas, typed here independently.
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "ipm/unitInterface.h"
#include "sharedLibrary.h"
#include "unitFormulas.h"

namespace {

using Units = ipm::unitInterface;
using ExportOfA = double (*)(const double*);
using ExportOfAM = double (*)(const double*, const double*);

using unitFormulas::ConversionOfA;
using unitFormulas::ConversionOfAM;

const std::vector<ConversionOfA> conversionsOfA = unitFormulas::exportedOnly(unitFormulas::conversionsOfA);
const std::vector<ConversionOfAM> conversionsOfAM = unitFormulas::exportedOnly(unitFormulas::conversionsOfAM);

const double samples[] = {-40.0, 0.0, 1.0, 32.0, 212.0, 273.15, 1e5};
const double molarMasses[] = {114.0416, 1.0, 0.5};

// The library, loaded once per process. Every conversion export is also called once right after
// loading, with null arguments: the slot is empty then, so an export must neither fail nor
// dereference anything.
class Library {
    // Declared first: the exports below are resolved through it.
    host::SharedLibrary library_{R1234ZE_LIBRARY_PATH};
    std::vector<double> resultsAtLoad_;

public:
    static const Library& get() {
        static const Library library;
        return library;
    }

    template <class Function>
    Function symbol(const char* name) const {
        return library_.function<std::remove_pointer_t<Function>>(name);
    }

    ExportOfA exportOfA(const ConversionOfA& c) const { return symbol<ExportOfA>(c.name); }
    ExportOfAM exportOfAM(const ConversionOfAM& c) const { return symbol<ExportOfAM>(c.name); }

    bool loaded() const { return library_.loaded(); }
    const std::string& loadError() const { return library_.error(); }
    const std::vector<double>& resultsAtLoad() const { return resultsAtLoad_; }

    void* (*const InitialDll)() = symbol<void* (*)()>("InitialDll");
    void (*const ReleaseDll)() = symbol<void (*)()>("ReleaseDll");
    Units* (*const InitialDll2)() = symbol<Units* (*)()>("InitialDll2");
    void (*const ReleaseDll2)() = symbol<void (*)()>("ReleaseDll2");
    Units* (*const createUnit)() = symbol<Units* (*)()>("createUnit");
    void (*const deleteUnit)(Units*) = symbol<void (*)(Units*)>("deleteUnit");

private:
    Library() {
        for (const ConversionOfA& c : conversionsOfA)
            if (ExportOfA f = exportOfA(c)) resultsAtLoad_.push_back(f(nullptr));
        for (const ConversionOfAM& c : conversionsOfAM)
            if (ExportOfAM f = exportOfAM(c)) resultsAtLoad_.push_back(f(nullptr, nullptr));
    }
};

// Every test starts and ends with both slots empty.
class unitExports : public ::testing::Test {
protected:
    const Library& library = Library::get();

    void SetUp() override {
        ASSERT_TRUE(library.loaded()) << library.loadError();
        ASSERT_NE(library.InitialDll, nullptr);
        ASSERT_NE(library.ReleaseDll, nullptr);
        ASSERT_NE(library.InitialDll2, nullptr);
        ASSERT_NE(library.ReleaseDll2, nullptr);
        ASSERT_NE(library.createUnit, nullptr);
        ASSERT_NE(library.deleteUnit, nullptr);
        for (const ConversionOfA& c : conversionsOfA) ASSERT_NE(library.exportOfA(c), nullptr) << c.name;
        for (const ConversionOfAM& c : conversionsOfAM) ASSERT_NE(library.exportOfAM(c), nullptr) << c.name;
        library.ReleaseDll2();
        library.ReleaseDll();
    }
    void TearDown() override {
        if (!library.loaded()) return;
        library.ReleaseDll2();
        library.ReleaseDll();
    }

    // Each conversion export with null arguments, which it must not read while the slot is empty.
    void expectZeroFromEveryExport(const char* when) const {
        for (const ConversionOfA& c : conversionsOfA) EXPECT_EQ(library.exportOfA(c)(nullptr), 0.0) << c.name << when;
        for (const ConversionOfAM& c : conversionsOfAM)
            EXPECT_EQ(library.exportOfAM(c)(nullptr, nullptr), 0.0) << c.name << when;
    }

    void expectFormulasFromEveryExport() const {
        for (const ConversionOfA& c : conversionsOfA)
            for (double a : samples) EXPECT_EQ(library.exportOfA(c)(&a), c.formula(a)) << c.name << "(" << a << ")";
        for (const ConversionOfAM& c : conversionsOfAM)
            for (double a : samples)
                for (double M : molarMasses)
                    EXPECT_EQ(library.exportOfAM(c)(&a, &M), c.formula(a, M)) << c.name << "(" << a << ", " << M << ")";
    }
};

TEST_F(unitExports, ReturnZeroAfterLoadingWithoutReadingArguments) {
    const std::vector<double>& results = library.resultsAtLoad();
    ASSERT_EQ(results.size(), std::size(conversionsOfA) + std::size(conversionsOfAM));
    for (double result : results) EXPECT_EQ(result, 0.0);
}

TEST_F(unitExports, ReturnZeroWhileTheUnitSlotIsEmpty) {
    ASSERT_NE(library.InitialDll(), nullptr);
    expectZeroFromEveryExport(" with the fluid slot filled");

    Units* owned = library.createUnit();
    ASSERT_NE(owned, nullptr);
    expectZeroFromEveryExport(" after createUnit");
    library.deleteUnit(owned);
    library.deleteUnit(nullptr);

    ASSERT_NE(library.InitialDll2(), nullptr);
    library.ReleaseDll2();
    expectZeroFromEveryExport(" after ReleaseDll2");
    library.ReleaseDll2();
    expectZeroFromEveryExport(" after a second ReleaseDll2");
}

TEST_F(unitExports, FollowTheFormulasOnceInitialised) {
    ASSERT_NE(library.InitialDll2(), nullptr);
    expectFormulasFromEveryExport();
}

TEST_F(unitExports, AnOwnedObjectAnswersAsTheExportsDo) {
    ASSERT_NE(library.InitialDll2(), nullptr);
    Units* owned = library.createUnit();
    ASSERT_NE(owned, nullptr);
    for (const ConversionOfA& c : conversionsOfA)
        for (double a : samples) EXPECT_EQ((owned->*c.operation)(a), library.exportOfA(c)(&a)) << c.name;
    for (const ConversionOfAM& c : conversionsOfAM)
        for (double a : samples)
            for (double M : molarMasses)
                EXPECT_EQ((owned->*c.operation)(a, M), library.exportOfAM(c)(&a, &M)) << c.name;
    library.deleteUnit(owned);
}

// Under the address sanitizer this also shows that the exports use the second object: the first
// is deleted while they run, and ReleaseDll2 deletes the second without a double free.
TEST_F(unitExports, SecondInitialDll2ReplacesTheSlotAndKeepsTheFirstObject) {
    Units* first = library.InitialDll2();
    Units* second = library.InitialDll2();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);

    EXPECT_EQ(first->F_to_K(32), 273.15);
    EXPECT_EQ(first->Mol_to_kg(114.0416, 114.0416), 1000.0);
    library.deleteUnit(first);

    expectFormulasFromEveryExport();
    library.ReleaseDll2();
    expectZeroFromEveryExport(" after ReleaseDll2");
}

}  // namespace
