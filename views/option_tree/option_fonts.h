// COptionFonts: the fonts of the option trees by index: 0 normal, 1 bold,
// 2 underlined (the label of a value that differs from its property). One
// table serves all trees of the program: the first tree made fills it, the
// last one gone empties it (COptionFonts::Acquire, Release).
// GUI thread only.
#pragma once

#include <wx/font.h>

#include <map>

namespace kelo::views::option_tree {

class COptionFonts {
 public:
  virtual ~COptionFonts() = default;

  // The font of the index, else font 0, else none (not IsOk).
  wxFont GetFont(int index) const;
  // Refuses a font that is not usable.
  bool SetFont(int index, const wxFont& font);
  // Fonts 0 to 2 from the stock font or the system's GUI font, its size
  // times the scale.
  void Create(bool use_stock_font, double scale);

  // The shared table while a tree lives (null otherwise).
  static COptionFonts* Shared();
  static void Acquire();
  static void Release();

 private:
  std::map<int, wxFont> fonts_;
};

}  // namespace kelo::views::option_tree
