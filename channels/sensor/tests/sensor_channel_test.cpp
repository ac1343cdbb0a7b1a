// The sensor channel over a record whose samples the parser framework's
// sensor writer wrote: values scaled, times from the time line or from the
// sample interval, texts, counts and the calls that must fail.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/contracts/channel_ids.h"
#include "platform/com/class_factory.h"
#include "platform/com/connection_point.h"
#include "platform/com/module_resources.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "record_format/device.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/framework/token.h"
#include "platform/text/code_page.h"

using kelo::parsers::CGenericConfigExt;
using kelo::parsers::CSensorsValueMap;
using kelo::parsers::CStoreSensors;
using kelo::parsers::CStoreSensorsGeneric;
using kelo::parsers::gcsSampling;

namespace {

using kelo::channels::CLSID_ComChannelSensor;
using kelo::channels::DIID__IChannelEvents;
using kelo::channels::IChannel;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace format = kelo::record_format;
namespace sensor = kelo::record_format::sensor;

// Registers one sensor, "Sensor01", under the key "T". The name must match the storage that Record
// creates, and the key the one its values are set under.
class CSensorConfig : public CGenericConfigExt {
 public:
  explicit CSensorConfig(int sampling) { SetValue(gcsSampling, sampling); }
  UINT GetStateNamesStringId() const override { return 1104; }
  bool RegisterSensors(CStoreSensors* sensors) override {
    sensors->AddSensor("Sensor01", "T");
    return true;
  }
};

// Builds an index argument of the given type. lVal is zeroed first, because the one- and two-byte
// members fill only a part of it and the rest would stay undefined. For VT_R8 only lVal is set,
// which is enough for a type the channel is expected to refuse.
VARIANT Index(VARTYPE vt, LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  v.lVal = 0;
  if (vt == VT_UI2 || vt == VT_I2) v.uiVal = static_cast<USHORT>(value);
  else if (vt == VT_UI1 || vt == VT_I1) v.bVal = static_cast<BYTE>(value);
  else v.lVal = value;
  return v;
}

std::string Ansi(BSTR text) { return kelo::text::FromUtf16(std::u16string_view(text, SysStringLen(text))); }

// A record: start 2024-03-21 10:00, one sensor (factor 0.1) with the raw
// samples given, written with a time line of the times given (1/100 s) or,
// without times, at an interval of 2 s.
struct Record {
  CKeloStorage root;
  CKeloStorage sensor;

