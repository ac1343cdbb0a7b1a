// A store manager with texts for the measurement and device-configuration
// stores; its ids are those of the test program's string table.
#pragma once

#include "store/tests/store_test_support.h"

namespace kelo::store::test {

inline constexpr char kProtocolParametersClass[] = "{F004006B-EAF6-4949-BBB4-28632F2AA68A}";
inline constexpr char kDeviceObjectName[] = "U6r3zuapAjmqqmm5Pz177tjxFi";

class MeasurementStoreManager : public CKeloStoreManager {
 public:
  bool GetTable(const KeloStoreManagerEntry** entries, int* count) override {
    static const KeloStoreManagerEntry kTable[] = {
        {SectionClass(Section::CounterList), 3, STORE_TEXT_CAPTION, kCaptionText},
        {SectionClass(Section::Counter), 3, STORE_TEXT_CAPTION, kCaptionText},
        {SectionClass(Section::CalculatedValues), 3, STORE_TEXT_CAPTION, kCaptionText},
        // The module's own language code: here the text of kRightText.
        {kProtocolParametersClass, 4, 0, kRightText},
        {kProtocolParametersClass, -1, STORE_TEXT_CAPTION, kCaptionText},
        {kProtocolParametersClass, 41, STORE_TEXT_FORMAT, kFormatText},
        {kDeviceObjectName, 3, STORE_TEXT_CAPTION, kCaptionText},
        {kDeviceObjectName, -1, STORE_TEXT_CAPTION, kRightText},
        {kDeviceObjectName, -1, STORE_TEXT_FORMAT, kFormatText},
    };
    *entries = kTable;
    *count = static_cast<int>(std::size(kTable));
    return true;
  }
};

class MeasurementStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(root_.IsValid()); }

  ScopedStoreManager manager_{new MeasurementStoreManager};
  kelo::corelib::CKeloStorage root_ = NewMemoryRoot();
};

}  // namespace kelo::store::test
