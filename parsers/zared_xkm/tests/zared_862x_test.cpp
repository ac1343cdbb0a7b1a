// The Zared 862x and 863x families of the Zared parser: the golden cycle of
// an 862x washer however its data sets are cut (its record, and what the
// device's information and protocol parameters hold after it), the report's
// rules case by case, the device's state and login results, bad input, and
// the 863x family, which records nothing and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/zared_xkm/family_862x/device_state_862x.h"
#include "parsers/zared_xkm/family_862x/token_assembly_zared_862x.h"
#include "parsers/zared_xkm/family_863x/token_assembly_zared_863x.h"
#include "parsers/framework/token.h"
#include "parsers/zared_xkm/zared_xkm_family.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "protocols/http/protocol_parameters.h"
#include "record_format/connection.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"

namespace kelo::parsers::zared_xkm {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::testing::CTestHost;
using kelo::parsers::testing::DumpStorage;
using kelo::parsers::testing::ReadFixture;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
constexpr LONG k862x = 1;
constexpr LONG k863x = 6;

// The times of the device are read as UTC milliseconds and shown in local
// time: the tests' zone is UTC.
const bool kUtc = [] {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  return true;
}();

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<ZaredXkmFamily>>(); }

std::string TextOf(const CComVariant& value) {
  return value.vt == VT_BSTR ? std::string(kelo::corelib::AnsiOf(value.bstrVal).GetString()) : std::string();
}

// A data set as the protocol hands it.
std::string DataSet(const std::string& name, const std::string& body) {
  return "{\n\"" + name + "\":\n" + body + "\n}\n";
}
std::string Headers(const std::string& resource, int result) {
  return DataSet("KeloData" + resource + "Headers", "{\n\"RESULT\":\"" + std::to_string(result) + "\"\n}");
}
std::string Cycle(const std::string& members) { return DataSet("KeloDataCycleContent", "{" + members + "}"); }
std::string List(const std::string& entries) { return DataSet("KeloDataSpuprosContent", "[" + entries + "]"); }
std::string Entry(const std::string& cycle, int result, const std::string& start = "\"1709280000000\"") {
  return "{\"CycleNo\":\"" + cycle + "\",\"ProgramID\":7,\"ProcessResult\":" + std::to_string(result) +
         ",\"pStartTime\":" + start + "}";
}
std::string State(const std::string& members) { return DataSet("KeloDataStateContent", "{" + members + "}"); }

// An 862x device as its module makes it, with the parser attached.
class C862xDevice {
 public:
  explicit C862xDevice(LONG family = k862x, const char* last_cycle = nullptr) {
    host_.Information().CreateProperty(format::information::kModelVariant.id).SetValueLong(family, false, true);
    CKeloStorage connection = host_.Device().CreateStorage(format::connection::kName);
    connection.SetClass(format::connection::kClass);
    parameters_ = connection.CreateStorage("Protocol-Parameter");
    parameters_.SetClass(format::connection::kProtocolParametersClass);
    if (last_cycle != nullptr) parameters_.CreateProperty(40).SetValueString(last_cycle, false, true);
    attached_ = host_.Attach(Make().Get());
  }
  ~C862xDevice() { host_.Detach(); }

  HRESULT Attached() const { return attached_; }
  HRESULT Feed(const std::string& bytes) { return host_.Feed(bytes); }
  void FeedByteByByte(const std::string& bytes) {
    for (char c : bytes) host_.Feed(std::string(1, c));
  }
  std::size_t Records() const { return host_.Records().size(); }
  std::string Record(std::size_t index) const { return DumpStorage(host_.Records().at(index)); }
  std::string Field(std::size_t index, format::TextField field,
                    format::Section section = format::Section::ProcessData) const {
    const CKeloStorage device = host_.Records().at(index).GetStorage(format::SectionClass(format::Section::Device));
    const CKeloStorage part = section == format::Section::Device ? device : device.GetStorage(format::SectionClass(section));
    return std::string(format::Read(part, field).GetString());
  }
  std::string Information(ULONG id) const { return TextOf(host_.Information().GetProperty(id).GetValue()); }
  std::string Message() const { return Information(format::information::kMessage.id); }
  std::string Alarm() const { return Information(format::information::kDeviceMessage.id); }
  bool HasParameter(ULONG id) const { return parameters_.GetProperty(id).GetValue().vt != VT_EMPTY; }
  CComVariant Parameter(ULONG id) const { return parameters_.GetProperty(id).GetValue(); }
  std::optional<std::string> SessionToken() const { return kelo::http::SecretText(parameters_.GetProperty(30)); }
  std::string Storage() const { return DumpStorage(host_.Device()); }
  void SetMessage(const char* text) {
    host_.Information().GetProperty(format::information::kMessage.id).SetValueString(text, false, true);
  }

