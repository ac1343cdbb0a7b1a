// A user at the built program on a profile that has a user: the first
// start, driven once per test program with the mouse and keys as a new user
// answers it, makes the company and its first administrator; each case
// then restarts the program on a copy of that profile, under a window
// manager, and does as a user does. The company and the user are named in
// letters of several scripts, as a user types them on a UTF-8 desktop. The
// walks go once in each language the program offers, on a profile of that
// language's own first start: they find the windows by the titles the
// language's bundle gives and choose from the menus by the keys it marks,
// so a text left untranslated or a key that does not choose fails them.
#pragma once

#include <gtest/gtest.h>

#include <wx/image.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "programs/kelo/tests/first_start_profile.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::main::testing {

// Letters that no single-byte page holds together.
constexpr char kCompany[] = "Praxis \u0141ukasz \u03A9mega";
constexpr char kFirstName[] = "\u0141ucja";
constexpr char kLastName[] = "\u017B\u00F3\u0142\u0107";
constexpr Founders kWalkFounders{kCompany, kFirstName, kLastName};

// The texts the walk finds the program's windows by besides the first
// start's, as the language's bundle gives them: the titles of the
// desktop's open dialog (its title given by the program), the about box
// and the release; the name of the save dialog's file type (the PDF
// documents' template, its second field); the line of the release's PDF
// that names who released.
constexpr UINT kOpenTitle = 61440;
constexpr UINT kAboutTitle = 2000;
constexpr UINT kReleaseTitle = 4950;
constexpr UINT kPdfTemplate = 138;
constexpr UINT kReleasedBy = 9551;
// The menus and the commands the walk chooses besides the first start's,
// by the keys the language marks in them: File, Save as PDF...; Edit,
// Release, Release...; Help, About; Open... and Print... by their
// shortcuts.
constexpr UINT kFileMenu = 159;
constexpr UINT kSaveAsPdfCommand = 32818;
constexpr UINT kReleaseMenu = 151;
constexpr UINT kReleaseCommand = 32792;
constexpr UINT kHelpMenu = 153;
constexpr UINT kAboutCommand = 57664;
constexpr UINT kOpenCommand = 57601;
constexpr UINT kPrintCommand = 57607;

inline wxSize SizeOf(const testing::ManagedWindows& windows, Window window) { return windows.Capture(window).GetSize(); }

// Places of the program's dialogs, from their top-left or bottom-right
// corners, as their layouts put them.
struct Places : FirstStartPlaces {
  // The row of buttons at the foot of the settings (OK, Cancel, Apply),
  // from the bottom.
  static constexpr int kSettingsButtons = 33;
  // The value column of the release page's rows, from the top-left, and
  // its status line, which says whether the record passed.
  static wxPoint ReleaseRow(int row) { return wxPoint(250, 19 + 18 * row); }
  static wxRect ReleaseStatus(wxSize size) { return wxRect(0, 378, size.x, 20); }
  // The foot of a page, above its buttons, where it says why it refuses.
  static wxRect PageFoot(wxSize size) { return wxRect(0, size.y - 80, size.x, 30); }
  // The first entry of the main window's list of open documents.
  static wxRect DocumentsList() { return wxRect(0, 86, 205, 18); }
  // The line of the company's certificate in the about box, from the
  // bottom-right.
  static wxPoint CompanyCertificateLine(wxSize size) { return wxPoint(size.x - 163, size.y - 153); }
  // The rows of the release wizard's first page that take the batch and
  // a comment.
  // The settings' page System in their tree, its feature "Enable
  // Finalize" (the backup) and the settings' OK.
  static wxPoint SystemPage() { return wxPoint(83, 106); }
  // The settings' page Users in their tree, the label of the first name
  // of its first user (the administrator the first start made) and its
  // button Certificate, the last of the button column, from the top-right.
  static wxPoint UsersPage() { return wxPoint(76, 295); }
  // Right of the tree, whose width follows its labels in each language.
  static wxPoint FirstUserRow(int pages_left) { return wxPoint(pages_left + 64, 77); }
  static wxPoint UserCertificateButton(wxSize size) { return wxPoint(size.x - 56, 211); }
  static wxPoint BackupFeature(int pages_left) { return wxPoint(pages_left + 32, 176); }
  // The backup wizard: the choice "Restore a backup" of its first page,
  // below an explanation of so many lines, "Remove the records once they
  // are backed up" of its second and the folder's field of its third.
  static wxPoint RestoreChoice(int lines) { return wxPoint(33, 139 + 17 * lines); }
  static wxPoint RemoveBackedUp() { return wxPoint(33, 262); }
  static wxPoint FolderField() { return wxPoint(256, 91); }
};

