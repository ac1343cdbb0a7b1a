/*
 * Builds the pages of the backup wizard and turns what the user picks into a job that runs. The
 * pages share the wizard's mode, its current job and its list of pages: the first page sets the
 * mode and clears the rest, the next ones create or choose a job, configure it and add the page
 * that follows. Going back takes the execution page out again, so the page list matches the
 * choices made so far. The execution page triggers the current job and then looks at it on a
 * timer, copying its messages, status and percentage into the controls. A job must therefore be
 * set and configured before that page becomes active.
 */
#include "frame/dialogs/backup/property_pages_backup.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "frame/app/profile_settings.h"
#include "frame/backup/jobs/disc_backup_job.h"
#include "frame/backup/jobs/folder_backup_job.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/wizard_buttons.h"
#include "frame/dialogs/backup/wizard_backup.h"
#include "platform/ui/dialog_provider.h"

namespace kelo::dialogs {
namespace {

namespace fs = std::filesystem;
using kelo::app::CProfileSettings;
using kelo::backup::CRazuExecute;

// The same section as kBackupSection in the wizard host's header. The folder pages keep
// "FolderTarget" and "OpenTarget" in it, so another name here would forget the remembered folders.
constexpr const char* kSection = "Reed";
// 365 days in seconds, 31,536,000. A leap day in between shifts the date by one: counted back from
// 1 February 2025 it gives 2 February 2024.
constexpr std::time_t kYear = 365 * 24 * 60 * 60;
// A full medium asks for the next one: the run is not over.
constexpr HRESULT kFullMedium = static_cast<HRESULT>(0x80030008);

wxString Text(UINT id) { return ToWx(LoadDialogText(id)); }

// The error_code overload keeps an unreachable or malformed path from throwing; it simply counts
// as no folder.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

// Trim changes the string it is called on, hence the copy. Trim(true) cuts at the right end and
// Trim(false) at the left; the result is UTF-8.
std::string Trimmed(const wxString& text) {
  wxString copy = text;
  return copy.Trim(true).Trim(false).utf8_string();
}

// The day shown by the picker, at the given time of day, as local time.
std::time_t LocalTime(const wxDateTime& day, int hour, int minute, int second) {
  std::tm local{};
  // std::tm counts years from 1900, so 2024 becomes 124. Months need no shift, as wxDateTime and
  // std::tm both start at 0 for January.
  local.tm_year = day.GetYear() - 1900;
  local.tm_mon = static_cast<int>(day.GetMonth());
  local.tm_mday = day.GetDay();
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // -1 leaves it to mktime to find out whether daylight saving time holds on that day; a fixed 0
  // or 1 would move the time by an hour for part of the year.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// The recorders a disc job found, none for another job.
kelo::backup::RecorderMap Recorders(CRazuExecute* job) {
  // The cast gives null for a null job as well as for a job of another kind, so callers may pass
  // whatever the wizard returns and get an empty map.
  auto* disc = dynamic_cast<kelo::backup::CRazuExecuteRom*>(job);
  return disc ? disc->GetRecorders() : kelo::backup::RecorderMap();
}

// A job lists its recorders once it waits for its first trigger.
constexpr DWORD kListedBound = 10000;

}  // namespace

// ---- base ----------------------------------------------------------------

CWizardRazu* CPropertyPageRazu::GetWizard() const { return dynamic_cast<CWizardRazu*>(GetPropertySheet()); }

// Stacks title, instruction, the derived page's own controls and the note line, from top to
// bottom. BuildControls is virtual and runs in the middle, before note_ is assigned, so a note set
// from within it would not be shown on a newly built page.
wxWindow* CPropertyPageRazu::CreatePageWindow(wxWindow* parent) {
  auto* window = new wxPanel(parent, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  title_text_ = new wxStaticText(window, wxID_ANY, Text(title_));
  title_text_->SetFont(title_text_->GetFont().Bold());
  sizer->Add(title_text_, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  instruction_text_ = new wxStaticText(window, wxID_ANY, Text(instruction_));
  // The 20 is the margin of 10 on both sides that the sizer adds around the text.
  instruction_text_->Wrap(DefaultPageSize().x - 20);
  sizer->Add(instruction_text_, 0, wxALL, 10);
  BuildControls(window, sizer);
  note_ = new wxStaticText(window, backup::kIdNote, wxString());
  sizer->Add(note_, 0, wxEXPAND | wxALL, 10);
  window->SetSizer(sizer);
  return window;
}

void CPropertyPageRazu::SetButtons(unsigned flags) {
  if (CPropertySheet* sheet = GetPropertySheet()) sheet->SetWizardButtons(flags);
}

void CPropertyPageRazu::SetNote(const CString& text) {
  if (!note_) return;
  note_->SetLabel(ToWx(text));
  // Wrap breaks the label that is set at the time, so it has to be repeated after a new text.
  note_->Wrap(DefaultPageSize().x - 20);
}

// Stores the ids before looking at the controls: when the window does not exist yet,
// CreatePageWindow picks them up later. With a window, the labels change at once and the parent is
// laid out again, since the new instruction may take more or fewer lines.
void CPropertyPageRazu::ShowTitle(UINT title, UINT instruction) {
  title_ = title;
  instruction_ = instruction;
  SetCaption(LoadDialogText(title));
  if (!title_text_ || !instruction_text_) return;
  title_text_->SetLabel(Text(title));
  instruction_text_->SetLabel(Text(instruction));
  instruction_text_->Wrap(DefaultPageSize().x - 20);
  title_text_->GetParent()->Layout();
}

std::string CPropertyPageRazu::GetNote() const { return note_ ? note_->GetLabel().utf8_string() : std::string(); }

// Returns kPageStay so that an OnWizardNext can show its reason and refuse in one return
// statement. OnWizardFinish answers with a bool and has to return false itself.
int CPropertyPageRazu::Refuse(UINT text) {
  SetNote(LoadDialogText(text));
  return kPageStay;
}

void CPropertyPageRazu::GoOnWithEnter(wxWindow* window) {
  // wxEVT_CHAR_HOOK travels up from the focused control to its parents, so one binding on the page
  // window sees Enter from the controls inside it.
  window->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const bool enter = event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
    CPropertySheet* sheet = GetPropertySheet();
    // Skip hands the key on to normal handling. That covers other keys, Enter with a modifier, and
    // a focused button such as Browse, which would otherwise never be pressed by Enter.
    if (!enter || event.HasAnyModifiers() || !sheet || dynamic_cast<wxButton*>(wxWindow::FindFocus())) {
      event.Skip();
      return;
    }
    // Finish is tried when Next could not be pressed. This lets the same handler serve the open
    // page, which offers Next in restore mode and Finish in open mode.
    if (!sheet->PressButton(ID_WIZNEXT)) sheet->PressButton(ID_WIZFINISH);
  });
}

// ---- welcome -------------------------------------------------------------

CPropertyPageRazuWelcome::CPropertyPageRazuWelcome() : CPropertyPageRazu(backup::kTextWelcomeTitle, backup::kTextWelcome) {}

void CPropertyPageRazuWelcome::BuildControls(wxWindow* window, wxSizer* sizer) {
  const wxString choices[] = {Text(backup::kTextBackup), Text(backup::kTextOpen), Text(backup::kTextRestore)};
  choice_ = new wxRadioBox(window, backup::kIdAction, wxString(), wxDefaultPosition, wxDefaultSize, 3, choices, 1,
                           wxRA_SPECIFY_COLS);
  sizer->Add(choice_, 0, wxEXPAND | wxALL, 10);
  GoOnWithEnter(window);
}

bool CPropertyPageRazuWelcome::OnSetActive() {
  SetButtons(PSWIZB_NEXT);
  return true;
}

int CPropertyPageRazuWelcome::OnWizardNext() {
  CWizardRazu* wizard = GetWizard();
  if (!wizard || !choice_) return kPageStay;
  // The radio index is added to kModeBackup, so the mode constants must follow one another in the
  // order of the choices: index 0 is backup, 1 is open, 2 is restore. Reordering the choices in
  // BuildControls without the constants would start the wrong mode.
  const int mode = choice_->GetSelection() + backup::kModeBackup;
  // The right is asked for before the mode or the pages change, so a refusal leaves the wizard as
  // it was.
  if (mode == backup::kModeRestore && !wizard->GetHost().HoldsRight(true)) return Refuse(backup::kTextNoRight);
  SetNote(CString());
  wizard->SetMode(mode);
  // The later pages follow from this choice alone.
  for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&wizard->Execute(), &wizard->Folder(), &wizard->Rom(),
                                                                   &wizard->Zip(), &wizard->Selection(), &wizard->Open()})
    wizard->RemovePageIfPresent(page);
  // Dropped after the pages that work with it are gone. A job from an earlier pass through the
  // wizard must not reach the execution page under a new mode.
  wizard->SetCurrentJob(nullptr);
  // Restore and open share one page, which tells them apart by the mode set above.
  wizard->AddPageOnce(mode == backup::kModeBackup ? static_cast<CPropertyPage*>(&wizard->Selection()) : &wizard->Open());
  return kPageDefaultMove;
}

