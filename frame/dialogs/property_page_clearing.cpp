/*
 * Shows a document in a property view and, below it, the users who may release it. OnActivate
 * binds the document; OnPageNotify then shows either the user list with a status line or, when the
 * logged-in user does not pass the check, a refusal in the same place. CanCommit checks the chosen
 * user once more and hands it on as kValueUser. An edit of the passed value comes back as a posted
 * message that renews the status line. The combo's rows carry indexes into users_, so the two must
 * be filled and cleared together.
 */
#include "frame/dialogs/property_page_clearing.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include <cstdint>

#include "platform/contracts/view_interfaces.h"
#include "frame/app/profile_settings.h"
#include "frame/app/user_session.h"
#include "frame/dialogs/security_checks.h"
#include "frame/dialogs/user_list_entries.h"
#include "kits/dialog_kit/registered_message.h"
#include "kits/dialog_kit/window_helpers.h"
#include "kits/dialog_kit/window_styles.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_record.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreFileServiceNotes;
using kelo::views::IGuiPropertyView2;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

using kelo::store::CKeloStoreRecord;

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
namespace {

using kelo::app::CProfileSettings;

constexpr UINT kTextCaption = 4950;
constexpr UINT kTextUsersGroup = 4700;
// Shown together, one below the other, when the logged-in user is refused.
constexpr UINT kTextsRefused[] = {4951, 4961, 4970};
constexpr UINT kTextPassed = 7300;
constexpr UINT kTextNotPassed = 7301;
constexpr UINT kTextInvalid = 7001;
constexpr UINT kTextNobodyMayRelease = 4953;
constexpr UINT kTextChosenNotValid = 4954;

constexpr char kMsgPassedEdited[] = "WM_KELO_PASSED_EDITED";
constexpr char kSection[] = "Surface\\Dialogs\\Clearing";
// Profile switch for showing rating and passed value as radio buttons; 0 or no entry leaves the
// view's own control.
constexpr char kComboAsRadio[] = "ComboAsRadio";

// The view as the release shows it.
constexpr ULONG kViewMode = 32;
constexpr ULONG kPropertyType = 14;
constexpr ULONG kViewGui = 2 | 1;  // the page's default, and the release's own
constexpr ULONG kRadioButtons = 3;
constexpr ULONG kPropertyChangedByUser = 11;
// The view's mask bit of those edits. The pages' own mask asks only for
// selections and for rows turning modified, which leaves the status line
// behind the passed value the user has just chosen.
constexpr ULONG kNotifyEdits = 32;

constexpr int kUnit = 5;
constexpr int kStaticHeight = 8;
constexpr int kComboHeight = 14;
constexpr int kGroupCaption = 15;

// The kind picks the profile entry that remembers the last user, and a record alone gets a status
// line. A document of any other class is still shown, but its user is not remembered.
CPropertyPageClearing::Kind KindOf(const CKeloStorage& document) {
  if (CKeloStoreRecord::IsKindOf(document)) return CPropertyPageClearing::Kind::kRecord;
  if (CKeloStoreFileRoutineTest::IsKindOf(document)) return CPropertyPageClearing::Kind::kRoutineTest;
  if (CKeloStoreFileServiceNotes::IsKindOf(document)) return CPropertyPageClearing::Kind::kServiceNote;
  return CPropertyPageClearing::Kind::kNone;
}

// The returned pointer is borrowed from `holder`, which the caller must keep for as long as it
// uses the device. Null for documents that are not records.
CKeloStoreDevice* DeviceOf(const CKeloStorage& document, CManagedObjectPtr<CKeloStoreDevice>& holder) {
  if (!CKeloStoreRecord::IsKindOf(document)) return nullptr;
  CKeloStoreRecord record(document);
  holder = record.GetDevice();
  return holder.Get();
}

CString CaptionFor(const CKeloStorage& document) {
  CString caption = LoadDialogText(kTextCaption);
  CManagedObjectPtr<CKeloStoreDevice> device;
  if (DeviceOf(document, device)) {
    CManagedObjectPtr<CKeloStoreDeviceInformation> information = device->GetDeviceInformation(false, false);
    const CString name = information ? information->GetDeviceName() : CString();
    // Without a device or a device name the caption stays the plain text; otherwise the name
    // follows after " - ".
    if (!name.IsEmpty()) caption += " - " + name;
  }
  return caption;
}

// The values 1 and 3 both count as passed, every other one as not passed.
bool IsPassedValue(ULONG passed) { return passed == 1 || passed == 3; }

// The edits go straight into the document's storage, which only a commit
// of the caller writes to its file: a cancelled release leaves the file
// as it was.
class CDocumentWorkingSet : public IPageWorkingSet {
 public:
  explicit CDocumentWorkingSet(const CKeloStorage& storage) : storage_(storage) {}
  CKeloStorage GetStorage() const override { return storage_; }
  bool IsWritable() const override { return true; }
  // Has nothing to write, since the edits are in the storage already; true lets the page's saving
  // go on.
  bool Commit() override { return true; }
  bool Discard() override { return true; }
  void SetFlags(int) override {}

