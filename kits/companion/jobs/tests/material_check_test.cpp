/*
 * Sends material check requests to CheckMaterial and compares the reply, the status and the stored
 * rows. The option in the request picks the action: 1 looks up a scan code, 6 registers, 7
 * corrects, 8 and 9 search. The option in the reply tells the outcome. Requests are built with the
 * same escaping helpers the jobs use, and replies are read back into name and value maps. Because
 * some options write, each test gets a fresh database, and dumps of both tables show what changed.
 */
#include "kits/companion/jobs/material_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kits/companion/jobs/job_document.h"
#include "kits/companion/jobs/testing/xmllint.h"
#include "kits/companion/jobs/xml_reader.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using kelo::sqlite::testing::CipherShell;
using Values = std::map<std::string, std::string>;

// The texts are chosen so that wildcards would show. With % and _ left active, a search for "10%
// _" would find "Tupfer 100 fein" as well as "Tupfer 10% _fein_". Manufacturer 3 has the code X%_,
// and quotes, & and < test the SQL and XML handling.
constexpr char kFixture[] =
    "CREATE TABLE tblMaterialManufacturer(ManufacturerID INTEGER PRIMARY KEY, ManufacturerCode TEXT,"
    " ManufacturerName TEXT, ManufacturerLink TEXT);"
    "CREATE TABLE tblMaterial(MatID INTEGER PRIMARY KEY, MatScanCode TEXT, MatDescription TEXT,"
    " fkManufacturerID INTEGER);"
    "INSERT INTO tblMaterialManufacturer VALUES(1,'H123','Aesculap & <Söhne>','http://a.example/?a=1&b=2'),"
    "(2,'NONE','O''Neil',''),(3,'X%_','Zeta','z');"
    "INSERT INTO tblMaterial VALUES(1,'+H123ABC1','Tupfer 10% _fein_',1),(2,'SCAN2','Faden O''Brien',2),"
    "(3,'SCAN3','Tupfer 100 fein',3);";
constexpr char kRows[] =
    "SELECT * FROM tblMaterial; SELECT * FROM tblMaterialManufacturer;";

// AppendAttribute adds just the closing quote, so the second lead begins with the > that ends the
// MatCheckJob tag. Values is a sorted map, so the elements go out in alphabetical order, whatever
// order the caller wrote them in.
std::u16string Request(const std::string& option, const std::string& format, const Values& values) {
  std::string document(kJobDeclaration);
  AppendAttribute(document, "<OrlanData><MatCheckJob option='", option);
  AppendAttribute(document, "><Material format='", format);
  document += '>';
  for (const auto& [name, value] : values) AppendTextElement(document, name, value);
  document += "</Material></MatCheckJob></OrlanData>";
  return text::Utf8ToUtf16(document);
}

// The answer's option and its materials' values, read back.
struct ReadAnswer {
  std::string option;
  std::vector<Values> materials;
};

// A reply that does not parse gives an empty option and no materials. An empty option is also a
// valid outcome, so a test that expects one needs a further check, such as xmllint or the
// materials.
ReadAnswer ReadBack(const std::string& reply) {
  CXmlReader reader(text::Utf8ToUtf16(reply), JobReadMode::kMaterialCheck);
  ReadAnswer answer;
  if (!reader.Parse()) return answer;
  answer.option = reader.result().GetValue("option");
  for (std::size_t i = 1; i < reader.result().Count(); ++i) {
    const auto& material = *std::get<std::shared_ptr<const CKeloData>>(reader.result().At(i)->value);
    Values values;
    // Attributes and child elements land in the same map, which is why the expected values include
    // format beside MatID.
    for (std::size_t j = 0; j < material.Count(); ++j) values[material.At(j)->name] = material.GetValue(material.At(j)->name);
    answer.materials.push_back(values);
  }
  return answer;
}

class MaterialCheckTest : public ::testing::Test {
 protected:
  // The folder is a member and not static, so the fixture rows are written anew for each test and
  // changes made by one test cannot reach the next.
  void SetUp() override {
    const auto made = CipherShell(Path(), "", kFixture);
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_TRUE(database_.OpenKeyed(Path().string(), "").ok());
  }
  std::filesystem::path Path() const { return folder_ / "materials.db"; }
  MaterialAnswer Check(const std::u16string& request) {
    return CheckMaterial(&database_, request, [this](const std::string& line) { log_.push_back(line); });
  }
  // Reads the file outside database_, so it shows rows that were committed and not a change still
  // pending there.
  std::string Shell(const std::string& sql) const { return CipherShell(Path(), "", sql).output; }

