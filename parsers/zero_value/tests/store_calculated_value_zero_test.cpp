// The lethality value writer over a record's device copy built as a device
// module writes it: the sum over the source sensor's curve, the value's
// text and number, the parameters the record carries, the switch by class
// key, and the records that carry no entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "parsers/framework/store_calculated_values.h"
#include "parsers/framework/token.h"
#include "parsers/zero_value/store_calculated_value_zero.h"
#include "record_format/calculated_values.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace format = kelo::record_format;
namespace zero = kelo::record_format::zero_value;
using format::Section;

// Stored as the sensor's id and used again as the key of each sample. The two must match, or
// Process would not find the reading and would take raw 0.
constexpr const char* kSensorId = "{F2FC1C51-FA34-4453-89DE-7322DE42FED4}";

// A section writer as a configuration would register into.
class CValues : public CStoreCalculatedValuesExt {
 public:
  // Registers nothing itself, so the counts the tests check come from RegisterZeroValueA alone.
  bool Init() override { return true; }
};

struct Parameters {
  bool with_spread = true;  // the device's usual 2; without it the writer's default
  const char* source = "Sensor01";
};

// A device copy with one temperature sensor in tenths of a degree and the
// device's A0 entry.
class DeviceCopy {
 public:
  // With with_entry false the calculated values section exists but is empty, and Entry() is an
  // empty storage; such tests work through Values() instead.
  explicit DeviceCopy(const Parameters& parameters = {}, bool with_entry = true) {
    device_ = CKeloStorage::CreateTemporary(1);
    CKeloStorage sensors = Section(device_, Section::Sensors);
    CKeloStorage sensor = sensors.CreateStorage("Sensor01");
    sensor.SetClass(format::SectionClass(Section::Sensor));
    sensor.CreateProperty(format::sensor::kId.id).SetValueString(kSensorId, false, true);
    // Factor 1 and divisor 10 make the writer scale a raw 825 to 82.5 °C.
    sensor.CreateProperty(format::sensor::kFactor.id).SetValueDouble(1, VT_R8, false, true);
    sensor.CreateProperty(format::sensor::kDivisor.id).SetValueDouble(10, VT_R8, false, true);
    values_ = Section(device_, Section::CalculatedValues);
    if (!with_entry) return;
    entry_ = values_.CreateStorage("CalculatedValue01");
    entry_.SetClass(format::SectionClass(Section::CalculatedValue));
    // Both value properties must exist beforehand, because WriteValue opens them without creating
    // them and skips one that is missing.
    entry_.CreateProperty(zero::kValueText.id).SetValueString("", false, true);
    entry_.CreateProperty(zero::kValue.id).SetValueDouble(0, VT_R8, false, true);
    // With these numbers 82.5 °C is the point of weight 1: 82.5 less the spread of 2 and the
    // tolerance of 0.5 is the reference of 80, so one second adds exactly 1. The tests use it to
    // keep their sums readable.
    Set(zero::kHeatResistance, 10);
    Set(zero::kReferenceTemperature, 80);
    Set(zero::kStartTemperature, 65);
    Set(zero::kTolerance, 0.5);
    if (parameters.with_spread) Set(zero::kTemperatureSpread, 2);
    entry_.CreateProperty(zero::kSourceSensor.id).SetValueString(parameters.source, false, true);
  }

  const CKeloStorage& Entry() const { return entry_; }
  const CKeloStorage& Values() const { return values_; }
  std::string Text() const { return std::string(format::Read(entry_, zero::kValueText).GetString()); }
  double Number() const { return format::Read(entry_, zero::kValue); }

 private:
  // Shares its name with the enum. Section::Sensors still finds the enum, since a name before ::
  // is looked up among types and namespaces and not functions, but the parameter type needs its
  // format:: prefix.
  static CKeloStorage Section(const CKeloStorage& device, format::Section section) {
    CKeloStorage child = device.CreateStorage(format::SectionName(section));
    child.SetClass(format::SectionClass(section));
    return child;
  }
  void Set(format::RealField field, double x) { entry_.CreateProperty(field.id).SetValueDouble(x, VT_R8, false, true); }

