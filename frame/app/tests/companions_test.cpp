// The companion programs: what they are given and how they are started,
// through a launcher that only records, and once for real.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/date.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/com/com_object.h"
#include "platform/registry/registry.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "record_format/device.h"
#include "record_format/section_table.h"
#include "frame/app/companions/kelo_assign.h"
#include "frame/app/companions/kelo_label.h"
#include "frame/app/companions/kelo_support.h"
#include "kits/companion/launcher/program_launcher.h"
#include "frame/app/kelo_app.h"
#include "platform/corelib/system/process_launcher.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "store/kelo_store_record.h"

using kelo::views::file_list::IGuiFileListView;

using kelo::store::CKeloStoreRecord;

namespace kelo::app {

using kelo::records::KeloRecordsEvents_t;
using kelo::records::srreClearingRequest;
using kelo::records::srreSetLoadRequest;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using namespace testing;

// One recorded start. to_end tells which of the two launcher calls it came through: true for
// RunToEnd, false for StartCompanion.
struct Started {
  std::string program;
  std::vector<std::string> arguments;
  bool to_end;
};

// Stands in for the real launcher as long as it lives: the constructor installs it and the
// destructor puts the earlier one back. Two of them must therefore end in the reverse order of
// their creation. It starts no program and reports success for both kinds of start.
class RecordingLauncher : public IProgramLauncher {
 public:
  RecordingLauncher() : previous_(SetProgramLauncher(this)) {}
  ~RecordingLauncher() override { SetProgramLauncher(previous_); }
  bool StartCompanion(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments, false});
    return true;
  }
  int RunToEnd(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments, true});
    // Zero is the exit code of a program that ended well, so callers go on as if it had run.
    return 0;
  }
  std::vector<Started> started;

 private:
  IProgramLauncher* previous_;
};

// Writes one text value, creating the key if needed. A null value name writes the key's default
// value. A failed ASSERT in here returns from this helper only; the calling test goes on.
void SetText(HKEY root, const char* key, const char* value, const std::string& text) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr), ERROR_SUCCESS);
  // The size counts the terminating zero, which belongs to the data of a REG_SZ value.
  RegSetValueExA(opened, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(opened);
}

// The assignment clients' set-load and release requests go to the main
// window as record events, one per valid storage, in the list's order.
TEST(KeloAssign, SetLoadAndReleaseRequestsReachTheMainWindowAsRecordEvents) {
  TemporaryProfile profile;
  CKeloAssign::RequestSetLoad(nullptr, CKeloStorage::CreateTemporary(smfSingleWriter));  // no main window: nothing
  FakeCommandBus window;
  // Two separate storages, told apart later by their dispatch pointers, make the order of the
  // events visible.
  const CKeloStorage first = CKeloStorage::CreateTemporary(smfSingleWriter);
  const CKeloStorage second = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloAssign::RequestSetLoad(&window, first);
  CKeloAssign::RequestClearing(&window, second);
  // A storage that is not valid is dropped without an event.
  CKeloAssign::RequestSetLoad(&window, CKeloStorage());
  SAFEARRAY* list = SafeArrayCreateVector(VT_VARIANT, 0, 3);
  ASSERT_NE(list, nullptr);
  // The second storage comes before the first, so events in order of creation would fail. The
  // number between them is no storage and has to be skipped without ending the walk through the
  // list.
  const CComVariant elements[] = {CComVariant(second.GetDispatch()), CComVariant(7L), CComVariant(first.GetDispatch())};
  // SafeArrayPutElement copies the element, so the local variants keep and release their own
  // references. The cast is needed only because the function takes a pointer to non-const data.
  for (LONG i = 0; i < 3; ++i) ASSERT_EQ(SafeArrayPutElement(list, &i, const_cast<CComVariant*>(&elements[i])), S_OK);
  CComVariant storages;
  storages.vt = VT_ARRAY | VT_VARIANT;
  // The variant now owns the array and frees it when it is destroyed, so there is no separate call
  // to do so.
  storages.parray = list;
  CKeloAssign::RequestSetLoads(&window, storages);
  // A variant holding a single object instead of an array gives no event. The total is therefore
  // one set-load, one release and two from the list, four in all.
  CKeloAssign::RequestSetLoads(&window, CComVariant(first.GetDispatch()));
  const std::vector<std::pair<IDispatch*, KeloRecordsEvents_t>> expected = {
      {first.GetDispatch(), srreSetLoadRequest},
      {second.GetDispatch(), srreClearingRequest},
      {second.GetDispatch(), srreSetLoadRequest},
      {first.GetDispatch(), srreSetLoadRequest},
  };
  // The loop below indexes the recorded events, so a wrong count has to stop the test here.
  ASSERT_EQ(window.record_events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(window.record_events[i].first.GetDispatch(), expected[i].first) << i;
    EXPECT_EQ(window.record_events[i].second, expected[i].second) << i;
  }
}

