/*
 * Runs the pop-up window from opening to self-destruction, leaving geometry and cell arithmetic to
 * the model. Open builds the window, measures the two texts, has the model lay everything out and
 * then takes the mouse. Pointer moves and arrow keys meet in MoveHighlight, which reports each new
 * highlight. Releases, closing keys and a lost capture meet in Finish, which takes effect once,
 * sends the last report and queues the destruction.
 */
#include "views/colour_popup/colour_popup.h"

#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "platform/ui/child_window.h"

namespace kelo::views::colour {

namespace {

wxColour ToWx(Colour colour) { return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// Returns nothing when the user cancels. An initial kDefaultColour starts the dialog at black, as
// ToWx drops the top byte.
std::optional<Colour> SystemColourDialog(wxWindow* parent, Colour initial) {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(ToWx(initial));
  wxColourDialog dialog(parent, &data);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const wxColour chosen = dialog.GetColourData().GetColour();
  return static_cast<Colour>(chosen.Red()) | static_cast<Colour>(chosen.Green()) << 8 |
         static_cast<Colour>(chosen.Blue()) << 16;
}

wxColour Face() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE); }
wxColour Shadow() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW); }
wxColour Light() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT); }

wxRect ToWxRect(const PopupRect& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }

// Draws a one-pixel bevel, light at the left and top when raised and the reverse when sunken.
void Edge(wxDC& dc, const wxRect& rect, bool raised) {
  dc.SetPen(wxPen(raised ? Light() : Shadow()));
  dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetLeft(), rect.GetTop());
  dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
  dc.SetPen(wxPen(raised ? Shadow() : Light()));
  dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
  // DrawLine leaves out its end point, so the line runs one pixel further to cover the bottom left
  // corner.
  dc.DrawLine(rect.GetRight(), rect.GetBottom(), rect.GetLeft() - 1, rect.GetBottom());
}

}  // namespace

// Uses the system colour dialog unless the caller supplies its own. The texts and the concrete
// default go into the model here because Open lays it out right afterwards.
CColourPopup::CColourPopup(wxWindow* owner, kelo::PassKey<CColourPopup>, const PopupSetup& setup, Report report,
                           ColourDialog dialog)
    : wxPopupWindow(owner, wxBORDER_NONE),
      model_(setup.margin, setup.adjust_cell_size),
      setup_(setup),
      report_(std::move(report)),
      dialog_(dialog ? std::move(dialog) : ColourDialog(SystemColourDialog)),
      initial_(setup.initial),
      current_colour_(setup.initial) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  model_.SetTexts(setup.default_text, setup.custom_text);
  model_.SetConcreteDefault(setup.concrete_default);
  Bind(wxEVT_PAINT, &CColourPopup::OnPaint, this);
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { PointerAt(e.GetPosition()); });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Press(); });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { Release(e.GetPosition()); });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (!HandleKey(e.GetKeyCode())) e.Skip();
  });
  // wxWidgets expects a window that captures the mouse to handle its loss. Without the capture, a
  // release outside could no longer be seen, so the pop-up cancels.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { Finish(PopupMessage::kCancelled); });
}

// The position is only the wished top left corner; the model may shift the window to fit the
// screen. The pointer returned is good until the pop-up finishes, after which it destroys itself.
CColourPopup* CColourPopup::Open(wxWindow* owner, wxPoint position, int owner_height, const PopupSetup& setup,
                                 Report report, ColourDialog dialog) {
  // The owner's child until it finishes and destroys itself.
  auto* popup = kelo::ui::MakeChildWindow<CColourPopup>(owner, kelo::PassKey<CColourPopup>(), setup, std::move(report),
                                                        std::move(dialog));
  wxClientDC measure(popup);
  // Must be the font OnPaint uses, or the labels won't fit the boxes measured here.
  measure.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const wxSize default_text = setup.default_text.empty() ? wxSize() : measure.GetTextExtent(wxString::FromUTF8(setup.default_text));
  const wxSize custom_text = setup.custom_text.empty() ? wxSize() : measure.GetTextExtent(wxString::FromUTF8(setup.custom_text));
  const wxRect screen = wxGetClientDisplayRect();
  // wxRect's right and bottom are the last pixels inside, while Layout wants the first ones
  // outside: 1919 becomes 1920.
  popup->model_.Layout(position.x, position.y, {default_text.x, default_text.y}, {custom_text.x, custom_text.y},
                       {screen.GetRight() + 1, screen.GetBottom() + 1}, owner_height);
  const PopupRect& rect = popup->model_.GetWindowRect();
  popup->SetSize(rect.left, rect.top, rect.Width(), rect.Height());
  // Marks the cell of the initial colour without highlighting it. current_ stays kNoCell, so
  // accepting straight away gives back the initial colour.
  popup->chosen_ = popup->model_.FindCellForColour(setup.initial);
  popup->Show();
  popup->CaptureMouse();
  return popup;
}

