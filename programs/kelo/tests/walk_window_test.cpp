// A user's day with the built program on a profile that has a user: the
// first start, driven once per test program with the mouse and keys as a
// new user answers it, makes the company and its first administrator; each
// case then restarts the program on a copy of that profile, under a window
// manager, and does one thing as a user does. What came out is checked
// outside the program, with the tools a user or an auditor would use; each
// dialog is checked to stand drawn above its parent. The company and the
// user are named in letters of several scripts, as a user types them on a
// UTF-8 desktop: each name stands whole wherever it comes out. The walk
// goes once in each language the program offers, on a profile of that
// language's own first start: it finds the windows by the titles the
// language's bundle gives and chooses from the menus by the keys it marks,
// so a text left untranslated or a key that does not choose fails it.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "kits/companion/label/testing/private_cups.h"
#include "programs/kelo/tests/accessible_windows.h"
#include "programs/kelo/tests/catalogue.h"
#include "programs/kelo/tests/managed_windows.h"
#include "programs/kelo/tests/program_fixture.h"
#include "programs/kelo/tests/user_walk.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_protocols.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_signatory.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::ui::testing::CountPixels;
using kelo::ui::testing::WaitUntil;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;
using kelo::store::CKeloStoreRecord;
using testing::ReadTree;
// The user's walk: her names, the texts and places of the windows, her keys.
using testing::AccessibleTexts;
using testing::ClickAt;
using testing::MissingWidgets;
using testing::Places;
using testing::Press;
using testing::SqueezedWidgets;
using testing::kAboutCommand;
using testing::kAboutTitle;
using testing::kCompany;
using testing::kEditMenu;
using testing::kFileMenu;
using testing::kFirstName;
using testing::kHelpMenu;
using testing::kLastName;
using testing::kOwnPassword;
using testing::kPdfTemplate;
using testing::kPrintCommand;
using testing::kReleaseCommand;
using testing::kReleaseMenu;
using testing::kReleaseTitle;
using testing::kReleasedBy;
using testing::kSaveAsPdfCommand;
using testing::kSettingsTitle;
using testing::kStepBound;

// Rows of the release page over a record of the demonstration device.
constexpr int kBatchRow = 7;
constexpr int kEvaluationRow = 12;
constexpr int kProductReleaseRow = 13;

// A compound file as python3-olefile reads it, of the property sets below
// a storage whose name ends in `below` (any, when empty): the code pages
// they name, one line of them, then per name given how many of them hold
// its UTF-16 letters.
std::string PropertySetsOf(const fs::path& file, const std::string& below, const std::vector<std::string>& names) {
  const std::string script =
      "import olefile,sys\n"
      "f=olefile.OleFileIO(sys.argv[1]); names=sys.argv[3:]; pages=set(); held=[0]*len(names)\n"
      "for e in f.listdir(streams=True,storages=False):\n"
      "  if not (e[-1].startswith(chr(5)) or len(e)>1 and e[-2].startswith(chr(5))): continue\n"
      "  if not any(s.endswith(sys.argv[2]) for s in e[:-1]): continue\n"
      "  pages.add(f.getproperties(e).get(1)); d=f.openstream(e).read()\n"
      "  held=[h+(n.encode(\"utf-16-le\") in d) for h,n in zip(held,names)]\n"
      "print(*sorted(pages)); print(*held)\n";
  std::string command = "/usr/bin/python3 -c " + Quoted(script) + " " + Quoted(file) + " " + Quoted(below);
  for (const std::string& name : names) command += " " + Quoted(name);
  return RunCommand(command).output;
}

// The subjects and issuers of the certificates the user file holds, as
// OpenSSL writes them in UTF-8.
std::string CertificateNamesOf(const fs::path& file, const fs::path& folder) {
  const std::string script =
      "import olefile,sys\n"
      "f=olefile.OleFileIO(sys.argv[1])\n"
      "for i,e in enumerate(e for e in f.listdir() if e[-2:]==[\"Certificate\",\"Certificate\"]):\n"
      "  open(sys.argv[2]+\"/%d.der\"%i,\"wb\").write(f.openstream(e).read())\n";
  fs::create_directories(folder);
  RunCommand("/usr/bin/python3 -c " + Quoted(script) + " " + Quoted(file) + " " + Quoted(folder));
  std::string names;
  for (const auto& entry : fs::directory_iterator(folder))
    names += RunCommand("openssl x509 -inform DER -noout -subject -issuer -nameopt utf8 -in " + Quoted(entry.path()))
                 .output;
  return names;
}