// ---- selection -----------------------------------------------------------

CPropertyPageRazuSelection::CPropertyPageRazuSelection()
    : CPropertyPageRazu(backup::kTextSelectionTitle, backup::kTextSelection) {}

void CPropertyPageRazuSelection::BuildControls(wxWindow* window, wxSizer* sizer) {
  const std::time_t now = std::time(nullptr);
  auto* dates = new wxFlexGridSizer(2, 5, 10);
  dates->Add(new wxStaticText(window, wxID_ANY, Text(backup::kTextFrom)), 0, wxALIGN_CENTER_VERTICAL);
  from_ = new wxDatePickerCtrl(window, backup::kIdFrom, wxDateTime(static_cast<time_t>(now - kYear)));
  dates->Add(from_);
  dates->Add(new wxStaticText(window, wxID_ANY, Text(backup::kTextTo)), 0, wxALIGN_CENTER_VERTICAL);
  to_ = new wxDatePickerCtrl(window, backup::kIdTo, wxDateTime(static_cast<time_t>(now)));
  dates->Add(to_);
  sizer->Add(dates, 0, wxLEFT | wxRIGHT, 10);
  const wxString targets[] = {Text(backup::kTextFolder), Text(backup::kTextDisc), Text(backup::kTextZip)};
  target_ = new wxRadioBox(window, backup::kIdTarget, wxString(), wxDefaultPosition, wxDefaultSize, 3, targets, 1,
                           wxRA_SPECIFY_COLS);
  // Disc is the preset, but OnSetActive moves it to the folder when no recorder is found.
  target_->SetSelection(backup::kTargetDisc);
  sizer->Add(target_, 0, wxEXPAND | wxALL, 10);
  remove_ = new wxCheckBox(window, backup::kIdRemove, Text(backup::kTextRemove));
  remove_->SetValue(true);
  sizer->Add(remove_, 0, wxLEFT | wxRIGHT, 10);
}