  // With times given, there must be at least one for each raw sample, as times[i] is read
  // unchecked. An empty list chooses the interval instead. Decimals stores the property as 0;
  // without it the texts take their decimals from the factor.
  Record(const std::vector<LONG>& raws, const std::vector<ULONG>& times, ULONG timeMode, bool decimals) {
    root = CKeloStorage::CreateTemporary(1);
    CKeloStorage device = root.CreateStorage("Device");
    device.SetClass(format::SectionClass(format::device::kSection));
    CKeloStorage data = device.CreateStorage("0020.ProcessData");
    data.SetClass(format::SectionClass(format::process_data::kSection));
    format::Store(data.GetProperty(format::process_data::kStart.id), format::process_data::kStart,
                  COleDateTime(2024, 3, 21, 10, 0, 0), false, true);
    CKeloStorage section = device.CreateStorage("0200.Sensors");
    section.SetClass(format::SectionClass(format::sensors::kSection));
    format::Store(section.GetProperty(format::sensors::kTimeMode.id), format::sensors::kTimeMode, timeMode, false,
                  true);
    sensor = section.CreateStorage("Sensor01");
    // The member sensor does not hide the namespace alias in sensor::kSection, since a name before
    // :: is looked up among namespaces and types only.
    sensor.SetClass(format::SectionClass(sensor::kSection));
    format::Store(sensor.GetProperty(sensor::kSampleSize.id), sensor::kSampleSize, 4, false, true);
    format::Store(sensor.GetProperty(sensor::kFactor.id), sensor::kFactor, 0.1, false, true);
    format::Store(sensor.GetProperty(sensor::kOffset.id), sensor::kOffset, -20.0, false, true);
    format::Store(sensor.GetProperty(sensor::kDisplayName.id), sensor::kDisplayName, "Chamber", false, true);
    // The unit as a text, as some devices give it.
    sensor.GetProperty(sensor::kUnit.id).SetValueString("\xB0" "C", false, true);
    if (decimals) format::Store(sensor.GetProperty(sensor::kDecimals.id), sensor::kDecimals, 0, false, true);

    // The sampling value and the writer's call have to agree: 1 goes with AddSample and its
    // explicit times, 2 with AddValues and the interval set below.
    CManagedObjectPtr<CSensorConfig> config(new CSensorConfig(times.empty() ? 2 : 1));
    CStoreSensorsGeneric writer(config.Get());
    writer.Attach(section);
    writer.Init();
    writer.SetSampleInterval(2);
    for (std::size_t i = 0; i < raws.size(); ++i) {
      CSensorsValueMap values;
      // The cast keeps the bits of a negative sample, so -1 is handed over as 0xFFFFFFFF and the
      // channel has to read it back as signed.
      values.Set("T", static_cast<ULONG>(raws[i]));
      if (times.empty()) {
        writer.AddValues(values);
      } else {
        writer.AddSample(values, times[i]);
      }
    }
  }
};

// Creates a channel and takes it through SetRecord and then Open, the order in which it becomes
// readable. ASSERT cannot be used in a function that returns a value, so failures are only noted
// here and the tests check the returned pointer themselves.
CComPtr<IChannel> OpenChannel(const Record& record) {
  CComPtr<IChannel> channel;
  EXPECT_EQ(kelo::com::CreateInstance(CLSID_ComChannelSensor, channel), S_OK);
  if (!channel) return channel;
  EXPECT_EQ(channel->SetRecord(record.root.GetDispatch()), S_OK);
  std::u16string path = kelo::text::ToUtf16(record.sensor.GetPath().GetString());
  // The BSTR stays the caller's, so it is freed here after Open has returned.
  BSTR text = SysAllocStringLen(path.data(), static_cast<UINT>(path.size()));
  EXPECT_EQ(channel->Open(text), S_OK);
  SysFreeString(text);
  return channel;
}

// Checks scaling as raw x 0.1 - 20: 1234 gives 103.4, -1 gives -20.1 and 250 gives 5.0. The
// indexes come as VT_I4 and VT_UI1, to show that both types are taken.
TEST(SensorChannelTest, ReadsTheWrittenSamplesScaledOnTheTimeLine) {
  Record record({1234, -1, 250}, {0, 12345, 30099}, 0, false);
  CComPtr<IChannel> channel = OpenChannel(record);
  ASSERT_TRUE(channel);
  ULONG count = 0;
  EXPECT_EQ(channel->GetCount(&count), S_OK);
  EXPECT_EQ(count, 3u);
  ULONG end = 0;
  EXPECT_EQ(channel->GetEndTime(&end), S_OK);
  EXPECT_EQ(end, 300u);  // the last entry, hundredths cut off

  double value = 0;
  double time = 0;
  EXPECT_EQ(channel->GetValue(Index(VT_I4, 0), &value, &time), S_OK);
  EXPECT_NEAR(value, 103.4, 1e-9);
  EXPECT_EQ(channel->GetValue(Index(VT_I4, 1), &value, &time), S_OK);
  EXPECT_NEAR(value, -20.1, 1e-9);  // the raw word 0xFFFFFFFF is -1
  // 12345 hundredths are 123.45 s, or 2 min 3 s after the start at 10:00.
  EXPECT_EQ(COleDateTime(time).Format("%H:%M:%S"), "10:02:03");

  BSTR valueText = nullptr;
  BSTR timeText = nullptr;
  ASSERT_EQ(channel->GetValueText(Index(VT_UI1, 2), &valueText, &timeText), S_OK);
  EXPECT_EQ(Ansi(valueText), "5.0");  // the factor's one decimal
  // The entry 30099 is 300.99 s; rounding would give 10:05:01, so this also shows that the
  // hundredths are cut off in the text.
  EXPECT_EQ(Ansi(timeText), "21.03.2024 10:05:00");
  SysFreeString(valueText);
  SysFreeString(timeText);

  BSTR name = nullptr;
  EXPECT_EQ(channel->GetName(&name), S_OK);
  EXPECT_EQ(Ansi(name), "Chamber");
  SysFreeString(name);
}

// The time texts' pattern is loaded once for many values; a language
// chosen while the channel is open still words the next value's time.
TEST(SensorChannelTest, TheTimeTextFollowsTheInterfaceLanguage) {
  Record record({1234, 250}, {0, 30099}, 0, false);
  CComPtr<IChannel> channel = OpenChannel(record);
  ASSERT_TRUE(channel);
  // Asks for the same sample each time, so that a difference between the texts can come only from
  // the language.
  auto timeText = [&] {
    BSTR valueText = nullptr;
    BSTR timeText = nullptr;
    EXPECT_EQ(channel->GetValueText(Index(VT_I4, 1), &valueText, &timeText), S_OK);
    std::string text = timeText ? Ansi(timeText) : std::string();
    SysFreeString(valueText);
    SysFreeString(timeText);
    return text;
  };
  EXPECT_EQ(timeText(), "21.03.2024 10:05:00");
  kelo::com::SetInterfaceLanguage(kelo::com::kLanguageEnglish);
  EXPECT_EQ(timeText(), "21/03/2024 10:05:00");
  // The language is set for more than this channel, so it is put back for the tests that follow.
  // The last check shows that the pattern is loaded again on the way back too.
  kelo::com::SetInterfaceLanguage(0);
  EXPECT_EQ(timeText(), "21.03.2024 10:05:00");
}

// Readers that share one channel may read at once, each in its own order
// across the windows the channel reads the samples through.
TEST(SensorChannelTest, SeveralThreadsReadOneChannelAtOnce) {
  constexpr LONG kSamples = 12000;  // 48,000 bytes: more than one window
  std::vector<LONG> raws(kSamples);
  for (LONG i = 0; i < kSamples; ++i) raws[i] = i;
  Record record(raws, {}, 0, false);
  CComPtr<IChannel> channel = OpenChannel(record);
  ASSERT_TRUE(channel);
  // None of the strides shares a factor with 12000, so each thread meets every sample exactly once
  // in its 12000 steps. The long strides jump 16396 and 28004 bytes, which makes the threads keep
  // asking for different windows.
  constexpr LONG kStrides[] = {1, -1, 4099, -7001};
  // The threads only count their misses, and one check after the joins reports them, instead of up
  // to 48000 separate failures.
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (LONG stride : kStrides) {
    readers.emplace_back([&, stride] {
      LONG i = stride > 0 ? 0 : kSamples - 1;
      // The second remainder keeps the index from going negative: from 0 with stride -7001, the
      // first gives -7001, and adding 12000 leads to 4999.
      for (LONG n = 0; n < kSamples; ++n, i = ((i + stride) % kSamples + kSamples) % kSamples) {
        double value = 0;
        double time = 0;
        // Each value names its own index, i x 0.1 - 20, so a word taken from a wrong window or
        // position shows up as a wrong value.
        if (channel->GetValue(Index(VT_I4, i), &value, &time) != S_OK || std::fabs(value - (i * 0.1 - 20.0)) > 1e-6)
          ++wrong;
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Eleven equal samples of 300 scale to 10 each; with no time line, only the index and the 2 s
// interval can give the times.
TEST(SensorChannelTest, WithoutTimeLineTimesComeFromTheInterval) {
  Record record(std::vector<LONG>(11, 300), {}, 1, true);
  CComPtr<IChannel> channel = OpenChannel(record);
  ASSERT_TRUE(channel);
  ULONG end = 0;
  EXPECT_EQ(channel->GetEndTime(&end), S_OK);
  EXPECT_EQ(end, 22u);  // count x interval: the time after the last sample
  BSTR valueText = nullptr;
  BSTR timeText = nullptr;
  ASSERT_EQ(channel->GetValueText(Index(VT_I4, 10), &valueText, &timeText), S_OK);
  // Index 10 x 2 s is 20, expected as plain seconds and not as a date.
  EXPECT_EQ(Ansi(timeText), "20");
  EXPECT_EQ(Ansi(valueText), "10");  // property 20 = 0: no decimals
  SysFreeString(valueText);
  SysFreeString(timeText);
}

// Goes through the refusals in the order of a channel's life: before Open, on bad arguments, on
// bad indexes and on a path that leads nowhere.
TEST(SensorChannelTest, RefusesWhatItCannotAnswer) {
  Record record({1, 2}, {0, 100}, 0, false);
  CComPtr<IChannel> channel;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComChannelSensor, channel), S_OK);
  ULONG count = 0;
  double value = 0;
  double time = 0;
  EXPECT_EQ(channel->GetCount(&count), kelo::channels::kPending);
  EXPECT_EQ(channel->GetValue(Index(VT_I4, 0), &value, &time), kelo::channels::kPending);
  EXPECT_EQ(channel->SetRecord(nullptr), E_FAIL);
  EXPECT_EQ(channel->Open(nullptr), E_INVALIDARG);
  // A null pointer is expected to be refused even on a channel that is not open, ahead of the
  // pending answer.
  EXPECT_EQ(channel->GetCount(nullptr), E_INVALIDARG);

  channel = OpenChannel(record);
  struct Case {
    VARTYPE vt;
    LONG index;
    HRESULT expected;
  };
  // Two kinds of refusal are told apart. E_POINTER stands for an index that is not usable as such:
  // -1, a VT_R8, and 65535 in a VT_UI2. E_FAIL stands for a proper index past the end, here 7 with
  // two samples.
  for (const Case& c : {Case{VT_UI2, 65535, E_POINTER}, Case{VT_I4, -1, E_POINTER}, Case{VT_R8, 0, E_POINTER},
                        Case{VT_UI1, 1, S_OK}, Case{VT_I4, 7, E_FAIL}}) {
    EXPECT_EQ(channel->GetValue(Index(c.vt, c.index), &value, &time), c.expected) << c.vt << " " << c.index;
  }
  // The section exists in the record but has no such child, so it is the last step of the path
  // that fails.
  BSTR text = SysAllocString(u"Device/0200.Sensors/Nothing");
  EXPECT_EQ(channel->Open(text), E_FAIL);
  SysFreeString(text);
  CComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(channel->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container)), S_OK);
  CComPtr<IConnectionPoint> point;
  // The channel does offer the container interface, but it has no connection point for these
  // events.
  EXPECT_EQ(container->FindConnectionPoint(DIID__IChannelEvents, &point), CONNECT_E_NOCONNECTION);
}

}  // namespace
