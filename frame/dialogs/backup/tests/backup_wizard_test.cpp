// The backup wizard over the build's engines on a profile of the test's
// own, driven by clicks and typing through the display as a user's: a
// backup to a folder run to its end, a backup to the disc image the user
// picks among the profile's recorders, read back with the system's disc
// tool, a status that blinks while the recorder holds no writable medium,
// the zip choice that has no job, the disc choice without a recorder, a
// backup opened as its documents, and a restore through the job the host
// makes. Every page writes a screenshot into the build tree.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/app/documents/document_templates.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"
#include "frame/backup/jobs/backup_protocol.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/wizard_buttons.h"
#include "frame/dialogs/backup/backup_wizard_host.h"
#include "frame/dialogs/backup/wizard_backup.h"
#include "frame/dialogs/backup/testing/backup_profile.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"

using kelo::devices_engine::IEngineDevices;

using kelo::store::CKeloStoreFileProtocol;

using kelo::protocol::IEngineProtocol;

namespace kelo::dialogs {

using kelo::storage::smfStraight;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using kelo::app::CFileSystemHandler;
using kelo::backup::CRazuExecute;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::ui::testing::ClickOn;
using kelo::ui::testing::PressKey;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;

using kelo::dialogs::testing::kDay;

// The documents the window layer was asked for, by template and name,
// with what each was then told to show.
class RecordingDocuments : public IDeviceWindowHost {
 public:
  struct Document : IFrameDocument {
    void Activate() override { shown = "activated"; }
    void AttachStorage(const CKeloStorage& storage) override { shown = storage.IsValid() ? "storage" : "none"; }
    void SetPreselectedPage(int) override {}
    void ShowFolder(const CString& folder) override { shown = std::string("folder ") + folder.GetString(); }
    std::string shown;
  };
  CComPtr<IEngineDevices> GetEngineDevices() override { return nullptr; }
  CComPtr<IEngineProtocol> GetEngineProtocol() override { return nullptr; }
  CComPtr<IDispatch> GetUserSession() override { return nullptr; }
  bool IsRightEnabled(LPCSTR, ULONG, bool) override { return false; }
  bool IsAuditEnabled(LPCSTR, ULONG) override { return false; }
  CString GetDocumentName(const CKeloStorage&) override { return CString(); }
  IFrameDocument* CreateDocument(int template_id, const CString& name, bool* existed) override {
    const auto key = std::make_pair(template_id, std::string(name.GetString()));
    if (existed) *existed = documents.count(key) > 0;
    return &documents[key];
  }
  CKeloStorage GetUsersStorage() override { return CKeloStorage(); }
  bool HasCompany() override { return true; }
  bool IsAssignAvailable() override { return false; }
  bool IsSurveillance() override { return false; }
  bool IsDeviceLoadEnabled() override { return false; }
  void HandOverToAssign(const std::vector<CKeloStorage>&) override {}
  CString GetRegistryPath() override { return CString(); }
  void ShowDeviceContextMenu(wxWindow*, const CKeloStorage&) override {}
  void SetAlarmState(bool) override {}

  std::map<std::pair<int, std::string>, Document> documents;
};

// A restore that finds its source and is done: what the wizard drives.
class FakeRestore : public CRazuExecute {
 public:
  explicit FakeRestore(std::vector<std::string>& sources) : sources_(sources) {}
  ~FakeRestore() override { Stop(); }

 protected:
  HRESULT PrepareTarget() override {
    sources_.push_back(GetSourceFolder().GetString());
    PushMessage("Restored");
    return kelo::backup::kDone;
  }