// Runs on each activation, so the disc choice is enabled or disabled by what the disc job reports
// at that time. Waiting for the job comes first; asked too early, the recorder map could still be
// empty and disc would be greyed out.
bool CPropertyPageRazuSelection::OnSetActive() {
  CWizardRazu* wizard = GetWizard();
  CRazuExecute* disc = wizard ? wizard->GetDiscJob() : nullptr;
  if (disc) {
    // The recorders are known once the disc job waits for its trigger.
    disc->WaitUntilIdle(10000);
  }
  const bool burns = disc && disc->IsDiscAvailable() && !Recorders(disc).empty();
  if (target_) {
    target_->Enable(backup::kTargetDisc, burns);
    // A disabled entry can stay selected in a radio box, so the selection is moved away
    // explicitly.
    if (!burns && target_->GetSelection() == backup::kTargetDisc) target_->SetSelection(backup::kTargetFolder);
  }
  SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return true;
}

int CPropertyPageRazuSelection::OnWizardNext() {
  CWizardRazu* wizard = GetWizard();
  if (!wizard || !target_ || !remove_) return kPageStay;
  // Removing the saved records needs the right; a backup that leaves them in place goes on without
  // this check.
  if (remove_->GetValue() && !wizard->GetHost().HoldsRight(true)) return Refuse(backup::kTextNoRight);
  // The execution page is taken out before the target changes. The folder or disc page adds it
  // again in its own Next, once its part of the job is set.
  wizard->RemovePageIfPresent(&wizard->Execute());
  switch (target_->GetSelection()) {
    case backup::kTargetFolder:
      wizard->RemovePageIfPresent(&wizard->Rom());
      wizard->RemovePageIfPresent(&wizard->Zip());
      wizard->AddPageOnce(&wizard->Folder());
      // Pressing Next again builds a new folder job and hands it to the wizard, so settings from
      // an earlier pass do not linger. The disc job is instead the wizard's existing one, brought
      // in by UseDiscJob.
      wizard->SetCurrentJob(std::make_unique<kelo::backup::CRazuExecuteFolder>(wizard->GetHost().Data()));
      break;
    case backup::kTargetDisc:
      wizard->RemovePageIfPresent(&wizard->Folder());
      wizard->RemovePageIfPresent(&wizard->Zip());
      if (!wizard->UseDiscJob()) return kPageStay;
      wizard->AddPageOnce(&wizard->Rom());
      break;
    default:
      // A zip archive has its page but nothing that makes one.
      wizard->RemovePageIfPresent(&wizard->Folder());
      wizard->RemovePageIfPresent(&wizard->Rom());
      wizard->AddPageOnce(&wizard->Zip());
      wizard->SetCurrentJob(nullptr);
      return Refuse(backup::kTextZipNone);
  }
  // Has to come after the switch, because it configures whichever job is current by then.
  if (!Configure()) return kPageStay;
  SetNote(CString());
  return kPageDefaultMove;
}