  // Every record, then what the device shows and keeps for its protocol
  // (the session token as it opens: its sealed text differs each time).
  std::string Dump() const {
    std::string out;
    for (const CKeloStorage& record : host_.Records()) out += "record\n" + DumpStorage(record);
    out += "information 16: " + Alarm() + "\ninformation 22: " + Message() + "\n";
    out += "parameter 30 opens to: " + SessionToken().value_or("-") + "\n";
    out += "parameter 40: " + (HasParameter(40) ? TextOf(Parameter(40)) : std::string("-")) + "\n";
    const CComVariant initial = Parameter(50);
    out += "parameter 50: " + std::string(!HasParameter(50) ? "-" : initial.vt == VT_BOOL && initial.boolVal ? "true" : "false") + "\n";
    return out;
  }

 private:
  CTestHost host_;
  CKeloStorage parameters_;
  HRESULT attached_ = E_FAIL;
};

bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(kelo::parsers::testing::DumpedText(line)) != std::string::npos;
}

// Every token the assembly gives for the stream in two pieces (split 0:
// whole), each value by kind and text: what the state engine would get.
std::string Tokens(const std::string& stream, std::size_t split) {
  family_862x::CTokenAssemblyZared862x assembly;
  std::string out;
  const int kinds[] = {tvkRunning, tvkDeviceId, tvkCycleCounter, tvkProgramName, tvkDateTimeStart,
                       tvkDateTimeEnd, tvkSucceeded, tvkResult, tvkText};
  for (const std::string& piece : {stream.substr(0, split), stream.substr(split)}) {
    unsigned consumed = 0;
    for (CTokenPtr token = assembly.NextToken(piece.data(), static_cast<unsigned>(piece.size()), consumed); token;
         token = assembly.PopToken()) {
      const CTokenGeneric* generic = AsGeneric(token.Get());
      if (generic == nullptr) continue;
      for (int kind : kinds) {
        const VARIANT* value = generic->ByKind().Find(kind);
        if (value == nullptr) continue;
        CComVariant text;
        VariantChangeTypeEx(&text, value, 1033, 0, VT_BSTR);
        out += std::to_string(kind) + " " + TextOf(text) + "\n";
      }
    }
  }
  return out;
}

// The tokens are the same wherever the schedule cuts the stream.
std::string FirstSplitThatDiffers(const std::string& stream) {
  const std::string whole = Tokens(stream, 0);
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream)) {
    if (Tokens(stream, split) != whole) return "split at " + std::to_string(split);
  }
  return {};
}

std::string Golden(const std::string& stream) {
  C862xDevice device;
  device.Feed(stream);
  return device.Dump();
}

TEST(Zared862x, TheCycleGivesTheGoldenRecordHoweverItsDataSetsAreCut) {
  kelo::crypto::testing::InstallationKeyGuard key;
  const std::string path = kFolder + "fixtures/zared_862x_cycle.json";
  ASSERT_EQ(std::system(("jq -e . '" + path + "' > /dev/null").c_str()), 0) << "the fixture is JSON";
  const std::string stream = ReadFixture(path);
  const std::string whole = Golden(stream);
  const std::string golden = kFolder + "golden/zared_862x_cycle.dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole;
  EXPECT_EQ(whole, ReadFixture(golden));
  {
    C862xDevice device;
    device.FeedByteByByte(stream);
    EXPECT_EQ(device.Dump(), whole) << "byte by byte";
  }
}

