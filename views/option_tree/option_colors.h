// COptionColors: the colours of an option tree or of one of its rows, by
// colour index. Only explicitly set entries are stored; a lookup of an
// index without an entry answers its built-in default, read from the
// system colours at the moment of the lookup.
//
// Indices: 0 value background, 1 shaded category background, 2 label
// background, 3 and 4 the selected row with and without the focus, 5 value
// text, 6 label text, 7 label text of the selected row, 8 grey text, 9 like
// 5, 10 and 11 labels of invalid rows (unselected, selected), 12 and 13
// labels of highlighted rows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace kelo::views::option_tree {

// RGB with red in the low byte.
using ColorRef = std::uint32_t;

inline constexpr ColorRef Rgb(int red, int green, int blue) {
  return static_cast<ColorRef>(red & 0xFF) | static_cast<ColorRef>(green & 0xFF) << 8 |
         static_cast<ColorRef>(blue & 0xFF) << 16;
}

// The system colours the defaults name.
enum class SystemColour {
  kWindow,
  kWindowText,
  kBtnFace,
  kBtnText,
  kBtnHighlight,
  kBtnShadow,
  kActiveCaption,
  kInactiveCaption,
  kGrayText,
  kInactiveCaptionText,
};

// Answers the current value of a system colour.
using SystemColours = std::function<ColorRef(SystemColour)>;

class COptionColors {
 public:
  static constexpr int kIndexCount = 14;

  virtual ~COptionColors() = default;

  void SetColor(int index, ColorRef colour) { colours_[index] = colour; }
  bool HasColor(int index) const { return colours_.count(index) != 0; }
  // True with the stored colour when the index has an entry; else false
  // with the default written to `colour` (indices 9 to 13 take their
  // referenced index from this table, entry or default). An index outside
  // the table writes nothing.
  bool GetColor(int index, ColorRef& colour, const SystemColours& system) const;

 private:
  std::map<int, ColorRef> colours_;
};

}  // namespace kelo::views::option_tree