// The language the user reads, as the program offers it: the locale that
// chooses it and the bundle it loads, whose texts and keys the walk takes.
struct Language {
  const char* name;    // of the case
  const char* locale;  // LANG
  const char* code;    // the bundle the program chooses for it
  // Titles that come from no bundle of the program: the print dialog's,
  // which the toolkit's catalogue words, and the security engine's
  // certificate viewer's, whose texts stand in its own table.
  const char* print_title;
  const char* certificate_title;
  // The audit trail's words for a release that succeeded (its type, its
  // action and its outcome), which the user and audit-trail engines take
  // from their own tables.
  const char* release_entry;
  // The demonstration record's start, in the language's form of dates.
  const char* started;
  // The lines of the backup wizard's first explanation, above its choices.
  int choice_lines;
  // A day of the backup's range as its picker shows it: the form of the
  // locale's dates.
  const char* range_day;
  // The title of the print set-up, which the toolkit's catalogue words.
  const char* page_setup_title;
  // The connection type of a folder's files in the device wizard, which
  // the file transport's own table words.
  const char* file_connection;
};
inline void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }
inline std::string CaseName(const ::testing::TestParamInfo<Language>& info) { return info.param.name; }

// The records of the demonstration road, made once for the whole program
// in each language, as the first start's profile is: a record keeps the
// captions of the language it was made in.
struct Made {
  kelo::sys::testing::TempFolder folder{"kelo_walk"};
  // Per language that made them, the road's list of its records, each with
  // its cycle's outcome.
  std::map<std::string, std::string> listings;
  fs::path Records(const std::string& language) const { return folder.path() / ("demo-" + language) / "Records"; }
};
inline Made& Once() {
  static Made made;
  return made;
}


// The two languages the program offers, each walked on a profile that its
// own first start made.
inline const Language kWalkLanguages[] = {
    {"English", "en_GB.UTF-8", "eng", "Print", "Certificate", "Records | Release | Succeeded", "12/03/2026 08:15:00", 1,
     "(^|\\n)[0-9]{2}/[0-9]{2}/[0-9]{4}\\n", "Page Setup", "File"},
    {"German", "de_DE.UTF-8", "deu", "Drucken", "Zertifikat", "Aufzeichnungen | Freigeben | Erfolgreich",
     "12.03.2026 08:15:00", 2, "(^|\\n)[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}\\n", "Seiten-Einstellungen", "Datei"},
};

