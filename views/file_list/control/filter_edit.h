// CFilterEdit: a text field that takes only input that can still become a
// match of its expression (partial matching), and shows a text that does
// not fully match in the error colours once it loses the focus, until the
// next key press.
#pragma once

#include <wx/textctrl.h>

#include <boost/regex.hpp>
#include <string>

namespace kelo::views::file_list {

// The patterns of the value fields; both accept the empty text. A day and
// month are checked against the month's length, 29 February against leap
// years; only "/", "-" and "." separate them.
extern const char* const kDateTimePattern;
extern const char* const kTimePattern;

class CFilterEdit : public wxTextCtrl {
 public:
  CFilterEdit(wxWindow* parent, int id);

  // False, keeping the expression before, for a pattern that does not compile.
  bool SetRegEx(const std::string& pattern);
  const std::string& pattern() const { return pattern_; }
  // The whole text matches.
  bool IsValid() const;
  // Whether a text could still become a match.
  bool Accepts(const std::string& text) const;
  bool ShowsError() const { return !valid_display_; }

 private:
  void OnText(wxCommandEvent& event);
  void ShowValidity(bool valid);

  boost::regex expression_;
  std::string pattern_;
  std::string accepted_;
  bool valid_display_ = true;
  bool restoring_ = false;
};

}  // namespace kelo::views::file_list
