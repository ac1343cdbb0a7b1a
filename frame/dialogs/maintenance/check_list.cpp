#include "frame/dialogs/maintenance/check_list.h"

#include <wx/checklst.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cstdint>

#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"
#include "kits/dialog_kit/property_page_dynamic.h"
#include "frame/dialogs/maintenance/maintenance_texts.h"

namespace kelo::dialogs::maintenance {
namespace {

constexpr int kButtonHeightMetric = 6;

void* AsItemData(int index) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(index)); }
int FromItemData(void* data) { return static_cast<int>(reinterpret_cast<std::intptr_t>(data)); }

void InsertShown(wxCheckListBox& box, const ShownEntry& entry, unsigned position) {
  box.Insert(ToWx(entry.text), position, AsItemData(entry.loaded_index));
  box.Check(position, entry.checked);
}

}  // namespace

int ButtonHeight() { return CDynamicDialogTemplateExt::GetMetric(kButtonHeightMetric); }

void SetMaintenanceTexts(CPropertyPageDynamic& page, UINT title) {
  page.SetText(kTextGroup, kTextMaintenance);
  page.SetText(kTextTitle, title);
  page.SetText(kTextHeaderTitle, title);
}

int WidestText(CPropertyPageDynamic& page, std::initializer_list<UINT> texts) {
  int widest = 0;
  for (UINT text : texts)
    widest = std::max(widest, page.GetTemplateBuilder().MeasureText(LoadDialogText(text), page.GetUnits(), 0).cx);
  return widest;
}

std::vector<ShownEntry> ReadShown(const wxCheckListBox& box) {
  std::vector<ShownEntry> shown;
  for (unsigned i = 0; i < box.GetCount(); ++i)
    shown.push_back({FromWx(box.GetString(i)), box.IsChecked(i), FromItemData(box.GetClientData(i))});
  return shown;
}

void FillShown(wxCheckListBox& box, const std::vector<ShownEntry>& entries) {
  wxWindowUpdateLocker frozen(&box);
  box.Clear();
  for (const ShownEntry& entry : entries) AppendShown(box, entry);
}

void AppendShown(wxCheckListBox& box, const ShownEntry& entry) { InsertShown(box, entry, box.GetCount()); }

bool MoveSelected(wxCheckListBox& box, int step) {
  const int from = box.GetSelection();
  const int to = from + step;
  if (from == wxNOT_FOUND || to < 0 || to >= static_cast<int>(box.GetCount())) return false;
  const ShownEntry entry{FromWx(box.GetString(from)), box.IsChecked(from), FromItemData(box.GetClientData(from))};
  box.Delete(from);
  InsertShown(box, entry, static_cast<unsigned>(to));
  box.SetSelection(to);
  return true;
}

void EnableMoves(const wxCheckListBox* box, wxWindow* up, wxWindow* down) {
  const int selected = box ? box->GetSelection() : wxNOT_FOUND;
  const int count = box ? static_cast<int>(box->GetCount()) : 0;
  if (up) up->Enable(selected != wxNOT_FOUND && count >= 2 && selected > 0);
  if (down) down->Enable(selected != wxNOT_FOUND && count >= 2 && selected < count - 1);
}

}  // namespace kelo::dialogs::maintenance