// The subjects and issuers of the certificates a PDF's signatures carry,
// as pdfsig dumps the signatures and OpenSSL writes the names in UTF-8.
std::string SignatureCertificateNamesOf(const fs::path& pdf, const fs::path& folder) {
  const std::string script =
      "import re,subprocess,sys\n"
      "for sig in sys.argv[1:]:\n"
      "  pems=subprocess.run([\"openssl\",\"pkcs7\",\"-inform\",\"DER\",\"-in\",sig,\"-print_certs\"],\n"
      "                      capture_output=True,text=True).stdout\n"
      "  for pem in re.findall(r\"-----BEGIN CERTIFICATE-----.*?-----END CERTIFICATE-----\",pems,re.S):\n"
      "    print(subprocess.run([\"openssl\",\"x509\",\"-noout\",\"-subject\",\"-issuer\",\"-nameopt\",\"utf8\"],\n"
      "                         input=pem,capture_output=True,text=True).stdout,end=\"\")\n";
  fs::create_directories(folder);
  fs::copy_file(pdf, folder / "signed.pdf", fs::copy_options::overwrite_existing);
  RunCommand("cd " + Quoted(folder) + " && pdfsig -dump signed.pdf");
  return RunCommand("cd " + Quoted(folder) + " && /usr/bin/python3 -c " + Quoted(script) + " signed.pdf.sig*").output;
}

// Each case restarts the program on the profile of its language's first start.
using Walk = testing::UserWalk;

// File, Save as PDF... on an open record: the save dialog proposes the
// record's PDF in its device's folder, Enter saves it, the user logs in
// for it, and the document that comes out is whole, signed in her whole
// name and holds the record's values. The user file the program rewrote
// for her new password keeps both names whole, in its sets and in the
// certificates of the company and of the user.
TEST_P(Walk, ARecordSavedAsPdfThroughItsDialogIsSignedInTheWholeNameOfTheUserWhoLogsIn) {
  const std::vector<fs::path> records = DemoRecords();
  ASSERT_FALSE(records.empty());
  const pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(OpenRecord(kelo, records.front()));
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(kFileMenu, kSaveAsPdfCommand));
  ASSERT_NO_FATAL_FAILURE(AnswerWithKey(kelo, texts_.Field(kPdfTemplate, 1), "Return", "walk-pdf-save"));
  ASSERT_NO_FATAL_FAILURE(LogInChangingThePassword(kelo, "walk-pdf"));
  std::vector<fs::path> pdfs;
  ASSERT_TRUE(WaitUntil([&] { return !(pdfs = FilesBelow(DataFolder(), ".pdf")).empty() && MainWindowAlone(kelo); },
                        kStepBound))
      << Log();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs.front().stem(), records.front().stem()) << pdfs.front();
  const auto checked = RunCommand("qpdf --check " + Quoted(pdfs.front()));
  EXPECT_EQ(checked.status, 0) << checked.output;
  const std::string signature = RunCommand("pdfsig " + Quoted(pdfs.front())).output;
  const std::string user = std::string(kLastName) + " " + kFirstName;
  EXPECT_NE(signature.find("Signer Certificate Common Name: " + user), std::string::npos) << signature;
  EXPECT_NE(signature.find("Signature Validation: Signature is Valid."), std::string::npos) << signature;
  const std::string text = RunCommand("pdftotext " + Quoted(pdfs.front()) + " -").output;
  for (const char* value : {"Demo Generic", "LS-4711", "1021", GetParam().started})
    EXPECT_NE(text.find(value), std::string::npos) << value << " in\n" << text;
  // The signer's certificate in the PDF, and the company's that issued it.
  const std::string signers = SignatureCertificateNamesOf(pdfs.front(), root() / "signature");
  EXPECT_NE(signers.find("subject=CN=" + user + "\nissuer="), std::string::npos) << signers;
  EXPECT_NE(signers.find(std::string("O=") + kCompany), std::string::npos) << signers;
  EndProgram(kelo);

  const fs::path user_file = DataFolder() / "Kelo.vus";
  // Unicode sets, as the user file's have always been.
  EXPECT_EQ(PropertySetsOf(user_file, "", {kCompany, kLastName, kFirstName}), "1200\n1 1 1\n");
  const std::string certificates = CertificateNamesOf(user_file, root() / "certificates");
  EXPECT_NE(certificates.find(std::string("O=") + kCompany), std::string::npos) << certificates;
  EXPECT_NE(certificates.find("CN=" + user), std::string::npos) << certificates;
  // Every window of the way was laid out whole.
  EXPECT_EQ(SqueezedWidgets(Log()) + MissingWidgets(Log()), "");
}

