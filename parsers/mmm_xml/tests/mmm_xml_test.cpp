// The Mmm parser on the test host: the input kind the device variant
// chooses, the bean-encoder charge document and the Brisel document as
// golden records however the stream is cut, the values they must give, and
// what a broken, early or oversized document leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/mmm_xml/mmm_xml_family.h"
#include "parsers/mmm_xml/parse_data_mmm_brisel.h"
#include "parsers/shell/shell_parser_object.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"

namespace kelo::parsers::mmm {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;
using Object = shell::ParserObject<MmmXmlFamily>;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/mmm_xml/tests/";
constexpr LONG kNoVariant = -1;

// The records are stamped in UTC whatever zone the machine runs in.
const bool kUtc = [] { return setenv("TZ", "UTC", 1) == 0; }();

std::string Fixture(const char* name) {
  const std::string own = kFolder + "fixtures/" + name;
  if (std::string(name).find(".ser") == std::string::npos) return ReadFixture(own);
  return ReadFixture(KELO_SOURCE_DIR "/parsers/java_stream/tests/fixtures/" + std::string(name));
}

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<Object>(); }

void WriteVariant(CTestHost& host, LONG variant) {
  if (variant == kNoVariant) return;
  format::Store(host.Information().GetProperty(format::information::kModelVariant.id),
                format::information::kModelVariant, variant, false, true);
}

// What the device module writes into each record: the sensors of its model.
void AddSensors(const CKeloStorage& device, std::span<const regex::RegexSensor> list) {
  CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (const auto& channel : list) {
    CKeloStorage sensor = sensors.CreateStorage(channel.name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

// One parser on the host, described with a variant, its records' sensors
// those of the kind.
class CMmmOnHost {
 public:
  explicit CMmmOnHost(LONG variant, std::span<const regex::RegexSensor> sensors = kXmlSensors)
      : object_(MakeComObject<Object>()) {
    host_.SetRecordPreparer([sensors](const CKeloStorage& device) { AddSensors(device, sensors); });
    WriteVariant(host_, variant);
    CComPtr<IParser> parser;
    object_->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&parser));
    EXPECT_EQ(host_.Attach(parser.Get()), S_OK);
  }
  ~CMmmOnHost() { host_.Detach(); }

  CTestHost& Host() { return host_; }
  CMmmXmlParser& Parser() { return object_->GetParser(); }
  void Feed(const std::string& bytes) { host_.Feed(bytes); }
  std::size_t Records() const { return host_.Records().size(); }
  std::string Dump(std::size_t index) const { return kelo::parsers::testing::DumpStorage(host_.Records().at(index)); }
  CKeloStorage Section(std::size_t index, format::Section section) const {
    const CKeloStorage device = host_.Records().at(index).GetStorage(format::SectionClass(format::Section::Device));
    return device.GetStorage(format::SectionClass(section));
  }
  std::string Text(std::size_t index, const format::TextField& field) const {
    return std::string(format::Read(Section(index, format::Section::ProcessData), field).GetString());
  }
  // The stage names the record learnt, one a line.
  std::string StageNames(std::size_t index) const {
    return std::string(Section(index, format::Section::ProcessData)
                           .GetProperty(format::process_data::kStage.id, sofNoCreate)
                           .GetFormat()
                           .GetString());
  }
  std::vector<LONG> Samples(std::size_t index, const char* sensor) const {
    CKeloStream stream = Section(index, format::Section::Sensors).GetStorage(sensor).GetStream(sensor);
    std::vector<LONG> samples(stream.GetSize() / sizeof(LONG));
    if (!samples.empty()) stream.Read(samples.data(), static_cast<ULONG>(samples.size() * sizeof(LONG)), 0);
    return samples;
  }

 private:
  CComPtr<Object> object_;
  CTestHost host_;
};

bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

// A golden document of a kind: its fixture, the variant that selects the
// kind, the sensors of the kind's records, its golden records (one after
// the other) and how many there are.
struct GoldenDocument {
  const char* fixture;
  LONG variant;
  std::span<const regex::RegexSensor> sensors;
  const char* golden;
  std::size_t records = 1;
};

constexpr const char* kNextRecord = "\n-- next record --\n";

std::string Joined(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& record : records) text += (text.empty() ? "" : kNextRecord) + record;
  return text;
}