class UserWalk : public FirstStartProfile, public ::testing::WithParamInterface<Language> {
 protected:
  UserWalk()
      : FirstStartProfile(GetParam().code, GetParam().locale, std::string(GetParam().code) + "-", "walk",
                          kWalkFounders) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FirstStartProfile::SetUp());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(StandOnTheFirstStartsProfile());
  }

  // The record files of the demonstration road, made once per language.
  std::vector<fs::path> DemoRecords() {
    if (Once().listings.count(GetParam().code) == 0) {
      const fs::path road = DemoRecordsFolder().parent_path();
      EXPECT_EQ(WaitExit(Spawn({bin("kelo_demo_run"), road.string()}, "demo.log"), kStepBound), 0) << Log("demo.log");
      Once().listings[GetParam().code] = Log("demo.log");
    }
    std::vector<fs::path> records;
    for (const auto& entry : fs::recursive_directory_iterator(DemoRecordsFolder()))
      if (entry.path().extension() == ".vsf") records.push_back(entry.path());
    std::sort(records.begin(), records.end());
    return records;
  }

  // A record of the road whose cycle completed, which passes, filed in
  // the profile's records folder as its device files it.
  fs::path PassedRecordFiled() {
    for (const fs::path& record : DemoRecords()) {
      if (Listing().find(record.string() + "\tcompleted\n") == std::string::npos) continue;
      const fs::path filed = DataFolder() / "Records" / fs::relative(record, DemoRecordsFolder());
      fs::create_directories(filed.parent_path());
      fs::copy_file(record, filed);
      return filed;
    }
    ADD_FAILURE() << "no completed cycle in\n" << Listing();
    return {};
  }
  fs::path DemoRecordsFolder() const { return Once().Records(GetParam().code); }
  const std::string& Listing() const { return Once().listings[GetParam().code]; }

  // Opens the record file through File, Open... (Ctrl+O), typing its path
  // into the desktop's dialog; its chart is drawn then.
  void OpenRecord(pid_t kelo, const fs::path& record) {
    ASSERT_TRUE(Press(texts_.Shortcut(kOpenCommand)));
    Window open = 0;
    ASSERT_TRUE(WaitUntil([&] { return (open = DialogTitled(kelo, texts_.Text(kOpenTitle))) != 0; }, kStepBound))
        << Describe(kelo);
    ASSERT_TRUE(Type(record.string()));
    Keep(open, "walk-open-typed");
    ASSERT_TRUE(Press("Return"));
    ASSERT_TRUE(WaitUntil([&] { return MainWindowAlone(kelo) && RecordShown(kelo); }, kStepBound))
        << Describe(kelo) << Log();
    Keep(MainWindow(kelo), "walk-record");
  }
  // Another program's window whose title names the file; 0 for none. The
  // title is read as the window manager reads it, from either property.
  Window WindowNaming(pid_t kelo, const std::string& file, std::string* title) const {
    const std::vector<Window> own = desktop_.Of(kelo);
    for (Window window : desktop_.Stacking()) {
      if (std::find(own.begin(), own.end(), window) != own.end()) continue;
      *title = RunCommand("xdotool getwindowname " + std::to_string(window)).output;
      if (title->find(file) != std::string::npos) return window;
    }
    return 0;
  }
  // The main window's list of open documents names one.
  bool RecordListed(pid_t kelo) const {
    const wxImage image = desktop_.Capture(MainWindow(kelo));
    return image.IsOk() && CountPixels(image.GetSubImage(Places::DocumentsList()), kButtonText, 60) > 10;
  }
  // A record's chart: its curves, in red and blue, fill a good part of the
  // main window.
  bool RecordShown(pid_t kelo) const {
    const wxImage image = desktop_.Capture(MainWindow(kelo));
    return image.IsOk() && CountPixels(image, 0x0000FF, 24) > 500 && CountPixels(image, 0xFF0000, 24) > 500;
  }

  // A click on the row's value opens its list of choices in place; Down
  // takes the next entry and Enter sets it.
  void ChooseNextInRow(Window dialog, wxPoint row) {
    // The value's part of the row only: the click highlights its label.
    const wxRect value(row.x - 80, row.y - 8, 300, 16);
    const wxImage closed = desktop_.Capture(dialog);
    ASSERT_TRUE(ClickAt(dialog, row));
    ASSERT_TRUE(WaitChanged(dialog, closed, value)) << "no list opens";
    const wxImage open = desktop_.Capture(dialog);
    ASSERT_TRUE(Press("Down"));
    ASSERT_TRUE(Press("Return"));
    ASSERT_TRUE(WaitChanged(dialog, open, value)) << "nothing is chosen";
  }

  // What the window shows in the region has changed since `before` (a
  // capture of the whole window): a page followed, a box was ticked. Only
  // the region counts, since a text field's caret blinks elsewhere.
  bool WaitChanged(Window window, const wxImage& before, wxRect region) const {
    return desktop_.WaitChanged(window, before, region, kStepBound);
  }
  static wxRect Around(wxPoint at) { return wxRect(at.x - 12, at.y - 12, 24, 24); }
  // Where the settings' pages begin: right of the sash beside their tree,
  // the first columns whose colour runs unbroken from the window's top to
  // the buttons' row; 0 when the capture shows none.
  static int PagesLeft(const wxImage& settings) {
    const auto unbroken = [&](int x) {
      const int bottom = settings.GetHeight() - 80;
      for (int y = 20; y < bottom; y += 5) {
        if (settings.GetRed(x, y) != settings.GetRed(x, 20) || settings.GetGreen(x, y) != settings.GetGreen(x, 20) ||
            settings.GetBlue(x, y) != settings.GetBlue(x, 20))
          return false;
      }
      return settings.GetRed(x, 20) != 255 || settings.GetGreen(x, 20) != 255 || settings.GetBlue(x, 20) != 255;
    };
    int x = 60;
    while (x < settings.GetWidth() / 2 && !unbroken(x)) ++x;
    if (x >= settings.GetWidth() / 2) return 0;
    while (unbroken(x)) ++x;
    return x;
  }
  // A page's title, at the top of a wizard.
  static wxRect TitleOf(const wxImage& window) { return wxRect(0, 0, window.GetWidth(), 40); }

  // A click that turns the wizard's page: Next, once it is enabled.
  void NextPage(Window wizard, const std::string& name) {
    Keep(wizard, name);
    const wxImage before = desktop_.Capture(wizard);
    ASSERT_TRUE(ClickFootButton(wizard, Places::kPageButtons, 1)) << name;
    ASSERT_TRUE(WaitChanged(wizard, before, TitleOf(before))) << name << ": Next turns no page";
  }

  // Extras, Options..., logged in for it: the backup feature ticked on the
  // page System; the menu has Backup... then.
  void SwitchTheBackupOn(pid_t kelo, const std::string& step) {
    Window settings = 0;
    ASSERT_NO_FATAL_FAILURE(OpenSettingsAt(kelo, Places::SystemPage(), step, &settings));
    const wxImage unticked = desktop_.Capture(settings);
    const wxPoint feature = Places::BackupFeature(PagesLeft(unticked));
    ASSERT_TRUE(ClickAt(settings, feature));
    ASSERT_TRUE(WaitChanged(settings, unticked, Around(feature)));
    Keep(settings, step + "-settings");
    ASSERT_TRUE(ClickFootButton(settings, Places::kSettingsButtons, 2));
    ASSERT_TRUE(WaitMainWindowAlone(kelo)) << Describe(kelo);
  }
  // The log-in that the settings ask for: after a restart on the first
  // start's profile, the first one, which changes the temporary password.
  virtual void LogInForTheSettings(pid_t kelo, const std::string& step) { LogInChangingThePassword(kelo, step); }
  // Extras, Options..., logged in for it, and the settings' page at that
  // place of their tree shown.
  void OpenSettingsAt(pid_t kelo, wxPoint page, const std::string& step, Window* settings) {
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kExtrasMenu, kOptionsCommand));
    ASSERT_NO_FATAL_FAILURE(LogInForTheSettings(kelo, step));
    ASSERT_TRUE(
        WaitUntil([&] { return (*settings = DialogTitled(kelo, texts_.Text(kSettingsTitle))) != 0; }, kStepBound))
        << Describe(kelo);
    // Once drawn, which the sash beside the tree shows.
    wxImage before;
    int pages_left = 0;
    ASSERT_TRUE(WaitUntil([&] { return (pages_left = PagesLeft(before = desktop_.Capture(*settings))) > 0; },
                          kStepBound))
        << "no sash beside the settings' tree";
    ASSERT_TRUE(ClickAt(*settings, page));
    // The page's title stands right of the tree.
    ASSERT_TRUE(WaitChanged(*settings, before, wxRect(pages_left, 0, 300, 40)));
  }
  // Extras, Backup...: the wizard, above the main window.
  Window OpenTheBackupWizard(pid_t kelo) {
    EXPECT_NO_FATAL_FAILURE(ChooseFromMenu(kExtrasMenu, kBackupCommand));
    Window wizard = 0;
    EXPECT_TRUE(WaitUntil([&] { return (wizard = DialogTitled(kelo, texts_.Text(kBackupTitle))) != 0; }, kStepBound))
        << Describe(kelo);
    return wizard;
  }
  // Types the folder into the wizard's field and starts the run with
  // Next; the run's page enables the button there only as Finish, once
  // the run is done.
  void RunOnFolder(pid_t kelo, Window wizard, const fs::path& folder, const std::string& name) {
    ASSERT_TRUE(ClickAt(wizard, Places::FolderField()));
    ASSERT_TRUE(Type(folder.string()));
    ASSERT_NO_FATAL_FAILURE(NextPage(wizard, name));
    // On a loaded machine the button's label can read as enabled a moment
    // before the run's end enables it, and that click is lost: the wizard
    // still standing after a while is clicked once more.
    bool closed = false;
    for (int click = 0; click < 3 && !closed; ++click) {
      ASSERT_TRUE(ClickFootButton(wizard, Places::kPageButtons, 1)) << name << ": the run does not end";
      closed = WaitUntil([&] { return MainWindowAlone(kelo); }, kStepBound / 3);
    }
    ASSERT_TRUE(closed) << Describe(kelo);
  }

  std::vector<fs::path> FilesBelow(const fs::path& folder, const std::string& extension) const {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error))
      if (it->path().extension() == extension) files.push_back(it->path());
    return files;
  }

};

}  // namespace kelo::main::testing
