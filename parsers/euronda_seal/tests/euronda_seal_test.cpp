// The Euronda sealer parser: a line's values in both layouts, the dates
// and times each accepts, and batches of sealings against their golden
// records however the lines are cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/euronda_seal/euronda_seal_family.h"
#include "parsers/euronda_seal/euronda_seal_layout.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"
#include "parsers/sealing/sealing_keys.h"
#include "parsers/shell/shell_parser_object.h"
#include "record_format/section_table.h"

namespace kelo::parsers::euronda_seal {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::parsers::regex::RegexSensor;
using kelo::parsers::regex::testing::ExpectGoldenHoweverCut;
using kelo::parsers::regex::testing::GoldenCase;
using kelo::parsers::regex::testing::SensorsPreparer;
using kelo::parsers::regex::testing::Tokens;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpedText;
using kelo::parsers::testing::ReadFixture;
namespace format = kelo::record_format;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/euronda_seal/tests/";

auto MakeParser = kelo::parsers::regex::testing::MakeParser<shell::ParserObject<EurondaSealFamily>>;

constexpr RegexSensor kEuromaticSensors[] = {
    {"Sensor01", kSensorTemperature}, {"Sensor02", kSensorForce}, {"Sensor04", kSensorSpeed}};
constexpr RegexSensor kValidaSensors[] = {
    {"Sensor01", kSensorTemperature}, {"Sensor02", kSensorForce}, {"Sensor03", kSensorTime}};

// The assembly under a model of the test's choosing.
class CModelAssembly : public CTokenAssemblyEurondaSeal {
 public:
  explicit CModelAssembly(SealModel model) : model_(model) {}

 protected:
  SealModel Model() const override { return model_; }

