// A property-grid entry for a file attached with a description: the file
// chosen, its name and folder shown read-only beneath it, the description
// typed by the user. The last entry of a list is an empty slot; choosing a
// file in it appends the next empty slot, so one more file can always be
// added.
#pragma once

#include <wx/propgrid/props.h>

namespace kelo::orlan {

class CustomFileProp : public wxFileProperty {
 public:
  CustomFileProp(const wxString& label, const wxString& name, const wxString& value);

  void OnSetValue() override;
  wxVariant ChildChanged(wxVariant& this_value, int child_index, wxVariant& child_value) const override;
  const wxString& extension() const { return extension_; }

 private:
  void AppendEmptySlot(wxPropertyGrid* grid) const;

  wxString extension_;
};

}  // namespace kelo::orlan