// Cut anywhere the schedule cuts, the assembly gives the same tokens.
TEST(Zared862x, TheCycleGivesTheSameTokensWhereverItIsCut) {
  const std::string stream = ReadFixture(kFolder + "fixtures/zared_862x_cycle.json");
  EXPECT_EQ(FirstSplitThatDiffers(stream), "");
}

TEST(Zared862x, TheCycleCarriesItsValuesAndRows) {
  kelo::crypto::testing::InstallationKeyGuard key;
  C862xDevice device;
  device.Feed(ReadFixture(kFolder + "fixtures/zared_862x_cycle.json"));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Field(0, format::process_data::kProgramName), "Vario TD");
  EXPECT_EQ(device.Field(0, format::process_data::kResult), "Param\xe8tres du processus remplis");
  const std::string record = device.Record(0);
  EXPECT_NE(record.find("property 10 vt 8 = FN-4711"), std::string::npos) << "the device id";
  EXPECT_NE(record.find("property 12 vt 19 = 1203"), std::string::npos) << "the cycle counter";
  EXPECT_NE(record.find("property 4 vt 7 = 3/1/2024 8:00:00 AM"), std::string::npos) << "the list's start";
  EXPECT_NE(record.find("property 5 vt 7 = 3/1/2024 9:00:00 AM"), std::string::npos) << "the list's end";
  const std::string dump = device.Record(0);
  for (const char* line : {
           "Heure/Date", "1709280000000", "Fin du programme", "1709283600000",
           "Type de machine", "PG 8628", "Nom de l\x92" "appareil", "Laveur 2", "SW-10", "SW-11",
           "Num\xe9ro de charge", "Chariot", "E 429", "M-1",
           "Pr\xe9rin\xe7" "age", "08:00:10", "Surveillance de la pression", "Marche",
           "Quantit\xe9 d\x92" "eau cible", "8 l", "Phase de dosage 1", "  neodisher Cible", "0.3 / 0.5",
           "  neodisher Actuel", "  acide Cible", "  acide Actuel", "1.2",
           "Conductivit\xe9 max. sortie d\x92" "eau cible", "Conductivit\xe9 max. entr\xe9" "e d\x92" "eau cible",
           "Valeur non document\xe9" "e (3)", "Conductivit\xe9 max. actuelle",
           "Bras de lavage", "Haut", "30 - 60", "  Vitesse de rotation du bras de lavage min.", "35", "55",
           "Temp\xe9rature phase de s\xe9" "chage 1 cible", "Temp\xe9rature phase de s\xe9" "chage 2 cible", "88/92",
           "77/80", "Unknown Values", "WaterPathExternalPressureSwitch", "CurrentTemperatureInternalDrying", "70/75",
       }) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
  EXPECT_FALSE(Holds(dump, "Temp\xe9rature phase de s\xe9" "chage 3 cible"));
  EXPECT_FALSE(Holds(dump, "Phase de dosage 2")) << "the second element has no heading of its own";
  EXPECT_FALSE(Holds(dump, "D\xe9" "but non fourni")) << "the list gave the start";
  // The warning A/B gives two rows; an 8-minute drying is not a warning.
  EXPECT_TRUE(Holds(dump, "Avertissements"));
  EXPECT_EQ(device.Alarm(), "") << "the device login's 409, then the user login's 200, which clears it";
  EXPECT_EQ(device.Message(), "En cours - 1:23:");
  EXPECT_EQ(device.SessionToken(), std::optional<std::string>("tok-5f2a-secret"));
  EXPECT_EQ(device.Storage().find("tok-5f2a"), std::string::npos) << "the token is nowhere in clear";
  EXPECT_EQ(dump.find("tok-5f2a"), std::string::npos);
  EXPECT_EQ(TextOf(device.Parameter(40)), "1203");
  EXPECT_EQ(device.Parameter(50).vt, VT_BOOL);
  EXPECT_FALSE(device.Parameter(50).boolVal);
}

// Small sequences of data sets, each fed whole and split at each cut
// position.
struct Sequence {
  const char* name;
  std::string stream;
  std::size_t records;
  std::vector<std::string> lines;    // in the last record
  std::vector<std::string> absent;   // not in the last record
  std::string result;                // of the last record; "-" for none
  const char* last_cycle;            // parameter 40; nullptr for none
};

