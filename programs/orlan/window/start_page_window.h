// The window of the start page: an HTML window whose "input" and "select"
// elements are the program's form controls, the password field (32701) and
// the user list (32702).
// Ctrl+C copies the selected text as plain text, and nothing without a
// selection.
#pragma once

#include <wx/html/htmlwin.h>

#include <string>

namespace kelo::orlan {

class StartPageWindow : public wxHtmlWindow {
 public:
  explicit StartPageWindow(wxWindow* parent);

  // The fields' texts; empty when the page has no such field.
  std::string UserText() const;
  std::string PasswordText() const;
  void SetUserText(const std::string& text);

 private:
  void OnCopy(wxCommandEvent& event);
  void OnKey(wxKeyEvent& event);
};

}  // namespace kelo::orlan
