// CColourPopup: the borderless window that drops down under a colour
// button or a colour row and offers the palette grid, the default box and
// the custom box (the colour dialog). It reports the colour under the
// pointer and the final choice to its owner through a callback, holds the
// mouse while open and destroys itself once the choice is made.
//
// The owner must Detach before it goes while the pop-up is still open.
// GUI thread only.
#pragma once

#include <wx/popupwin.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/base/pass_key.h"
#include "views/colour_popup/colour_popup_model.h"

namespace kelo::views::colour {

enum class PopupMessage { kChanged, kAccepted, kCancelled };

struct PopupSetup {
  Colour initial = 0;
  std::string default_text;
  std::string custom_text;
  // The colour the default box stands for; none: kDefaultColour.
  std::optional<Colour> concrete_default;
  int margin = 2;
  bool adjust_cell_size = false;
  // A release finishes only after a press inside the pop-up's capture.
  bool require_press = true;
  // Tool-tip names in palette order; none: the palette's own names.
  const std::array<const char*, kPaletteSize>* names = nullptr;
};

class CColourPopup : public wxPopupWindow {
 public:
  using Report = std::function<void(PopupMessage message, Colour colour)>;
  // Answers the colour dialog: the chosen colour, none when cancelled.
  using ColourDialog = std::function<std::optional<Colour>(wxWindow* parent, Colour initial)>;

  // Opens at (x, y) in screen terms under an owner window of that height.
  static CColourPopup* Open(wxWindow* owner, wxPoint position, int owner_height, const PopupSetup& setup,
                            Report report, ColourDialog dialog = nullptr);

  void Detach() { report_ = nullptr; }
  const CColourPopupModel& Model() const { return model_; }
  int GetCurrentCell() const { return current_; }
  int GetChosenCell() const { return chosen_; }
  Colour GetCurrentColour() const { return current_colour_; }
  // What the keys and the pointer do, also for tests.
  bool HandleKey(int key_code);
  void MoveHighlight(int cell);
  void PointerAt(wxPoint client);
  void Press() { pressed_ = true; }
  void Release(wxPoint client);
  void Finish(PopupMessage message);

  // For Open alone.
  CColourPopup(wxWindow* owner, kelo::PassKey<CColourPopup>, const PopupSetup& setup, Report report,
               ColourDialog dialog);

 private:
  void OnPaint(wxPaintEvent& event);
  void PaintCell(wxDC& dc, int cell);

  CColourPopupModel model_;
  PopupSetup setup_;
  Report report_;
  ColourDialog dialog_;
  int current_ = kNoCell;
  int chosen_ = kNoCell;
  Colour initial_ = 0;
  Colour current_colour_ = 0;
  bool pressed_ = false;
  bool finished_ = false;
};

}  // namespace kelo::views::colour