TEST(Zared862x, EachSequenceGivesItsRecords) {
  const std::string kNoStart = "D\xe9" "but non fourni par l'appareil";
  const std::string cycle = Cycle(R"("CycleNo":"88","ProgramName":"P1")");
  const Sequence sequences[] = {
      {"a cycle without a number", Cycle(R"("ProgramName":"P1","Blocks":[{"BlockName":"Lavage"}])"), 1,
       {"Num\xe9ro de charge", "Lavage", "D\xe9" "but du bloc", "Surveillance de la pression", "Arr\xea" "t\xe9", kNoStart}, {}, "-",
       nullptr},
      {"two cycles in a row", cycle + Cycle(R"("CycleNo":"89","ProgramName":"P2")"), 2, {"89", "P2"}, {"P1"}, "-", "89"},
      {"process result 3", List(Entry("88", 3)) + cycle, 1,
       {"Param\xe8tres du processus", "R\xe9sultat du processus non reconnu (3)"}, {kNoStart},
       "R\xe9sultat du processus non reconnu (3)", "88"},
      {"a start of 0", List(Entry("88", 1, "0")) + cycle, 1, {"Heure/Date", kNoStart}, {}, "Param\xe8tres du processus remplis", "88"},
      {"a start of text", List(Entry("88", 1, "\"soon\"")) + cycle, 1, {"soon", kNoStart}, {}, "Param\xe8tres du processus remplis",
       "88"},
      {"a shorter second list", List(Entry("90", 1) + "," + Entry("88", 1)) + List(Entry("90", 2)) + cycle, 1, {"88"},
       {"Heure/Date", "Param\xe8tres du processus"}, "-", "88"},
      {"a warning A/B", Cycle(R"("CycleNo":"88","Warnings":["A/B"],"Errors":["E 12"])"), 1,
       {"Avertissements", "Erreur", "E 12"}, {"A/B"}, "-", "88"},
      {"no cycle data set", List(Entry("88", 1)) + State(R"("Status":10)"), 0, {}, {}, "-", nullptr},
      // The device's error answer to a cycle request is no cycle; the next
      // answer, a good one, is.
      {"a refused cycle answer", Headers("Cycle", 404) + Cycle(R"("error":"no such cycle")") + Headers("Cycle", 200) +
           Cycle(R"("CycleNo":"89")"), 1, {"89"}, {"no such cycle"}, "-", "89"},
      {"a refused answer with a cycle number", Headers("Cycle", 500) + Cycle(R"("CycleNo":"89")"), 0, {}, {}, "-",
       nullptr},
      {"an empty cycle", Cycle(""), 0, {}, {}, "-", nullptr},
  };
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.name);
    C862xDevice device;
    device.Feed(s.stream);
    ASSERT_EQ(device.Records(), s.records);
    if (s.records > 0) {
      const std::string dump = device.Record(s.records - 1);
      for (const std::string& line : s.lines) EXPECT_TRUE(Holds(dump, line)) << line;
      for (const std::string& line : s.absent) EXPECT_FALSE(Holds(dump, line)) << line;
      EXPECT_EQ(s.result == "-" ? std::string() : s.result, device.Field(s.records - 1, format::process_data::kResult));
    }
    EXPECT_EQ(device.HasParameter(40), s.last_cycle != nullptr);
    if (s.last_cycle != nullptr) EXPECT_EQ(TextOf(device.Parameter(40)), s.last_cycle);
    EXPECT_EQ(FirstSplitThatDiffers(s.stream), "");
  }
}

// A warning's parts are rows of their own.
TEST(Zared862x, AWarningIsSplitAtItsSlashes) {
  C862xDevice device;
  device.Feed(Cycle(R"("CycleNo":"88","Warnings":["A/B"])"));
  ASSERT_EQ(device.Records(), 1u);
  const std::string lines = device.Record(0);
  EXPECT_TRUE(Holds(lines, "| A")) << lines;
  EXPECT_TRUE(Holds(lines, "| B")) << lines;
}