bool CPropertyPageRazuSelection::Configure() {
  CWizardRazu* wizard = GetWizard();
  CRazuExecute* job = wizard ? wizard->GetCurrentJob() : nullptr;
  if (!job || !from_ || !to_) return false;
  // Both days count in full: 1 March to 3 March becomes 1 March 00:00:00 to 3 March 23:59:59. With
  // midnight as the end, records of the last day would fall outside the range.
  job->SetTimeRange(LocalTime(from_->GetValue(), 0, 0, 0), LocalTime(to_->GetValue(), 23, 59, 59));
  job->SetSourceFolder(wizard->GetHost().RecordsFolder().c_str());
  job->SetOptions(remove_->GetValue() ? CRazuExecute::kOptionCleanup : 0);
  return true;
}

// ---- folder pages --------------------------------------------------------

void CPropertyPageRazuFolderBase::BuildControls(wxWindow* window, wxSizer* sizer) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  edit_ = new wxTextCtrl(window, backup::kIdFolder);
  // Typing, pasting and Browse all change the text, and each change decides anew which buttons are
  // offered.
  edit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); });
  row->Add(edit_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  auto* browse = new wxButton(window, backup::kIdBrowse, Text(backup::kTextBrowse));
  browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
  row->Add(browse, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  GoOnWithEnter(window);
}

bool CPropertyPageRazuFolderBase::OnInitDialog() {
  const std::string remembered = CProfileSettings::GetProfileString(kSection, profile_key_, "").GetString();
  // A remembered folder that is no longer there is dropped and the field stays empty. ChangeValue
  // sends no text event; OnSetActive sets the buttons for the restored text.
  if (edit_ && IsFolder(remembered)) edit_->ChangeValue(wxString::FromUTF8(remembered));
  return true;
}

bool CPropertyPageRazuFolderBase::OnSetActive() {
  UpdateButtons();
  return true;
}

std::string CPropertyPageRazuFolderBase::GetFolderText() const { return edit_ ? Trimmed(edit_->GetValue()) : ""; }

void CPropertyPageRazuFolderBase::Remember() {
  CProfileSettings::WriteProfileString(kSection, profile_key_, GetFolderText().c_str());
}

void CPropertyPageRazuFolderBase::Browse() {
  kelo::ui::FolderRequest request;
  request.parent = GetWindow();
  request.title = Text(backup::kTextChooseFolder).utf8_string();
  request.initial_folder = GetFolderText();
  const std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFolder(request);
  // SetValue, unlike ChangeValue, sends the text event, so a chosen folder updates the buttons as
  // a typed one does. Without a choice the field keeps its text.
  if (chosen && edit_) edit_->SetValue(wxString::FromUTF8(*chosen));
}

CPropertyPageRazuFolder::CPropertyPageRazuFolder()
    : CPropertyPageRazuFolderBase(backup::kTextFolderTitle, backup::kTextFolderChoose, "FolderTarget") {}

// Text of blanks alone counts as empty, because GetFolderText trims. The folder need not exist to
// get Next here, unlike on the open page.
void CPropertyPageRazuFolder::UpdateButtons() {
  SetButtons(GetFolderText().empty() ? PSWIZB_BACK : PSWIZB_BACK | PSWIZB_NEXT);
}

int CPropertyPageRazuFolder::OnWizardNext() {
  CWizardRazu* wizard = GetWizard();
  // The cast also checks that the current job really is a folder job; with another job or none the
  // page stays.
  auto* job = wizard ? dynamic_cast<kelo::backup::CRazuExecuteFolder*>(wizard->GetCurrentJob()) : nullptr;
  const std::string folder = GetFolderText();
  if (!job || folder.empty()) return kPageStay;
  job->SetTargetFolder(folder);
  wizard->AddPageOnce(&wizard->Execute());
  // Saved after the job has taken the folder, so a refused move leaves the remembered one
  // unchanged.
  Remember();
  return kPageDefaultMove;
}

int CPropertyPageRazuFolder::OnWizardBack() {
  if (CWizardRazu* wizard = GetWizard()) wizard->RemovePageIfPresent(&wizard->Execute());
  return kPageDefaultMove;
}

// ---- disc ----------------------------------------------------------------

CPropertyPageRazuRom::CPropertyPageRazuRom() : CPropertyPageRazu(backup::kTextDiscTitle, backup::kTextDiscChoose) {}

void CPropertyPageRazuRom::BuildControls(wxWindow* window, wxSizer* sizer) {
  recorders_ = new wxChoice(window, backup::kIdRecorders);
  recorders_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ShowMedia(); });
  sizer->Add(recorders_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  media_ = new wxListBox(window, backup::kIdMedia);
  sizer->Add(media_, 1, wxEXPAND | wxALL, 10);
}