 private:
  std::vector<std::string>& sources_;
};

// Where the item of the box lies, found as the display finds it.
std::optional<wxPoint> ItemPoint(wxRadioBox* box, int item) {
  for (int y = 1; y < box->GetSize().y; y += 2)
    for (int x : {12, 20, 30})
      if (box->GetItemFromPoint(box->ClientToScreen(wxPoint(x, y))) == item ||
          box->GetItemFromPoint(wxPoint(x, y)) == item)
        return wxPoint(x, y);
  return std::nullopt;
}

bool Choose(wxRadioBox* box, int item) {
  if (!box) return false;
  const std::optional<wxPoint> at = ItemPoint(box, item);
  return at && ClickOn(box, *at) && WaitUntil([&] { return box->GetSelection() == item; }, 5000);
}

class BackupWizard : public kelo::dialogs::testing::BackupProfile {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BackupProfile::SetUp());
    // The jobs' calls to the GUI thread are served as in the program.
    kelo::ui::GuiThread::Attach();
  }
  void TearDown() override {
    if (wizard_) wizard_->Destroy();
    wizard_ = nullptr;
    Settle();
    host_.reset();
    data_.reset();
    kelo::ui::GuiThread::Detach();
    BackupProfile::TearDown();
  }
  void Open() {
    data_ = std::make_unique<CBackupDataApp>(app_.Engines(), app_, &bus_);
    host_ = std::make_unique<CBackupWizardHost>(*data_, &documents_);
    host_->SetRestoreJobMaker([this](kelo::backup::IBackupData&) { return std::make_unique<FakeRestore>(restored_); });
    wizard_ = new CWizardRazu(*host_);
    ASSERT_TRUE(wizard_->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return wizard_->IsShownOnScreen(); }));
    Settle();
  }
  bool Click(int button) {
    wxButton* control = wizard_->GetButton(button);
    return control && control->IsShownOnScreen() && control->IsEnabled() && ClickOn(control);
  }
  bool Offers(unsigned flags) {
    return WaitUntil([&] { return wizard_->GetWizardButtons() == flags; }, 5000);
  }
  // Next, and the page that then shows.
  template <class Page>
  Page* Next() {
    CPropertyPage* before = wizard_->GetActivePage();
    if (!Click(ID_WIZNEXT) || !WaitUntil([&] { return wizard_->GetActivePage() != before; }, 5000)) return nullptr;
    Settle();
    return dynamic_cast<Page*>(wizard_->GetActivePage());
  }
  bool Type(wxTextCtrl* edit, const std::string& text) {
    return edit && ClickOn(edit) && TypeText(text) &&
           WaitUntil([&] { return edit->GetValue().utf8_string() == text; }, 5000);
  }
  bool BarFull() const {
    const wxGauge* bar = wizard_->Execute().GetProgress();
    return bar && bar->GetValue() == bar->GetRange();
  }
  bool Shot(const std::string& name) {
    Settle();
    return Screenshot(wizard_, "backup-" + name);
  }
  // Welcome, and the selection page's Next to the disc page.
  CPropertyPageRazuRom* ToDiscPage() {
    auto* selection = Next<CPropertyPageRazuSelection>();
    if (!selection || !selection->GetTarget()->IsItemEnabled(backup::kTargetDisc) ||
        selection->GetTarget()->GetSelection() != backup::kTargetDisc)
      return nullptr;
    return Next<CPropertyPageRazuRom>();
  }
  static std::vector<std::string> Entries(wxChoice* recorders) {
    std::vector<std::string> entries;
    for (unsigned i = 0; i < recorders->GetCount(); ++i) entries.push_back(recorders->GetString(i).utf8_string());
    return entries;
  }
  static std::vector<std::string> Entries(wxListBox* list) {
    std::vector<std::string> entries;
    for (unsigned i = 0; list && i < list->GetCount(); ++i) entries.push_back(list->GetString(i).utf8_string());
    return entries;
  }
  // The message view's lines without the time each begins with.
  std::vector<std::string> Messages() {
    Settle();
    std::vector<std::string> shown;
    auto* view = dynamic_cast<wxListCtrl*>(wizard_->Execute().GetMessages());
    for (long i = 0; view && i < view->GetItemCount(); ++i) shown.push_back(view->GetItemText(i, 1).utf8_string());
    return shown;
  }
  // A backup's folder as a backup leaves it, with an excerpt of the audit
  // trail made as the backup makes it.
  fs::path BackupFolder(bool with_users) {
    const fs::path folder = profile_.root() / "kept";
    fs::create_directories(folder / "Records" / "{D1}");
    std::ofstream(folder / "Records" / "{D1}" / "a.vsf") << "record";
    const std::string base = data_->BaseName();
    std::ofstream(folder / (base + ".vdb")) << "database";
    if (with_users) std::ofstream(folder / (base + ".vus")) << "users";
    CManagedObjectPtr<CKeloStoreFileProtocol> trail =
        kelo::backup::OpenProtocolFile((folder / (base + ".vpl")).string(), smfStraight, true);
    EXPECT_TRUE(trail && trail->Commit());
    return folder;
  }

  RecordingDocuments documents_;
  std::vector<std::string> restored_;
  std::unique_ptr<CBackupDataApp> data_;
  std::unique_ptr<CBackupWizardHost> host_;
  CWizardRazu* wizard_ = nullptr;
};