// Help, About...: a click on the line of the company's certificate shows
// it in the certificate viewer, whose fields name the company whole, as
// assistive technology reads them.
TEST_P(Walk, TheCertificateViewerOfTheAboutBoxNamesTheCompanyWhole) {
  ASSERT_GE(atspi_init(), 0);
  accessible_ = true;
  const pid_t kelo = Restart();
  ASSERT_TRUE(Press("alt+" + texts_.TitleKey(kHelpMenu) + " " + texts_.ItemKey(kAboutCommand)));
  Window about = 0;
  // Until the box paints, the display shows there what stands behind it,
  // the main window's texts too, which pass for drawn: the box is drawn
  // once its own white ground covers most of it.
  ASSERT_TRUE(WaitUntil([&] {
    if ((about = DialogTitled(kelo, texts_.Text(kAboutTitle))) == 0) return false;
    const wxImage box = desktop_.Capture(about);
    return box.IsOk() && CountPixels(box, 0xFFFFFF, 8) > box.GetWidth() * box.GetHeight() / 2;
  }, kStepBound)) << Describe(kelo);
  Keep(about, "walk-about");
  ASSERT_TRUE(ClickAt(about, Places::CompanyCertificateLine(SizeOf(desktop_, about))));
  Window viewer = 0;
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<Window> own = desktop_.Of(kelo);
    viewer = own.empty() || own.back() == about || desktop_.TransientFor(own.back()) != about ? 0 : own.back();
    return viewer != 0 && Drawn(viewer);
  }, kStepBound)) << Describe(kelo);
  Keep(viewer, "walk-certificate-viewer");
  std::string fields;
  EXPECT_TRUE(WaitUntil([&] {
    return (fields = AccessibleTexts(kelo, desktop_.Title(viewer))).find(std::string("O=") + kCompany) !=
           std::string::npos;
  }, kStepBound)) << fields;
  ASSERT_TRUE(Press("Escape"));
  ASSERT_TRUE(WaitUntil([&] { return DialogTitled(kelo, texts_.Text(kAboutTitle)) == about; }, kStepBound))
      << Describe(kelo);
  ASSERT_TRUE(Press("Escape"));
  ASSERT_TRUE(WaitMainWindowAlone(kelo)) << Describe(kelo);
  EndProgram(kelo);
}

// Extras, Options..., logged in for it: on the settings' page Users she
// focuses her own entry and clicks Certificate; the certificate viewer
// above the settings names her whole as the subject and her company
// whole as the issuer, as assistive technology reads them.
TEST_P(Walk, TheCertificateViewerOfTheSettingsUsersPageNamesTheUserAndHerCompanyWhole) {
  ASSERT_GE(atspi_init(), 0);
  accessible_ = true;
  const pid_t kelo = Restart();
  Window settings = 0;
  ASSERT_NO_FATAL_FAILURE(OpenSettingsAt(kelo, Places::UsersPage(), "walk-own-certificate", &settings));
  const wxImage unfocused = desktop_.Capture(settings);
  const wxPoint first_user = Places::FirstUserRow(PagesLeft(unfocused));
  ASSERT_TRUE(ClickAt(settings, first_user));
  ASSERT_TRUE(WaitChanged(settings, unfocused, Around(first_user)));
  Keep(settings, "walk-own-certificate-users");
  ASSERT_TRUE(ClickButton(settings, Places::UserCertificateButton(SizeOf(desktop_, settings))));
  Window viewer = 0;
  ASSERT_TRUE(WaitUntil([&] { return (viewer = DialogTitled(kelo, GetParam().certificate_title)) != 0; }, kStepBound))
      << Describe(kelo);
  Keep(viewer, "walk-own-certificate-viewer");
  const std::string subject = std::string("CN=") + kLastName + " " + kFirstName;
  const std::string issuer = std::string("O=") + kCompany;
  std::string fields;
  EXPECT_TRUE(WaitUntil([&] {
    fields = AccessibleTexts(kelo, desktop_.Title(viewer));
    return fields.find(subject) != std::string::npos && fields.find(issuer) != std::string::npos;
  }, kStepBound)) << fields;
  ASSERT_TRUE(Press("Escape"));
  ASSERT_TRUE(WaitUntil([&] { return DialogTitled(kelo, texts_.Text(kSettingsTitle)) == settings; }, kStepBound))
      << Describe(kelo);
  ASSERT_TRUE(ClickFootButton(settings, Places::kSettingsButtons, 1));
  ASSERT_TRUE(WaitMainWindowAlone(kelo)) << Describe(kelo);
  EndProgram(kelo);
}

