// COptionTreeItemColor: a row that shows a colour as a swatch (kind 3).
// Activating it opens the colour pop-up under the value; the pop-up's
// default box stands for the row's default colour.
//
// Options: 0x400 the colour under the pointer is taken at once, 0x20000
// swatch only, 0x40000 the text as "#BBGGRR" digits instead of
// "RGB (r, g, b)".
#pragma once

#include <cstdint>

#include "views/colour_popup/colour_popup.h"
#include "views/option_tree/option_tree_item.h"

namespace kelo::views::option_tree {

class COptionTreeList;

class COptionTreeItemColor : public COptionTreeItem {
 public:
  static constexpr unsigned kOptionLiveTracking = 0x400;
  static constexpr unsigned kOptionSwatchOnly = 0x20000;
  static constexpr unsigned kOptionHex = 0x40000;
  static constexpr const char* kDefaultText = "Automatique";
  static constexpr const char* kCustomText = "Autres couleurs...";

  COptionTreeItemColor() { SetKind(kKindColor); }
  ~COptionTreeItemColor() override;
  bool CreateColorItem(COptionTreeList& list, unsigned options);

  ColorRef GetColour() const { return colour_; }
  void SetColour(ColorRef colour) { colour_ = colour; }
  ColorRef GetDefaultColour() const { return default_colour_; }
  void SetDefaultColour(ColorRef colour) { default_colour_ = colour; }
  colour::CColourPopup* GetPopup() const { return popup_; }
  // Answers the pop-up's custom box (tests answer it themselves).
  void SetColourDialog(colour::CColourPopup::ColourDialog dialog) { dialog_ = std::move(dialog); }

  std::string GetValueText() const override;
  void DrawValue(wxDC& dc, const OptionRect& rect) override;
  void ShowEditor() override;
  void HideEditor() override;
  void OnUnselected() override { HideEditor(); }
  void DestroyEditor() override;

 private:
  void OnPopup(colour::PopupMessage message, colour::Colour colour);

  COptionTreeList* list_ = nullptr;
  colour::CColourPopup* popup_ = nullptr;
  colour::CColourPopup::ColourDialog dialog_;
  ColorRef colour_ = 0;
  ColorRef default_colour_ = 0;
  unsigned options_ = 0;
};

}  // namespace kelo::views::option_tree