TEST_F(BackupWizard, ABackupToAFolderRunsToItsEndAndRemovesWhatItBackedUp) {
  AddRecord("{D1}/a.vsf", now_ - 2 * kDay);
  AddRecord("{D1}/a.pdf", now_ - 2 * kDay);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_TRUE(Offers(PSWIZB_NEXT));
  EXPECT_TRUE(Shot("welcome"));
  auto* selection = Next<CPropertyPageRazuSelection>();
  ASSERT_TRUE(selection);
  // No recorder: the disc choice is off and the folder chosen instead.
  EXPECT_FALSE(selection->GetTarget()->IsItemEnabled(backup::kTargetDisc));
  EXPECT_EQ(selection->GetTarget()->GetSelection(), backup::kTargetFolder);
  EXPECT_TRUE(selection->GetRemove()->GetValue());
  EXPECT_TRUE(Shot("selection"));
  auto* folder = Next<CPropertyPageRazuFolder>();
  ASSERT_TRUE(folder);
  EXPECT_TRUE(Offers(PSWIZB_BACK));
  EXPECT_TRUE(Shot("folder-empty"));
  const fs::path target = profile_.root() / "target";
  ASSERT_TRUE(Type(folder->GetEdit(), target.string()));
  EXPECT_TRUE(Offers(PSWIZB_BACK | PSWIZB_NEXT));
  EXPECT_TRUE(Shot("folder"));
  // The run's page has its buttons as it becomes active: the folder page's
  // Next, left enabled until a posted request came, took a click meanwhile
  // and went nowhere.
  ASSERT_TRUE(wizard_->PressButton(ID_WIZNEXT));
  ASSERT_EQ(wizard_->GetActivePage(), static_cast<CPropertyPage*>(&wizard_->Execute()));
  EXPECT_FALSE(wizard_->GetButton(ID_WIZNEXT)->IsEnabled());
  EXPECT_FALSE(wizard_->GetButton(ID_WIZBACK)->IsEnabled());
  EXPECT_EQ(wizard_->Execute().GetCaption(), LoadDialogText(backup::kTextExecuteTitle));
  ASSERT_TRUE(WaitUntil([&] { return wizard_->GetWizardButtons() == PSWIZB_FINISH; }, 60000))
      << ::testing::PrintToString(Messages());
  // Though each step's percentage falls back to 0 when it ends.
  EXPECT_TRUE(WaitUntil([&] { return BarFull(); }, 5000)) << "the bar of a run that got through stands full";
  EXPECT_TRUE(Shot("execute-finished"));
  const std::vector<std::string> messages = Messages();
  EXPECT_EQ(messages.back(), "Finished");
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Successfully verified"), messages.end())
      << ::testing::PrintToString(messages);

  // The archive holds the records; they are gone from the profile, and the
  // run is in the audit trail.
  std::vector<fs::path> archives;
  for (const auto& entry : fs::directory_iterator(target)) archives.push_back(entry.path());
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(archives[0] / "Records" / "{D1}" / "a.vsf"));
  EXPECT_TRUE(fs::is_regular_file(archives[0] / "Records" / "{D1}" / "a.pdf"));
  EXPECT_FALSE(fs::exists(Records() / "{D1}" / "a.vsf"));
  EXPECT_EQ(std::find(messages.begin(), messages.end(), "The removal could not be entered in the audit trail"),
            messages.end());
  EXPECT_EQ(Containing(AuditTexts(), "into " + target.string() + ": 2 records removed"), 1)
      << ::testing::PrintToString(AuditTexts());
  EXPECT_EQ(kelo::app::CProfileSettings::GetProfileString("Reed", "FolderTarget", "").GetString(), target.string());
  ASSERT_TRUE(Click(ID_WIZFINISH));
  EXPECT_TRUE(WaitUntil([&] { return !wizard_->IsShown(); }, 5000));
}