// Fills the list and names_ side by side: the list shows display names, while names_ holds the map
// keys that SelectRecorder needs. Entry 0 of the list belongs to names_[0], so a sorted list would
// break the link. SetSelection sends no event; the media are filled in by OnSetActive.
bool CPropertyPageRazuRom::OnInitDialog() {
  CWizardRazu* wizard = GetWizard();
  CRazuExecute* disc = wizard ? wizard->GetDiscJob() : nullptr;
  if (!disc || !recorders_) return true;
  disc->WaitUntilIdle(kListedBound);
  names_.clear();
  for (const auto& [name, record] : Recorders(disc)) {
    names_.push_back(name);
    recorders_->Append(wxString::FromUTF8(record->GetDisplayName()));
  }
  if (!names_.empty()) recorders_->SetSelection(0);
  return true;
}

// The pointers are cleared because the controls go with the window. ShowMedia and ChosenRecorder
// test them and then do nothing or return an empty name.
void CPropertyPageRazuRom::OnDestroyWindow() {
  if (recorders_) recorders_->Clear();
  names_.clear();
  recorders_ = nullptr;
  media_ = nullptr;
}

std::string CPropertyPageRazuRom::ChosenRecorder() const {
  const int chosen = recorders_ ? recorders_->GetSelection() : wxNOT_FOUND;
  // wxNOT_FOUND is -1, so the test for a negative index must come before the cast to size_t, which
  // would turn it into a huge number.
  return chosen >= 0 && static_cast<size_t>(chosen) < names_.size() ? names_[chosen] : std::string();
}

void CPropertyPageRazuRom::ShowMedia() {
  if (!media_) return;
  media_->Clear();
  CWizardRazu* wizard = GetWizard();
  const kelo::backup::RecorderMap recorders = Recorders(wizard ? wizard->GetDiscJob() : nullptr);
  const auto found = recorders.find(ChosenRecorder());
  if (found != recorders.end()) {
    // GetMediaKinds is a set of bits, one for each kind. A recorder with the CD and DVD bits gets
    // two lines, in the order given here.
    for (DWORD kind : {kelo::backup::kMediaCd, kelo::backup::kMediaDvd, kelo::backup::kMediaDvdDualLayer})
      if (found->second->GetMediaKinds() & kind) media_->Append(wxString::FromUTF8(kelo::backup::MediaKindText(kind)));
  }
  // Next depends on at least one listed medium, so a page without a usable recorder leads only
  // back. The list informs the user; its selection is not read when going on.
  SetButtons(media_->IsEmpty() ? PSWIZB_BACK : PSWIZB_BACK | PSWIZB_NEXT);
}

