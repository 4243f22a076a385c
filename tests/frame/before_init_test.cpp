// Every export of a family answers with its "not enabled" value, and touches
// none of the caller's containers and records, until the family's initialiser
// has run. Nothing in this process may call an initialiser before these run.
#include <gtest/gtest.h>

#include <cstring>

#include "velmorSdk.h"

namespace {

TEST(BeforeInit, VersionAnswersWithoutAnyInitialiser) {
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    CVelmorSDK_VersionStr(buffer);
    EXPECT_STREQ(buffer, "V_1.0.9.20250903");
    EXPECT_EQ(buffer[17], 'x') << "writes exactly 17 bytes";
    CVelmorSDK_VersionStr(nullptr);  // writes nothing, and returns
}

TEST(BeforeInit, DeviceFamilyAnswersNotEnabled) {
    std::list<SupportInfoStu> support(2);
    std::strcpy(support.front().nucName, "mine");
    CVelmorHid_GetSupportInfoList(support);
    ASSERT_EQ(support.size(), 2u);
    EXPECT_STREQ(support.front().nucName, "mine");

    std::map<std::string, HidInfoStu> descriptions{{"mine", HidInfoStu{}}};
    CVelmorHid_GetHidInfoStuMapList(descriptions);
    EXPECT_EQ(descriptions.size(), 1u);

    EXPECT_FALSE(CVelmorXML_IsSupportHid());
}

}  // namespace
