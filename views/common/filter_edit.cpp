/*
 * A text box that checks its content against a regular expression. While typing, each edit is
 * first worked out as a candidate text and let through only if it could still grow into a match;
 * OnText() undoes changes that came another way. When the focus leaves, the text must match in
 * full, and the result in valid_display_ drives both ApplyColours() and PlaceUnderline(). The
 * expression is either shared and fixed, or the field's own, compiled from pattern_ when needed
 * and, if so configured, dropped again with the focus.
 */
#include "views/common/filter_edit.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/window.h>

#include <algorithm>
#include <optional>

#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"

namespace kelo::views {

namespace {

constexpr int kWaveHeight = 3;  // down 2 pixels and up again
constexpr int kWaveStep = 2;
// The width of the line under an empty text, which would otherwise have nothing to underline.
constexpr int kEmptyTextWave = 6;

// The wavy line under a text that does not match, drawn in the field's
// background over its lower edge.
class CWavyUnderline : public wxWindow {
 public:
  // The line is a child of the field's parent, a sibling of the field, so its position is in the
  // parent's terms and does not follow the field by itself.
  CWavyUnderline(wxWindow* parent, wxTextCtrl& field)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(kEmptyTextWave, kWaveHeight), wxBORDER_NONE),
        field_(field) {
    // With this style wxWidgets does not erase the background, so OnPaint() has to fill the whole
    // area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CWavyUnderline::OnPaint, this);
    // A click on the line is meant for the field.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { field_.SetFocus(); });
    Hide();
  }
  bool AcceptsFocus() const override { return false; }
  void SetPen(const wxColour& colour) {
    pen_ = colour;
    Refresh();
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBrush(wxBrush(field_.GetBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetPen(wxPen(pen_, 1));
    bool down = true;
    for (int x = 0; x < size.x; x += kWaveStep) {
      // The strokes alternate: at x = 0 from (0, 0) to (2, 2), at x = 2 from (2, 2) to (4, 0), and
      // so on.
      const int from = down ? 0 : kWaveStep;
      dc.DrawLine(x, from, x + kWaveStep, kWaveStep - from);
      down = !down;
    }
  }

  wxTextCtrl& field_;
  wxColour pen_{255, 0, 0};
};

}  // namespace

CFilterEdit::CFilterEdit(wxWindow* parent, int id, bool validate_on_input, bool release_on_kill_focus,
                         std::shared_ptr<const boost::regex> shared, long style)
    : wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style),
      validate_on_input_(validate_on_input),
      release_on_kill_focus_(release_on_kill_focus),
      shared_(std::move(shared)) {
  // A field that releases its expression waits for the first focus to compile it; one that keeps
  // it compiles now.
  if (!shared_ && !release_on_kill_focus_) EnsureExpression();
  underline_ = kelo::ui::MakeChildWindow<CWavyUnderline>(parent, *this);
  Bind(wxEVT_CHAR, &CFilterEdit::OnChar, this);
  Bind(wxEVT_KEY_DOWN, &CFilterEdit::OnKeyDown, this);
  Bind(wxEVT_TEXT, &CFilterEdit::OnText, this);
  Bind(wxEVT_TEXT_PASTE, &CFilterEdit::OnPaste, this);
  Bind(wxEVT_TEXT_CUT, &CFilterEdit::OnCut, this);
  Bind(wxEVT_SET_FOCUS, &CFilterEdit::OnSetFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CFilterEdit::OnKillFocus, this);
  // Size, move and show each displace the line. Skip() leaves the event to the text box's own
  // handling.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    PlaceUnderline();
    event.Skip();
  });
  Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
    PlaceUnderline();
    event.Skip();
  });
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    PlaceUnderline();
    event.Skip();
  });
  ApplyColours();
}

CFilterEdit::~CFilterEdit() {
  // The line belongs to the parent and would outlive the field, with field_ referring to a
  // destroyed control.
  if (underline_) underline_->Destroy();
}

const boost::regex* CFilterEdit::Expression() const { return shared_ ? shared_.get() : own_.get(); }