 private:
  SealModel model_;
};

Tokens TokensOf(SealModel model, const std::string& line) {
  CManagedObjectPtr<CModelAssembly> assembly = MakeManaged<CModelAssembly>(model);
  return kelo::parsers::regex::testing::Feed(*assembly, line);
}

// The model the device module chose and the sealings a record holds at
// most.
kelo::parsers::testing::DevicePreparer Device(LONG model, ULONG seals) {
  return [model, seals](CTestHost& host) {
    kelo::parsers::regex::testing::WithSubtype(model)(host);
    CKeloStorage misc = host.Device().CreateStorage(format::SectionName(format::Section::SealMisc));
    misc.SetClass(format::SectionClass(format::Section::SealMisc));
    misc.GetProperty(sealing::kSealsPerRecordProperty).SetValueULong(seals, false, true);
  };
}

GoldenCase Batches(const std::string& name, LONG model, std::span<const RegexSensor> sensors, ULONG seals,
                   std::size_t records) {
  GoldenCase batches{MakeParser, ReadFixture(kFolder + "fixtures/" + name + ".txt"), kFolder + "golden/" + name + ".dump"};
  batches.prepare = SensorsPreparer(sensors);
  batches.device = Device(model, seals);
  batches.records = records;
  batches.tick_ms = 0;
  return batches;
}

const std::string kEuromaticLine = "2024/03/05;14:07:09;FW  1.02 ;1234;57;180.5;2.5;120,0;L-7;OP1;";

TEST(EurondaSealTest, AEuromaticLineGivesItsValues) {
  // Firmware with one blank, samples in tenths (a point or a comma), the
  // lot, the user; status 40: a peel test that went well.
  EXPECT_EQ(TokensOf(SealModel::kEuromatic, kEuromaticLine + "40"),
            (Tokens{"0=true 1=1234 2=57 7=OK 10=05.03.2024 00:00:00 11=30.12.1899 14:07:09 34=OP1 35=true 38=FW 1.02 "
                    "39=Peel Test 43=L-7 {810CABA0-7DF7-484F-A8A9-F37F452436A1}=1805 "
                    "{810CABA1-7DF7-484F-A8A9-F37F452436A1}=1200 {810CABA3-7DF7-484F-A8A9-F37F452436A1}=25"}));
}

TEST(EurondaSealTest, TheEuromaticStatusGivesResultAndMarker) {
  struct Case {
    const char* status;
    const char* result;
    bool failed;
    const char* marker;  // null: none
  } cases[] = {
      {"40", "OK", false, "Peel Test"},
      {"43", "NOK", true, "Peel Test, OPE"},
      {"12", "NOK", true, "Valida 2, Result: [2]"},
      {"01", "NOK", true, "Valida 2"},
      {"9", "NOK", true, "Type: [99], Result: [99]"},
      {"", "NOK", true, "Type: [99], Result: [99]"},
      {"70", "OK", false, "Type: [7]"},
      {" 60 ", "OK", false, "Euro Steril"},
  };
  for (const Case& c : cases) {
    const Tokens tokens = TokensOf(SealModel::kEuromatic, kEuromaticLine + c.status);
    ASSERT_EQ(tokens.size(), 1u) << c.status;
    const std::string& token = tokens[0];
    EXPECT_NE(token.find(std::string(" 7=") + c.result + " "), std::string::npos) << c.status << ": " << token;
    EXPECT_EQ(token.find(" 6=false") != std::string::npos, c.failed) << c.status << ": " << token;
    if (c.marker != nullptr) {
      EXPECT_NE(token.find(std::string(" 39=") + c.marker + " 43="), std::string::npos) << c.status << ": " << token;
    } else {
      EXPECT_EQ(token.find(" 39="), std::string::npos) << c.status;
    }
  }
}

TEST(EurondaSealTest, AValidaLineGivesItsValues) {
  struct Case {
    const char* counter;
    const char* session;
    const char* result;
    const char* values;  // what the token says of them
  } cases[] = {
      {"1Z", "1F", "0", "2=71 7=OK"},
      {" +1z", "1f", "", "2=71 7=OK"},
      {"10", "FF", "2", "2=36 6=false 7=NOK"},
      {"-1", "-1", "x", "2=empty 6=false 7=NOK"},
      {"ZZZZZZZ", "100000000", "0", "2=empty 7=OK"},
  };
  for (const Case& c : cases) {
    const std::string line = std::string("2024/03/06;09:00:01;V 2.1;S-77;") + c.counter + ";170.0;3.0;95,5;" +
                             c.session + ";ANA;" + c.result;
    const Tokens tokens = TokensOf(SealModel::kValida, line);
    ASSERT_EQ(tokens.size(), 1u) << line;
    EXPECT_NE(tokens[0].find(std::string(" ") + c.values + " "), std::string::npos) << line << ": " << tokens[0];
  }
  const Tokens tokens = TokensOf(SealModel::kValida, "2024/03/06;09:00:01;V 2.1;S-77;1Z;170.0;3.0;95,5;1F;ANA;0");
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_NE(tokens[0].find(" 37=31 "), std::string::npos) << tokens[0];
  EXPECT_NE(tokens[0].find("{810CABA2-7DF7-484F-A8A9-F37F452436A1}=30"), std::string::npos) << tokens[0];
}

TEST(EurondaSealTest, ALineOfTenFieldsIsOnlyANop) {
  EXPECT_EQ(TokensOf(SealModel::kEuromatic, "2024/03/05;14:07:09;FW 1.02;1234;57;180.5;2.5;120,0;L-7;OP1"),
            (Tokens{"25=false"}));
  // A twelfth field changes nothing.
  EXPECT_EQ(TokensOf(SealModel::kEuromatic, kEuromaticLine + "40;more"), TokensOf(SealModel::kEuromatic, kEuromaticLine + "40"));
}

// The texts a line's date (South African English rules: year, month, day)
// and time (Italian rules) are read from; any other gives an empty value,
// and so does a text those rules would read as another day or as a date.
TEST(EurondaSealTest, TheDatesAndTimesALineAccepts) {
  struct Case {
    const char* date;
    const char* time;
    const char* values;
  } cases[] = {
      {"2024/03/05", "14:07:09", "10=05.03.2024 00:00:00 11=30.12.1899 14:07:09"},
      {"2024-03-05", "2:07:09 PM", "10=05.03.2024 00:00:00 11=30.12.1899 14:07:09"},
      {" 2024/3/5", "14:07", "10=05.03.2024 00:00:00 11=30.12.1899 14:07:00"},
      {"05/03/2024", "14.07.09", "10=empty 11=empty"},
      {"05/03/24", "14", "10=empty 11=empty"},
      {"5.3.24", "14:07:09:01", "10=empty 11=empty"},
      {"05.03.2024", "", "10=empty 11=empty"},
      {"", "25:00:00", "10=empty 11=empty"},
      {"2024/13/05", "x", "10=empty 11=empty"},
  };
  for (const Case& c : cases) {
    const std::string line = std::string(c.date) + ";" + c.time + ";FW;1;1;1;1;1;L;U;40";
    const Tokens tokens = TokensOf(SealModel::kEuromatic, line);
    ASSERT_EQ(tokens.size(), 1u) << line;
    EXPECT_NE(tokens[0].find(c.values), std::string::npos) << line << ": " << tokens[0];
  }
}

TEST(EurondaSealTest, AUserChangeEndsAEuromaticBatchHoweverCut) {
  // Lines end in CR LF or 0x04; a line of ten fields is no sealing; the
  // second sealing has no lot (and a twelfth field), so the batch goes on;
  // the third, by another user, ends it and starts the next.
  const std::string records = ExpectGoldenHoweverCut(Batches("euromatic_batches", 1, kEuromaticSensors, 3, 2));
  const std::string header = "Statut | Date     | Temps    |    Temp. |   Force |  Vitesse | Compte | Texte\n";
  EXPECT_NE(records.find(DumpedText("Utilisateur: OP1    \nLot        : L-7    \nFirmware   : FW 1.02\n\n\n" + header)),
            std::string::npos);
  EXPECT_NE(records.find(DumpedText("\nOK     | 05.03.24 | 14:07:09 | 180.5 \xB0" "C | 120.0 N |  2.5 m/s |     57 | "
                                    "Peel Test\nNOK    | 05.03.24 | 14:08:10 | 180.0 \xB0" "C | 119.5 N |  2.5 m/s |     "
                                    "58 | Peel Test, OPE\n")),
            std::string::npos);
  const std::size_t second = records.find("----\n");
  ASSERT_NE(second, std::string::npos);
  EXPECT_GT(records.find(DumpedText("OP2")), second);
  EXPECT_NE(records.find(DumpedText("Utilisateur: OP2    \n"), second), std::string::npos);
  EXPECT_GT(records.find(DumpedText("|     59 | Valida 2, Result: [2]\n")), second);
  EXPECT_NE(records.find("property 4 vt 7 = 3/5/2024 2:07:09 PM\n      property 5 vt 7 = 3/5/2024 2:08:10 PM\n"),
            std::string::npos);
}

TEST(EurondaSealTest, AValidaBatchGivesItsGoldenRecordHoweverCut) {
  const std::string records = ExpectGoldenHoweverCut(Batches("valida_batch", 0, kValidaSensors, 3, 1));
  EXPECT_NE(records.find(DumpedText("Session    : 31   \nFirmware   : V 2.1\n\n\n"
                                    "Statut | Date     | Temps    |    Temp. |   Force |   Dur. | Compte\n")),
            std::string::npos);
  // Counters 1Z, 20 and 21 in base 36; results 0, none and 2.
  EXPECT_NE(records.find(DumpedText("\nOK     | 06.03.24 | 09:00:01 | 170.0 \xB0" "C |  95.5 N |  3.0 s |     71\n"
                                    "OK     | 06.03.24 | 09:01:02 | 170.5 \xB0" "C |  95.0 N |  3.1 s |     72\n"
                                    "NOK    | 06.03.24 | 09:02:03 | 169.5 \xB0" "C |  96.0 N |  2.9 s |     73\n")),
            std::string::npos);
}

}  // namespace
}  // namespace kelo::parsers::euronda_seal