TEST(Zared862x, TheRemainingTimeIsShownAsTheDeviceCountsIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"PT1H23M", "1:23:"}, {"PT0H05M30S", "5:30"}, {"", ""}, {"PT0H00M", ""}, {"P T12H", "12:"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(family_862x::RemainingTimeText(text), shown) << text;
}

TEST(Zared862x, TheStateAndTheLoginsAreShownOnTheDevice) {
  struct Step {
    std::string data;
    const char* message;  // nullptr: unchanged
    const char* alarm;
  };
  const Step steps[] = {
      {State(R"("Status":5,"pRemainingTime":"PT0H05M30S")"), "En cours - 5:30", ""},
      {State(R"("Status":5)"), "En cours", ""},
      {State(""), nullptr, ""},
      {State(R"("Mode":"x")"), "Statut (0)", ""},
      {State(R"("Status":"16")"), "Statut (16)", ""},
      {State(R"("Status":255)"), "Non connect\xe9", ""},
      {Headers("DeviceLogin", 409), nullptr, "Appairage : activation requise"},
      {Headers("UserLogin", 200), nullptr, ""},
      {Headers("UserLogin", 429), nullptr, "Utilisateur : nom/mot de passe incorrect (429)"},
      {Headers("UserLogin", 409), nullptr, "Utilisateur : connexion temporairement bloqu\xe9" "e"},
      {Headers("DeviceRegister", 201), nullptr, "Appairage : activation requise"},
      {Headers("DeviceRegister", 403), nullptr, "Appairage : nom/mot de passe incorrect, activation de l'appareil (403)"},
      {Headers("DeviceRegister", 200), nullptr, ""},
      {Headers("DeviceLogin", 401), nullptr, "Appairage : nom/mot de passe incorrect (401)"},
      {Headers("Cycle", 500), nullptr, "Appairage : nom/mot de passe incorrect (401)"},
  };
  C862xDevice device;
  std::string message;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.data);
    device.Feed(step.data);
    if (step.message != nullptr) message = step.message;
    EXPECT_EQ(device.Message(), message);
    EXPECT_EQ(device.Alarm(), step.alarm);
  }
  EXPECT_EQ(device.Records(), 0u);
}

// After a restart the protocol may fetch the cycle it fetched last again:
// the parameter names it, and it is recorded once.
TEST(Zared862x, ACycleTheParametersNameIsNotRecordedAgain) {
  const std::string cycle = List(Entry("88", 1)) + Cycle(R"("CycleNo":"88","ProgramName":"P1")");
  C862xDevice first;
  first.Feed(cycle);
  ASSERT_EQ(first.Records(), 1u);
  ASSERT_EQ(TextOf(first.Parameter(40)), "88");
  C862xDevice restarted(k862x, "88");
  restarted.Feed(cycle);
  EXPECT_EQ(restarted.Records(), 0u);
  restarted.Feed(Cycle(R"("CycleNo":"89")"));
  EXPECT_EQ(restarted.Records(), 1u);
  EXPECT_EQ(TextOf(restarted.Parameter(40)), "89");
}

