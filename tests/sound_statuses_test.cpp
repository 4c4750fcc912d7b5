// A status of 0 or 501 is a promise: the state lies inside the table's valid data, and a flash's
// state reproduces the inputs it was given. Each case below once came back with a success code
// for a state that breaks that promise, or with a code the call never wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "flash/flashOperations.h"
#include "fluid/pointProperties.h"
#include "fluid/records.h"
#include "r1234ze_status.h"

using namespace Vapora;
using namespace Vapora::fluid;

namespace {

// Every Gen record reads the same cell and reports the same status.
template <class Record>
std::int32_t statusOf(void (*record)(double, double, Record&, std::int32_t&), double p, double x) {
    Record r;
    std::int32_t status = -1;
    record(p, x, r, status);
    return status;
}

}  // namespace

TEST(SoundStatuses, RecordsReportOnlyValidStatesAsInRange) {
    struct Case { double p, x; std::int32_t status; const char* what; };
    const Case cases[] = {
        // Where the band reaches an edge column, an x beyond the table lies in the edge cell.
        {3.2e6, -9.0, R1234ZE_QUALITY_OUT_OF_BAND, "below the first column"},
        {3.2e6, 5.0, R1234ZE_QUALITY_OUT_OF_BAND, "above the last column"},
        {3310000.0, -5.27, R1234ZE_QUALITY_OUT_OF_BAND, "just below the first column, top row"},
        {3310000.0, 2.23, R1234ZE_QUALITY_OUT_OF_BAND, "just above the last column, top row"},
        {3310000.0, -5.0, R1234ZE_OK, "inside the first cell, top row"},
        {3310000.0, 2.22, R1234ZE_OK, "on the last column"},
        // The band's lowest node is colder than the lowest valid temperature.
        {20000.0, -0.315, R1234ZE_QUALITY_OUT_OF_BAND, "colder than Tlow in the band's lowest cell"},
        {20000.0, -0.30, R1234ZE_OK, "on the next node"},
        {2796000.0, -3.5, R1234ZE_QUALITY_OUT_OF_BAND, "colder than Tlow in a coarse column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ": p = " << c.p << ", x = " << c.x);
        EXPECT_EQ(statusOf(computeGenValues_px, c.p, c.x), c.status);
        EXPECT_EQ(statusOf(computeGenTransportValues_px, c.p, c.x), c.status);
        EXPECT_EQ(statusOf(computeGenDxValues_px, c.p, c.x), c.status);
        EXPECT_EQ(statusOf(computeGenBasicDrhoValues_px, c.p, c.x), c.status);
    }
}

// A flash writes its status on every path: a stale value passed in never comes back.
TEST(SoundStatuses, FlashesWriteTheirStatusWhateverWasPassedIn) {
    const double p = 300000.0, x = 1.2, T = T_px(p, x), s = s_px(p, x), dTsh = dTsh_px(p, x);
    GenFlashValues gen;
    SatValues sat;
    const std::pair<const char*, std::function<void(std::int32_t&)>> cases[] = {
        {"computeGenValues_pT", [&](std::int32_t& st) { flash::computeGenValues_pT(p, T, gen, st); }},
        {"computeSatValues_sx", [&](std::int32_t& st) { flash::computeSatValues_sx(s, x, sat, st); }},
        {"computeGenValues_dTshx", [&](std::int32_t& st) { flash::computeGenValues_dTshx(dTsh, x, gen, st); }},
        {"computeSatValues_dTshx", [&](std::int32_t& st) { flash::computeSatValues_dTshx(dTsh, x, sat, st); }},
    };
    for (const auto& [name, call] : cases) {
        for (const std::int32_t stale : {501, 405, -12345}) {
            std::int32_t status = stale;
            call(status);
            EXPECT_EQ(status, R1234ZE_OK) << name << " with " << stale << " passed in";
        }
    }
}