 private:
  CKeloStorage storage_;
};

}  // namespace

CPropertyPageClearing::CPropertyPageClearing(const AuditServices& services, const CKeloStorage& document)
    : services_(services), kind_(KindOf(document)) {
  SetText(kTextTitle, CaptionFor(document));
  SetViewMode(kViewMode);
  SetPropertyType(kPropertyType);
}

wxChoice* CPropertyPageClearing::GetUsers() const { return GetControlAs<wxChoice>(kIdUsers); }

void CPropertyPageClearing::BuildContent(CControlDefinitions& list, int width, int height) {
  const DWORD hidden = WS_DISABLED;
  // 14 + 15 = 29 is rounded up to the next multiple of 5, so the group is 30 high.
  const int group_height = RoundUpToUnit(kComboHeight + kGroupCaption, kUnit);
  CControlDefinitions block;
  // The block is laid out from y = 0 first, so that its height can be measured before its place on
  // the page is known. The status line takes 0 to 8, the group 13 to 43 and the combo inside it
  // starts at 23.
  block.Add("", hidden | WS_GROUP | SS_CENTER | SS_NOPREFIX, 0, 0, width, kStaticHeight, kIdStatus, kClassStatic);
  block.Add(kTextUsersGroup, hidden | BS_GROUPBOX, 0, kUnit + kStaticHeight, width, group_height, kIdGroup, kClassButton);
  block.Add("", hidden | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, kUnit, kStaticHeight + 3 * kUnit,
            width - 2 * kUnit, kComboHeight, kIdUsers, kClassComboBox);
  const DialogSize block_size = block.GetBounds();
  // Covers the whole block on purpose: OnPageNotify shows either this message or the three
  // controls beneath it.
  block.Add("", hidden | WS_GROUP | SS_CENTER | SS_NOPREFIX, 0, 0, block_size.cx, block_size.cy, kIdMessage,
            kClassStatic);

  // The view gets what the block and a gap of two units leave. On a page 200 high with a block of
  // 43 that is 147; the block then starts at 157 and ends at 200.
  const int view_height = height - 2 * kUnit - block_size.cy;
  CPropertyPagePropView::BuildContent(list, width, view_height);
  block.Offset(0, view_height + 2 * kUnit);
  list.Append(block);
  // Both anchors are at the bottom, so the block keeps its height and moves with the lower edge
  // when the page grows.
  for (int id : {kIdStatus, kIdGroup, kIdUsers, kIdMessage}) GetAnchors().Add(id, kBottomLeft, kBottomRight);
}

bool CPropertyPageClearing::OnInitDialog() {
  if (!CPropertyPagePropView::OnInitDialog()) return false;
  // The block's controls start hidden, as it is not yet known whether the user list or the refusal
  // is to be shown.
  for (int id : {kIdStatus, kIdMessage}) {
    if (wxWindow* line = GetControl(id)) {
      line->Hide();
      line->SetBackgroundColour(*wxWHITE);
      line->SetFont(line->GetFont().Bold());
    }
  }
  for (int id : {kIdGroup, kIdUsers}) {
    if (wxWindow* control = GetControl(id)) control->Hide();
  }
  if (wxWindow* message = GetControl(kIdMessage))
    message->SetForegroundColour(ToWxColour(CProfileSettings::GetColorReleaseNo()));
  return true;
}

// Every bind gets a new working set directly on the given storage; the flag is not used.
CManagedObjectPtr<IPageWorkingSet> CPropertyPageClearing::MakeWorkingSet(const CKeloStorage& storage, bool) {
  return MakeManagedAs<IPageWorkingSet, CDocumentWorkingSet>(storage);
}

