// The saturated-steam channel: the two formulas at their reference points,
// and the channel over a record's pressure sensor in each pressure unit,
// read through the sensor channel.
#include <gtest/gtest.h>

#include <cmath>

#include "record_format/device.h"
#include "record_format/sensors.h"
#include "channels/saturated_steam/com_channel_saturated_steam.h"
#include "channels/saturated_steam/dampf_temp.h"
#include "platform/com/class_factory.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"

using kelo::channels::CDampfTemp;

namespace {

using kelo::channels::CLSID_ComChannelSaturatedSteam;
using kelo::channels::IChannel;
using kelo::corelib::CKeloStorage;

namespace format = kelo::record_format;

// The text form of CLSID_ComChannelSensor, so the steam channel under test reads through the real
// sensor channel.
constexpr const char* kSensorChannel = "{7B7A5953-53FF-4547-AFE9-8E799370AC24}";

TEST(SaturatedSteamTest, FormulasAtTheirReferencePoints) {
  struct Case {
    ULONG millibars;
    double en13060;
    double iapws;
  };
  // The tolerance of 5e-4 is half a unit in the third decimal, the last one given for the expected
  // temperatures.
  for (const Case& c : {Case{1013, 100.084, 99.967}, Case{3040, 134.106, 133.978}}) {
    EXPECT_NEAR(CDampfTemp::SaturationTemperatureEn13060(c.millibars), c.en13060, 5e-4) << c.millibars;
    EXPECT_NEAR(CDampfTemp::SaturationTemperatureIapws(c.millibars), c.iapws, 5e-4) << c.millibars;
  }
  // At zero pressure the logarithm is minus infinity and the quotient vanishes, which leaves
  // 42.6776 - 273.15.
  EXPECT_NEAR(CDampfTemp::SaturationTemperatureEn13060(0), -230.4724, 1e-9);
}

// A record with one pressure sensor (one raw sample, the factor, the unit
// index) and a saturated-steam evaluation of the formula.
CKeloStorage MakeRecord(LONG raw, double factor, ULONG unit, ULONG formula, CString* evaluationPath) {
  CKeloStorage record = CKeloStorage::CreateTemporary(1);
  CKeloStorage device = record.CreateStorage("Device");
  device.SetClass(format::SectionClass(format::device::kSection));
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::sensors::kSection));
  sensors.SetClass(format::SectionClass(format::sensors::kSection));
  CKeloStorage sensor = sensors.CreateStorage("Sensor02");
  // The steam channel creates its source from this class text, so it has to name a registered
  // channel.
  sensor.GetProperty(4).SetValueString(kSensorChannel, false, true);
  // Four bytes a sample, matching the single LONG written below, so that the channel counts
  // exactly one sample.
  sensor.GetProperty(6).SetValueLong(4, false, true);
  sensor.GetProperty(11).SetValueULong(unit, false, true);
  sensor.GetProperty(12).SetValueDouble(factor, VT_R8, false, true);
  // The stream bears the name of its storage, because the sensor channel looks it up by that name.
  sensor.CreateStream("Sensor02").WriteLong(raw);
  CKeloStorage evaluations = device.CreateStorage("0201.Evaluations");
  // The depth matters: the channel reaches the device by going up two parents from here.
  CKeloStorage evaluation = evaluations.CreateStorage("Evaluation01");
  // The ids 4096, 4097 and 10 are those the steam channel reads as formula, sensor key and unit.
  evaluation.GetProperty(4096).SetValueULong(formula, false, true);
  evaluation.GetProperty(4097).SetValueString("Sensor02", false, true);
  // The literal is split because C is a hexadecimal digit and would otherwise be taken into the
  // escape.
  evaluation.GetProperty(10).SetValueString("\xB0" "C", false, true);
  *evaluationPath = evaluation.GetPath();
  return record;
}

// The index of the record's only sample.
VARIANT FirstSample() {
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  index.lVal = 0;
  return index;
}

// Sets the record and then opens the path, in the order the channel needs. It checks with EXPECT
// because ASSERT cannot be used in a function that returns a value.
HRESULT Open(IChannel* channel, const CKeloStorage& record, const CString& path) {
  EXPECT_EQ(channel->SetRecord(record.GetDispatch()), S_OK);
  std::u16string wide = kelo::text::ToUtf16(path.GetString());
  BSTR text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  HRESULT hr = channel->Open(text);
  SysFreeString(text);
  return hr;
}