// Edit, Release, Release... on a record whose cycle passed, in the
// profile's records folder: nobody is logged in after the restart, so the
// release first offers the log-in; the user rates the cycle on the release
// page, and her password signs. The record file then carries her release,
// the audit trail an entry of it, and the PDF of the release her name, each
// in her whole name.
TEST_P(Walk, ARecordReleasedFromItsWindowCarriesTheReleaseAndItsAuditEntry) {
  const fs::path record = PassedRecordFiled();
  ASSERT_FALSE(record.empty());
  const pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(OpenRecord(kelo, record));
  ASSERT_TRUE(Press("alt+" + texts_.TitleKey(kEditMenu) + " " + texts_.TitleKey(kReleaseMenu) + " " +
                    texts_.ItemKey(kReleaseCommand)));
  ASSERT_NO_FATAL_FAILURE(LogInChangingThePassword(kelo, "walk-release"));
  Window release = 0;
  ASSERT_TRUE(WaitUntil([&] { return (release = DialogTitled(kelo, texts_.Text(kReleaseTitle))) != 0; }, kStepBound))
      << Describe(kelo);
  const wxImage unrated = desktop_.Capture(release);
  ASSERT_NO_FATAL_FAILURE(ChooseNextInRow(release, Places::ReleaseRow(kEvaluationRow)));
  ASSERT_NO_FATAL_FAILURE(ChooseNextInRow(release, Places::ReleaseRow(kProductReleaseRow)));
  // The status line above the user's choice says now that it passed.
  ASSERT_TRUE(WaitChanged(release, unrated, Places::ReleaseStatus(unrated.GetSize())));
  Keep(release, "walk-release-rated");
  // The record came from a file, so nobody numbered its batch, which the
  // release requires: OK is refused, and the page's foot says why.
  const wxImage rated = desktop_.Capture(release);
  ASSERT_TRUE(ClickFootButton(release, Places::kPageButtons, 1));
  ASSERT_TRUE(WaitChanged(release, rated, Places::PageFoot(rated.GetSize()))) << Describe(kelo);
  Keep(release, "walk-release-refused");
  ASSERT_TRUE(TypeIntoRow(release, Places::ReleaseRow(kBatchRow), "W-1021"));
  ASSERT_TRUE(ClickFootButton(release, Places::kPageButtons, 1));
  ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {kOwnPassword}, "walk-release-password"));
  // Released, the record's window closes.
  ASSERT_TRUE(WaitUntil([&] { return MainWindowAlone(kelo) && !RecordListed(kelo); }, kStepBound))
      << Describe(kelo) << Log();
  Keep(MainWindow(kelo), "walk-released");
  EndProgram(kelo);

  const CKeloStorage file = CKeloStorage::OpenFile(record.c_str(), kelo::storage::smfSingleReader);
  ASSERT_TRUE(CKeloStoreRecord::IsKindOf(file));
  CKeloStoreRecord released(file);
  CManagedObjectPtr<CKeloStoreDevice> device = released.GetDevice();
  ASSERT_TRUE(device);
  CManagedObjectPtr<CKeloStoreClearing> clearing = device->GetClearing(false, false);
  ASSERT_TRUE(clearing);
  EXPECT_TRUE(clearing->IsReleased());
  EXPECT_EQ(clearing->GetPassed(), 1u);
  CManagedObjectPtr<CKeloStoreProcessData> data = device->GetProcessData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetChargeNumber(), CString("W-1021"));
  EXPECT_TRUE(released.GetSignatory(false, false));
  CKeloStoreFileProtocol trail;
  ASSERT_TRUE(trail.Open((DataFolder() / "Kelo.vpl").c_str(), kelo::storage::smfSingleReader, false));
  CManagedObjectPtr<CKeloStoreProtocols> entries = trail.GetProtocols(false, false);
  ASSERT_TRUE(entries);
  // Its entry names the device, its serial number and the cycle, and the
  // user who released it.
  std::string trail_lines;
  int releases = 0;
  for (ULONG i = 0; i < entries->GetEntryCount(); ++i) {
    CManagedObjectPtr<CKeloStoreProtocol> entry = entries->GetEntry(i);
    if (!entry) continue;
    const std::string line = std::string(entry->GetType().GetString()) + " | " + entry->GetAction().GetString() +
                             " | " + entry->GetDescription().GetString() + " | " + entry->GetUser().GetString();
    if (line.rfind(std::string(GetParam().release_entry) + " - DML - Demo - LS-4711 - 1021 | ", 0) == 0) ++releases;
    trail_lines += line + "\n";
  }
  EXPECT_EQ(releases, 1) << trail_lines;
  // The record, the trail and the PDF of the release name her whole.
  const std::string user = std::string(kLastName) + " " + kFirstName;
  EXPECT_EQ(PropertySetsOf(record, "Clearing", {user}), "1200\n1\n");
  const std::string trail_sets = PropertySetsOf(DataFolder() / "Kelo.vpl", "", {std::string(kLastName) + ", " + kFirstName});
  EXPECT_EQ(trail_sets.substr(0, 5), "1200\n") << trail_sets;
  EXPECT_NE(trail_sets.substr(5), "0\n") << trail_sets;
  const std::vector<fs::path> pdfs = FilesBelow(DataFolder(), ".pdf");
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string text = RunCommand("pdftotext -layout " + Quoted(pdfs.front()) + " -").output;
  EXPECT_NE(text.find(texts_.Text(kReleasedBy)), std::string::npos) << text;
  EXPECT_NE(text.find(user), std::string::npos) << text;
}