// Does nothing when an expression is already there, so it can be called on every focus.
void CFilterEdit::EnsureExpression() {
  if (shared_ || own_) return;
  try {
    own_ = std::make_unique<boost::regex>(pattern_);
  } catch (const boost::regex_error&) {
    // SetRegEx stores only patterns that compiled.
    own_ = std::make_unique<boost::regex>(".*");
  }
}

bool CFilterEdit::SetRegEx(const std::string& pattern) {
  if (shared_) return false;
  // Compiled into a local first: a bad pattern leaves both pattern_ and the current expression as
  // they were.
  boost::regex compiled;
  try {
    compiled.assign(pattern);
  } catch (const boost::regex_error& error) {
    kelo::ui::ShowMessageBox(this, std::string("SetRegEx failed:\r\n") + error.what(), "", kelo::ui::MB_OK);
    return false;
  }
  // Without a compiled expression only the pattern is stored; the next focus or check compiles it.
  if (own_) *own_ = std::move(compiled);
  pattern_ = pattern;
  return true;
}

namespace {

// Runs a match with the expression given, or with the pattern compiled for
// the call while the field holds none.
template <class Match>
bool WithExpression(const boost::regex* expression, const std::string& pattern, Match match) {
  // boost::regex_error derives from std::runtime_error, so a pattern that fails to compile here
  // ends in the same "no match" answer.
  try {
    if (expression) return match(*expression);
    return match(boost::regex(pattern));
  } catch (const std::runtime_error&) {
    // Also a match that grew too complex: the text is not taken.
    return false;
  }
}

}  // namespace

// The whole text must match, and an empty text gets no exception here, unlike in Accepts().
bool CFilterEdit::IsValid() const {
  const std::string text = GetValue().utf8_string();
  return WithExpression(Expression(), pattern_,
                        [&](const boost::regex& expression) { return boost::regex_match(text, expression); });
}

// Asks whether the text matches or is the beginning of a match. For the pattern \d{3}, "12" is
// accepted and "1a" is not. Empty is accepted whatever the pattern, so the field can be cleared.
bool CFilterEdit::Accepts(const std::string& text) const {
  if (text.empty()) return true;
  return WithExpression(Expression(), pattern_, [&](const boost::regex& expression) {
    boost::smatch match;
    return boost::regex_match(text, match, expression, boost::match_default | boost::match_partial);
  });
}

void CFilterEdit::SetErrorDisplay(bool show, bool by_colour, bool by_underline) {
  show_errors_ = show;
  error_by_colour_ = by_colour;
  // Some mark has to remain: when neither way is chosen, the underline is used.
  error_by_underline_ = by_underline || !by_colour;
  ApplyColours();
  PlaceUnderline();
}

void CFilterEdit::SetFocusBackground(const wxColour& colour) {
  colours_.focus_background = colour;
  ApplyColours();
}
void CFilterEdit::SetFocusText(const wxColour& colour) {
  colours_.focus_text = colour;
  ApplyColours();
}
void CFilterEdit::SetNormalBackground(const wxColour& colour) {
  colours_.normal_background = colour;
  ApplyColours();
}
void CFilterEdit::SetNormalText(const wxColour& colour) {
  colours_.normal_text = colour;
  ApplyColours();
}
void CFilterEdit::SetErrorBackground(const wxColour& colour) {
  colours_.error_background = colour;
  ApplyColours();
  // The underline's pen is one of the two error colours, so it is renewed here and in
  // SetErrorText() but not for the other colours.
  PlaceUnderline();
}
void CFilterEdit::SetErrorText(const wxColour& colour) {
  colours_.error_text = colour;
  ApplyColours();
  PlaceUnderline();
}

bool CFilterEdit::SetToolTip(wxWindow* parent, int control_id, const std::string& text) {
  // The field itself is tried first; another control is looked up below `parent`, which may be
  // null.
  wxWindow* tool = GetId() == control_id ? this : parent ? parent->FindWindow(control_id) : nullptr;
  if (!tool) return false;
  tool->SetToolTip(wxString::FromUTF8(text));
  return true;
}

void CFilterEdit::SetMaxLength(unsigned long length) {
  // Kept here as well because PasteText() has to cut the text itself; 0 means no limit there.
  max_length_ = length;
  wxTextCtrl::SetMaxLength(length);
}