// Truncated data sets (closed by "}" when the protocol gives an answer
// up), wrong types and unknown members: no half-written record.
TEST(Zared862x, BadInputGivesNoHalfWrittenRecord) {
  const std::string good = Cycle(R"("CycleNo":"90","ProgramName":"P9")");
  struct Case {
    const char* name;
    std::string stream;
    std::size_t records;
    std::vector<std::string> lines;
  } cases[] = {
      {"a cycle cut short", "{\n\"KeloDataCycleContent\":\n{\"CycleNo\":\"88\",\"Blocks\":[{\"BlockName\":\"X\"}" + good, 1,
       {"P9"}},
      {"a list cut short", List(Entry("90", 1)) + "{\n\"KeloDataSpuprosContent\":\n[{\"CycleNo\":\"90\"}" + good, 1,
       {"Param\xe8tres du processus remplis"}},
      {"wrong types", Cycle(R"("CycleNo":{"a":1},"ProgramName":[1,2],"Blocks":"none","Warnings":7)") + good, 2, {"P9"}},
      {"unknown members", Cycle(R"("CycleNo":"91","Colour":"blue","Blocks":[{"BlockName":"B","Spin":3}])"), 1,
       {"Unknown Values", "Colour", "blue", "Spin"}},
      {"a member named as a data set inside one", Cycle(R"("CycleNo":"92","KeloDataStateContent":{"Status":5})"), 1,
       {"Unknown Values", "Status"}},
      {"not JSON", "{\n\"KeloDataCycleContent\":\nnot json at all\n}\n" + good, 1, {"P9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    C862xDevice device;
    device.Feed(c.stream);
    ASSERT_EQ(device.Records(), c.records);
    const std::string dump = device.Record(c.records - 1);
    for (const std::string& line : c.lines) EXPECT_TRUE(Holds(dump, line)) << line;
    EXPECT_FALSE(Holds(dump, "\"88\"")) << "nothing of the cut cycle";
    EXPECT_EQ(device.Message(), "") << "no data set's value reached the state";
  }
}

// What an assembly gives for the bytes in pieces of seven: per token "0"
// or "1" for a running flag, "v" for any other value, nothing for an empty
// token.
template <class Assembly>
std::string TokenFlow(Assembly& assembly, const std::string& stream) {
  std::string flow;
  for (std::size_t at = 0; at < stream.size(); at += 7) {
    const std::string piece = stream.substr(at, 7);
    unsigned consumed = 0;
    for (CTokenPtr token = assembly.NextToken(piece.data(), static_cast<unsigned>(piece.size()), consumed); token;
         token = assembly.PopToken()) {
      const CTokenGeneric* generic = AsGeneric(token.Get());
      if (generic == nullptr || generic->ByKind().Find(tvkNop) != nullptr) continue;
      const VARIANT* running = generic->ByKind().Find(tvkRunning);
      flow += running != nullptr ? (running->boolVal ? '1' : '0') : 'v';
    }
  }
  return flow;
}

// The assembly gives tokens only for a whole cycle report, between its
// running flags: none for any other data set, and none outside a record.
TEST(Zared862x, NoTokenStandsOutsideARecord) {
  family_862x::CTokenAssemblyZared862x assembly;
  const std::string stream = ReadFixture(kFolder + "fixtures/zared_862x_cycle.json");
  const std::string cut = "{\n\"KeloDataCycleContent\":\n{\"CycleNo\":\"88\"}";
  const std::string flow = TokenFlow(assembly, stream + cut + State(R"("Status":5)") + stream);
  ASSERT_GE(flow.size(), 6u) << flow;
  for (const std::string& record : {flow.substr(0, flow.size() / 2), flow.substr(flow.size() / 2)}) {
    EXPECT_EQ(record.substr(0, 2), "01") << flow;
    EXPECT_EQ(record.back(), '0') << flow;
    EXPECT_EQ(record.find('0', 2), record.size() - 1) << flow;
    EXPECT_EQ(record.find('1', 2), std::string::npos) << flow;
  }
  EXPECT_EQ(assembly.StagedItems(), 0u);
}

// The 863x family reads nothing: whatever comes, no record, no parameter,
// no token but the empty ones; the device's message says so, once.
TEST(Zared863x, NothingIsRecordedAndTheDeviceSaysSo) {
  const std::string stream = ReadFixture(kFolder + "fixtures/zared_862x_cycle.json");
  C862xDevice device(k863x);
  ASSERT_EQ(device.Attached(), S_OK);
  EXPECT_EQ(device.Message(), "");
  EXPECT_EQ(device.Feed(stream), S_OK);
  EXPECT_EQ(device.Message(), "Les cycles de ce mod\xe8le ne sont pas enregistr\xe9s");
  device.SetMessage("Vu");
  device.FeedByteByByte(stream.substr(0, 300));
  EXPECT_EQ(device.Feed(stream), S_OK);
  EXPECT_EQ(device.Message(), "Vu") << "said once";
  EXPECT_EQ(device.Records(), 0u);
  for (ULONG id : {30u, 40u, 50u}) EXPECT_FALSE(device.HasParameter(id)) << id;
  EXPECT_EQ(device.Alarm(), "");
  family_863x::CTokenAssemblyZared863x assembly;
  EXPECT_EQ(TokenFlow(assembly, stream), "");
}

}  // namespace
}  // namespace kelo::parsers::zared_xkm
