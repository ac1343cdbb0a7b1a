// A cycle of each DAC class through the Sirona parser: a unit that runs a
// program other than 0 goes through the protocol's state, and the records
// it delivered go to the Sirona parser, made from its class as the device
// would, which files one record that ends "OK" with the unit's serial
// number and cycle count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/com/class_factory.h"
#include "protocols/sirona_dac/protocol_state_dac.h"
#include "protocols/sirona_dac/protocol_state_dac_universal.h"
#include "protocols/sirona_dac/tests/dac_test_support.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"

namespace kelo::sirona_dac {
namespace {

using namespace dac_test;
namespace format = kelo::record_format;
using kelo::parsers::testing::SectionOf;
using kelo::parsers::testing::TextOf;

void SetAddress(TableUnit& unit, WORD address, BYTE b1, BYTE b2, BYTE b3) {
  unit.Set(static_cast<BYTE>(address >> 8), static_cast<BYTE>(address), b1, b2, b3);
}

// Runs the unit through `phases` (each: its table change and the calls it
// lasts) and collects every record the state delivered.
struct Phase {
  BYTE state;
  int calls;
};

template <class Apply>
std::vector<Bytes> RunUnit(kelo::protocols::CProtocolState* state, TableUnit unit, const std::vector<Phase>& phases,
                       ULONGLONG delay, Apply apply) {
  std::vector<Bytes> records;
  Driver driver(state);
  Bytes outstanding;
  for (const Phase& phase : phases) {
    apply(unit, phase.state);
    Transcript t = Converse(driver, unit, phase.calls, delay, outstanding);
    outstanding = t.outstanding;
    records.insert(records.end(), t.records.begin(), t.records.end());
  }
  return records;
}

kelo::corelib::CManagedObjectPtr<CProtocolStateDacUniversal> NewUniversal() {
  kelo::corelib::CManagedObjectPtr<CProtocolStateDacUniversal> state = new CProtocolStateDacUniversal;
  state->Reset();
  return state;
}

// Software 1.3.0: counters, no cycle data; serial number 4660.
TableUnit UniversalUnit() {
  TableUnit unit;
  unit.Set('9', 'a', 0, 0, 0);
  unit.Set('v', 0, 0x01, 0x03, 0x00);
  unit.Set('u', 'B', 0, 0, 0);
  unit.Set('w', 0, 0x34, 0x12, 0);
  unit.Set('0', 0, 0xF4, 0x01, 0);
  unit.Set('1', 0, 0x2C, 0x01, 0);
  unit.Set('u', 'C', 0, 100, 0);
  unit.Set('u', 'c', 0, 20, 0);
  unit.Set('u', 'd', 0, 3, 0);
  return unit;
}

// Serial bytes 0x39 0x05 (serial 557 to the parser, which counts it in
// two-digit steps), counters 12345, 0, 0.
TableUnit Unit2000() {
  TableUnit unit;
  SetAddress(unit, 0x650A, 0, 0, 0x39);
  SetAddress(unit, 0x650B, 0, 0, 0x05);
  SetAddress(unit, 0x6514, 0, 0, 0x39);
  SetAddress(unit, 0x6515, 0, 0, 0x30);
  for (WORD address : {0x6516, 0x6517, 0x6518, 0x6519}) SetAddress(unit, address, 0, 0, 0);
  SetAddress(unit, 0x3000, 0x9A, 0x01, 0);
  SetAddress(unit, 0x2C00, 0x00, 0x19, 0);
  return unit;
}

constexpr BYTE kProgram = 7;

struct FiledRecord {
  size_t files = 0;
  std::string result, device_id, program;
  ULONG cycle_counter = 0;
  ULONG stage = 0;
  std::vector<LONG> temperatures, pressures;
};

std::vector<LONG> SamplesOf(const kelo::corelib::CKeloStorage& record, const char* sensor) {
  kelo::corelib::CKeloStream stream = SectionOf(record, format::Section::Sensors).GetStorage(sensor).GetStream(sensor);
  std::vector<LONG> samples(stream.GetSize() / sizeof(LONG));
  if (!samples.empty()) stream.Read(samples.data(), static_cast<ULONG>(samples.size() * sizeof(LONG)), 0);
  return samples;
}

FiledRecord FileThroughTheParser(const std::vector<Bytes>& records) {
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string regsvr =
      (bin / "kelo_regsvr").string() + " '" + (bin / "parser_sirona_generic.so").string() + "' >/dev/null";
  EXPECT_EQ(std::system(regsvr.c_str()), 0);
  kelo::parsers::testing::CTestFolder folder("kelo-sirona-dac-run");
  kelo::parsers::testing::CTestHost host;
  host.SetRecordFolder(folder.Path().string());
  host.SetRecordPreparer(kelo::parsers::testing::AddFourSensors);
  CComPtr<kelo::parsers::IParser> parser;
  EXPECT_EQ(kelo::com::CreateInstance(kelo::parsers::CLSID_ComParserSironaGeneric, parser), S_OK);
  FiledRecord filed;
  if (!parser || FAILED(host.Attach(parser.Get()))) return filed;
  for (const Bytes& record : records) EXPECT_EQ(host.Feed(std::string(record.begin(), record.end())), S_OK);
  filed.files = host.RecordFiles().size();
  if (host.Records().size() == 1) {
    const kelo::corelib::CKeloStorage& record = host.Records().front();
    const kelo::corelib::CKeloStorage process = SectionOf(record, format::Section::ProcessData);
    filed.result = TextOf(process, format::process_data::kResult);
    filed.program = TextOf(process, format::process_data::kProgramName);
    filed.stage = format::Read(process, format::process_data::kStage);
    filed.temperatures = SamplesOf(record, "Sensor01");
    filed.pressures = SamplesOf(record, "Sensor02");
    const kelo::corelib::CKeloStorage information = SectionOf(record, format::Section::Information);
    filed.device_id = TextOf(information, format::information::kDeviceId);
    filed.cycle_counter = format::Read(information, format::information::kCycleCounter);
  }
  host.Detach();
  return filed;
}

TEST(SironaDacRecord, ACycleOfAProgramOtherThanZeroIsFiledAsSucceeded) {
  struct Case {
    const char* name;
    std::vector<Bytes> records;
    const char* device_id;
    ULONG cycle_counter;
    LONG temperature;  // each record's chamber readings, as the unit's answers give them
    LONG pressure;
  };
  // The universal class polls state, temperature and pressure (one record
  // each pressure answer); state 3 is idle and 4 runs the program. The 2000
  // class gives one record a pass of eleven answers; its state byte is the
  // unit's character, 'A' while the program runs and '>' when idle. A
  // universal unit that names no program gets the program byte 200 from
  // the class when its cycle ends.
  const std::vector<Phase> universal_phases{{3, 10}, {4, 12}, {3, 9}};
  const std::vector<Phase> phases_2000{{'>', 24}, {'A', 36}, {'>', 24}};
  const std::vector<Case> cases{
      {"universal",
       RunUnit(NewUniversal().Get(), UniversalUnit(), universal_phases, 201,
           [](TableUnit& unit, BYTE state) { unit.Set('s', 0, state, state == 3 ? 0 : kProgram, 0); }),
       "4660", 123, 1048, 47},
      {"universal without a program",
       RunUnit(NewUniversal().Get(), UniversalUnit(), universal_phases, 201,
           [](TableUnit& unit, BYTE state) { unit.Set('s', 0, state, 0, 0); }),
       "4660", 123, 1048, 47},
      {"2000",
       RunUnit(new CProtocolStateDac2000, Unit2000(), phases_2000, 100,
           [](TableUnit& unit, BYTE state) { SetAddress(unit, 0x7300, state, kProgram, 0); }),
       "557", 12345, 1000, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(c.records.size(), 3u);
    const FiledRecord filed = FileThroughTheParser(c.records);
    EXPECT_EQ(filed.files, 1u);
    EXPECT_EQ(filed.result, "OK");
    EXPECT_EQ(filed.device_id, c.device_id);
    EXPECT_EQ(filed.cycle_counter, c.cycle_counter);
    EXPECT_EQ(filed.stage, format::process_data::kStageCompleted);
    // The parser names programs from the first kind's status table only:
    // a DAC record has no program name, rather than one of that table's
    // names read from the DAC's program byte.
    EXPECT_EQ(filed.program, "");
    EXPECT_FALSE(filed.temperatures.empty());
    EXPECT_EQ(filed.temperatures, std::vector<LONG>(filed.temperatures.size(), c.temperature));
    EXPECT_EQ(filed.pressures, std::vector<LONG>(filed.temperatures.size(), c.pressure));
  }
}

}  // namespace
}  // namespace kelo::sirona_dac