// Characters a shell would act on come out as ordinary words. Runs of blanks give no empty words,
// but a pair of quotes with nothing between them does give one.
TEST(SplitCommandLine, BlanksSeparateAndQuotesGroupNothingElseCounts) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"/opt/kelo/kelocontroller", {"/opt/kelo/kelocontroller"}},
      {"\"/opt/my tools/ctl\" -a  \"b c\"", {"/opt/my tools/ctl", "-a", "b c"}},
      {"ctl ; rm -rf / $(id) `id` | x", {"ctl", ";", "rm", "-rf", "/", "$(id)", "`id`", "|", "x"}},
      {"ctl \"\"", {"ctl", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.words) << c.text;
}

class Companions : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded before each test and unloaded after it, as the library is one instance for the whole
    // test program and the tests compare with its texts.
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
  }
  void TearDown() override { CResourceLibrary::GetInstance().Unload(); }

  // A record of a device named `name` whose cycle started at `start` (0: not set).
  static CKeloStorage Record(const std::string& name, double start) {
    // Builds the tree the label walks: the record holds a device, which holds an information
    // section and a process data section. Each storage gets both its section name and its class.
    CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
    record.SetClass(CKeloStoreRecord::GetClassId());
    CKeloStorage device = record.CreateStorage(format::SectionName(format::device::kSection));
    device.SetClass(format::SectionClass(format::device::kSection));
    CKeloStorage information = device.CreateStorage(format::SectionName(format::Section::Information));
    information.SetClass(format::SectionClass(format::Section::Information));
    // The property numbers decide where a value lands in the label. In the information section 4,
    // 10 and 12 become fields 1, 2 and 3; in the process data 8, 4 and 9 become fields 4, 5 and 7.
    information.CreateProperty(4).SetValueString(name.c_str(), false, true);
    information.CreateProperty(10).SetValueString("SN-4711", false, true);
    information.CreateProperty(12).SetValueULong(815, false, true);
    CKeloStorage data = device.CreateStorage(format::SectionName(format::Section::ProcessData));
    data.SetClass(format::SectionClass(format::Section::ProcessData));
    data.CreateProperty(8).SetValueString("CH-12", false, true);
    data.CreateProperty(9).SetValueString("134 C", false, true);
    // With a start of 0 the property is left out altogether rather than written as a zero date.
    if (start != 0) data.CreateProperty(4).SetValueDouble(start, VT_DATE, false, true);
    return record;
  }
  // Splits a label argument at its separators. A field is stored when its separator is met, so the
  // argument has to end with one: nine fields need nine separators, and two separators in a row
  // give an empty field.
  static std::vector<std::string> Fields(const std::string& argument) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : argument) {
      if (c == CKeloLabel::kSeparator) {
        fields.push_back(field);
        field.clear();
      } else {
        field += c;
      }
    }
    // Text behind the last separator would otherwise be lost without notice, as it is never
    // stored.
    EXPECT_TRUE(field.empty()) << "after the last separator: " << field;
    return fields;
  }

  TemporaryProfile profile_;
  CKeloApp app_;
};

