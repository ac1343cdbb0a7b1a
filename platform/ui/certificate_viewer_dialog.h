// CCertificateViewerDialog: the window of the certificate viewer. It only
// shows: every field is a read-only text that can be selected and copied,
// and OK (or Escape) closes it; nothing is installed, exported or changed.
// Shown modally from the stack, its child windows owned by the toolkit.
// GUI thread only.
#pragma once

#include <wx/dialog.h>

#include <vector>

class wxFlexGridSizer;

#include "platform/ui/certificate_view_fields.h"

namespace kelo::ui {

class CCertificateViewerDialog : public wxDialog {
 public:
  // `owner` may be null: the dialog then opens without one.
  CCertificateViewerDialog(wxWindow* owner, const std::string& title, const std::vector<CCertificateField>& fields);

  // The text shown under the field's name; empty for a name it lacks.
  std::string FieldText(const char* name) const;
  // Ends the dialog as its buttons do, for whoever drives it.
  using wxDialog::EndDialog;

 private:
  void AddField(wxWindow* panel, wxFlexGridSizer* grid, const CCertificateField& field);
};

}  // namespace kelo::ui
