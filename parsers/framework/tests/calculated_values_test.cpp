// Calculated values: the section exists only with key 6 bits 0 and 1, every
// registered value sees every sample set, values are switched by name, and
// a value that does not initialise is never fed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/store_calculated_values.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/token.h"
#include "record_format/calculated_values.h"

using kelo::parsers::CGenericConfigExt;
using kelo::parsers::CSensorsValueMap;
using kelo::parsers::CStoreCalculatedValue;
using kelo::parsers::CStoreCalculatedValues;
using kelo::parsers::CStoreCalculatedValuesExt;
using kelo::parsers::CStoreDeviceGeneric;
using kelo::parsers::gcsRecordSections;

namespace {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

class CountingValue : public CStoreCalculatedValue {
 public:
  CountingValue(const CKeloStorage& storage, bool initialises) : CStoreCalculatedValue(storage), initialises_(initialises) {}
  bool Init() override { return initialises_; }
  bool Process(const CSensorsValueMap& values, ULONG time) override {
    times.push_back(time);
    samples = values.Items().size();
    return true;
  }
  std::vector<ULONG> times;
  size_t samples = 0;

 private:
  bool initialises_;
};

// Registers "Lethality" twice, "A0" once and "Broken", which does not initialise.
class CalculatingConfig : public CGenericConfigExt {
 public:
  explicit CalculatingConfig(int sections) { SetValue(gcsRecordSections, sections); }
  UINT GetStateNamesStringId() const override { return 1104; }
  bool RegisterCalculatedValues(CStoreCalculatedValues* section) override {
    auto* values = dynamic_cast<CStoreCalculatedValuesExt*>(section);
    if (values == nullptr) return false;
    for (const char* name : {"Lethality", "Lethality", "A0", "Broken"}) {
      auto* value = new CountingValue(section->CreateStorage(nullptr), std::string(name) != "Broken");
      made.push_back(value);
      values->Add(value, name);
    }
    return true;
  }
  std::vector<CountingValue*> made;  // owned by the section once added; "Broken" is released there
};

TEST(CalculatedValuesTest, OnlyKeySixBitsZeroAndOneMakeTheSection) {
  for (int sections : {0, 1, 2, 3, 7}) {
    SCOPED_TRACE(sections);
    CManagedObjectPtr<CalculatingConfig> config(new CalculatingConfig(sections));
    CStoreDeviceGeneric device(config.Get());
    device.Attach(CKeloStorage::CreateTemporary(1));
    CStoreCalculatedValues* values = device.GetCalculatedValues(true);
    const bool wanted = (sections & 3) == 3;
    EXPECT_EQ(values != nullptr, wanted);
    EXPECT_EQ(device.GetStorage(kelo::record_format::SectionClass(kelo::record_format::calculated_values::kSection))
                  .IsValid(),
              wanted);
    EXPECT_EQ(config->made.size(), wanted ? 4u : 0u);
  }
}

TEST(CalculatedValuesTest, EveryValueSeesEverySampleSetAndIsSwitchedByName) {
  CManagedObjectPtr<CalculatingConfig> config(new CalculatingConfig(3));
  CStoreDeviceGeneric device(config.Get());
  device.Attach(CKeloStorage::CreateTemporary(1));
  CStoreCalculatedValues* values = device.GetCalculatedValues(true);
  ASSERT_NE(values, nullptr);
  ASSERT_EQ(values->GetCount(), 3u);  // "Broken" was not kept
  ASSERT_EQ(device.GetCalculatedValues(false), values);
  EXPECT_EQ(values->GetCount(), 3u);  // asking again registers nothing more

  CSensorsValueMap samples;
  samples.Set("Sensor01", 1210);
  samples.Set("Sensor02", 2000);
  EXPECT_TRUE(values->Process(samples, 100));
  values->SetEnabledByName("Lethality", false);  // both values of the name
  values->SetEnabledByName("Unknown", false);    // no value of the name
  values->SetEnabledByName(nullptr, false);
  EXPECT_TRUE(values->Process(samples, 200));

  CountingValue* first = config->made[0];
  CountingValue* second = config->made[1];
  CountingValue* a0 = config->made[2];
  EXPECT_FALSE(first->IsEnabled());
  EXPECT_FALSE(second->IsEnabled());
  EXPECT_TRUE(a0->IsEnabled());
  // The flag is the value's own business: the samples still reach it.
  for (CountingValue* value : {first, second, a0}) {
    EXPECT_EQ(value->times, (std::vector<ULONG>{100, 200}));
    EXPECT_EQ(value->samples, 2u);
  }
  EXPECT_EQ(values->GetByIndex(2), a0);
  EXPECT_EQ(values->GetByIndex(3), nullptr);
}

}  // namespace