TEST_F(Companions, TheLabelArgumentHoldsTheRecordsNineFields) {
  SYSTEMTIME time{};
  time.wYear = 2026;
  time.wMonth = 12;
  time.wDay = 27;
  // A one-digit hour and minute show that both are padded: 27 December 2026, 09:05, becomes
  // 2612270905, with two digits each for year, month, day, hour and minute.
  time.wHour = 9;
  time.wMinute = 5;
  double start = 0;
  ASSERT_TRUE(SystemTimeToVariantTime(&time, &start));
  // Longer than the label takes: of the 40 letters the field keeps the first 30.
  const std::string long_name(40, 'N');
  CKeloLabel label(Record(long_name, start));
  const std::vector<std::string> fields = Fields(label.BuildArguments("tray 3"));
  ASSERT_EQ(fields.size(), 9u);
  CString header;
  // The first field is expected to be this resource text, so the test follows the resources
  // instead of repeating the wording.
  header.LoadString(700);
  EXPECT_EQ(fields, (std::vector<std::string>{header.GetString(), std::string(30, 'N'), "SN-4711", "815", "CH-12",
                                              "2612270905", "tray 3", "134 C", "0"}));

  CKeloLabel undated(Record("Steriliser", 0));
  undated.SetReprint(true);
  // A null text is allowed and leaves field 6 empty, just as the missing start leaves field 5
  // empty. The reprint mark turns the last field from 0 to 1.
  const std::vector<std::string> other = Fields(undated.BuildArguments(nullptr));
  ASSERT_EQ(other.size(), 9u);
  EXPECT_EQ(other[5], "");
  EXPECT_EQ(other[6], "");
  EXPECT_EQ(other[8], "1");

  // What is no record gives empty fields, still nine of them.
  CKeloLabel none(CKeloStorage::CreateTemporary(smfSingleWriter));
  const std::vector<std::string> empty = Fields(none.BuildArguments("ignored"));
  ASSERT_EQ(empty.size(), 9u);
  // Only fields 1 to 7 have to be empty; the header and the reprint mark at the two ends do not
  // come from the record. Field 6 is among them, so the caller's text is dropped too.
  for (int field = 1; field <= 7; ++field) EXPECT_EQ(empty[field], "") << field;
}

// A record list's control as the label sees it: its selected items and
// their column texts.
class FakeRecordList : public ComObject<IGuiFileListView> {
 public:
  std::vector<std::string> selected;
  // Texts by column number. They are the same for whichever item is asked about, since GetValue
  // ignores the item.
  std::map<ULONG, CComVariant> columns;