bool CPropertyPageClearing::OnActivate() {
  CKeloStorage document;
  // If there is no document or the bind fails, the view is left alone, but the page is still
  // notified and activated.
  if (GetStorage(kValueDocument, &document) && document.IsValid() && BindStorage(document)) {
    if (CComPtr<IGuiPropertyView2> view = GetView()) {
      view->SetGui(kViewGui);
      // Adds the edit bit to the pages' usual mask; without it OnPropertyChanged would not hear of
      // a newly chosen passed value.
      view->SetNotifyMask(kNotifyMask | kNotifyEdits);
      if (CProfileSettings::GetProfileInt(kSection, kComboAsRadio, 0) != 0) {
        for (ULONG property : {CKeloStoreClearing::RATING, CKeloStoreClearing::PASSED})
          view->SetAccessory(CComVariant(CKeloStoreClearing::GetClassId()), CComVariant(property, VT_UI4),
                             CComVariant(kRadioButtons, VT_UI4));
      }
      ULONG colour = 0;
      VARIANT_BOOL valid = VARIANT_FALSE;
      view->Validate(&colour, &valid);  // colours the values that fail; the result counts only on Finish
    }
  }
  NotifyPage();
  return CPropertyPagePropView::OnActivate();
}

// Has a side effect: on refusal it also writes the texts into the message line, which OnPageNotify
// then makes visible.
bool CPropertyPageClearing::CanOfferUsers() {
  if (ValidateCurrentUser(services_)) return true;
  CString text;
  for (UINT id : kTextsRefused) text += LoadDialogText(id) + "\n";
  if (auto* message = GetControlAs<wxStaticText>(kIdMessage)) message->SetLabel(ToWx(text));
  return false;
}

void CPropertyPageClearing::OnPageNotify() {
  const bool offer = CanOfferUsers();
  // Shown and enabled go together, because the controls were created disabled and would otherwise
  // appear greyed.
  for (int id : {kIdGroup, kIdUsers, kIdStatus}) {
    if (wxWindow* control = GetControl(id)) {
      control->Show(offer);
      control->Enable(offer);
    }
  }
  if (wxWindow* message = GetControl(kIdMessage)) {
    message->Show(!offer);
    message->Enable(!offer);
  }
  if (offer) FillUsers();
  CKeloStorage document;
  CManagedObjectPtr<CKeloStoreDevice> device;
  if (kind_ == Kind::kRecord && GetStorage(kValueDocument, &document) && DeviceOf(document, device)) {
    CManagedObjectPtr<CKeloStoreClearing> clearing = device->GetClearing(false, false);
    // A device without a clearing counts as not passed.
    ShowStatus(clearing && IsPassedValue(clearing->GetPassed()));
  }
  UpdateWizardButtons();
}

