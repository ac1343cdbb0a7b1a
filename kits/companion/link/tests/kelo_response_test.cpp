// The readers over recorded replies and notifications of the XML host.
#include "kits/companion/link/kelo_response.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kelo::controller::link {
namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;

std::string Recorded(const char* name) {
  std::ifstream in(std::filesystem::path(KELO_LINK_REPLIES) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Elements Flat(const CKeloData& list) {
  Elements elements;
  for (std::size_t i = 0; i < list.Count(); ++i) elements.emplace_back(list.At(i)->name, list.At(i)->AsText());
  return elements;
}

enum class Reader { kStorages, kRecord, kNotification, kUserFields };

CKeloData Read(const CKeloResponse& response, Reader reader) {
  switch (reader) {
    case Reader::kStorages: return response.GetStorages();
    case Reader::kRecord: return response.GetRecordProperties();
    case Reader::kNotification: return response.GetNotification();
    case Reader::kUserFields: return response.GetUserFieldChoices();
  }
  return {};
}

TEST(KeloResponseTest, RecordedRepliesReadIntoTheirLists) {
  const std::string device = "{13A66127-23AF-4680-867E-3C06B57F0887}";
  struct Case {
    const char* file;
    Reader reader;
    std::int32_t kind;
    const char* tag;
    Elements elements;
  };
  const Case cases[] = {
      {"record_3004.xml", Reader::kRecord, 3004, "R/2026/0815.vsf",
       {{"R/2026/0815.vsf", "3004"}, {"DevKeloID", "DEV-1"},
        {"D4", "Washer 1"}, {"D7", "2.4"}, {"D9", "Steri 2"}, {"D10", "SN-991"}, {"D12", "1207"},
        {"D19", "Reinigungs- und Desinfektionsgerät"},
        {"4", "30.12.2026 16:01:02"}, {"5", "30.12.2026 17:02:03"}, {"7", "Zyklus beendet"}, {"8", "C-4711"},
        {"9", "Vario TD"}, {"10", "Bemerkung & Prüfung"},
        {"C4", "In Ordnung"}, {"C5", "ja"}, {"C6", "Anna Müller"}}},
      // The label options' class is matched exactly, the others in any case.
      {"device_3001.xml", Reader::kRecord, 3001, "X",
       {{"X", "3001"}, {"4", "Washer 1"}, {"5", "Quorvane"}, {"19", "Reinigungs- und Desinfektionsgerät"},
        {"L4", "Ja, drucken"}}},
      {"devices_2001.xml", Reader::kStorages, 2001, "",
       {{"[07D1$20261230-170509042$0000ABCD00000001]", "2001"}, {device, "DEV-1"}, {device, "DEV-2"}}},
      {"user_3002.xml", Reader::kRecord, 3002, "U0042",
       {{"U0042", "3002"}, {"4", "Anna"}, {"5", "Müller"}, {"6", "Dr."}, {"7", "ZSVA"}, {"8", "Freigabe"}}},
      {"empty_3004.xml", Reader::kRecord, 3004, "R/2026/0816.vsf",
       {{"EmptyNode", "3004"}, {"[0BBC$(R/2026/0816.vsf)$0000ABCD00000008]", "ResponseIdString"}}},
      // Clearing values are not part of a notification.
      {"notify_record_end.xml", Reader::kNotification, 0, "",
       {{"R/2026/0815.vsf", "7000"}, {"ProcDatafile", "R/2026/0815.vsf"}, {"Type", "RecordEnd"},
        {"DevKeloID", "DEV-1"}, {"7", "Zyklus beendet"}, {"8", "C-4711"}, {"D4", "Washer 1"}}},
      {"notify_end_session.xml", Reader::kNotification, 0, "", {{"EndSession", "9999"}}},
  };
  for (const Case& c : cases) {
    const CKeloResponse response(Recorded(c.file));
    EXPECT_EQ(response.error(), "") << c.file;
    EXPECT_EQ(response.kind(), c.kind) << c.file;
    EXPECT_EQ(response.tag(), c.tag) << c.file;
    EXPECT_EQ(Flat(Read(response, c.reader)), c.elements) << c.file;
  }
}

TEST(KeloResponseTest, IdsGiveKindAndTagOnlyInsideBrackets) {
  struct Case {
    const char* id;
    std::int32_t kind;
    const char* tag;
  };
  const Case cases[] = {
      {"[0BB9$(X)$0000ABCD00000001]", 3001, "X"},
      {"[07D1$20261230-170509042$0000ABCD00000001]", 2001, ""},
      {"0BB9$(X)$0000ABCD00000001", 0, ""},
      {"[0BB9$(a$b)$0000ABCD00000001]", 3001, ""},
      {"[zz$(X)$1]", 0, "X"},
      {"[]", 0, ""},
  };
  for (const Case& c : cases) {
    const CKeloResponse response(std::string("<Pramix><Response Id=\"") + c.id + "\"/></Pramix>");
    EXPECT_EQ(response.GetResponseId(), c.id);
    EXPECT_EQ(response.kind(), c.kind) << c.id;
    EXPECT_EQ(response.tag(), c.tag) << c.id;
  }
}

TEST(KeloResponseTest, PasswordCheckResults) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"<Pramix><Response Id=\"[0BF9$(anna)$1]\"><Result HRESULT=\"0\"/></Response></Pramix>", 0},
      {"<Pramix><Response Id=\"[0BF9$(anna)$1]\"><Result HRESULT=\"-2147467259\"/></Response></Pramix>",
       -2147467259},
      {"<Pramix><Response Id=\"[0BF9$(anna)$1]\"><Result/></Response></Pramix>", 4711},
      {"<Pramix><Response Id=\"[0BF9$(anna)$1]\"><Other HRESULT=\"0\"/></Response></Pramix>", 1},
      {"<Pramix><Response Id=\"[0BF9$(anna)$1]\"/></Pramix>", 1},
      {"<Pramix/>", 1},
  };
  for (const auto& [text, result] : cases) EXPECT_EQ(CKeloResponse(text).GetResult(), result) << text;
}