  CKeloStorage device_;
  CKeloStorage values_;
  CKeloStorage entry_;
};

// One sample of the source sensor, in tenths of a degree, at a time in
// hundredths of a second.
struct Sample {
  ULONG time;
  LONG tenths;
};

// Does not call Init, so the caller must have done so. The cast to ULONG keeps the bits of a
// negative reading, which Process casts back.
void Feed(CStoreCalculatedValue& value, const std::vector<Sample>& samples) {
  for (const Sample& sample : samples) {
    CSensorsValueMap set;
    set.Set(kSensorId, static_cast<ULONG>(sample.tenths));
    value.Process(set, sample.time);
  }
}

// An interval belongs wholly to its later sample: 20.0 °C followed 60 s later by 82.5 °C gives 60.
// Two steps of 1.5 s give 3, where whole seconds would give 2. In the case of times 1000, 1000,
// 900, 1000 the step back resets the previous time, so the last sample adds 1 s.
TEST(ZeroValue, SumsTheTimeSinceThePreviousSampleAtTheNewTemperature) {
  struct Case {
    const char* name;
    std::vector<Sample> samples;
    double a0;
  } cases[] = {
      {"the first sample only starts the time", {{500, 900}}, 0},
      {"60 s at 82.5 C add 60, whatever came before", {{0, 200}, {6000, 825}}, 60},
      {"fractions of a second count", {{0, 825}, {150, 825}, {300, 825}}, 3},
      {"a sample not later adds nothing but sets the time", {{1000, 825}, {1000, 825}, {900, 825}, {1000, 825}}, 1},
      {"exactly at start + spread + tolerance adds nothing", {{0, 675}, {6000, 675}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy and writer for each case, because the sum and the previous time would otherwise
    // carry over.
    DeviceCopy copy;
    CManagedObjectPtr<CStoreCalculatedValueZeroA> value(new CStoreCalculatedValueZeroA(copy.Entry()));
    ASSERT_TRUE(value->Init());
    Feed(*value, c.samples);
    EXPECT_NEAR(value->GetAccumulator()->GetValue(), c.a0, 1e-9);
  }
}

TEST(ZeroValue, WritesTheValueAsTextAndNumber) {
  DeviceCopy copy;
  CManagedObjectPtr<CStoreCalculatedValueZeroA> value(new CStoreCalculatedValueZeroA(copy.Entry()));
  ASSERT_TRUE(value->Init());
  Feed(*value, {{0, 825}, {6000, 825}});
  EXPECT_EQ(copy.Text(), "60.00");
  EXPECT_DOUBLE_EQ(copy.Number(), 60);

  // The text's decimals shrink as the value grows, and they follow the value before rounding:
  // 9.9996 still gets three and shows as 10.000, while 10 gets two. The number property keeps the
  // unrounded value.
  struct Shown {
    double value;
    const char* text;
  } shown[] = {{9.9996, "10.000"}, {10, "10.00"}, {100, "100.0"}, {1000, "1000"}};
  for (const Shown& s : shown) {
    ASSERT_TRUE(value->SetValue(s.value));
    EXPECT_EQ(copy.Text(), s.text);
    EXPECT_DOUBLE_EQ(copy.Number(), s.value);
  }
}

TEST(ZeroValue, ParametersTheRecordLacksKeepTheWritersDefaults) {
  // Without the device's spread of 2 the A0 default of 3 holds: one second
  // at 83.5 C adds 1, at 82.5 C far less.
  DeviceCopy copy({.with_spread = false});
  CManagedObjectPtr<CStoreCalculatedValueZeroA> value(new CStoreCalculatedValueZeroA(copy.Entry()));
  ASSERT_TRUE(value->Init());
  // 83.5 less the default spread of 3 and the tolerance of 0.5 is the reference of 80, so the 100
  // hundredths count as one full second.
  Feed(*value, {{0, 835}, {100, 835}});
  EXPECT_NEAR(value->GetAccumulator()->GetValue(), 1.0, 1e-9);
}

TEST(ZeroValue, AnF0WriterUsesItsOwnReferenceAndMinutes) {
  DeviceCopy copy({}, false);
  // This entry has no parameters and no number property, so the F0 accumulator's own defaults
  // apply and WriteValue stores the text alone.
  CKeloStorage entry = copy.Values().CreateStorage("CalculatedValue01");
  entry.CreateProperty(zero::kValueText.id).SetValueString("", false, true);
  entry.CreateProperty(zero::kSourceSensor.id).SetValueString("Sensor01", false, true);
  CManagedObjectPtr<CStoreCalculatedValueZeroF> value(new CStoreCalculatedValueZeroF(entry));
  ASSERT_TRUE(value->Init());
  // 60 s at 121.0 °C make one minute of F0; the next 60 s at 65.0 °C add nothing to it.
  Feed(*value, {{0, 1210}, {6000, 1210}, {12000, 650}});
  EXPECT_NEAR(value->GetAccumulator()->GetValue(), 1.0, 1e-9);
  EXPECT_EQ(std::string(format::Read(entry, zero::kValueText).GetString()), "1.000");
}

TEST(ZeroValue, TheRecordingSwitchesTheValueByItsClassKey) {
  DeviceCopy copy;
  CValues values;
  // Attach comes first: RegisterZeroValueA opens the entry through this storage and returns false
  // while it is not valid.
  values.Attach(copy.Values());
  ASSERT_TRUE(RegisterZeroValueA(values));
  ASSERT_EQ(values.GetCount(), 1u);
  CSensorsValueMap hot;
  hot.Set(kSensorId, 825);
  values.Process(hot, 0);
  values.Process(hot, 100);  // +1
  values.SetEnabledByName(kZeroValueClassKey, false);
  // The samples at 200 and 300 add nothing but still move the previous time, so the one at 500
  // counts 2 s and not 4. With the first second the sum is 3.
  values.Process(hot, 200);
  values.Process(hot, 300);
  values.SetEnabledByName(kZeroValueClassKey, true);
  values.Process(hot, 500);  // +2: since the last sample seen while off
  EXPECT_EQ(copy.Text(), "3.000");
}

TEST(ZeroValue, WithoutTheEntryOrItsSensorNothingIsComputed) {
  DeviceCopy bare({}, false);
  CValues values;
  values.Attach(bare.Values());
  EXPECT_FALSE(RegisterZeroValueA(values));
  EXPECT_EQ(values.GetCount(), 0u);
  EXPECT_FALSE(bare.Values().GetStorage("CalculatedValue01").IsValid()) << "nothing is created";

  // The entry names a sensor the copy does not have, so BindSourceSensor stops at the lookup. Init
  // still returns true and Process returns before it adds or writes.
  DeviceCopy unnamed({.source = "Sensor09"});
  CManagedObjectPtr<CStoreCalculatedValueZeroA> value(new CStoreCalculatedValueZeroA(unnamed.Entry()));
  ASSERT_TRUE(value->Init());
  Feed(*value, {{0, 900}, {6000, 900}});
  EXPECT_EQ(value->GetAccumulator()->GetValue(), 0);
  EXPECT_EQ(unnamed.Text(), "") << "a value without its sensor is not written by samples";
  // Setting a value directly needs the accumulator and the entry but no sensor, so it is written
  // even here.
  EXPECT_TRUE(value->SetValue(12.5));
  EXPECT_EQ(unnamed.Text(), "12.50");
}

}  // namespace
}  // namespace kelo::parsers