  // Declared before the database, so the connection is closed before the folder goes.
  sys::testing::TempFolder folder_{"material_check"};
  kelo::sqlite::Database database_;
  std::vector<std::string> log_;
};

const Values kAesculap = {{"ManufacturerID", "1"},
                          {"ManufacturerCode", "H123"},
                          {"ManufacturerName", "Aesculap & <Söhne>"},
                          {"ManufacturerLink", "http://a.example/?a=1&b=2"}};

// Values in `more` replace those of the same name. The first map is taken by copy, so shared
// constants such as kAesculap stay as they are.
Values With(Values values, const Values& more) {
  for (const auto& [name, value] : more) values[name] = value;
  return values;
}

TEST_F(MaterialCheckTest, ReadingOptionsAnswerWithoutChangingRows) {
  struct Case {
    std::u16string request;
    std::string option;
    std::vector<Values> materials;
  };
  // Fields that the request leaves out and the lookup does not fill come back as these
  // placeholders.
  const Values unfilled = {{"MatID", "#MATID"},
                           {"MatDescription", "#DESCRIPTION"},
                           {"ManufacturerID", "#MANID"},
                           {"ManufacturerCode", "#MANUFACTUTRER_CODE"},
                           {"ManufacturerName", "#MANUFACTUTRER_NAME"},
                           {"ManufacturerLink", "#MANUFACTUTRER_LINK"}};
  // A search reply gives the stored material but leaves the scan code at its placeholder, although
  // the row has one. The format is HIBC even though the request left it empty.
  const Values tupfer = With(kAesculap, {{"format", "HIBC"}, {"MatID", "1"}, {"MatDescription", "Tupfer 10% _fein_"},
                                         {"MatScanCode", "#SCANCODE"}});
  const std::string hostile = "x'); DROP TABLE tblMaterial; --&<%_";
  // For option 1 the reply says how much was known: 3 the material, 5 just the manufacturer, 4 a
  // manufacturer code without a row, 2 no code at all, in which case the code is set to NONE. The
  // searches answer 3 with a hit and 10 with no materials. Option 9 looks at the manufacturer's
  // code as well as the name, since X%_ finds Zeta. Options 0 and "zwei" do nothing and return the
  // request's values among placeholders.
  const Case cases[] = {
      {Request("1", "HIBC", {{"MatScanCode", "+H123ABC1"}}), "3",
       {With(kAesculap, {{"format", "HIBC"}, {"MatID", "1"}, {"MatDescription", "Tupfer 10% _fein_"},
                         {"MatScanCode", "+H123ABC1"}})}},
      {Request("1", "HIBC", {{"MatScanCode", "+H999"}, {"ManufacturerCode", "H999"}}), "4",
       {With(unfilled, {{"format", "HIBC"}, {"MatScanCode", "+H999"}, {"ManufacturerCode", "H999"}})}},
      {Request("1", "HIBC", {{"MatScanCode", "+H123X"}, {"ManufacturerCode", "H123"}}), "5",
       {With(kAesculap, {{"format", "HIBC"}, {"MatScanCode", "+H123X"}, {"MatID", "#MATID"},
                         {"MatDescription", "#DESCRIPTION"}})}},
      {Request("1", "EAN", {{"MatScanCode", hostile}}), "2",
       {With(unfilled, {{"format", "EAN"}, {"MatScanCode", hostile}, {"ManufacturerCode", "NONE"}})}},
      {Request("8", "", {{"MatDescription", "10% _"}}), "3", {tupfer}},
      {Request("8", "", {{"MatDescription", "%"}}), "3", {tupfer}},
      {Request("8", "", {{"MatDescription", "nichts"}}), "10", {}},
      {Request("9", "", {{"ManufacturerName", "ulap & <S"}}), "3", {tupfer}},
      {Request("9", "", {{"ManufacturerName", "X%_"}}), "3",
       {{{"format", "HIBC"}, {"MatID", "3"}, {"MatScanCode", "#SCANCODE"}, {"MatDescription", "Tupfer 100 fein"},
         {"ManufacturerID", "3"}, {"ManufacturerCode", "X%_"}, {"ManufacturerName", "Zeta"},
         {"ManufacturerLink", "z"}}}},
      {Request("9", "", {{"ManufacturerName", "O'Nei"}}), "3",
       {{{"format", "NONE"}, {"MatID", "2"}, {"MatScanCode", "#SCANCODE"}, {"MatDescription", "Faden O'Brien"},
         {"ManufacturerID", "2"}, {"ManufacturerCode", "NONE"}, {"ManufacturerName", "O'Neil"},
         {"ManufacturerLink", ""}}}},
      {Request("0", "HIBC", {{"MatScanCode", "S"}}), "", {With(unfilled, {{"format", "HIBC"}, {"MatScanCode", "S"}})}},
      {Request("zwei", "HIBC", {{"MatScanCode", "S"}}), "",
       {With(unfilled, {{"format", "HIBC"}, {"MatScanCode", "S"}})}},
  };
  // One dump around all cases is enough, since none of these options may write, not even with the
  // DROP TABLE text as a scan code.
  const std::string before = Shell(kRows);
  for (const Case& c : cases) {
    const MaterialAnswer answer = Check(c.request);
    EXPECT_EQ(answer.result, 0);
    EXPECT_TRUE(testing::PassesXmllint(answer.reply));
    const ReadAnswer read = ReadBack(answer.reply);
    EXPECT_EQ(read.option, c.option) << answer.reply;
    EXPECT_EQ(read.materials, c.materials) << answer.reply;
  }
  EXPECT_EQ(Shell(kRows), before);
  EXPECT_TRUE(log_.empty());
}

