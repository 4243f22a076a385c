/*
 * Starts the device family on a simulated HID layer that fails, then works, then fails again, and
 * reads the tables back after each start. The failing start has to come first, because tables
 * loaded by an earlier success would stay.
 */
#include <gtest/gtest.h>

#include "simulator/simhid.h"
#include "velmorSdk.h"

namespace {

TEST(DeviceInit, FailingHidStartStillEnablesTheFamilyWithEmptyTables) {
    simhid::setInitFails(true);
    EXPECT_EQ(CVelmorHid_Init(), -1);

    // Three rows go in, so an empty list proves that the getter ran.
    std::list<SupportInfoStu> rows(3);
    CVelmorHid_GetSupportInfoList(rows);
    EXPECT_TRUE(rows.empty()) << "the family is enabled, and no table was loaded";
    std::map<std::string, HidInfoStu> models;
    CVelmorHid_GetHidInfoStuMapList(models);
    EXPECT_TRUE(models.empty());

    simhid::setInitFails(false);
    EXPECT_EQ(CVelmorHid_Init(), 0);
    CVelmorHid_GetSupportInfoList(rows);
    EXPECT_EQ(rows.size(), 24u);

    simhid::setInitFails(true);
    EXPECT_EQ(CVelmorHid_Init(), -1);
    CVelmorHid_GetSupportInfoList(rows);
    EXPECT_EQ(rows.size(), 24u) << "a failed start leaves the loaded tables as they were";
}

}  // namespace