  HRESULT GetSelectedCount(ULONG* count) override {
    *count = static_cast<ULONG>(selected.size());
    return S_OK;
  }
  // The caller becomes the owner of the array and frees it with the variant. The variant is
  // overwritten without being cleared, so it has to come in empty.
  HRESULT GetSelectedItems(VARIANT* items) override {
    SAFEARRAY* list = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(selected.size()));
    for (LONG i = 0; i < static_cast<LONG>(selected.size()); ++i) {
      CComVariant item(selected[static_cast<std::size_t>(i)].c_str());
      // The array gets its own copy, so the local variant may release its text at the end of each
      // round.
      SafeArrayPutElement(list, &i, &item);
    }
    items->vt = VT_ARRAY | VT_VARIANT;
    items->parray = list;
    return S_OK;
  }
  HRESULT GetValue(VARIANT, ULONG column, VARIANT* value) override {
    const auto found = columns.find(column);
    // A column that was not set answers with an error, as opposed to an empty value. VariantCopy
    // clears the target first, so the caller has to pass an initialized variant.
    return found == columns.end() ? E_INVALIDARG : VariantCopy(value, &found->second);
  }
  // From here on the methods just answer E_NOTIMPL. The label has to manage with the count, the
  // items and the values above.
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT put_LocaleID(ULONG) override { return E_NOTIMPL; }
  HRESULT get_LocaleID(ULONG*) override { return E_NOTIMPL; }
  HRESULT put_Enabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT get_Enabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT put_TabStop(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT get_TabStop(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT put_BorderVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT get_BorderVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT get_Mode(ULONG*) override { return E_NOTIMPL; }
  HRESULT put_Mode(ULONG) override { return E_NOTIMPL; }
  HRESULT SetFolder(BSTR, ULONG, VARIANT) override { return E_NOTIMPL; }
  HRESULT GetFocusedItem(VARIANT*) override { return E_NOTIMPL; }
  HRESULT IsFocused(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Sort(ULONG) override { return E_NOTIMPL; }
  HRESULT SelectAll() override { return E_NOTIMPL; }
  HRESULT SetFilter(VARIANT) override { return E_NOTIMPL; }
  HRESULT SetColors(VARIANT) override { return E_NOTIMPL; }
  HRESULT GetFilter(VARIANT*) override { return E_NOTIMPL; }
};

// From a record list the fields are the columns of its one selected item;
// a start shown in the form of another language is read too.
TEST_F(Companions, TheLabelOfARecordListTakesTheColumnsOfItsOneSelectedItem) {
  // The test keeps its own reference, so it can change the list after the label has been made from
  // it.
  CComPtr<FakeRecordList> list = MakeComObject<FakeRecordList>();
  list->selected = {"/records/cycle-17.vsf"};
  // Columns 3, 2, 10, 8 and 5 become fields 1 to 5, and column 9 is field 6 as long as the caller
  // gives no text. Column 14 decides whether the cycle passed. The value in column 11 appears
  // nowhere in the result.
  list->columns = {{2, CComVariant("SN-4711")}, {3, CComVariant("Autoclave B")}, {5, CComVariant("27.12.2026 09:05")},
                   {8, CComVariant("CH-12")},   {9, CComVariant("Doe, John")},   {10, CComVariant("815")},
                   {11, CComVariant(42L)},      {14, CComVariant(true)}};
  CString header;
  header.LoadString(700);
  CKeloLabel label(list.Get());
  // The answer comes from column 14, which holds true at this point.
  EXPECT_TRUE(label.IsPassed());
  // The start is read day first: 27.12.2026 09:05 gives 2612270905, the same form as from a
  // record. Field 7, filled from the process data of a record, stays empty for a list.
  EXPECT_EQ(Fields(label.BuildArguments("")),
            (std::vector<std::string>{header.GetString(), "Autoclave B", "SN-4711", "815", "CH-12", "2612270905",
                                      "Doe, John", "", "0"}));
  // A text from the caller takes the place of column 9.
  EXPECT_EQ(Fields(label.BuildArguments("tray 3"))[6], "tray 3");
  // The label is not made anew after this change. It reads the list at each call, so the new
  // column texts show at once. A text that is no date empties the field and does not fail the
  // whole argument.
  list->columns[5] = CComVariant("no date");
  list->columns[14] = CComVariant(false);
  EXPECT_EQ(Fields(label.BuildArguments(""))[5], "");
  EXPECT_FALSE(label.IsPassed());
  // Two selected items: nothing of either, not even the caller's text.
  list->selected.push_back("/records/cycle-18.vsf");
  // Set back to true, so that the false expected below can only come from the second selected
  // item.
  list->columns[14] = CComVariant(true);
  const std::vector<std::string> two = Fields(label.BuildArguments("tray 3"));
  ASSERT_EQ(two.size(), 9u);
  for (int field = 1; field <= 7; ++field) EXPECT_EQ(two[field], "") << field;
  EXPECT_FALSE(label.IsPassed());
}

TEST_F(Companions, TheLabelProgramGetsTheArgumentAsItIsAndRunsToItsEnd) {
  const fs::path folder = profile_.root() / "label";
  fs::create_directories(folder);
  // The label program the build made beside this one comes first, as it
  // does beside the installed program; the registry's folder only counts
  // without it.
  const fs::path beside = fs::path(ProgramFolder()) / "kelolabel";
  // The build may or may not have made the label program, so the test works in both cases and
  // expects the one that is found first.
  const bool built = fs::exists(beside);
  {
    // The block ends the recording launcher's life, which puts the real launcher back before the
    // second half starts a program for real.
    RecordingLauncher launcher;
    CKeloLabel label(Record("Washer", 0));
    // Without the built program and before the registry names a folder there is nothing to find,
    // and Run has to fail without starting anything.
    if (!built) {
      EXPECT_FALSE(label.Run("x"));  // no program anywhere
      EXPECT_TRUE(launcher.started.empty());
    }
    // An empty file is enough here, because the program is only looked for and recorded, not run.
    // The temporary stream closes it at the end of the statement.
    std::ofstream(folder / "kelolabel") << "";
    // The key's default value names the folder; the program's file name is added to it by the
    // search.
    SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvane\\KeloLabel", nullptr, folder.string());
    const fs::path found = built ? beside : folder / "kelolabel";
    EXPECT_EQ(CKeloLabel::GetProgramPath(), found.string());
    EXPECT_TRUE(label.Run("\"; touch pwned; $(id)"));
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, found.string());
    // The fields travel as one single argument with the quote, the semicolon and the dollar sign
    // unchanged.
    EXPECT_EQ(launcher.started[0].arguments, (std::vector<std::string>{label.BuildArguments("\"; touch pwned; $(id)")}));
    EXPECT_TRUE(launcher.started[0].to_end);
  }

  // For real: a program that writes down the argument it got, run as the
  // label is run (the program found, or this one where the build's is).
  const fs::path got = folder / "got.txt";
  // The script writes its first argument without a line end, so the file can be compared exactly.
  // The stream is closed at the end of this statement, which has to happen before the script is
  // run.
  std::ofstream(folder / "kelolabel") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << got.string() << "'\n";
  ::chmod((folder / "kelolabel").c_str(), 0755);
  CKeloLabel label(Record("Washer", 0));
  const char* hostile = "\"; touch pwned; $(id) `id`";
  // Run would pick the built program and not the script, so in that case the script is started
  // through the same launcher with the same argument.
  if (built) {
    ASSERT_EQ(CurrentProgramLauncher().RunToEnd((folder / "kelolabel").string(), {label.BuildArguments(hostile)}), 0);
  } else {
    ASSERT_TRUE(label.Run(hostile));
  }
  std::ifstream in(got);
  // Reads the whole file including any blanks, which reading by words would skip.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), label.BuildArguments(hostile));
  // Had a shell read the argument, its touch command would have left this file in the working
  // folder.
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST_F(Companions, TheControllerStartsOnlyFromItsAutostartCommandWithoutAShell) {
  // Installed before the first call, so no controller is really started by this test.
  RecordingLauncher launcher;
  // The autostart value does not exist yet, so there is no command to start.
  EXPECT_FALSE(CKeloAssign::RunController());
  EXPECT_TRUE(launcher.started.empty());
  SetText(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "KeloController",
              "\"/opt/kelo tools/kelocontroller\" -tray ; reboot");
  ASSERT_TRUE(CKeloAssign::RunController());
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, "/opt/kelo tools/kelocontroller");
  // The command is split into words as SplitCommandLine does it: the quotes keep the program's
  // path together, and the semicolon and what follows are plain arguments.
  EXPECT_EQ(launcher.started[0].arguments, (std::vector<std::string>{"-tray", ";", "reboot"}));
  // The controller is started and left running; the caller does not wait for its end.
  EXPECT_FALSE(launcher.started[0].to_end);
  // The controller the build made beside the program is the one found;
  // the autostart command's program does not exist here.
  const fs::path beside = fs::path(ProgramFolder()) / "kelocontroller";
  // Looking for the path checks that the file exists and gives an empty text if it does not.
  // Starting from the autostart command, as above, succeeded with the recorder although that
  // program is not there.
  EXPECT_EQ(CKeloAssign::GetControllerPath(), fs::exists(beside) ? beside.string() : std::string());
  EXPECT_TRUE(CKeloAssign::IsAssignLink("{E14AA149-3576-4721-B4D2-AFABF26C749D}"));
  // The link is compared letter by letter, so the same identifier in lower case is not recognised.
  EXPECT_FALSE(CKeloAssign::IsAssignLink("{e14aa149-3576-4721-b4d2-afabf26c749d}"));
}

TEST_F(Companions, TheSupportAddressIsOpenedAsOneArgument) {
  RecordingLauncher launcher;
  // Availability depends on the address in the profile: without one the support entry is not
  // offered and running it starts nothing.
  EXPECT_FALSE(CKeloSupport::IsAvailable());
  EXPECT_FALSE(CKeloSupport::Run());
  CProfileSettings::WriteProfileString("Support\\Links", "TeamViewer", "https://support.example/join?id=1;x");
  EXPECT_TRUE(CKeloSupport::IsAvailable());
  ASSERT_TRUE(CKeloSupport::Run());
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, "xdg-open");
  // The question mark, the equals sign and the semicolon stay inside the one argument.
  EXPECT_EQ(launcher.started[0].arguments, (std::vector<std::string>{"https://support.example/join?id=1;x"}));
}

