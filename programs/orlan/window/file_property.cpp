#include "programs/orlan/window/file_property.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

#include <memory>

namespace kelo::orlan {

namespace {

constexpr int kFileChild = 0;
constexpr int kPathChild = 1;
constexpr int kDescriptionChild = 2;

// Two slots made within a second would share a name, which a grid refuses.
wxString SlotName(const wxPropertyGrid& grid) {
  const wxString stamp = "CFP-" + wxDateTime::Now().Format("%Y-%m-%d %H:%M:%S");
  wxString name = stamp;
  for (int count = 2; grid.GetPropertyByName(name) != nullptr; ++count) name = stamp + wxString::Format("-%d", count);
  return name;
}

}  // namespace

CustomFileProp::CustomFileProp(const wxString& label, const wxString& name, const wxString& value)
    : wxFileProperty(label, name, value) {
  // The value is the whole path; the children show its parts.
  SetAttribute(wxPG_FILE_SHOW_FULL_PATH, true);
  AddPrivateChild(new wxStringProperty(_("File"), "efpFile", _("(auto)")));
  AddPrivateChild(new wxStringProperty(_("Path"), "efpPath", _("(auto)")));
  AddPrivateChild(new wxStringProperty(_("Description"), "efpDescription", wxString()));
  Item(kFileChild)->Enable(false);
  Item(kPathChild)->Enable(false);
}

void CustomFileProp::OnSetValue() {
  wxFileProperty::OnSetValue();
  if (GetChildCount() <= kDescriptionChild) return;
  const wxString chosen = GetValue().GetString();
  if (chosen.empty() || chosen == _("(select)")) return;
  const wxString previous_path = Item(kPathChild)->GetValueAsString();
  const wxFileName file(chosen);
  const wxString folder = file.GetPathWithSep().empty() ? wxString() : file.GetVolume().empty()
                                                                           ? file.GetPath()
                                                                           : file.GetVolume() + ":" + file.GetPath();
  if (!folder.empty()) Item(kPathChild)->SetValue(folder);
  Item(kFileChild)->SetValue(file.GetFullName());
  extension_ = file.GetExt();
  wxPropertyGrid* grid = GetGrid();
  if (grid == nullptr) return;
  if (previous_path == _("(auto)")) AppendEmptySlot(grid);
  grid->Refresh();
}

// After the grid has taken this value: it does not expect its list to grow
// while it sets one.
void CustomFileProp::AppendEmptySlot(wxPropertyGrid* grid) const {
  grid->CallAfter([grid] {
    // The grid owns its properties.
    grid->Append(std::make_unique<CustomFileProp>(_("File"), SlotName(*grid), _("(select)")).release());
    grid->Refresh();
  });
}

wxVariant CustomFileProp::ChildChanged(wxVariant& this_value, int child_index, wxVariant& child_value) const {
  if (child_index == kDescriptionChild) {
    Item(kDescriptionChild)->SetValue(child_value.GetString());
    if (wxPropertyGrid* grid = GetGrid()) grid->Refresh();
  }
  return this_value;
}

}  // namespace kelo::orlan
