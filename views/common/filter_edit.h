// CFilterEdit: a text field that takes only input that can still become a
// match of its regular expression (partial matching) and, once it loses the
// focus, shows a text that does not match as a whole: by the error colours
// or by a wavy underline (the default), until the next key press.
//
// The expression is the field's own, or one the caller shares at
// construction (then SetRegEx is refused). With release on kill focus the
// field frees its own compiled expression while it has no focus and
// compiles its pattern again on the next focus.
//
// GUI thread only. The underline is a window of the field's parent drawn
// over the field's lower edge, since a native text box paints itself; the
// field owns it and destroys it with itself.
#pragma once

#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <boost/regex.hpp>
#include <memory>
#include <optional>
#include <string>

namespace kelo::views {

class CFilterEdit : public wxTextCtrl {
 public:
  CFilterEdit(wxWindow* parent, int id, bool validate_on_input = true, bool release_on_kill_focus = false,
              std::shared_ptr<const boost::regex> shared = nullptr, long style = 0);
  ~CFilterEdit() override;

  // Only for a field with an expression of its own. A pattern that does not
  // compile is shown in a "SetRegEx failed" box and refused (false): the
  // expression and pattern before stay in use.
  bool SetRegEx(const std::string& pattern);
  const std::string& pattern() const { return pattern_; }
  // The whole text matches.
  virtual bool IsValid() const;
  // Whether a text could still become a match; the empty text always can.
  bool Accepts(const std::string& text) const;

  void SetValidateOnInput(bool on) { validate_on_input_ = on; }
  // Errors shown by colour, by underline, or (neither chosen) by underline.
  void SetErrorDisplay(bool show, bool by_colour, bool by_underline);
  void SetFocusBackground(const wxColour& colour);
  void SetFocusText(const wxColour& colour);
  void SetNormalBackground(const wxColour& colour);
  void SetNormalText(const wxColour& colour);
  void SetErrorBackground(const wxColour& colour);
  void SetErrorText(const wxColour& colour);
  // Gives the window `control_id` below `parent` (this field when it is
  // the one) the tip; false when there is no such window.
  bool SetToolTip(wxWindow* parent, int control_id, const std::string& text);
  using wxTextCtrl::SetToolTip;
  // The limit of typed and pasted text; 0 is none.
  void SetMaxLength(unsigned long length) override;
  bool Enable(bool enable = true) override;

  bool ShowsError() const { return !valid_display_; }
  // Whether the wavy underline is on screen.
  bool ShowsUnderline() const;
  // Pastes text as the clipboard would (checked and cut to the limit).
  void PasteText(const std::string& text);

 private:
  struct Colours {
    wxColour focus_background{255, 255, 255};
    wxColour focus_text{0, 0, 0};
    wxColour normal_background{255, 255, 255};
    wxColour normal_text{0, 0, 0};
    wxColour error_background{255, 0, 0};
    wxColour error_text{255, 255, 255};
  };

  const boost::regex* Expression() const;
  void EnsureExpression();
  void OnChar(wxKeyEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnText(wxCommandEvent& event);
  void OnPaste(wxClipboardTextEvent& event);
  void OnCut(wxClipboardTextEvent& event);
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  // Applies a change only when its result can still match.
  bool TryReplace(long from, long to, const std::string& text);
  void ShowValidity(bool valid);
  // The focus as the event tells it, else as the window has it now.
  void ApplyColours(std::optional<bool> focused = std::nullopt);
  void PlaceUnderline();

  bool validate_on_input_;
  bool release_on_kill_focus_;
  std::shared_ptr<const boost::regex> shared_;
  std::unique_ptr<boost::regex> own_;
  std::string pattern_ = ".*";
  std::string accepted_;
  unsigned long max_length_ = 0;
  bool valid_display_ = true;
  bool show_errors_ = true;
  bool error_by_colour_ = false;
  bool error_by_underline_ = true;
  bool restoring_ = false;
  Colours colours_;
  wxWeakRef<wxWindow> underline_;
};

}  // namespace kelo::views