TEST_F(MaterialCheckTest, AnswerKeepsTheFixedSpellings) {
  // Option 3 is an outcome and not an action, so the reply has an empty option and keeps #ERROR.
  // The whole text is compared because the other tests read values back into a map and would miss
  // a change in element order. The placeholders must match letter for letter, #MANUFACTUTRER_CODE
  // included.
  const std::string reply = Check(Request("3", "NONE", {{"MatScanCode", "'"}})).reply;
  EXPECT_EQ(reply,
            "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><MatCheckJob option='' error='#ERROR'>"
            "<Material format='NONE'><MatID>#MATID</MatID><MatScanCode>&apos;</MatScanCode>"
            "<MatDescription>#DESCRIPTION</MatDescription><ManufacturerID>#MANID</ManufacturerID>"
            "<ManufacturerCode>#MANUFACTUTRER_CODE</ManufacturerCode><ManufacturerName>#MANUFACTUTRER_NAME"
            "</ManufacturerName><ManufacturerLink>#MANUFACTUTRER_LINK</ManufacturerLink></Material>"
            "</MatCheckJob></OrlanData>");
}

TEST_F(MaterialCheckTest, RegistrationStoresManufacturerAndMaterial) {
  // The manufacturer code H777 is new, so both a manufacturer and a material are inserted. The
  // fixture has three rows in each table, so both get id 4, and the reply carries these ids.
  const MaterialAnswer made = Check(Request("6", "HIBC",
                                            {{"MatScanCode", "+H777'1"},
                                             {"MatDescription", "Naht 'fein' & <glatt>"},
                                             {"ManufacturerCode", "H777"},
                                             {"ManufacturerName", "Neu'er"},
                                             {"ManufacturerLink", "l&k"}}));
  EXPECT_TRUE(testing::PassesXmllint(made.reply));
  EXPECT_NE(made.reply.find("error='MAT_OK'"), std::string::npos) << made.reply;
  EXPECT_EQ(ReadBack(made.reply).materials,
            (std::vector<Values>{{{"format", "HIBC"}, {"MatID", "4"}, {"MatScanCode", "+H777'1"},
                                  {"MatDescription", "Naht 'fein' & <glatt>"}, {"ManufacturerID", "4"},
                                  {"ManufacturerCode", "H777"}, {"ManufacturerName", "Neu'er"},
                                  {"ManufacturerLink", "l&k"}}}));
  // No code is given here, and the name O'Neil is already stored, so the new material 5 is tied to
  // manufacturer 2 and no second O'Neil is added. The dump below confirms it: two new materials
  // but one new manufacturer.
  const MaterialAnswer known =
      Check(Request("6", "NONE", {{"MatScanCode", "S9"}, {"MatDescription", "Faden"}, {"ManufacturerName", "O'Neil"}}));
  EXPECT_EQ(ReadBack(known.reply).option, "3");
  EXPECT_EQ(Shell("SELECT * FROM tblMaterial WHERE MatID>3; SELECT * FROM tblMaterialManufacturer WHERE ManufacturerID>3;"),
            "4|+H777'1|Naht 'fein' & <glatt>|4\n5|S9|Faden|2\n4|H777|Neu'er|l&k\n");
  EXPECT_TRUE(log_.empty());
}

