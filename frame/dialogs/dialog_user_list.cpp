#include "frame/dialogs/dialog_user_list.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include <cstdint>

#include "frame/app/user_session.h"
#include "frame/dialogs/user_list_entries.h"
#include "kits/dialog_kit/window_styles.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreUser;
using kelo::corelib::CKeloStorage;

namespace {

constexpr int kDialogWidth = 235;
constexpr int kComboHeight = 14;
constexpr int kStaticHeight = 8;

}  // namespace

wxChoice* CDialogUserList::GetCombo() const { return GetControlAs<wxChoice>(kIdCombo); }

UINT CDialogUserList::GetCaptionId() const { return 2650; }

bool CDialogUserList::BuildTemplate() {
  const int unit = CDynamicDialogTemplateExt::GetMetric(0);
  CControlDefinitions buttons;
  AddStandardButtons(buttons, kButtonOk | kButtonCancel);
  const int button_width = buttons.GetBounds().cx;
  const int group_width = kDialogWidth - 4 * unit - button_width;
  const int group_height = RoundUpToUnit(kComboHeight + 3 * unit, unit);

  CControlDefinitions list;
  list.Add(4700u, WS_VISIBLE | BS_GROUPBOX, unit, unit, group_width, group_height, kIdGroup, kClassButton);
  list.Add("", WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, 2 * unit, 3 * unit,
           group_width - 2 * unit, kComboHeight, kIdCombo, kClassComboBox);
  list.Add("", WS_VISIBLE | WS_GROUP | SS_NOPREFIX, unit, group_height + 2 * unit, group_width, kStaticHeight,
           kIdUserGroup, kClassStatic);
  for (int id : {kIdGroup, kIdCombo, kIdUserGroup}) GetAnchors().Add(id, kTopLeft, kTopRight);
  buttons.Offset(kDialogWidth - button_width - unit, 3 * unit / 2);
  list.Append(buttons);

  return GetTemplateBuilder().AddModalControls(GetCaptionId(), list, unit);
}

bool CDialogUserList::OnInitControls() {
  // The drop-down list opens as far as the desktop lets it: GTK takes no
  // height for it.
  if (LoadEntries()) FillEntries();
  return true;
}

bool CDialogUserList::LoadEntries() {
  CComVariant list;
  if (kelo::app::GetUserListFromEngine(engines_, &list, 0)) entries_ = list;
  return true;
}

bool CDialogUserList::FillEntries() {
  wxChoice* combo = GetCombo();
  if (!combo) return true;
  ForEachListEntry(entries_, [&](long index, const CKeloStorage& storage) {
    const CString text = ListEntryText(storage, false);
    if (!text.IsEmpty()) combo->Append(ToWx(text), reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
  });
  return true;
}

CString CDialogUserList::GetSelectedText() const {
  wxChoice* combo = GetCombo();
  if (!combo || combo->GetSelection() == wxNOT_FOUND) return CString();
  return FromWx(combo->GetString(combo->GetSelection()));
}

CKeloStorage CDialogUserList::GetSelectedStorage() const {
  wxChoice* combo = GetCombo();
  if (!combo || combo->GetSelection() == wxNOT_FOUND) return CKeloStorage();
  const auto index = static_cast<long>(reinterpret_cast<std::intptr_t>(combo->GetClientData(combo->GetSelection())));
  return ListEntryAt(entries_, index);
}

void CDialogUserList::SelectByName(const CString& name) {
  wxChoice* combo = GetCombo();
  if (!combo || combo->IsEmpty()) return;
  combo->SetSelection(FindByPrefix(*combo, name));
  ShowGroupOfSelection();
}

void CDialogUserList::OnControlCommand(int id, ControlNotification notification) {
  if (id == kIdCombo && notification == ControlNotification::kSelectionChanged) ShowGroupOfSelection();
}

void CDialogUserList::ShowGroupOfSelection() {
  const CKeloStorage selected = GetSelectedStorage();
  CString group;
  if (CKeloStoreUser::IsKindOf(selected)) group = CKeloStoreUser(selected).GetGroupName();
  if (auto* text = GetControlAs<wxStaticText>(kIdUserGroup)) text->SetLabel(ToWx(group));
}

}  // namespace kelo::dialogs