// F1 in the main window opens the user guide in the desktop's PDF viewer,
// whose window names the guide and the page it shows; the user closes it
// with its own key.
TEST_P(Walk, F1OpensTheUserGuideInTheDesktopsViewer) {
  const pid_t kelo = Restart();
  ASSERT_TRUE(Press("F1"));
  Window viewer = 0;
  std::string title;
  ASSERT_TRUE(WaitUntil([&] {
    viewer = WindowNaming(kelo, "kelo.pdf", &title);
    return viewer != 0 && Drawn(viewer) && desktop_.Active() == viewer;
  }, kStepBound)) << "no viewer\n" << Describe(kelo) << Log();
  Keep(viewer, "walk-help");
  EXPECT_TRUE(std::regex_search(title, std::regex("^kelo\\.pdf - 1/[0-9]+ "))) << title;
  ASSERT_TRUE(Press("q"));
  EXPECT_TRUE(WaitUntil([&] { return WindowNaming(kelo, "kelo.pdf", &title) == 0; }, kStepBound)) << title;
  EndProgram(kelo);
}

// File, Print... (Ctrl+P) on an open record, to the queue of a print
// scheduler of the test's own, the default one there: OK sends the job,
// which the scheduler lists as done and whose bytes reached the printer.
TEST_P(Walk, ARecordPrintedFromItsWindowIsAJobOfTheChosenQueue) {
  kelo::label::testing::PrivateCups cups;
  ASSERT_TRUE(cups.running());
  ASSERT_TRUE(cups.AddQueue("walk"));
  ASSERT_EQ(cups.Tool("lpadmin -d walk"), 0);
  const std::vector<fs::path> records = DemoRecords();
  ASSERT_FALSE(records.empty());
  const pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(OpenRecord(kelo, records.front()));
  ASSERT_TRUE(Press(texts_.Shortcut(kPrintCommand)));
  ASSERT_NO_FATAL_FAILURE(AnswerWithKey(kelo, GetParam().print_title, "Return", "walk-print"));
  std::string jobs;
  EXPECT_TRUE(WaitUntil([&] { return (jobs = cups.ToolOutput("lpstat -W completed -o walk")).find("walk-") == 0; },
                        kStepBound))
      << "lpstat: " << jobs << "\n" << Log();
  const std::string printed = cups.Printed("walk");
  EXPECT_TRUE(printed.rfind("%PDF", 0) == 0 || printed.rfind("%!PS", 0) == 0) << printed.substr(0, 64);
  EndProgram(kelo);
}

