// The output options per printer and the page settings in the profile,
// and the filter text of the file dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/app/kelo_app.h"
#include "frame/app/outputs/file_dialog_filter.h"
#include "frame/app/outputs/output_settings.h"
#include "frame/app/profile_settings.h"
#include "frame/app/testing/temporary_profile.h"

namespace kelo::app {
namespace {

using namespace testing;

// The order fixes the positions in all the expected lists below: index 1 is option 5, index 5 is
// option 9 and index 6 is option 102.
constexpr ULONG kOptions[] = {4, 5, 6, 7, 8, 9, 102};

// Builds the stored bytes of a record, four per value with the lowest first: 0xFADE becomes DE FA
// 00 00. Writing the bytes out by shifts keeps the result the same on any machine.
std::vector<BYTE> Record(std::initializer_list<DWORD> values) {
  std::vector<BYTE> bytes;
  for (DWORD value : values)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(value >> shift));
  return bytes;
}

// The profile is declared before the app, so it exists when the app is built and outlives it.
class OutputSettings : public ::testing::Test {
 protected:
  // Puts a raw record where the settings of the printer "Office" are read from, replacing the one
  // before. A failed assertion leaves only this function, not the test.
  void Store(const std::vector<BYTE>& record) {
    ASSERT_TRUE(CProfileSettings::WriteProfileBinary("Printer\\Office", "Export", record));
  }
  // The seven options, set ones as 1.
  static std::vector<int> Options(const COutputSettings& settings) {
    std::vector<int> on;
    for (ULONG option : kOptions) on.push_back(settings.GetOption(option) ? 1 : 0);
    return on;
  }

  TemporaryProfile profile_;
  CKeloApp app_;  // its store manager names the options
  DeviceMode office_{.device_name = "Office"};
};

TEST_F(OutputSettings, ARecordWrittenHereReadsBackWithTheSameOptions) {
  COutputSettings written;
  ASSERT_TRUE(written.EnsureStorage());
  EXPECT_EQ(Options(written), (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));  // the defaults
  // Switches off one option near the start and one near the end, so that a shifted or swapped
  // record would not match.
  written.SetOption(5, false);
  written.SetOption(9, false);
  ASSERT_TRUE(written.SaveForPrinter(office_));
  // The record is the magic, the version 2 and then the seven options in the order of kOptions: 1,
  // 0, 1, 1, 1, 0, 1.
  EXPECT_EQ(CProfileSettings::GetProfileBinary("Printer\\Office", "Export"),
            Record({0xFADE, 2, 1, 0, 1, 1, 1, 0, 1}));
  // A second object, so that the options can only come from the profile.
  COutputSettings read;
  ASSERT_TRUE(read.LoadForPrinter(office_));
  EXPECT_EQ(Options(read), (std::vector<int>{1, 0, 1, 1, 1, 0, 1}));
}

TEST_F(OutputSettings, RecordsOfOtherFormsAreReadAsFarAsTheyGo) {
  // In each record the options are 0 while the defaults are 1, so a 0 in the result shows what was
  // taken from the record. Version 1 carries five values, of which only two reach these options.
  // The record cut short fails, yet options 4 and 5 have already changed: a false result does not
  // mean untouched settings.
  struct Case {
    const char* what;
    std::vector<BYTE> record;
    bool loaded;
    std::vector<int> options;
  } cases[] = {
      {"version 1 sets only 8 and 102", Record({0xFADE, 1, 0, 0, 0, 0, 0}), true, {1, 1, 1, 1, 0, 1, 0}},
      {"another magic", Record({0xBEEF, 2, 0, 0, 0, 0, 0, 0, 0}), false, {1, 1, 1, 1, 1, 1, 1}},
      {"another version", Record({0xFADE, 3, 0, 0, 0, 0, 0, 0, 0}), false, {1, 1, 1, 1, 1, 1, 1}},
      {"cut short keeps what was read", Record({0xFADE, 2, 0, 0}), false, {0, 0, 1, 1, 1, 1, 1}},
      {"half an integer", {0xDE, 0xFA}, false, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.record);
    COutputSettings settings;
    EXPECT_EQ(settings.LoadForPrinter(office_), c.loaded);
    EXPECT_EQ(Options(settings), c.options);
  }
  COutputSettings none;
  EXPECT_FALSE(none.LoadForPrinter(DeviceMode{.device_name = "Never confirmed"}));
  EXPECT_EQ(Options(none), (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(OutputSettings, OnlyThePageSettingsTheDeviceModeMarksAreKept) {
  // The paper size is filled in but not marked in fields, so it must not reach the profile.
  DeviceMode mode{.device_name = "Office", .fields = DeviceMode::kOrientation | DeviceMode::kCopies,
                  .orientation = 2, .paper_size = 9, .copies = 3};
  ASSERT_TRUE(CPrinterSettings::SaveDevMode(mode));
  EXPECT_EQ(CPrinterSettings::GetDefaultPrinter(), "Office");
  // With -1 as the default, a missing value cannot be mistaken for a stored one.
  EXPECT_EQ(CProfileSettings::GetProfileInt("Printer\\Office", "Orientation", -1), 2);
  EXPECT_EQ(CProfileSettings::GetProfileInt("Printer\\Office", "Copies", -1), 3);
  for (const char* absent : {"PaperSize", "PaperLength", "PaperWidth", "PrintQuality", "FieldColor", "FieldDuplex",
                             "Collate"})
    EXPECT_EQ(CProfileSettings::GetProfileInt("Printer\\Office", absent, -1), -1) << absent;

  // Loading replaces a field only if it is marked here and also stored. Orientation is both, so
  // the stored 2 replaces the 1.
  DeviceMode later{.device_name = "Office", .fields = DeviceMode::kOrientation | DeviceMode::kPaperSize,
                   .orientation = 1, .paper_size = 5};
  CPrinterSettings::LoadDevMode(later);
  EXPECT_EQ(later.orientation, 2);
  EXPECT_EQ(later.paper_size, 5);  // none stored: kept
  EXPECT_EQ(later.copies, 0);      // not marked: untouched
}

TEST(FileDialogFilter, TitleExtensionAndListComeFromTheFilterText) {
  TemporaryProfile profile;
  CKeloApp app;
  const FileDialogFilter open = MakeFileDialogFilter(CString("Text (*.txt)|*.txt|"), true);
  EXPECT_EQ(open.title, "Text");
  EXPECT_EQ(open.default_extension, "txt");
  // The length is given because the text contains zeros, at which a plain literal would end: 12
  // characters and a zero, 5 and two zeros make 20.
  EXPECT_EQ(open.list, std::string("Text (*.txt)\0*.txt\0\0", 20));
  const FileDialogFilter save = MakeFileDialogFilter(CString("Text (*.txt)|*.txt|"), false);
  EXPECT_EQ(save.title, "Text");
  // The second argument decides only about the default extension; title and list stay the same.
  EXPECT_TRUE(save.default_extension.IsEmpty());
  EXPECT_EQ(save.list, open.list);
  const FileDialogFilter plain = MakeFileDialogFilter(CString("Everything|*|"), true);
  // With no pattern in brackets to cut off, the whole text stays the title, bars included.
  EXPECT_EQ(plain.title, "Everything|*|");
  EXPECT_TRUE(plain.default_extension.IsEmpty());
}

}  // namespace
}  // namespace kelo::app