// The profile names two image files as recorders; the backup goes to the
// one the user picks, and the system's disc tool reads it back.
TEST_F(BackupWizard, ADiscBackupGoesToTheRecorderTheUserPicked) {
  AddRecord("{D1}/a.vsf", now_ - 2 * kDay);
  AddRecord("{D1}/a.pdf", now_ - 2 * kDay);
  const fs::path discs = profile_.root() / "discs";
  fs::create_directories(discs);
  const fs::path first = discs / "first.iso", picked = discs / "picked.iso";
  ASSERT_TRUE(kelo::app::CProfileSettings::WriteProfileString(kBackupSection, kDiscImagesKey,
                                                              (first.string() + "; " + picked.string()).c_str()));
  ASSERT_NO_FATAL_FAILURE(Open());
  CPropertyPageRazuRom* disc = ToDiscPage();
  ASSERT_TRUE(disc);
  wxChoice* recorders = disc->GetRecorders();
  EXPECT_EQ(Entries(recorders), (std::vector<std::string>{first.string() + " [Disc image, ]",
                                                          picked.string() + " [Disc image, ]"}));
  EXPECT_EQ(recorders->GetSelection(), 0);
  EXPECT_EQ(Entries(disc->GetMedia()), (std::vector<std::string>{"700MB", "4.7GB", "8.5GB"}));
  EXPECT_TRUE(Offers(PSWIZB_BACK | PSWIZB_NEXT));
  recorders->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return recorders->HasFocus(); }, 5000));
  ASSERT_TRUE(PressKey(WXK_DOWN));
  ASSERT_TRUE(WaitUntil([&] { return recorders->GetSelection() == 1; }, 5000));
  EXPECT_TRUE(Offers(PSWIZB_BACK | PSWIZB_NEXT));
  EXPECT_TRUE(Shot("disc"));
  ASSERT_TRUE(Next<CPropertyPageRazuExecute>());
  ASSERT_TRUE(WaitUntil([&] { return wizard_->GetWizardButtons() == PSWIZB_FINISH; }, 60000))
      << ::testing::PrintToString(Messages());
  EXPECT_TRUE(Shot("disc-finished"));
  const std::vector<std::string> messages = Messages();
  for (const char* said : {"Successfully burned", "Successfully verified", "Finished"})
    EXPECT_NE(std::find(messages.begin(), messages.end(), said), messages.end()) << said;

  EXPECT_FALSE(fs::exists(first));
  const fs::path out = profile_.root() / "extracted";
  const auto extracted = RunCommand("osirrox -indev " + Quoted(picked) + " -extract / " + Quoted(out));
  ASSERT_EQ(extracted.status, 0) << extracted.output;
  std::vector<fs::path> archives;
  for (const auto& entry : fs::directory_iterator(out)) archives.push_back(entry.path());
  ASSERT_EQ(archives.size(), 1u);
  for (const char* record : {"{D1}/a.vsf", "{D1}/a.pdf"}) {
    std::ifstream copy(archives[0] / "Records" / record, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), std::string("record ") + record) << record;
    EXPECT_FALSE(fs::exists(Records() / record)) << record;
  }
  EXPECT_TRUE(fs::is_regular_file(archives[0] / (data_->BaseName() + ".vdb")));
}

// A recorder whose medium takes no data: the job asks for a writable disc,
// and the status line blinks, toggled with every look at the job, until
// the user cancels; the run then ends within a second.
TEST_F(BackupWizard, TheStatusBlinksWhileNoWritableDiscIsInTheRecorder) {
  const fs::path junk = profile_.root() / "junk.iso";
  std::ofstream(junk) << "not a disc";
  ASSERT_TRUE(kelo::app::CProfileSettings::WriteProfileString(kBackupSection, kDiscImagesKey, junk.string().c_str()));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(ToDiscPage());
  auto* execute = Next<CPropertyPageRazuExecute>();
  ASSERT_TRUE(execute);
  wxStaticText* status = execute->GetStatus();
  ASSERT_TRUE(WaitUntil([&] { return status->GetLabel() == "Please insert writable disk"; }, 10000))
      << ::testing::PrintToString(Messages());
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour inverted(255 - window.Red(), 255 - window.Green(), 255 - window.Blue());
  int toggles = 0;
  bool seen = execute->IsBlinking();
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2600)) {
    WaitUntil([&] { return execute->IsBlinking() != seen; }, 100);
    if (execute->IsBlinking() == seen) continue;
    seen = !seen;
    ++toggles;
    EXPECT_EQ(status->GetBackgroundColour() == inverted, seen);
    if (seen && toggles <= 2) EXPECT_TRUE(Shot("execute-waiting"));
  }
  // One toggle per look, a look every half second.
  EXPECT_GE(toggles, 3);
  EXPECT_LE(toggles, 6);
  EXPECT_EQ(wizard_->GetWizardButtons(), 0u);

  wxWindow* cancel = wxWindow::FindWindowById(backup::kIdCancel, status->GetParent());
  ASSERT_TRUE(cancel && ClickOn(cancel));
  const auto clicked = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitUntil([&] { return wizard_->GetWizardButtons() == PSWIZB_BACK; }, 5000))
      << ::testing::PrintToString(Messages());
  EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::milliseconds(1500));
  const std::vector<std::string> messages = Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(messages.end() - 2, messages.end()),
            (std::vector<std::string>{"Canceled", "Finished"}));
  EXPECT_FALSE(BarFull()) << "a cancelled run did not get through";
  EXPECT_TRUE(Shot("execute-cancelled"));
}

