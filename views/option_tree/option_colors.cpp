/*
 * Answers a colour index from the entries set in the object, else from a fixed table of defaults.
 * A default is either a system colour, asked for at each lookup, or a reference to another index,
 * resolved by a second lookup.
 */
#include "views/option_tree/option_colors.h"

namespace kelo::views::option_tree {

namespace {

struct Default {
  bool system;  // true: a system colour; false: the colour of another index
  SystemColour colour;
  int index;
};

// The position is the colour index, so the order matters. References point only to 5, 6 and 7,
// which are system colours, so a lookup recurses once at most.
constexpr Default kDefaults[COptionColors::kIndexCount] = {
    {true, SystemColour::kWindow, 0},           {true, SystemColour::kBtnFace, 0},
    {true, SystemColour::kWindow, 0},           {true, SystemColour::kActiveCaption, 0},
    {true, SystemColour::kInactiveCaption, 0},  {true, SystemColour::kBtnText, 0},
    {true, SystemColour::kBtnText, 0},          {true, SystemColour::kBtnHighlight, 0},
    {true, SystemColour::kGrayText, 0},         {false, SystemColour::kWindow, 5},
    {false, SystemColour::kWindow, 6},          {false, SystemColour::kWindow, 7},
    {false, SystemColour::kWindow, 6},          {false, SystemColour::kWindow, 7},
};

}  // namespace

bool COptionColors::GetColor(int index, ColorRef& colour, const SystemColours& system) const {
  if (auto found = colours_.find(index); found != colours_.end()) {
    colour = found->second;
    return true;
  }
  if (index < 0 || index >= kIndexCount) return false;
  const Default& fallback = kDefaults[index];
  if (fallback.system) {
    // Without a system colour source the default is 0, black.
    colour = system ? system(fallback.colour) : 0;
  } else {
    // The inner answer is ignored: with only index 6 set, index 12 gets its colour but still
    // returns false.
    GetColor(fallback.index, colour, system);
  }
  return false;
}

}  // namespace kelo::views::option_tree