// Does nothing when the cell is unchanged, so pointer moves within one cell send a single report.
void CColourPopup::MoveHighlight(int cell) {
  if (cell >= kPaletteSize) cell = kCustomCell;
  if (cell == current_) return;
  current_ = cell;
  Refresh(false);
  if (cell >= 0) SetToolTip(wxString::FromUTF8(setup_.names ? (*setup_.names)[cell] : kPalette[cell].name));
  const Colour colour = model_.ColourOfCell(cell, initial_);
  // The custom box has no colour until the dialog answers, so current_colour_ keeps its value
  // although the report carries the initial colour.
  if (cell != kCustomCell) current_colour_ = colour;
  if (report_) report_(PopupMessage::kChanged, colour);
}

void CColourPopup::PointerAt(wxPoint client) {
  const int cell = model_.HitTest(client.x, client.y);
  // Gaps and margins keep the last highlight instead of clearing it.
  if (cell != kNoCell) MoveHighlight(cell);
}

// With require_press set, a release that had no press before it is ignored. Otherwise a release
// inside accepts the highlighted cell, even when the pointer is over a gap, and one outside
// cancels.
void CColourPopup::Release(wxPoint client) {
  if (setup_.require_press && !pressed_) return;
  pressed_ = false;
  const wxRect inside(wxPoint(0, 0), GetSize());
  Finish(inside.Contains(client) ? PopupMessage::kAccepted : PopupMessage::kCancelled);
}

// Returns false for keys it doesn't use, which the key handler then skips for normal processing.
bool CColourPopup::HandleKey(int key) {
  switch (key) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE: Finish(PopupMessage::kAccepted); return true;
    case WXK_ESCAPE:
      current_colour_ = initial_;
      Finish(PopupMessage::kCancelled);
      return true;
    case WXK_DOWN: MoveHighlight(model_.CellDown(current_)); return true;
    case WXK_UP: MoveHighlight(model_.CellUp(current_)); return true;
    case WXK_RIGHT: MoveHighlight(model_.CellRight(current_)); return true;
    case WXK_LEFT: MoveHighlight(model_.CellLeft(current_)); return true;
    default: return false;
  }
}

void CColourPopup::Finish(PopupMessage message) {
  if (finished_) return;
  // Set before anything else, since the colour dialog runs its own event loop and events there
  // could call Finish again.
  finished_ = true;
  // The capture must be given up before the modal dialog opens, or the dialog wouldn't get the
  // mouse.
  if (HasCapture()) ReleaseMouse();
  if (message == PopupMessage::kCancelled) current_colour_ = initial_;
  if (message == PopupMessage::kAccepted && current_ == kCustomCell) {
    if (std::optional<Colour> chosen = dialog_(GetParent(), initial_)) {
      current_colour_ = *chosen;
    } else {
      // Cancelling the dialog cancels the whole pop-up; it doesn't return to the grid.
      message = PopupMessage::kCancelled;
      current_colour_ = initial_;
    }
  }
  // Moved to a local so that no later highlight can report after the final message.
  Report report = std::move(report_);
  report_ = nullptr;
  Hide();
  // Destroyed after this event: the caller may still be inside a handler.
  CallAfter([this] { Destroy(); });
  // Comes last, when the pop-up is hidden and its state is settled, because the owner's handler
  // may run any code, such as opening another pop-up.
  if (report) report(message, current_colour_);
}

void CColourPopup::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(Face()));
  dc.Clear();
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  if (model_.HasDefault()) PaintCell(dc, kDefaultCell);
  for (int cell = 0; cell < kPaletteSize; ++cell) PaintCell(dc, cell);
  if (model_.HasCustom()) PaintCell(dc, kCustomCell);
  Edge(dc, wxRect(GetClientSize()), true);
}

void CColourPopup::PaintCell(wxDC& dc, int cell) {
  const std::optional<PopupRect> found = model_.GetCellRect(cell);
  if (!found) return;
  const wxRect rect = ToWxRect(*found);
  const bool current = cell == current_;
  const bool chosen = cell == chosen_;
  dc.SetPen(*wxTRANSPARENT_PEN);
  // The chosen cell gets a light, sunken look. When it is also highlighted, the raised look of the
  // highlight wins.
  dc.SetBrush(wxBrush(chosen && !current ? Light() : Face()));
  dc.DrawRectangle(rect);
  if (current || chosen) Edge(dc, rect, current);
  // Room for the margin and the one-pixel edge: with margin 2 and an 18-pixel cell, the colour
  // square is 18 - 2 * 3 = 12 pixels wide.
  const int inset = model_.GetMargin() + 1;
  if (cell >= 0) {
    dc.SetPen(wxPen(Shadow()));
    dc.SetBrush(wxBrush(ToWx(kPalette[cell].colour)));
    dc.DrawRectangle(wxRect(rect).Deflate(inset));
    return;
  }
  wxRect text_area = rect;
  if (cell == kDefaultCell && setup_.concrete_default) {
    const int size = model_.GetCellSize();
    const wxRect swatch = wxRect(rect.x + 3, rect.y + 2, size, size).Deflate(inset);
    dc.SetPen(wxPen(Shadow()));
    dc.SetBrush(wxBrush(ToWx(*setup_.concrete_default)));
    dc.DrawRectangle(swatch);
  }
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.DrawLabel(wxString::FromUTF8(cell == kDefaultCell ? model_.GetDefaultText() : model_.GetCustomText()),
               text_area, wxALIGN_CENTER);
}

}  // namespace kelo::views::colour