bool CPropertyPageRazuRom::OnSetActive() {
  ShowMedia();
  return true;
}

int CPropertyPageRazuRom::OnWizardNext() {
  CWizardRazu* wizard = GetWizard();
  auto* disc = wizard ? dynamic_cast<kelo::backup::CRazuExecuteRom*>(wizard->GetCurrentJob()) : nullptr;
  // SelectRecorder may refuse the name, for instance when nothing is chosen, and then the page
  // stays and the execution page is not added.
  if (!disc || !disc->SelectRecorder(ChosenRecorder())) return kPageStay;
  wizard->AddPageOnce(&wizard->Execute());
  return kPageDefaultMove;
}

int CPropertyPageRazuRom::OnWizardBack() {
  if (CWizardRazu* wizard = GetWizard()) wizard->RemovePageIfPresent(&wizard->Execute());
  return kPageDefaultMove;
}

// ---- zip -----------------------------------------------------------------

CPropertyPageRazuZip::CPropertyPageRazuZip() : CPropertyPageRazu(backup::kTextZipTitle, backup::kTextZipNone) {}

bool CPropertyPageRazuZip::OnSetActive() {
  SetButtons(PSWIZB_BACK);
  return true;
}

// ---- open ----------------------------------------------------------------

CPropertyPageRazuOpen::CPropertyPageRazuOpen()
    : CPropertyPageRazuFolderBase(backup::kTextOpenTitle, backup::kTextOpenChoose, "OpenTarget") {}

// The same page object serves both modes, so its heading is set again whenever it is shown; the
// user may have gone back and chosen the other mode.
bool CPropertyPageRazuOpen::OnSetActive() {
  CWizardRazu* wizard = GetWizard();
  const bool restore = wizard && wizard->GetMode() == backup::kModeRestore;
  if (restore)
    ShowTitle(backup::kTextRestoreTitle, backup::kTextRestoreChoose);
  else
    ShowTitle(backup::kTextOpenTitle, backup::kTextOpenChoose);
  return CPropertyPageRazuFolderBase::OnSetActive();
}

// Both files must be there under the base name the data gives: for a base name "data" these are
// data.vdb and data.vus. One of them alone does not make a backup. This is checked on each change
// of the text and again before going on or finishing.
bool CPropertyPageRazuOpen::IsBackupFolder() const {
  CWizardRazu* wizard = GetWizard();
  const std::string folder = GetFolderText();
  if (!wizard || !IsFolder(folder)) return false;
  const std::string base = wizard->GetHost().Data().BaseName();
  std::error_code error;
  return fs::is_regular_file(fs::path(folder) / (base + ".vdb"), error) &&
         fs::is_regular_file(fs::path(folder) / (base + ".vus"), error);
}

void CPropertyPageRazuOpen::UpdateButtons() {
  CWizardRazu* wizard = GetWizard();
  if (!wizard || !IsBackupFolder()) {
    SetButtons(PSWIZB_BACK);
    return;
  }
  SetButtons(wizard->GetMode() == backup::kModeRestore ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_FINISH);
}

int CPropertyPageRazuOpen::OnWizardNext() {
  CWizardRazu* wizard = GetWizard();
  if (!wizard || wizard->GetMode() != backup::kModeRestore || !IsBackupFolder()) return kPageStay;
  // The job is made before anything in the wizard changes, so a refusal leaves the current job and
  // the pages alone.
  std::unique_ptr<CRazuExecute> job = wizard->GetHost().MakeRestoreJob();
  if (!job) return Refuse(backup::kTextNoRestore);
  job->SetSourceFolder(GetFolderText().c_str());
  wizard->SetCurrentJob(std::move(job));
  wizard->AddPageOnce(&wizard->Execute());
  Remember();
  SetNote(CString());
  return kPageDefaultMove;
}