bool CFilterEdit::ShowsUnderline() const { return underline_ && underline_->IsShown(); }

// Replaces the characters from `from` up to but not including `to`: in "abcd", 1 to 3 with "X"
// gives "aXd". When the result is refused the box is not touched.
bool CFilterEdit::TryReplace(long from, long to, const std::string& text) {
  const wxString value = GetValue();
  const wxString candidate = value.Left(from) + wxString::FromUTF8(text) + value.Mid(to);
  if (validate_on_input_ && !Accepts(candidate.utf8_string())) return false;
  Replace(from, to, wxString::FromUTF8(text));
  return true;
}

void CFilterEdit::PasteText(const std::string& text) {
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  wxString pasted = wxString::FromUTF8(text);
  if (max_length_ > 0) {
    // The selected characters are replaced and do not count: with a limit of 5 and two of "abcd"
    // selected, 2 are kept and 3 can be pasted. The cut comes before the check, so the text that
    // is checked is the one that would be inserted.
    const size_t kept = GetValue().length() - static_cast<size_t>(to - from);
    pasted = pasted.Left(max_length_ > kept ? max_length_ - kept : 0);
  }
  TryReplace(from, to, pasted.utf8_string());
}

void CFilterEdit::OnChar(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Control characters and shortcuts with Ctrl or Alt are not typed text and go on to the box;
  // what they change is still seen by OnText().
  const bool typed = event.GetUnicodeKey() >= WXK_SPACE && !event.ControlDown() && !event.AltDown();
  if (!validate_on_input_ || (key != WXK_BACK && !typed)) {
    event.Skip();
    return;
  }
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  wxString candidate = GetValue();
  if (key == WXK_BACK) {
    // Without a selection Backspace takes the character before the caret; at the start of the text
    // it takes none.
    if (from == to && from > 0) --from;
    candidate.erase(from, to - from);
  } else {
    candidate = candidate.Left(from) + wxString(static_cast<wxChar>(event.GetUnicodeKey())) + candidate.Mid(to);
  }
  // Not skipping the event swallows the key, so a refused character never appears.
  if (Accepts(candidate.utf8_string())) event.Skip();
}

void CFilterEdit::OnKeyDown(wxKeyEvent& event) {
  // A key press withdraws the error display; the text is judged again when the focus leaves.
  ShowValidity(true);
  const int key = event.GetKeyCode();
  // Delete is handled here by hand. Shift+Delete is left to the box, where it means cut.
  if (validate_on_input_ && (key == WXK_DELETE || key == WXK_NUMPAD_DELETE) && !event.ShiftDown()) {
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    // With the caret at the end there is nothing to delete, and the range stays empty.
    if (from == to) to = std::min(to + 1, GetLastPosition());
    TryReplace(from, to, std::string());
    return;
  }
  event.Skip();
}

void CFilterEdit::OnText(wxCommandEvent& event) {
  // An event raised while the old text is being put back must be neither checked nor recorded.
  if (restoring_) return;
  const std::string text = GetValue().utf8_string();
  if (!validate_on_input_ || Accepts(text)) {
    // The last good text, to which a later refused change returns.
    accepted_ = text;
    ShowValidity(true);
    PlaceUnderline();
    event.Skip();
    return;
  }
  // A change that reached the box another way and can never match is undone.
  restoring_ = true;
  const long caret = GetInsertionPoint();
  ChangeValue(wxString::FromUTF8(accepted_));
  // One step back suits a single inserted character: a caret at 4 after the insertion returns to
  // 3. The limit covers a restored text that is shorter.
  SetInsertionPoint(std::min<long>(caret > 0 ? caret - 1 : 0, GetLastPosition()));
  restoring_ = false;
}

void CFilterEdit::OnPaste(wxClipboardTextEvent&) {
  // The box's own paste is replaced by one that is checked and cut to the limit.
  std::optional<std::string> text;
  if (wxTheClipboard->Open()) {
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
      wxTextDataObject data;
      if (wxTheClipboard->GetData(data)) text = data.GetText().utf8_string();
    }
    wxTheClipboard->Close();
  }
  // A clipboard without text changes nothing, while an empty text still replaces the selection.
  if (text) PasteText(*text);
}