const GoldenDocument kGoldenCharge = {"charge.xml", 0, kXmlSensors, "charge.dump"};
const GoldenDocument kGoldenBrisel = {"brisel.xml", 2, kBriselSensors, "brisel.dump"};
// Two charges written into one stream, as the device software may.
const GoldenDocument kGoldenJava = {"charges_one_stream.ser", 1, kChargeSensors, "charges_one_stream.dump", 2};

std::vector<std::string> ReplayGolden(const GoldenDocument& document, ReplayMode mode, std::size_t split) {
  const auto sensors = document.sensors;
  const LONG variant = document.variant;
  auto prepare = [sensors](const CKeloStorage& device) { AddSensors(device, sensors); };
  auto describe = [variant](CTestHost& host) { WriteVariant(host, variant); };
  return Replay(Make, Fixture(document.fixture), mode, split, 0, 0, prepare, describe).records;
}

// Fed whole, byte by byte and cut in two at each cut position, the records
// are the golden ones.
void ExpectGolden(const GoldenDocument& document) {
  const std::vector<std::string> whole = ReplayGolden(document, ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), document.records);
  const std::string golden = kFolder + "golden/" + document.golden;
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << Joined(whole);
  EXPECT_EQ(Joined(whole), ReadFixture(golden));
  EXPECT_EQ(ReplayGolden(document, ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositions(Fixture(document.fixture))) {
    ASSERT_EQ(ReplayGolden(document, ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
}

TEST(MmmXml, TheFixturesAreWellFormed) {
  for (const char* name : {"charge.xml", "brisel.xml"}) {
    EXPECT_EQ(std::system(("xmllint --noout '" + kFolder + "fixtures/" + name + "'").c_str()), 0) << name;
  }
}

TEST(MmmXml, TheChargeGivesTheGoldenRecordHoweverItIsCut) {
  ExpectGolden(kGoldenCharge);
}

TEST(MmmXml, TheChargeCarriesItsValuesSamplesStagesAndSummary) {
  CMmmOnHost device(0);
  device.Feed(Fixture("charge.xml"));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(0, format::process_data::kProgramName), "134 C Universal");
  EXPECT_EQ(device.Text(0, format::process_data::kResult), "OK");
  // Ten times, five pressures, six temperatures: the time indexes 0, 2, 4,
  // 6, 8 and then the last, 9; the sixth temperature has no pressure.
  EXPECT_EQ(device.Samples(0, "Sensor01"), (std::vector<LONG>{215, 1050, 1342, 1344, 987, 601}));
  const std::vector<LONG> pressures = device.Samples(0, "Sensor02");
  ASSERT_GE(pressures.size(), 5u);
  EXPECT_EQ(std::vector<LONG>(pressures.begin(), pressures.begin() + 5),
            (std::vector<LONG>{1013, 2100, 3040, 3050, 1200}));
  const std::string dump = device.Dump(0);
  for (const char* line : {"bediener    | Dupont", "chargnr     | 4711", "freigabe    | 14.11.2023 22:25:00",
                           "datum       | 1699999990000", "strstart    | 1700000120000"}) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
  for (const char* hidden : {"programmname |", "res  ", "stage |", "stageChange"}) {
    EXPECT_FALSE(Holds(dump, hidden)) << hidden;
  }
  EXPECT_FALSE(Holds(dump, "strstart/strende"));
}

// Edits of the golden charge and what the record then shows.
struct ChargeEdit {
  const char* name;
  std::vector<std::pair<std::string, std::string>> replace;
  std::vector<std::string> present;  // record texts
  std::vector<std::string> absent;
  std::vector<std::string> stages;  // the stage names, in order
};

std::string Edited(std::string text, const ChargeEdit& edit) {
  for (const auto& [from, to] : edit.replace) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}


// The stage names after the state names the record starts with.
std::string Stages(const std::vector<std::string>& names) {
  std::string text = "Inconnu\nCycle termin\xe9\nAnnul\xe9\nProgramme en marche\n";
  for (const std::string& name : names) text += name + "\n";
  return text + "Inconnu";
}

TEST(MmmXml, TheMarkersGiveTheStagesAndMissingOnesAreTold) {
  const std::string table_end = "   </object>\n  </void>\n  <void property=\"curves\">";
  const std::string warning_end = "Avertissement : strende pas sp\xe9" "cifi\xe9.";
  const std::string error = "Erreur: strstart/strende pas sp\xe9" "cifi\xe9.";
  const std::vector<std::string> treatment = {"Pr\xe9traitement", "St\xe9rilisation", "Post-traitement"};
  const ChargeEdit edits[] = {
      {"both markers", {}, {}, {warning_end, error}, treatment},
      // "stageChange:2" lies half a second from the start: the end is taken
      // from "stageChange:3", which equals the true end.
      {"the end taken from the next stage change", {{"<string>strende</string>", "<string>unused</string>"}},
       {warning_end}, {error}, treatment},
      {"no stage change after the start",
       {{"<string>strende</string>", "<string>unused</string>"},
        {"<string>stageChange:3</string>", "<string>other</string>"}},
       {warning_end, error}, {}, {}},
      {"the start taken from the stage change before the end",
       {{"<string>strstart</string>", "<string>unused</string>"},
        {"<string>stageChange:2</string>", "<string>stageChange:6</string>"},
        {"<string>stageChange:3</string>", "<string>stageChange:7</string>"}},
       {"Avertissement : strstart pas sp\xe9" "cifi\xe9."}, {error}, treatment},
      {"neither marker",
       {{"<string>strende</string>", "<string>unused</string>"},
        {"<string>strstart</string>", "<string>unused2</string>"}},
       {error}, {"Avertissement"}, {}},
      {"a vacuum test",
       {{table_end, "<void method=\"put\"><string>wartevakuum</string><string>1</string></void>" + table_end}},
       {}, {error}, {"Pr\xe9traitement", "Test de vide", "Post-traitement"}},
  };
  for (const ChargeEdit& edit : edits) {
    SCOPED_TRACE(edit.name);
    CMmmOnHost device(0);
    device.Feed(Edited(Fixture("charge.xml"), edit));
    ASSERT_EQ(device.Records(), 1u);
    const std::string dump = device.Dump(0);
    for (const std::string& line : edit.present) EXPECT_TRUE(Holds(dump, line)) << line;
    for (const std::string& line : edit.absent) EXPECT_FALSE(Holds(dump, line)) << line;
    EXPECT_EQ(device.StageNames(0), Stages(edit.stages));
  }
}

TEST(MmmXml, AResultIsSucceededOnlyWhenItReadsTrue) {
  for (const auto& [value, succeeded] : {std::pair{"true", true}, std::pair{"TRUE", false}, std::pair{"false", false}}) {
    SCOPED_TRACE(value);
    std::string charge = Fixture("charge.xml");
    charge.replace(charge.find("<string>true</string>"), 21, std::string("<string>") + value + "</string>");
    CMmmOnHost device(0);
    device.Feed(charge);
    ASSERT_EQ(device.Records(), 1u);
    EXPECT_EQ(device.Text(0, format::process_data::kResult), succeeded ? "OK" : "");
  }
}

// Each charge starts from nothing: a second charge in the same stream keeps
// none of the first one's entries, and two documents in one chunk give two
// records.
TEST(MmmXml, EveryChargeStartsFromNothing) {
  std::string first = Fixture("charge.xml");
  first.replace(first.find("<string>bediener</string>"), 25, "<string>fehler</string>");
  std::string second = Fixture("charge.xml");
  second.replace(second.find("<string>bediener</string>"), 25, "<string>autre</string>");
  CMmmOnHost device(0);
  device.Feed(first + second);
  ASSERT_EQ(device.Records(), 2u);
  EXPECT_TRUE(Holds(device.Dump(0), "fehler      | Dupont"));
  EXPECT_FALSE(Holds(device.Dump(1), "fehler"));
  EXPECT_TRUE(Holds(device.Dump(1), "autre       | Dupont"));
  EXPECT_EQ(device.Samples(1, "Sensor01").size(), 6u);
}

// A document cut off by the next one leaves no record of its own, only a
// log line; the next document is read whole. A temperature before any
// sample time is dropped with a log line, the rest of the charge kept.
TEST(MmmXml, ABrokenOrEarlyDocumentLeavesNoHalfRecord) {
  const std::string charge = Fixture("charge.xml");
  const std::string cut = charge.substr(0, charge.find("<void property=\"curves\">") + 40);
  std::string early = charge;
  const std::string temperature =
      "<void method=\"add\"><object class=\"java.util.ArrayList\"><void method=\"add\">"
      "<object class=\"com.mmm.simcon.data.MMM_Temp\"><double>99.9</double></object></void></object></void>";
  early.replace(early.find("<void method=\"add\">\n     <object class=\"java.util.ArrayList\">"), 0, temperature);
  ::testing::internal::CaptureStderr();
  CMmmOnHost device(0);
  device.Feed(cut + charge + early);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(device.Records(), 2u);
  EXPECT_NE(log.find("the charge being read is dropped"), std::string::npos) << log;
  EXPECT_NE(log.find("a temperature came before any sample time"), std::string::npos) << log;
  EXPECT_EQ(device.Samples(1, "Sensor01"), (std::vector<LONG>{215, 1050, 1342, 1344, 987, 601}));
}

// A document type declaration is passed over: an external subset is never
// fetched and changes nothing.
TEST(MmmXml, ADocumentTypeDeclarationIsPassedOver) {
  std::string charge = Fixture("charge.xml");
  charge.insert(charge.find("<java"), "<!DOCTYPE java SYSTEM \"http://127.0.0.1:9/bean.dtd\" [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n");
  CMmmOnHost plain(0);
  plain.Feed(Fixture("charge.xml"));
  CMmmOnHost declared(0);
  declared.Feed(charge);
  ASSERT_EQ(declared.Records(), 1u);
  EXPECT_EQ(declared.Samples(0, "Sensor01"), plain.Samples(0, "Sensor01"));
  EXPECT_EQ(declared.Text(0, format::process_data::kProgramName), "134 C Universal");
}

TEST(MmmXml, TheVariantChoosesTheInputKind) {
  struct Case {
    LONG variant;
    LONG kind;
  } cases[] = {{kNoVariant, kKindXml}, {0, kKindXml}, {7, kKindXml}, {1, kKindSerialised}, {2, kKindBrisel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    CMmmOnHost device(c.variant, c.kind == kKindBrisel ? std::span<const regex::RegexSensor>(kBriselSensors)
                                                       : kXmlSensors);
    EXPECT_EQ(device.Parser().GetInputKind(), c.kind);
    device.Feed(Fixture("charge.xml") + Fixture("brisel.xml"));
    EXPECT_EQ(device.Records(), c.kind == kKindSerialised ? 0u : 1u);
    if (c.kind == kKindXml) EXPECT_EQ(device.Text(0, format::process_data::kProgramName), "134 C Universal");
    if (c.kind == kKindBrisel) EXPECT_EQ(device.Text(0, format::process_data::kProgramName), "134 C Prion");
  }
}

const std::string kJavaFixtures = KELO_SOURCE_DIR "/parsers/java_stream/tests/fixtures/";

std::string JavaFixture(const char* name) { return ReadFixture(kJavaFixtures + name); }

// Two charges in one connection, each its own stream, and two charges in
// one stream: both recorded, the second without the first one's errors.
TEST(MmmJava, EveryChargeOfAConnectionIsRecorded) {
  const std::string first = JavaFixture("charge_first.ser");
  const std::string second = JavaFixture("charge_second.ser");
  for (const auto& [name, bytes] : {std::pair{"two streams", second + first},
                                   std::pair{"one stream", JavaFixture("charges_one_stream.ser")}}) {
    SCOPED_TRACE(name);
    CMmmOnHost device(1, kChargeSensors);
    device.Feed(bytes);
    ASSERT_EQ(device.Records(), 2u);
    // The second charge of a stream names the serial number by reference.
    for (std::size_t record = 0; record < 2; ++record) {
      EXPECT_EQ(format::Read(device.Section(record, format::Section::Information), format::information::kDeviceId),
                "SN-4711")
          << record;
    }
    const bool second_first = std::string(name) == "two streams";
    const std::size_t with_errors = second_first ? 0 : 1;
    const std::size_t without = 1 - with_errors;
    EXPECT_EQ(device.Text(without, format::process_data::kProgramName), "134\xb0" "C Universal");
    EXPECT_EQ(device.Text(without, format::process_data::kResult), "OK");
    EXPECT_EQ(device.Samples(without, "Sensor02"), (std::vector<LONG>{99, 100, 100, 101}));
    EXPECT_EQ(device.Samples(without, "Sensor01"), (std::vector<LONG>{1997, 2002, 2007, 2012}));
    EXPECT_FALSE(Holds(device.Dump(without), "Programmabbruch"));
    EXPECT_EQ(device.Text(with_errors, format::process_data::kProgramName), "121 Gummi");
    EXPECT_EQ(device.Text(with_errors, format::process_data::kResult), "NOK");
    EXPECT_EQ(device.Samples(with_errors, "Sensor03"), (std::vector<LONG>{2997, 3002, 3007}));
    const std::string dump = device.Dump(with_errors);
    for (const char* line : {"Programmabbruch durch Bediener", "Error: 12", "Steam Spy", "Zykluskontrolle nicht bestanden",
                             "F0"}) {
      EXPECT_TRUE(Holds(dump, line)) << line;
    }
    EXPECT_FALSE(Holds(dump, "not kept")) << "the raw data are left out";
    EXPECT_EQ(device.StageNames(with_errors), Stages({"Vorbereiten", "Sterilisation"}));
  }
}

// A charge that follows another in one stream names the strings, classes
// and small numbers the first one wrote by reference: its record is the one
// it gives in a stream of its own, serial number and all.
TEST(MmmJava, AChargeWrittenAfterAnotherGivesTheRecordItGivesAlone) {
  CMmmOnHost alone(1, kChargeSensors);
  alone.Feed(JavaFixture("charge_second.ser"));
  CMmmOnHost shared(1, kChargeSensors);
  shared.Feed(JavaFixture("charges_one_stream.ser"));
  ASSERT_EQ(alone.Records(), 1u);
  ASSERT_EQ(shared.Records(), 2u);
  EXPECT_EQ(shared.Dump(1), alone.Dump(0));
  EXPECT_EQ(format::Read(shared.Section(1, format::Section::Information), format::information::kDeviceId), "SN-4711");
}

// A stream cut off inside a charge records nothing of it; the next file's
// stream is read. A request with the 32-bit hint 1 starts a new stream.
TEST(MmmJava, ACutStreamRecordsNothingAndTheNextIsRead) {
  const std::string first = JavaFixture("charge_first.ser");
  const std::string second = JavaFixture("charge_second.ser");
  ::testing::internal::CaptureStderr();
  CMmmOnHost device(1, kChargeSensors);
  device.Feed(second.substr(0, second.size() / 2));
  CComVariant hint(static_cast<LONG>(1));
  ASSERT_EQ(hint.vt, VT_I4);
  CComVariant in;
  CComVariant out;
  device.Host().Parser()->Request(nullptr, hint, in, &out);
  device.Feed(first);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(0, format::process_data::kProgramName), "134\xb0" "C Universal");
  EXPECT_NE(log.find("the stream ended inside a charge"), std::string::npos) << log;
}

TEST(MmmJava, TheChargeGivesTheGoldenRecordHoweverItIsCut) { ExpectGolden(kGoldenJava); }

TEST(MmmBrisel, TheDocumentGivesTheGoldenRecordHoweverItIsCut) {
  ExpectGolden(kGoldenBrisel);
}

TEST(MmmBrisel, TheDocumentCarriesItsValuesColumnsAndDocumentation) {
  CMmmOnHost device(2, kBriselSensors);
  device.Feed(Fixture("brisel.xml"));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(0, format::process_data::kProgramName), "134 C Prion");
  EXPECT_EQ(device.Text(0, format::process_data::kResult), "Charge lib\xe9r\xe9" "e");
  EXPECT_EQ(std::string(format::Read(device.Section(0, format::Section::Information), format::information::kDeviceId)
                            .GetString()),
            "SC-2207");
  EXPECT_EQ(device.Samples(0, "Sensor01"), (std::vector<LONG>{215, 1210, 1341, 1343, 802}));
  EXPECT_EQ(device.Samples(0, "Sensor02"), (std::vector<LONG>{1013, 2050, 3040, 3045, 1100}));
  const std::vector<LONG> second = device.Samples(0, "Sensor03");
  ASSERT_GE(second.size(), 4u);
  EXPECT_EQ(std::vector<LONG>(second.begin(), second.begin() + 4), (std::vector<LONG>{210, 1205, 1340, 1342}));
  // The sensors no column took are gone from the record.
  const CKeloStorage sensors = device.Section(0, format::Section::Sensors);
  EXPECT_TRUE(sensors.GetStorage("Sensor03").IsValid());
  for (const char* gone : {"Sensor04", "Sensor05", "Sensor12"}) EXPECT_FALSE(sensors.GetStorage(gone).IsValid()) << gone;
  const std::string dump = device.Dump(0);
  for (const char* line : {"Machine   SimCon 4\n\nProgramme 134 C Prion\n\nR\xe9sultat  OK\n\nE12       Porte ouverte\n\n"
                           "-         T1\n-         P1\n-         T2"}) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
  EXPECT_FALSE(Holds(dump, "Op\xe9rateur")) << "a value of dashes gives no row";
  EXPECT_FALSE(Holds(dump, "Temps")) << "the sensor of ID 0 gives no row";
  EXPECT_EQ(device.StageNames(0), Stages({"Pr\xe9vide", "St\xe9rilisation"}));
  EXPECT_EQ(dump.find(kelo::parsers::testing::DumpedText("E12")), dump.rfind(kelo::parsers::testing::DumpedText("E12")));
}

// The time column is the one without unit, whatever the count of the
// others: a seventh temperature column is left out, and the rows stay.
TEST(MmmBrisel, TheTimeColumnIsTakenByItsHeader) {
  std::string columns;
  for (int n = 1; n <= 7; ++n) {
    columns += "<Values ID=\"" + std::to_string(n) + "\" Caption=\"T" + std::to_string(n) +
               "\" Unit=\"C\"><Value>" + std::to_string(100 + n) + "</Value><Value>" + std::to_string(110 + n) +
               "</Value></Values>";
  }
  const std::string document =
      "<?xml version=\"1.0\"?><MMM_SimSocket><Sensors>" + columns +
      "<Values ID=\"0\" Caption=\"Temps\" Unit=\"\"><Value>1700000000000</Value><Value>1700000060000</Value></Values>"
      "</Sensors></MMM_SimSocket>";
  ::testing::internal::CaptureStderr();
  CMmmOnHost device(2, kBriselSensors);
  device.Feed(document);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Samples(0, "Sensor01"), (std::vector<LONG>{1010, 1110}));
  EXPECT_EQ(device.Samples(0, "Sensor11"), (std::vector<LONG>{1060, 1160}));
  EXPECT_NE(log.find("\"T7\" is one more of its kind"), std::string::npos) << log;
}

TEST(MmmBrisel, ColumnsAreBounded) {
  std::string columns;
  for (std::size_t n = 0; n < CParseDataMmmBrisel::kMaxColumns + 4; ++n) {
    columns += "<Values ID=\"1\" Caption=\"P\" Unit=\"mbar\"><Value>1</Value></Values>";
  }
  ::testing::internal::CaptureStderr();
  CMmmOnHost device(2, kBriselSensors);
  device.Feed("<?xml version=\"1.0\"?><MMM_SimSocket><Sensors>" + columns + "</Sensors></MMM_SimSocket>");
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(device.Records(), 1u);
  EXPECT_NE(log.find("more columns than 32"), std::string::npos) << log;
}

}  // namespace
}  // namespace kelo::parsers::mmm
