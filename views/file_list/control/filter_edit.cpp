/*
 * Filters typing against a regular expression. Each text change is tested for whether it can still
 * grow into a match; if so it becomes the last accepted text, otherwise that text is put back. The
 * stricter full match is tested when the focus leaves and decides the colours.
 */
#include "views/file_list/control/filter_edit.h"

namespace kelo::views::file_list {

// As typed in the filter page: a date, one blank and a time.
const char* const kDateTimePattern =
    "(^((((31(\\/|-|\\.)(0?[13578]|1[02]))|((29|30)(\\/|-|\\.)(0?[13-9]|1[0-2])))(\\/|-|\\.)(1[6-9]|[2-9]\\d)?\\d{2})|"
    "(29(\\/|-|\\.)0?2(\\/|-|\\.)(((1[6-9]|[2-9]\\d)?(0[48]|[2468][048]|[13579][26])|((16|[2468][048]|[3579][26])00))))|"
    "(0?[1-9]|1\\d|2[0-8])(\\/|-|\\.)((0?[1-9])|(1[0-2]))(\\/|-|\\.)((1[6-9]|[2-9]\\d)?\\d{2})) "
    "(20|21|22|23|[0-1]?\\d):[0-5]?\\d:[0-5]?\\d$){0,1}";
// The whole expression is optional, which lets the empty text match. "7:5:9" matches; "24" cannot
// begin a match, so typing the 4 is undone and "2" remains.
const char* const kTimePattern = "(^(20|21|22|23|[0-1]?\\d):[0-5]?\\d:[0-5]?\\d$){0,1}";

// Until SetRegEx is called, ".*" lets ordinary input through.
CFilterEdit::CFilterEdit(wxWindow* parent, int id) : wxTextCtrl(parent, id), expression_(".*") {
  pattern_ = ".*";
  Bind(wxEVT_TEXT, &CFilterEdit::OnText, this);
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    ShowValidity(true);
    // Without Skip the key would not reach the text field.
    event.Skip();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    ShowValidity(IsValid());
    event.Skip();
  });
}

bool CFilterEdit::SetRegEx(const std::string& pattern) {
  try {
    expression_.assign(pattern);
  } catch (const boost::regex_error&) {
    return false;
  }
  // Set only after the expression compiled, so pattern_ and expression_ agree.
  pattern_ = pattern;
  return true;
}

bool CFilterEdit::IsValid() const {
  const std::string text = GetValue().utf8_string();
  try {
    return boost::regex_match(text, expression_);
  } catch (const std::runtime_error&) {
    return false;
  }
}

bool CFilterEdit::Accepts(const std::string& text) const {
  if (text.empty()) return true;
  try {
    boost::smatch match;
    // With match_partial, a text that ends in the middle of a possible match also returns true,
    // such as "12:3" for a time.
    return boost::regex_match(text, match, expression_, boost::match_default | boost::match_partial);
  } catch (const std::runtime_error&) {
    return false;
  }
}

void CFilterEdit::OnText(wxCommandEvent& event) {
  // Ignores events raised while the old text is being restored.
  if (restoring_) return;
  const std::string text = GetValue().utf8_string();
  if (Accepts(text)) {
    accepted_ = text;
    event.Skip();
    return;
  }
  // A change that can never match is undone, wherever it came from.
  restoring_ = true;
  const long caret = GetInsertionPoint();
  ChangeValue(wxString::FromUTF8(accepted_));
  // The caret moves back over the refused character: after the 4 in "24" it goes from 2 to 1. It
  // stays between 0 and the end of the restored text.
  SetInsertionPoint(std::min<long>(caret > 0 ? caret - 1 : 0, GetLastPosition()));
  restoring_ = false;
}

void CFilterEdit::ShowValidity(bool valid) {
  if (valid == valid_display_) return;
  valid_display_ = valid;
  SetBackgroundColour(valid ? wxNullColour : wxColour(255, 0, 0));
  SetForegroundColour(valid ? wxNullColour : *wxWHITE);
  Refresh();
}

}  // namespace kelo::views::file_list