// Extras, Backup... (once the feature is on) backs the records and the
// user file up into a folder; a fresh profile's backup wizard restores
// them from there, and each restored file equals the one backed up, byte
// for byte.
TEST_P(Walk, ABackupToAFolderRestoresIntoAFreshProfileByteForByte) {
  const fs::path records = DataFolder() / "Records";
  for (const fs::path& record : DemoRecords()) {
    const fs::path filed = records / fs::relative(record, DemoRecordsFolder());
    fs::create_directories(filed.parent_path());
    fs::copy_file(record, filed);
  }
  const fs::path fresh = root() / "fresh";
  fs::create_directories(fresh);
  for (const char* part : testing::kProfileParts)
    fs::copy(KeptProfile() / part, fresh / part, fs::copy_options::recursive);
  const fs::path backups = root() / "backups";
  fs::create_directories(backups);

  ASSERT_GE(atspi_init(), 0);
  accessible_ = true;
  pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(SwitchTheBackupOn(kelo, "walk-backup"));
  Window wizard = OpenTheBackupWizard(kelo);
  ASSERT_NE(wizard, 0u);
  ASSERT_NO_FATAL_FAILURE(NextPage(wizard, "walk-backup-choice"));
  const std::string range = AccessibleTexts(kelo, desktop_.Title(wizard));
  EXPECT_TRUE(std::regex_search(range, std::regex(GetParam().range_day))) << range;
  // The records stay where they are.
  const wxImage ticked = desktop_.Capture(wizard);
  ASSERT_TRUE(ClickAt(wizard, Places::RemoveBackedUp()));
  ASSERT_TRUE(WaitChanged(wizard, ticked, Around(Places::RemoveBackedUp())));
  ASSERT_NO_FATAL_FAILURE(NextPage(wizard, "walk-backup-range"));
  ASSERT_NO_FATAL_FAILURE(RunOnFolder(kelo, wizard, backups, "walk-backup-folder"));
  EndProgram(kelo);
  std::vector<fs::path> archives;
  for (const auto& entry : fs::directory_iterator(backups)) archives.push_back(entry.path());
  ASSERT_EQ(archives.size(), 1u);
  // The backup holds the device database and the user file, by which a
  // restore knows a backup's folder.
  std::string backed_up;
  for (const auto& entry : fs::recursive_directory_iterator(archives.front()))
    backed_up += fs::relative(entry.path(), archives.front()).string() + "\n";
  for (const char* file : {"Kelo.vdb", "Kelo.vus"})
    EXPECT_TRUE(fs::is_regular_file(archives.front() / file)) << file << " not in\n" << backed_up;
  // What was backed up, as the profile held it.
  std::vector<std::pair<fs::path, std::string>> originals{{"Kelo.vus", testing::ReadAll(DataFolder() / "Kelo.vus")}};
  for (const fs::path& record : FilesBelow(records, ".vsf"))
    originals.emplace_back(fs::relative(record, DataFolder()), testing::ReadAll(record));
  ASSERT_GT(originals.size(), 1u);

  // The fresh profile in place of the one backed up.
  for (const char* part : {"home", "config", "data", "registry"}) {
    fs::remove_all(root() / part);
    fs::rename(fresh / part, root() / part);
  }
  fs::remove_all(DataFolder() / "Log");
  kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(SwitchTheBackupOn(kelo, "walk-restore"));
  wizard = OpenTheBackupWizard(kelo);
  ASSERT_NE(wizard, 0u);
  const wxImage first = desktop_.Capture(wizard);
  ASSERT_TRUE(ClickAt(wizard, Places::RestoreChoice(GetParam().choice_lines)));
  ASSERT_TRUE(WaitChanged(wizard, first, Around(Places::RestoreChoice(GetParam().choice_lines))));
  ASSERT_NO_FATAL_FAILURE(NextPage(wizard, "walk-restore-choice"));
  ASSERT_NO_FATAL_FAILURE(RunOnFolder(kelo, wizard, archives.front(), "walk-restore-folder"));
  for (const auto& [file, bytes] : originals) EXPECT_EQ(testing::ReadAll(DataFolder() / file), bytes) << file;
  EndProgram(kelo);
}

// The two languages the program offers, each walked on a profile that
// its own first start made.
INSTANTIATE_TEST_SUITE_P(, Walk, ::testing::ValuesIn(testing::kWalkLanguages), testing::CaseName);

}  // namespace
}  // namespace kelo::main
