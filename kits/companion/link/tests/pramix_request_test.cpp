// The request documents against golden texts written out by hand, byte for
// byte, and checked by xmllint with hostile values.
#include "kits/companion/link/pramix_request.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::link {
namespace {

namespace fs = std::filesystem;

std::string ReadGolden(int kind) {
  std::ifstream in(fs::path(KELO_LINK_GOLDEN) / ("request_" + std::to_string(kind) + ".xml"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// 2026-12-30 17:05:09.042 in the zone the test sets.
std::chrono::system_clock::time_point FixedTime() {
  return std::chrono::system_clock::from_time_t(1798650309) + std::chrono::milliseconds(42);
}

class PramixRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    saved_zone_ = zone ? zone : "";
    had_zone_ = zone != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (had_zone_) setenv("TZ", saved_zone_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  std::string saved_zone_;
  bool had_zone_ = false;
};

struct Fill {
  const char* placeholder;
  const char* value;
};

TEST_F(PramixRequestTest, EveryKindGivesItsGoldenText) {
  const std::vector<Fill> none;
  const std::vector<Fill> verify{{"#USER#", "anna"}, {"#PASSWORD#", "s3cret"}};
  const std::vector<Fill> gui{{"#COMMAND#", "Gui"}, {"#ACTION#", "Close"}};
  const std::vector<Fill> release{{"#COMMAND#", "Release"},         {"#USER#", "anna"},
                                  {"#PASSWORD#", "s3cret"},         {"#PROC_OUTCOME#", "In Ordnung"},
                                  {"#PROD_CLEARING#", "ja"},        {"#USERFIELD#", "none"}};
  struct Case {
    std::int32_t kind;
    const char* name;
    const std::vector<Fill>& fills;
  };
  const char* record = "R/2026/0815.vsf";
  const Case cases[] = {
      {2001, "", none},        {2002, "", none},      {2003, "", none},   {2004, "", none},
      {3099, "", none},        {3001, "Washer 1", none}, {3002, "U0042", none}, {3003, "G0007", none},
      {3004, record, none},    {3065, "anna", verify}, {3074, "Washer 1", none}, {3079, record, gui},
      {4001, record, none},    {4002, record, none},  {4003, record, none}, {6000, record, release},
  };
  for (const Case& c : cases) {
    std::int32_t counter = 42;
    CPramixRequest request("0000ABCD", counter, c.kind, FixedTime());
    // Kinds without a subject are whole once made.
    if (*c.name) request.Build(c.name, FixedTime());
    for (const Fill& fill : c.fills) request.ReplacePlaceholder(fill.placeholder, fill.value);
    EXPECT_EQ(request.text(), ReadGolden(c.kind)) << c.kind;
    EXPECT_EQ(counter, 43) << c.kind;
  }
}

TEST_F(PramixRequestTest, IdsNameTheKindTheSubjectOrTimeAndTheSenderWithItsCount) {
  std::int32_t counter = 0x7FFE;
  // Kinds without a subject are built as they are made, taking a number.
  CPramixRequest devices("1234ABCD", counter, 2001);
  EXPECT_TRUE(std::regex_match(devices.id(), std::regex(R"(\[07D1\$\d{8}-\d{9}\$1234ABCD00007FFE\])")))
      << devices.id();
  CPramixRequest record("1234ABCD", counter, 3004);
  EXPECT_TRUE(record.text().empty());
  record.Build("a&b\"c");
  EXPECT_EQ(record.id(), "[0BBC$(a&b\"c)$1234ABCD00007FFF]");
  EXPECT_NE(record.text().find("Id=\"[0BBC$(a&amp;b&quot;c)$1234ABCD00007FFF]\""), std::string::npos);
  CPramixRequest unknown("1234ABCD", counter, 5000);
  unknown.Build("x");
  EXPECT_EQ(unknown.text(), "");
  EXPECT_EQ(unknown.id(), "[1388$(x)$1234ABCD00008000]");
}

TEST_F(PramixRequestTest, HostileNamesAndCredentialsLeaveTheDocumentWellFormed) {
  kelo::sys::testing::TempFolder folder("link_request");
  const char* hostile = "a\"b&c<d>'e";
  std::int32_t counter = 0;
  std::vector<CPramixRequest> requests;
  for (const std::int32_t kind : {3001, 3004, 3065, 3079, 6000}) {
    CPramixRequest request("0000ABCD", counter, kind);
    request.Build(hostile);
    request.SetCredentials(hostile, hostile);
    for (const char* placeholder : {"#COMMAND#", "#ACTION#", "#PROC_OUTCOME#", "#PROD_CLEARING#", "#USERFIELD#"})
      request.ReplacePlaceholder(placeholder, hostile);
    const fs::path file = folder.path() / (std::to_string(kind) + ".xml");
    std::ofstream(file, std::ios::binary) << request.text();
    const auto lint = kelo::sys::testing::RunCommand(std::string(KELO_XMLLINT) + " --noout " +
                                                     kelo::sys::testing::Quoted(file));
    EXPECT_EQ(lint.status, 0) << kind << ": " << lint.output << request.text();
    EXPECT_EQ(request.text().find(hostile), std::string::npos) << kind;
  }
}

// A value holding a placeholder of a later fill gets nothing filled in: the
// password stands only where the template puts it.
TEST_F(PramixRequestTest, AValueHoldingAPlaceholderIsNotFilledIn) {
  const auto count = [](const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
  };
  std::int32_t counter = 0;
  for (const std::int32_t kind : {3001, 3004, 3065, 3079, 6000}) {
    CPramixRequest plain("0000ABCD", counter, kind);
    plain.Build("x");
    const std::size_t places = count(plain.text(), "#PASSWORD#");
    CPramixRequest request("0000ABCD", counter, kind);
    request.Build("x#PASSWORD#y");
    request.ReplacePlaceholder("#PROC_OUTCOME#", "#USER##PASSWORD#");
    request.SetCredentials("anna", "s3cret");
    EXPECT_EQ(count(request.text(), "s3cret"), places) << kind << ": " << request.text();
  }
}

TEST_F(PramixRequestTest, AGuidPlaceholderMetTwiceGetsTheSameGuid) {
  const std::string guid = "{0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}";
  const std::string placeholder(kGuidPlaceholder);
  EXPECT_EQ(ReplaceGuidPlaceholder("<a G=\"" + placeholder + "\"/><b G=\"" + placeholder + "\"/>", guid),
            "<a G=\"" + guid + "\"/><b G=\"" + guid + "\"/>");
  EXPECT_EQ(ReplaceGuidPlaceholder("no ???? here", guid), "no ???? here");
}

}  // namespace
}  // namespace kelo::controller::link
