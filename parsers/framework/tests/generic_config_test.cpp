/*
 * Checks a table of setting keys three ways: through the named getters of an unconfigured object,
 * through an object whose constructor stored overrides, and through the free default function.
 * Slot turns a key number into the matching getter call, so one loop can compare all three
 * columns.
 */
#include <gtest/gtest.h>

#include "parsers/framework/generic_config.h"

using kelo::parsers::CGenericConfig;
using kelo::parsers::CGenericConfigExt;
using kelo::parsers::GenericConfigDefault;
using kelo::parsers::gcsConnectedTimeout;
using kelo::parsers::gcsSampling;
using kelo::parsers::gcsStageFlags;

namespace {

class CBare : public CGenericConfig {
 public:
  UINT GetStateNamesStringId() const override { return 1104; }
};

class CVendor : public CGenericConfigExt {
 public:
  CVendor() {
    // A stored zero has to win over the default: key 1 answers 30000 on the bare object and 0
    // here.
    SetValue(gcsConnectedTimeout, 0);
    SetValue(gcsSampling, 9);
    SetValue(gcsStageFlags, 4);
  }
  UINT GetStateNamesStringId() const override { return 1104; }
};

int Slot(const CGenericConfig& c, int key) {
  switch (key) {
    case 0: return c.GetDisconnectedTimeout();
    case 1: return c.GetConnectedTimeout();
    case 2: return c.GetRecordingTimeout();
    case 3: return c.GetDateTimeHandling();
    case 4: return c.GetInitialStage();
    case 5: return c.GetOptionalProperties();
    case 6: return c.GetRecordSections();
    case 7: return c.GetSampling();
    case 8: return c.GetExtraSections();
    case 9: return c.GetRequestHandling();
    case 12: return c.GetSampleInterval();
    case 13: return c.GetSensorsTimeMode();
    case 14: return c.GetRecordingFlags();
    // Keys without a named getter, such as 10, 11 and 99, go through the generic lookup.
    default: return c.GetSetting(key);
  }
}

TEST(GenericConfigTest, KeysAnswerTheirDefaultsAndOverrides) {
  struct Case {
    int key, defaults, vendor;
  } cases[] = {{0, -1, -1},   {1, 30000, 0}, {2, 60000, 60000}, {3, 0, 0}, {4, 3, 3},
               {5, 0, 0},     {6, 0, 0},     {7, 0, 9},         {8, 0, 0}, {9, 0, 0},
               {10, 0, 0},    {11, 0, 4},    {12, 0, 0},        {13, 0, 0}, {14, 0, 0},
               {99, 0, 0}};
  CBare bare;
  CVendor vendor;
  for (const Case& c : cases) {
    if (c.key != 10 && c.key != 11 && c.key != 99) {
      EXPECT_EQ(Slot(bare, c.key), c.defaults) << "key " << c.key;
    }
    // On the unconfigured object the generic lookup knows no defaults: key 1 gives 0 here although
    // its getter gives 30000.
    EXPECT_EQ(bare.GetSetting(c.key), 0) << "key " << c.key;
    EXPECT_EQ(Slot(vendor, c.key), c.vendor) << "key " << c.key;
    EXPECT_EQ(GenericConfigDefault(c.key), c.defaults) << "key " << c.key;
  }
}

}  // namespace