TEST_F(MaterialCheckTest, CorrectionUpdatesBothRowsOrNeither) {
  // The scan code is left out on purpose of the comparison: the row keeps SCAN2 after the update,
  // so a correction does not touch it.
  const Values correction = {{"MatID", "2"},
                             {"MatDescription", "Faden 2'0"},
                             {"ManufacturerID", "2"},
                             {"ManufacturerCode", "NONE"},
                             {"ManufacturerName", "O'Neil & Co"},
                             {"ManufacturerLink", "x"}};
  // A correction that succeeds is answered with the bare word and not with a document, so it
  // cannot go through ReadBack.
  EXPECT_EQ(Check(Request("7", "NONE", correction)).reply, "MAT_OK");
  EXPECT_EQ(Shell("SELECT * FROM tblMaterial WHERE MatID=2; SELECT * FROM tblMaterialManufacturer WHERE ManufacturerID=2;"),
            "2|SCAN2|Faden 2'0|2\n2|NONE|O'Neil & Co|x\n");
  // The second update fails: the first is rolled back with it.
  ASSERT_EQ(CipherShell(Path(), "", "CREATE TRIGGER no_change BEFORE UPDATE ON tblMaterial BEGIN"
                                    " SELECT RAISE(ABORT,'locked'); END;")
                .status,
            0);
  // Taken after the trigger is in place and before the failing request. RAISE(ABORT) undoes just
  // the statement that hit it, so the manufacturer's new name "Anders" disappears only if the
  // whole transaction is rolled back.
  const std::string before = Shell(kRows);
  const MaterialAnswer failed = Check(Request("7", "NONE", With(correction, {{"ManufacturerName", "Anders"}})));
  EXPECT_EQ(ReadBack(failed.reply).option, "");
  EXPECT_EQ(failed.status_bits, kStatusStatementFailed);
  EXPECT_EQ(Shell(kRows), before);
  // Stops the test here if nothing was logged, since the next line reads the first entry.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].rfind("EMA8: ", 0), 0u) << log_[0];
}

TEST_F(MaterialCheckTest, UnreadableRequestAndClosedSet) {
  // The elements are never closed, so parsing fails. The reply is still a small XML document, and
  // the failure shows in the result, the status bit and the log.
  const MaterialAnswer unreadable = Check(u"<OrlanData><MatCheckJob>");
  EXPECT_EQ(unreadable.reply, "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><nothing>none</nothing>");
  EXPECT_EQ(unreadable.result, 1);
  EXPECT_EQ(unreadable.status_bits, kStatusMaterialData);
  EXPECT_EQ(log_, std::vector<std::string>{"Error parsing material data"});
  // Pairs of the option sent without a database and the option expected back. Registration still
  // answers 3, while the lookup, the correction and the searches answer with an empty option. In
  // all five cases the reply is well-formed and returns the scan code it was sent.
  const std::pair<std::string, std::string> closed[] = {{"1", ""}, {"6", "3"}, {"7", ""}, {"8", ""}, {"9", ""}};
  for (const auto& [option, answer] : closed) {
    const std::string reply = CheckMaterial(nullptr, Request(option, "HIBC", {{"MatScanCode", "S"}}),
                                            [](const std::string&) {})
                                  .reply;
    EXPECT_TRUE(testing::PassesXmllint(reply));
    const ReadAnswer read = ReadBack(reply);
    EXPECT_EQ(read.option, answer) << option;
    ASSERT_EQ(read.materials.size(), 1u) << option;
    EXPECT_EQ(read.materials[0].at("MatScanCode"), "S");
  }
}

}  // namespace
}  // namespace kelo::controller
