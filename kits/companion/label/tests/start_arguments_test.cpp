/*
 * Pins down how the label program reads its start arguments. A command is either a job form, which
 * yields an address to fetch from, or a direct form, whose fields ended by 0x1E become the label's
 * lines. The tests follow that path from joined arguments through fields to the finished label,
 * and then check the date range printed on it.
 */
#include "kits/companion/label/start_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/companion/label/date_range.h"

namespace kelo::label {
namespace {

// Flattens an address into one string, so that a table row compares all its parts at once;
// "direct" stands for a command that is no job form.
std::string Describe(const std::optional<JobAddress>& address) {
  if (!address) return "direct";
  return std::to_string(static_cast<int>(address->mode)) + " " + address->language + " " + address->host + " " +
         address->service + " " + address->topic;
}

TEST(StartArgumentsTest, JobFormGrammar) {
  struct Case {
    const char* command;
    const char* address;
  };
  // Missing pieces take the defaults localhost, 4243 and STD_LabelJob, and so does the word none
  // in either case shown. The leading number is the mode that the name in the command selects.
  const Case cases[] = {
      {"DE:OrlanPackData", "3 DE localhost 4243 STD_LabelJob"},
      {"DE:OrlanStockOutData:localhost:4277", "2 DE localhost 4277 STD_LabelJob"},
      {"DE:OrlanData:none:none:Jobs", "1 DE localhost 4243 Jobs"},
      {"EN:OrlanData:NONE:5871", "1 EN localhost 5871 STD_LabelJob"},
      // The empty piece is dropped, so the service lands in the host.
      {"DE:OrlanData::4277", "1 DE 4277 4243 STD_LabelJob"},
      // All three names: the last of the fixed order wins.
      {"DE:OrlanPackData OrlanStockOutData OrlanData", "3 DE localhost 4243 STD_LabelJob"},
      {"DE:OrlanData OrlanStockOutData", "2 DE localhost 4243 STD_LabelJob"},
      {"DE\x1E" "Device\x1E", "direct"},
      {"", "direct"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(ParseJobForm(c.command)), c.address) << c.command;
}

TEST(StartArgumentsTest, CommandTextJoinsArgumentsAndTrimsTheEnd) {
  // The last argument is only blanks, so the joining blank before it is trimmed as well.
  EXPECT_EQ(CommandText({"DE:OrlanData:localhost", "x", "\t "}), "DE:OrlanData:localhost x");
  EXPECT_EQ(CommandText({}), "");
}

// As the main program writes a record's label: string 700, the device's
// name, id and cycle counter, the charge, the start "%y%m%d%H%M", the text,
// the program and the reprint flag, each ended by 0x1E.
constexpr char kMainProgramArgument[] =
    "\x1E" "Vacuklav 31\x1E" "SN-4711\x1E" "815\x1E" "CH-12\x1E" "2612270905\x1E" "tray 3\x1E" "134 C\x1E" "0\x1E";

TEST(StartArgumentsTest, MainProgramsArgumentGivesTheDirectLabel) {
  const std::vector<std::string> fields = DirectFields(kMainProgramArgument);
  // The leading 0x1E ends an empty first field, the language's place, so eight values give nine
  // fields.
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(DirectLanguage(fields), "");
  // 180 days from 27-12-2026 end on 25-06-2027. The cycle counter 815 appears in none of the
  // lines.
  const DirectLabel label = BuildDirectLabel(fields, 180);
  EXPECT_EQ(label.lines, (std::vector<std::string>{"Vacuklav 31, SN-4711", "27-12-2026 - 25-06-2027", "CH-12",
                                                   "tray 3", "", "134 C"}));
  EXPECT_EQ(label.charge, "CH-12");
  EXPECT_EQ(label.copy_user, "tray 3");
  EXPECT_TRUE(label.extra_line);
  EXPECT_FALSE(label.copy_print);
}

TEST(StartArgumentsTest, DirectFormFields) {
  struct Case {
    std::string command;
    std::vector<std::string> fields;
  };
  // The literals are split after \x1E because a hex escape takes in every hex digit that follows,
  // such as the D of Device.
  const Case cases[] = {
      {"DE\x1E", {"DE"}},
      // A last field without its end is no field.
      {"DE\x1E" "Device\x1E" "Serial", {"DE", "Device"}},
      {"\x1E\x1E", {"", ""}},
      {"no separator", {}},
      // Not UTF-8: read as Latin-1.
      {"DE\x1E" "Ger\xE4t\x1E", {"DE", "Ger\xC3\xA4t"}},
      {"DE\x1E" "Ger\xC3\xA4t\x1E", {"DE", "Ger\xC3\xA4t"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DirectFields(c.command), c.fields) << c.command;
}

TEST(StartArgumentsTest, LanguageFieldAloneGivesAnEmptyLabel) {
  const std::vector<std::string> fields = DirectFields("DE\x1E");
  // A lone DE is not reported as the language, while EN followed by a second field is.
  EXPECT_EQ(DirectLanguage(fields), "");
  const DirectLabel label = BuildDirectLabel(fields, 180);
  EXPECT_EQ(label.lines, (std::vector<std::string>{"", "", "", "", ""}));
  EXPECT_FALSE(label.extra_line);
  EXPECT_EQ(DirectLanguage(DirectFields("EN\x1E" "x\x1E")), "EN");
  // Empty fields keep their places: Anna is the seventh field, where the main program puts its
  // text, and the ninth, 1, marks a reprint.
  const DirectLabel copy = BuildDirectLabel(DirectFields("EN\x1E\x1E\x1E\x1E" "C1\x1E\x1E" "Anna\x1E\x1E" "1\x1E"), 180);
  EXPECT_TRUE(copy.copy_print);
  EXPECT_EQ(copy.copy_user, "Anna");
}

TEST(DateRangeTest, Forms) {
  struct Case {
    const char* date;
    DateForm form;
    int expiry_days;
    const char* range;
  };
  // The second row crosses a leap day and the fourth a year's end. Zero expiry days give a single
  // date; month 13, or separators in the short form, give an empty text.
  const Case cases[] = {
      {"2612270905", DateForm::kShort, 180, "27-12-2026 - 25-06-2027"},
      {"240228", DateForm::kShort, 1, "28-02-2024 - 29-02-2024"},
      {"2026-12-27 09:05:00", DateForm::kIso, 0, "27-12-2026"},
      {"2026-12-27", DateForm::kIso, 5, "27-12-2026 - 01-01-2027"},
      {"", DateForm::kShort, 180, ""},
      {"261327", DateForm::kShort, 180, ""},
      {"26-12-27", DateForm::kShort, 180, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateRange(c.date, c.form, c.expiry_days), c.range) << c.date;
}

}  // namespace
}  // namespace kelo::label