int CPropertyPageRazuOpen::OnWizardBack() {
  if (CWizardRazu* wizard = GetWizard()) wizard->RemovePageIfPresent(&wizard->Execute());
  return kPageDefaultMove;
}

// Returning false keeps the wizard open, with the reason in the note when the backup could not be
// opened. The folder is remembered before the attempt, so it is kept even if opening fails.
bool CPropertyPageRazuOpen::OnWizardFinish() {
  CWizardRazu* wizard = GetWizard();
  if (!wizard || wizard->GetMode() != backup::kModeOpen || !IsBackupFolder()) return false;
  Remember();
  if (wizard->GetHost().OpenBackup(GetFolderText())) return true;
  Refuse(backup::kTextNotOpened);
  return false;
}

// ---- execution -----------------------------------------------------------

CPropertyPageRazuExecute::CPropertyPageRazuExecute()
    : CPropertyPageRazu(backup::kTextExecuteTitle, backup::kTextExecute), timer_(this) {
  // timer_ is constructed with this page as its owner, so its events arrive at the page itself and
  // not at its window.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
}

CPropertyPageRazuExecute::~CPropertyPageRazuExecute() { timer_.Stop(); }

void CPropertyPageRazuExecute::BuildControls(wxWindow* window, wxSizer* sizer) {
  status_ = new wxStaticText(window, backup::kIdStatus, wxString());
  wxFont font = status_->GetFont();
  // Half as large again, in whole points: 10 becomes 15 and 9 becomes 13.
  font.SetPointSize(font.GetPointSize() * 3 / 2);
  status_->SetFont(font.Bold());
  sizer->Add(status_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  // The range of 100 lets Poll pass the job's percentage on unscaled.
  progress_ = new wxGauge(window, backup::kIdProgress, 100);
  sizer->Add(progress_, 0, wxEXPAND | wxALL, 10);
  item_ = new wxTextCtrl(window, backup::kIdItem, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  sizer->Add(item_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  // Without the view the run goes on; only its messages are not shown.
  if (SUCCEEDED(messages_.Create(window, backup::kIdMessages))) sizer->Add(messages_.GetWindow(), 1, wxEXPAND | wxALL, 10);
  auto* cancel = new wxButton(window, backup::kIdCancel, Text(backup::kTextCancel));
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); });
  sizer->Add(cancel, 0, wxLEFT | wxRIGHT, 10);
}

// The timer stops first, so that no further tick is due for controls that are going away. Poll
// also returns early on the cleared pointers.
void CPropertyPageRazuExecute::OnDestroyWindow() {
  timer_.Stop();
  progress_ = nullptr;
  status_ = nullptr;
  messages_.Destroy();
  item_ = nullptr;
}

bool CPropertyPageRazuExecute::OnSetActive() {
  CWizardRazu* wizard = GetWizard();
  CRazuExecute* job = wizard ? wizard->GetCurrentJob() : nullptr;
  if (!job || !status_) return false;
  if (wizard->GetMode() == backup::kModeRestore)
    ShowTitle(backup::kTextRestoreExecuteTitle, backup::kTextRestoreExecute);
  else
    ShowTitle(backup::kTextExecuteTitle, backup::kTextExecute);
  ClearMessages();
  // No buttons while the job runs; Poll offers Back or Finish when a final result arrives.
  SetButtons(0);
  // Poll reacts to a change of the result. Without this reset, a second run that ends like the
  // first would show no change and leave the buttons off.
  last_result_ = S_OK;
  // Going back or cancelling leaves the cancel flag set, so it is cleared before the trigger, not
  // after it.
  job->SetCancel(false);
  if (!job->Trigger()) {
    // Refused before it ran (no right): its reason is queued.
    Poll();
    Write(LoadDialogText(backup::kTextFinished));
    SetButtons(PSWIZB_BACK);
    return true;
  }
  timer_.Start(kPollMs);
  return true;
}

void CPropertyPageRazuExecute::Cancel() {
  CWizardRazu* wizard = GetWizard();
  // Merely raises a flag on the job and returns without waiting. The text that confirms it comes
  // from Poll, once the job is waiting again.
  if (CRazuExecute* job = wizard ? wizard->GetCurrentJob() : nullptr) job->SetCancel(true);
}