TEST(SaturatedSteamTest, ChannelConvertsEveryPressureUnit) {
  // The order follows the unit indices of CComChannelSaturatedSteam::Unit, since the enumerators
  // are written into the record as they stand.
  enum { hPa, kPa, bar, mbar, mtorr };
  struct Case {
    LONG raw;
    double factor;
    ULONG unit;
    ULONG formula;
    double expected;  // NaN: no temperature, the value fails
  };
  const double nan = std::nan("");
  // The sensor's factor is applied before the unit: raw 25 with factor 0.1 is 2.5 bar, thus 2500
  // mbar. The negative pressures check that the sign is refused after conversion too.
  const Case cases[] = {
      {1013, 1.0, hPa, 0, 100.084},  {1013, 1.0, mbar, 1, 99.967},
      {304, 1.0, kPa, 0, 134.106},   {25, 0.1, bar, 0, CDampfTemp::SaturationTemperatureEn13060(2500)},
      {30409, 0.1, mbar, 1, 133.978},  // 3040.9 mbar counts as 3040
      {760000, 1.0, mtorr, 0, 100.084},  // 760 torr are 1013.25 mbar
      {-5, 1.0, mbar, 0, nan},
      {-1, 1.0, mtorr, 1, nan},
  };
  // Each case gets its own record and channel, so no unit or formula carries over from the one
  // before.
  for (const Case& c : cases) {
    CString path;
    CKeloStorage record = MakeRecord(c.raw, c.factor, c.unit, c.formula, &path);
    CComPtr<IChannel> channel;
    ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComChannelSaturatedSteam, channel), S_OK);
    ASSERT_EQ(Open(channel.Get(), record, path), S_OK) << c.raw;
    const VARIANT index = FirstSample();
    double value = 0;
    double time = 0;
    // A refused pressure has to fail through both methods, and the text pointer has to stay null,
    // as nothing is allocated before GetValue succeeds.
    if (std::isnan(c.expected)) {
      EXPECT_EQ(channel->GetValue(index, &value, &time), E_FAIL) << c.raw << " gave " << value;
      BSTR valueText = nullptr, timeText = nullptr;
      EXPECT_EQ(channel->GetValueText(index, &valueText, &timeText), E_FAIL) << c.raw;
      EXPECT_EQ(valueText, nullptr);
    } else {
      ASSERT_EQ(channel->GetValue(index, &value, &time), S_OK) << c.raw;
      EXPECT_NEAR(value, c.expected, 5e-4) << c.raw << " unit " << c.unit;
    }
  }
}

// A time at which the pressure sensor has no value has no saturation
// temperature: the row stays, without a value, and shows blank.
TEST(SaturatedSteamTest, APressureWithoutAValueGivesATemperatureWithoutOne) {
  CString path;
  // Unit 3 is millibars and formula 0 is EN 13060, so only the missing sample sets this apart from
  // an ordinary reading.
  CKeloStorage record = MakeRecord(format::sensor::kNoValue, 1.0, 3, 0, &path);
  CComPtr<IChannel> channel;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComChannelSaturatedSteam, channel), S_OK);
  ASSERT_EQ(Open(channel.Get(), record, path), S_OK);
  const VARIANT index = FirstSample();
  double value = 0;
  double time = 0;
  // A missing sample is a success with a marker value, unlike a negative pressure, which is an
  // error.
  ASSERT_EQ(channel->GetValue(index, &value, &time), S_OK);
  EXPECT_EQ(value, format::sensor::kMissingSample);
  BSTR valueText = nullptr;
  BSTR timeText = nullptr;
  ASSERT_EQ(channel->GetValueText(index, &valueText, &timeText), S_OK);
  // SysStringLen gives 0 for an empty BSTR and for a null one, so this accepts either.
  EXPECT_EQ(SysStringLen(valueText), 0u);
  EXPECT_GT(SysStringLen(timeText), 0u);
  SysFreeString(valueText);
  SysFreeString(timeText);
}

TEST(SaturatedSteamTest, ChannelForwardsAndRefuses) {
  CString path;
  // Formula 2 is neither of the two known ones. Open still succeeds, and only reading a value
  // fails.
  CKeloStorage record = MakeRecord(3040, 1.0, 3, 2, &path);
  CComPtr<IChannel> channel;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComChannelSaturatedSteam, channel), S_OK);
  ULONG count = 0;
  EXPECT_EQ(channel->GetCount(&count), E_FAIL);  // no source yet
  ASSERT_EQ(Open(channel.Get(), record, path), S_OK);
  EXPECT_EQ(channel->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  BSTR text = nullptr;
  EXPECT_EQ(channel->GetName(&text), E_NOTIMPL);
  // The name is not implemented, but the unit is, since it comes from the evaluation and not from
  // the source.
  ASSERT_EQ(channel->GetUnit(&text), S_OK);
  SysFreeString(text);
  const VARIANT index = FirstSample();
  double value = 0;
  double time = 0;
  EXPECT_EQ(channel->GetValue(index, &value, &time), E_FAIL);  // formula "-"

  // A key that names no sensor leaves the channel without a source.
  record.GetStorage(path.GetString()).GetProperty(4097).SetValueString("Sensor09", false, true);
  // The same channel is opened again: the source of the first Open must be gone, or the next read
  // would still reach Sensor02.
  EXPECT_EQ(Open(channel.Get(), record, path), E_FAIL);
  EXPECT_EQ(channel->GetValue(index, &value, &time), E_FAIL);
}

}  // namespace