TEST_F(BackupWizard, TheZipChoiceHasItsPageButNoJobAndStays) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* selection = Next<CPropertyPageRazuSelection>();
  ASSERT_TRUE(selection);
  ASSERT_TRUE(Choose(selection->GetTarget(), backup::kTargetZip));
  const int index = wizard_->GetActiveIndex();
  ASSERT_TRUE(Click(ID_WIZNEXT));
  ASSERT_TRUE(WaitUntil([&] { return !selection->GetNote().empty(); }, 5000));
  EXPECT_EQ(wizard_->GetActiveIndex(), index);
  EXPECT_GE(wizard_->GetPageIndex(&wizard_->Zip()), 0);
  EXPECT_EQ(wizard_->GetCurrentJob(), nullptr);
  EXPECT_TRUE(Shot("selection-zip"));
}

TEST_F(BackupWizard, AnOpenedBackupShowsItsRecordsPrintoutsAndAuditTrail) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(Choose(wizard_->Welcome().GetChoice(), 1));
  auto* open = Next<CPropertyPageRazuOpen>();
  ASSERT_TRUE(open);
  struct Case {
    const char* name;
    bool with_users;
    unsigned offered;
  };
  const Case cases[] = {
      {"a folder without the user file is not taken", false, PSWIZB_BACK},
      {"a backup's folder may be opened", true, PSWIZB_BACK | PSWIZB_FINISH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = BackupFolder(c.with_users);
    open->GetEdit()->Clear();
    ASSERT_TRUE(Type(open->GetEdit(), folder.string()));
    EXPECT_TRUE(Offers(c.offered)) << wizard_->GetWizardButtons();
  }
  EXPECT_TRUE(Shot("open"));
  ASSERT_TRUE(Click(ID_WIZFINISH));
  ASSERT_TRUE(WaitUntil([&] { return !wizard_->IsShown(); }, 5000));
  const std::string records = (profile_.root() / "kept" / "Records").string();
  const std::string trail = (profile_.root() / "kept" / (data_->BaseName() + ".vpl")).string();
  std::map<std::pair<int, std::string>, std::string> shown;
  for (const auto& [key, document] : documents_.documents) shown[key] = document.shown;
  const std::map<std::pair<int, std::string>, std::string> expected = {
      {{kelo::app::kTemplateRecords, records}, "folder " + records},
      {{kelo::app::kTemplatePdfList, records}, "folder " + records},
      {{kelo::app::kTemplateProtocol, trail}, "storage"}};
  EXPECT_EQ(shown, expected);
}

// The desktop's folder chooser as Browse... asks it, in place of the
// desktop's while it lives: what it is to open on, and the folder the user
// then chooses there (none: cancelled).
class FolderChooser : public kelo::ui::testing::CAnsweringDialogs {
 public:
  FolderChooser() { kelo::ui::SetDialogProvider(this); }
  ~FolderChooser() override { kelo::ui::SetDialogProvider(nullptr); }
  std::optional<std::string> ChooseFolder(const kelo::ui::FolderRequest& request) override {
    opened_on.push_back(request.initial_folder);
    return chosen;
  }
  std::vector<std::string> opened_on;
  std::optional<std::string> chosen;
};

