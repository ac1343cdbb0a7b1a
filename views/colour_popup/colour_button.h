// CColorButton: the push button that shows a colour and opens the colour
// pop-up under itself. It reports to its listener what the pop-up does:
// opened, closed, a colour chosen or the choice cancelled, and (when the
// chosen colour differs, or while tracking the pointer) the colour changed.
// The colour kDefaultColour is drawn in the button's default colour.
#pragma once

#include <wx/window.h>

#include <functional>
#include <string>

#include "views/colour_popup/colour_popup.h"

namespace kelo::views::colour {

enum class ButtonMessage { kChanged, kDropDown, kCloseUp, kAccepted, kCancelled };

class CColorButton : public wxWindow {
 public:
  using Listener = std::function<void(ButtonMessage message, Colour colour)>;
  static constexpr const char* kDefaultText = "Automatic";
  static constexpr const char* kCustomText = "More Colors...";

  CColorButton(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
  ~CColorButton() override;

  Colour GetColour() const { return colour_; }
  void SetColour(Colour colour);
  Colour GetDefaultColour() const { return default_colour_; }
  void SetDefaultColour(Colour colour);
  void SetTexts(std::string default_text, std::string custom_text);
  bool GetTrackSelection() const { return track_selection_; }
  void SetTrackSelection(bool on) { track_selection_ = on; }
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // Answers the pop-up's custom box (tests answer it themselves).
  void SetColourDialog(CColourPopup::ColourDialog dialog) { dialog_ = std::move(dialog); }

  // What a click does: opens the pop-up under the button.
  void DropDown();
  CColourPopup* GetPopup() const { return popup_; }
  // The colour the button shows now (the tracked one while tracking).
  Colour GetShownColour() const { return shown_; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnPopup(PopupMessage message, Colour colour);
  void Tell(ButtonMessage message, Colour colour);

  Colour colour_ = kDefaultColour;
  Colour shown_ = kDefaultColour;
  Colour default_colour_;
  std::string default_text_ = kDefaultText;
  std::string custom_text_ = kCustomText;
  bool popup_open_ = false;
  bool track_selection_ = false;
  CColourPopup* popup_ = nullptr;
  CColourPopup::ColourDialog dialog_;
  Listener listener_;
};

}  // namespace kelo::views::colour