TEST(KeloResponseTest, UserFieldChoicesAreNestedListsOfFiveTexts) {
  const CKeloResponse response(
      "<Pramix><Response Id=\"[0C02$(Washer 1)$1]\"><KeloStorage Class=\"{14CD5392-E791-4E60-A1A4-5A16D5C1F879}\">"
      "<KeloProperty Id=\"1\" Name=\"Tray\" Value=\"A\" Choices=\"A;B\" Ui=\"combo\"/><Other/>"
      "<KeloProperty Id=\"2\" Name=\"Note\"/></KeloStorage></Response></Pramix>");
  const CKeloData list = response.GetUserFieldChoices();
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.At(0)->name, "Washer 1");
  const auto& first = std::get<std::shared_ptr<const CKeloData>>(list.At(1)->value);
  EXPECT_EQ(Flat(*first), (Elements{{"Id", "1"}, {"Name", "Tray"}, {"Value", "A"}, {"Choices", "A;B"}, {"Ui", "combo"}}));
  const auto& second = std::get<std::shared_ptr<const CKeloData>>(list.At(2)->value);
  EXPECT_EQ(Flat(*second), (Elements{{"Id", "2"}, {"Name", "Note"}, {"Value", ""}, {"Choices", ""}, {"Ui", ""}}));
}

TEST(KeloResponseTest, MalformedOrOversizedDocumentsReadAsNoRoot) {
  std::string nested;
  for (int i = 0; i < 300; ++i) nested += "<a>";
  std::string many = "<Pramix><Response Id=\"[07D1$(x)$1]\">";
  for (std::size_t i = 0; i <= CKeloResponse::kMaxElements; ++i) many += "<KeloStorage/>";
  many += "</Response></Pramix>";
  const std::string cases[] = {
      "",
      "not xml",
      "<Pramix><Response Id=\"[07D1$(x)$1]\">",
      "<Pramix></Other>",
      nested,
      many,
      "<Pramix/><Pramix/>",
      std::string(CKeloResponse::kMaxTextBytes + 1, ' '),
  };
  for (const std::string& text : cases) {
    const CKeloResponse response(text);
    EXPECT_NE(response.error(), "") << text.substr(0, 40);
    EXPECT_EQ(response.kind(), 0);
    EXPECT_EQ(response.GetStorages().Count(), 0u);
    EXPECT_EQ(response.GetNotification().Count(), 0u);
    EXPECT_EQ(response.GetRecordProperties().Count(), 0u);
  }
}

}  // namespace
}  // namespace kelo::controller::link