void CFilterEdit::OnCut(wxClipboardTextEvent& event) {
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  wxString candidate = GetValue();
  candidate.erase(from, to - from);
  // The text that would remain is checked; without Skip() the cut does not take place.
  if (!validate_on_input_ || Accepts(candidate.utf8_string())) event.Skip();
}

void CFilterEdit::OnSetFocus(wxFocusEvent& event) {
  EnsureExpression();
  // The state is passed in because HasFocus() need not show the change yet while the focus event
  // is being handled.
  ApplyColours(true);
  Refresh();
  event.Skip();
}

void CFilterEdit::OnKillFocus(wxFocusEvent& event) {
  // Checked before the expression is released; the other way round, the pattern would be compiled
  // once more for this check.
  ShowValidity(IsValid());
  if (release_on_kill_focus_ && !shared_) own_.reset();
  ApplyColours(false);
  Refresh();
  event.Skip();
}

bool CFilterEdit::Enable(bool enable) {
  const bool changed = wxTextCtrl::Enable(enable);
  ApplyColours();
  PlaceUnderline();
  return changed;
}

void CFilterEdit::ShowValidity(bool valid) {
  // Called on every key, so an unchanged state returns before any repainting.
  if (valid == valid_display_) return;
  valid_display_ = valid;
  ApplyColours();
  PlaceUnderline();
  Refresh();
}

void CFilterEdit::ApplyColours(std::optional<bool> focused) {
  wxColour background;
  wxColour text;
  // The first case that applies wins: disabled or read-only, then error, then focus, then normal.
  // With errors hidden, an invalid text still takes the error branch and gets the theme's colours.
  // A colour left unset resets the window to its default.
  if (!IsEnabled() || !IsEditable()) {
    // The defaults of the theme.
  } else if (!valid_display_ && error_by_colour_) {
    if (show_errors_) {
      background = colours_.error_background;
      text = colours_.error_text;
    }
  } else if (focused.value_or(HasFocus())) {
    background = colours_.focus_background;
    text = colours_.focus_text;
  } else {
    background = colours_.normal_background;
    text = colours_.normal_text;
  }
  SetBackgroundColour(background);
  SetForegroundColour(text);
}

void CFilterEdit::PlaceUnderline() {
  if (!underline_) return;
  auto* line = static_cast<CWavyUnderline*>(underline_.get());
  const bool wanted = !valid_display_ && show_errors_ && error_by_underline_ && IsEditable() && IsShown();
  const wxSize client = GetClientSize();
  const int text_height = GetCharHeight();
  // The text stands centred; the line needs more than 2 pixels below it.
  const int text_bottom = (client.y + text_height) / 2;
  // At a client height of 24 and a text height of 16 the text ends at 20 and leaves 4 pixels,
  // enough for the line. At a height of 20 it leaves 2, and the line is hidden.
  if (!wanted || client.y - text_bottom <= kWaveStep) {
    line->Hide();
    return;
  }
  // The space above the text also serves as the side margin, 4 in the first case.
  const int inset = std::max(0, (client.y - text_height) / 2);
  const int room = std::max(0, client.x - 2 * inset);
  const wxString text = GetValue();
  const int width = text.empty() ? kEmptyTextWave : std::min(GetTextExtent(text).x, room);
  int left = inset;
  // With a client width of 100, an inset of 4 and a text 40 wide, room is 92: left becomes 4 + 26
  // = 30 when centred and 4 + 52 = 56 when right-aligned.
  if (HasFlag(wxTE_CENTRE)) left += (room - width) / 2;
  else if (HasFlag(wxTE_RIGHT)) left += room - width;
  const wxPoint origin = GetPosition() + GetClientAreaOrigin();
  // When the field already shows the error background, a line in that colour would vanish, so the
  // error text colour is used.
  line->SetPen(error_by_colour_ ? colours_.error_text : colours_.error_background);
  line->SetSize(origin.x + left, origin.y + text_bottom, std::max(width, 1), kWaveHeight);
  line->Show();
  // The line overlaps its sibling, the field, and must lie above it to be seen.
  line->Raise();
}

}  // namespace kelo::views