void CPropertyPageClearing::FillUsers() {
  wxChoice* combo = GetUsers();
  if (!combo) return;
  // The combo and users_ are emptied together before the early returns, so no row is left pointing
  // into an old list.
  combo->Clear();
  users_.Clear();
  CComVariant list;
  if (!kelo::app::GetUserListFromEngine(&list, kelo::app::kUsersWithReleaseRight) ||
      list.parray->rgsabound[0].cElements == 0)
    return;
  // Kept for SelectedUser, which looks the chosen entry up here again.
  users_ = list;
  ForEachListEntry(users_, [&](long index, const CKeloStorage& entry) {
    const CString text = ListEntryText(entry, true);
    // The list index travels as the row's client data. The combo sorts its rows and entries
    // without text are left out, so a row's position says nothing about its place in users_.
    if (!text.IsEmpty()) combo->Append(ToWx(text), reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
  });
  if (combo->IsEmpty()) return;
  // Each kind of document has its own last user; for kNone the search text is empty.
  const CString remembered =
      kind_ == Kind::kNone ? CString() : CProfileSettings::GetProfileString(kSection, RememberedNameEntry(), "");
  combo->SetSelection(FindByPrefix(*combo, remembered));
}

void CPropertyPageClearing::ShowStatus(bool passed) {
  auto* status = GetControlAs<wxStaticText>(kIdStatus);
  if (!status) return;
  status->SetLabel(ToWx(LoadDialogText(passed ? kTextPassed : kTextNotPassed)));
  status->SetForegroundColour(
      ToWxColour(passed ? CProfileSettings::GetColorReleaseYes() : CProfileSettings::GetColorReleaseNo()));
  status->Refresh();
}

// Gives an invalid storage when nothing is selected, which CanCommit takes as nobody being able to
// release.
CKeloStorage CPropertyPageClearing::SelectedUser() const {
  wxChoice* combo = GetUsers();
  if (!combo || combo->GetSelection() == wxNOT_FOUND) return CKeloStorage();
  const auto index = static_cast<long>(reinterpret_cast<std::intptr_t>(combo->GetClientData(combo->GetSelection())));
  return ListEntryAt(users_, index);
}

// These names are keys in the profile: renaming one would lose the user remembered under it.
CString CPropertyPageClearing::RememberedNameEntry() const {
  switch (kind_) {
    case Kind::kRecord: return "LuRecord";
    case Kind::kRoutineTest: return "LuRoutineTest";
    case Kind::kServiceNote: return "LuServiceNote";
    case Kind::kNone: break;
  }
  return CString();
}

bool CPropertyPageClearing::CanCommit() {
  const CKeloStorage user = SelectedUser();
  // Set before the first return, so that GetResultMessage has the right reason at hand; the failed
  // check below replaces it.
  refusal_ = kTextNobodyMayRelease;
  if (!user.IsValid()) return false;
  ULONG state = 0;
  // The user may have changed since the list was filled, so the choice is checked again at the
  // moment of saving.
  if (!ValidateUser(services_.engines, user, &state)) {
    refusal_ = kTextChosenNotValid;
    RenewSelectedEntry();
    return false;
  }
  // Reached after a passed check, so the caller finds a user under this value that was valid at
  // that time.
  SetStorage(kValueUser, user);
  // The short form of the entry is remembered, while the combo shows the other form; FillUsers
  // therefore looks it up as a prefix.
  const CString name = ListEntryText(user, false);
  if (kind_ != Kind::kNone && !name.IsEmpty())
    CProfileSettings::WriteProfileString(kSection, RememberedNameEntry(), name);
  return true;
}

CString CPropertyPageClearing::GetResultMessage(int code) {
  if (code == kSaveInvalid || code == kSaveCommitFailed) return LoadDialogText(kTextInvalid);
  // With the logged-in user refused, the message line already says why.
  if (code == kSaveRefused && GetUsers() && GetUsers()->IsShown()) return LoadDialogText(refusal_);
  return CString();
}

void CPropertyPageClearing::RenewSelectedEntry() {
  wxChoice* combo = GetUsers();
  if (!combo || combo->GetSelection() == wxNOT_FOUND) return;
  const int selection = combo->GetSelection();
  void* data = combo->GetClientData(selection);
  // Text and client data are taken before the row is deleted, because SelectedUser reads them
  // through the selection.
  const CString text = ListEntryText(SelectedUser(), true);
  combo->Delete(selection);
  // The row is added anew with its old index. Sorting may put it elsewhere, so the position that
  // Append returns is the one selected.
  combo->SetSelection(combo->Append(ToWx(text), data));
}

void CPropertyPageClearing::OnPropertyChanged(ULONG type, const CKeloProperty& property) {
  // Edits by the user to the passed value count; the next test also asks for the parent's class,
  // as the number alone does not tell whose property it is.
  if (type != kPropertyChangedByUser || !property.IsValid() || property.GetId() != CKeloStoreClearing::PASSED) return;
  if (!CKeloStoreClearing::IsKindOf(property.GetParent())) return;
  // The view tells of the edit before its row writes the value, and it
  // answers for the rows it shows only while it follows the storage, which
  // the release's view does not: the status line is set from the value
  // once it is written, which a choice of the release's rows is at once.
  edited_passed_ = property;
  PostKeloMessage(GetWindow(), RegisteredMessage(kMsgPassedEdited));
}

void CPropertyPageClearing::OnKeloMessage(UINT message, long parameter) {
  // Other messages belong to the base page and must be passed on.
  if (message != RegisteredMessage(kMsgPassedEdited)) {
    CPropertyPagePropView::OnKeloMessage(message, parameter);
    return;
  }
  // Reads the value now, on delivery. Several quick edits may post several messages, and each of
  // them shows the value as it then stands.
  if (edited_passed_.IsValid()) ShowStatus(IsPassedValue(edited_passed_.GetValueULong()));
}

}  // namespace kelo::dialogs