// The chooser is asked to open on the folder the field names (the dialog
// provider opens it on the nearest folder there). The folder chosen goes
// into the field, which then lets the page go on; a cancelled chooser
// leaves the field as it was.
TEST_F(BackupWizard, BrowseOpensOnTheFieldsFolderAndTakesTheChoice) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(Next<CPropertyPageRazuSelection>());
  auto* page = Next<CPropertyPageRazuFolder>();
  ASSERT_TRUE(page);
  const fs::path there = profile_.root() / "backups";
  fs::create_directories(there);
  struct Case {
    std::string typed;
    std::optional<std::string> chosen;
  };
  const std::string chosen = (profile_.root() / "chosen").string();
  const Case cases[] = {
      {there.string(), chosen},
      {(there / "2027" / "new").string(), chosen},
      {"", chosen},
      {(there / "kept").string(), std::nullopt},
  };
  FolderChooser chooser;
  auto* browse = dynamic_cast<wxButton*>(page->GetWindow()->FindWindow(backup::kIdBrowse));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    page->GetEdit()->ChangeValue(wxString::FromUTF8(c.typed));
    chooser.chosen = c.chosen;
    const size_t asked = chooser.opened_on.size();
    ASSERT_TRUE(browse && ClickOn(browse));
    ASSERT_TRUE(WaitUntil([&] { return chooser.opened_on.size() == asked + 1; }, 5000));
    EXPECT_EQ(chooser.opened_on.back(), c.typed);
    EXPECT_EQ(page->GetFolderText(), c.chosen.value_or(c.typed));
  }
  EXPECT_TRUE(Offers(PSWIZB_BACK | PSWIZB_NEXT));
}

TEST_F(BackupWizard, ARestoreRunsTheHostsJobOnTheChosenBackup) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(Choose(wizard_->Welcome().GetChoice(), 2));
  auto* open = Next<CPropertyPageRazuOpen>();
  ASSERT_TRUE(open);
  const fs::path folder = BackupFolder(true);
  ASSERT_TRUE(Type(open->GetEdit(), folder.string()));
  EXPECT_TRUE(Offers(PSWIZB_BACK | PSWIZB_NEXT));
  EXPECT_TRUE(Shot("restore"));
  ASSERT_TRUE(Next<CPropertyPageRazuExecute>());
  EXPECT_EQ(wizard_->Execute().GetCaption(), LoadDialogText(backup::kTextRestoreExecuteTitle));
  ASSERT_TRUE(WaitUntil([&] { return wizard_->GetWizardButtons() == PSWIZB_FINISH; }, 30000))
      << ::testing::PrintToString(Messages());
  EXPECT_TRUE(WaitUntil([&] { return BarFull(); }, 5000));
  EXPECT_TRUE(Shot("restore-finished"));
  EXPECT_EQ(restored_, std::vector<std::string>{folder.string()});
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Restored", "Finished"}));
}

class BackupWizardWithoutRight : public BackupWizard {
 protected:
  BackupWizardWithoutRight() { without_right_ = true; }
};

// Removing records and restoring take the right: the pages that would
// start such a run say so and stay, and nothing runs.
TEST_F(BackupWizardWithoutRight, ThePagesThatWouldRemoveOrRestoreStay) {
  AddRecord("{D1}/a.vsf", now_ - 2 * kDay);
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* selection = Next<CPropertyPageRazuSelection>();
  ASSERT_TRUE(selection);
  ASSERT_TRUE(selection->GetRemove()->GetValue());
  const int index = wizard_->GetActiveIndex();
  ASSERT_TRUE(Click(ID_WIZNEXT));
  ASSERT_TRUE(WaitUntil([&] { return !selection->GetNote().empty(); }, 5000));
  EXPECT_EQ(wizard_->GetActiveIndex(), index);
  EXPECT_EQ(wizard_->GetCurrentJob(), nullptr);
  EXPECT_TRUE(Shot("selection-no-right"));
  ASSERT_TRUE(Click(ID_WIZBACK));
  ASSERT_TRUE(WaitUntil([&] { return wizard_->GetActiveIndex() == 0; }, 5000));
  ASSERT_TRUE(Choose(wizard_->Welcome().GetChoice(), 2));
  ASSERT_TRUE(Click(ID_WIZNEXT));
  ASSERT_TRUE(WaitUntil([&] { return !wizard_->Welcome().GetNote().empty(); }, 5000));
  EXPECT_EQ(wizard_->GetActiveIndex(), 0);
  EXPECT_TRUE(restored_.empty());
  EXPECT_TRUE(fs::exists(Records() / "{D1}" / "a.vsf"));
}

}  // namespace
}  // namespace kelo::dialogs