int CPropertyPageRazuExecute::OnWizardBack() {
  Cancel();
  timer_.Stop();
  return kPageDefaultMove;
}

// Lets the wizard close at once; the job is asked to stop, but its end is not awaited here.
bool CPropertyPageRazuExecute::OnQueryCancel() {
  Cancel();
  timer_.Stop();
  return true;
}

void CPropertyPageRazuExecute::Write(const CString& text) {
  CComPtr<IStream> stream = messages_.Query<IStream>();
  ULONG written = 0;
  // The + 1 sends the terminating zero that marks the end of a message: "abc" is written as 4
  // bytes. Without the view there is no stream and the text is dropped.
  if (stream) stream->Write(text.GetString(), static_cast<ULONG>(text.GetLength()) + 1, &written);
}

void CPropertyPageRazuExecute::ClearMessages() {
  // Any size empties the view.
  if (CComPtr<IStream> stream = messages_.Query<IStream>()) stream->SetSize(ULARGE_INTEGER{});
}

void CPropertyPageRazuExecute::ShowBlink() {
  if (!status_) return;
  auto inverted = [](wxSystemColour index) {
    const wxColour colour = wxSystemSettings::GetColour(index);
    // Turns each channel round within 0 to 255, so a white window background becomes black.
    return wxColour(255 - colour.Red(), 255 - colour.Green(), 255 - colour.Blue());
  };
  // Between blinks the line is drawn as the page draws its texts.
  status_->SetBackgroundColour(blinking_ ? inverted(wxSYS_COLOUR_WINDOW) : wxNullColour);
  status_->SetForegroundColour(blinking_ ? inverted(wxSYS_COLOUR_WINDOWTEXT) : wxNullColour);
  status_->Refresh();
}

void CPropertyPageRazuExecute::Poll() {
  CWizardRazu* wizard = GetWizard();
  CRazuExecute* job = wizard ? wizard->GetCurrentJob() : nullptr;
  if (!job || !status_ || !item_ || !progress_) return;
  // Empties the queue in one look, as several messages may have gathered since the last. An empty
  // string means there are no more.
  for (CString message = job->PopMessage(); !message.IsEmpty(); message = job->PopMessage()) Write(message);
  const wxString item = ToWx(job->GetCurrentItem());
  // Written only when it differs, so that the caret and a selection in the field survive the looks
  // in between.
  if (item != item_->GetValue()) item_->ChangeValue(item);
  const wxString status = ToWx(job->GetStatusText());
  if (status != status_->GetLabel()) {
    status_->SetLabel(status);
    // A new status starts in normal colours. With looks 500 ms apart it is first drawn inverted at
    // the next look, then normal again, and so on while it stays the same.
    blinking_ = false;
  } else if (!status.empty()) {
    // A status that stays is what the user is to act on: it blinks.
    blinking_ = !blinking_;
  }
  ShowBlink();
  const HRESULT result = job->GetResult();
  const bool waiting = job->GetState() == CRazuExecute::kWaiting;
  // Each step's percentage falls back to 0 when the step ends, and the
  // steps of a small run end between two looks: a run that got through
  // shows the bar full rather than never filled.
  const int percent = waiting && result == kelo::backup::kDone ? progress_->GetRange()
                      : job->GetPercent() > 100                ? 0
                                                               : job->GetPercent();
  if (percent != progress_->GetValue()) progress_->SetValue(percent);
  if (job->IsCancelled() && waiting) {
    Write(LoadDialogText(backup::kTextCanceled));
    // Clearing the flag makes the cancel text appear once; otherwise each later look would write
    // it again.
    job->SetCancel(false);
  }
  // From here on a result is handled once, when it first appears. The timer keeps running, so
  // messages and the blinking status go on after the end.
  if (result == last_result_) return;
  last_result_ = result;
  // Zero and positive results mean the run goes on. kFullMedium is negative as an HRESULT and
  // needs its own test: a run that goes from S_OK to kFullMedium to kDone passes here the first
  // time it fills a medium and gets its Finish button only at kDone.
  if (result >= 0 || result == kFullMedium) return;
  Write(LoadDialogText(backup::kTextFinished));
  SetButtons(result == kelo::backup::kDone ? PSWIZB_FINISH : PSWIZB_BACK);
}

}  // namespace kelo::dialogs