// Help opens the PDF beside the help file, as the opener's one argument,
// whatever the help command; without it nothing opens.
TEST_F(Companions, HelpOpensThePdfBesideTheHelpFileAndNothingWithoutIt) {
  RecordingLauncher launcher;
  CKeloApp app;
  EXPECT_FALSE(app.WinHelp(0, 11)) << "no help file";
  // The name has a dot, a blank and characters a shell would act on, so both the change of
  // extension and the passing of the path are put to the test.
  const fs::path folder = profile_.root() / "help.d; $(id)";
  fs::create_directories(folder);
  app.SetHelpFilePath((folder / "kelo.chm").c_str());
  std::ofstream(folder / "kelo.chm") << "compiled";
  // The help file itself exists now, but it is the PDF that counts, and that is not there yet.
  EXPECT_FALSE(app.WinHelp(0, 1)) << "the compiled form has no viewer";
  EXPECT_TRUE(launcher.started.empty());
  std::ofstream(folder / "kelo.pdf") << "%PDF-1.4";
  // Three different help commands all open the same document; the command does not choose a page.
  for (UINT command : {1u, 11u, 3u}) EXPECT_TRUE(app.WinHelp(0, command)) << command;
  ASSERT_EQ(launcher.started.size(), 3u);
  EXPECT_EQ(launcher.started[0].program, "xdg-open");
  EXPECT_EQ(launcher.started[0].arguments, (std::vector<std::string>{(folder / "kelo.pdf").string()}));
  // A help file named without an extension: the dot in the folder stays.
  app.SetHelpFilePath((folder / "kelo").c_str());
  // Cutting at the last dot of the whole path would turn the folder help.d into help.pdf. The
  // extension has to be looked for in the file name only.
  EXPECT_TRUE(app.WinHelp(0, 1));
  EXPECT_EQ(launcher.started.back().arguments, (std::vector<std::string>{(folder / "kelo.pdf").string()}));
}

}  // namespace
}  // namespace kelo::app

namespace kelo::app {
namespace {

// The main program blocks its termination signals for its watcher thread;
// a program it starts must not inherit that, or it could not be asked to end.
TEST(ProcessLauncher, AStartedProgramGetsTheSignalsUnblocked) {
  sigset_t terminate;
  sigemptyset(&terminate);
  sigaddset(&terminate, SIGTERM);
  sigset_t before;
  // A child process inherits the signal mask of the thread that starts it, so blocking SIGTERM
  // here makes the launcher's own unblocking visible.
  pthread_sigmask(SIG_BLOCK, &terminate, &before);
  // The shell picks the mask of blocked signals out of the process status and compares it with
  // sixteen zeros. One blocked signal is enough to make the test command end with a code other
  // than 0.
  const int code = corelib::CProcessLauncher::Run(
      "/bin/sh", {"-c", "test \"$(sed -n 's/^SigBlk:\\t*//p' /proc/self/status)\" = 0000000000000000"});
  // Restored before the check, so that the tests that follow run with the earlier mask whatever
  // the result.
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace kelo::app
