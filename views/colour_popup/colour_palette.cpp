/*
 * Holds the constant tables behind the pop-up's grid: the colours with their own names, and a
 * second set of names for the same cells. The index in either table is the cell number used by the
 * model for layout and by the pop-up for painting and tool tips, so both tables must keep the same
 * order.
 */
#include "views/colour_popup/colour_palette.h"

namespace kelo::views::colour {

namespace {

// Being constexpr, it lets the table be built at compile time, ready before any run-time
// initialisation. Each part must lie in 0 to 255, or it would spill into its neighbour's byte.
constexpr Colour Rgb(int red, int green, int blue) {
  return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 | static_cast<Colour>(blue) << 16;
}

}  // namespace

// Cell 9, Orange, lands in row 1, column 1 (9 / 8 and 9 % 8). Moving an entry moves its cell. Too
// many entries fail to compile, but a missing one would silently become black with a null name.
const std::array<PaletteEntry, kPaletteSize> kPalette = {{
    {Rgb(0, 0, 0), "Black"},
    {Rgb(165, 42, 0), "Brown"},
    {Rgb(0, 64, 64), "Dark Olive Green"},
    {Rgb(0, 85, 0), "Dark Green"},
    {Rgb(0, 0, 94), "Dark Teal"},
    {Rgb(0, 0, 139), "Dark blue"},
    {Rgb(75, 0, 130), "Indigo"},
    {Rgb(40, 40, 40), "Dark grey"},
    {Rgb(139, 0, 0), "Dark red"},
    {Rgb(255, 104, 32), "Orange"},
    {Rgb(139, 139, 0), "Dark yellow"},
    {Rgb(0, 147, 0), "Green"},
    {Rgb(56, 142, 142), "Teal"},
    {Rgb(0, 0, 255), "Blue"},
    {Rgb(123, 123, 192), "Blue-grey"},
    {Rgb(102, 102, 102), "Grey - 40"},
    {Rgb(255, 0, 0), "Red"},
    {Rgb(255, 173, 91), "Light orange"},
    {Rgb(50, 205, 50), "Lime"},
    {Rgb(60, 179, 113), "Sea green"},
    {Rgb(127, 255, 212), "Aqua"},
    {Rgb(125, 158, 192), "Light blue"},
    {Rgb(128, 0, 128), "Violet"},
    {Rgb(127, 127, 127), "Grey - 50"},
    {Rgb(255, 192, 203), "Pink"},
    {Rgb(255, 215, 0), "Gold"},
    {Rgb(255, 255, 0), "Yellow"},
    {Rgb(0, 255, 0), "Bright green"},
    {Rgb(64, 224, 208), "Turquoise"},
    {Rgb(192, 255, 255), "Skyblue"},
    {Rgb(72, 0, 72), "Plum"},
    {Rgb(192, 192, 192), "Light grey"},
    {Rgb(255, 228, 225), "Rose"},
    {Rgb(210, 180, 140), "Tan"},
    {Rgb(255, 255, 224), "Light yellow"},
    {Rgb(152, 251, 152), "Pale green "},
    {Rgb(175, 238, 238), "Pale turquoise"},
    {Rgb(104, 131, 139), "Pale blue"},
    {Rgb(230, 230, 250), "Lavender"},
    {Rgb(255, 255, 255), "White"},
}};

// Reached through PopupSetup::names, indexed by cell. A forgotten string would leave a null
// pointer at the end and shift the names after the gap.
const std::array<const char*, kPaletteSize> kOptionTreeColourNames = {
    "Black",      "Brown",       "Dark Olive Green", "Dark Green", "Dark Teal",      "Dark Blue",  "Indigo",
    "Gray-80%",   "Dark Red",    "Orange",           "Dark Yellow", "Green",         "Teal",       "Blue",
    "Blue-Gray",  "Gray-50%",    "Red",              "Light Orange", "Lime",         "Sea Green",  "Aqua",
    "Light Blue", "Violet",      "Gray-40%",         "Pink",        "Gold",          "Yellow",     "Bright Green",
    "Turquoise",  "Skyblue",     "Plum",             "Gray-25%",    "Rose",          "Tan",        "Light Yellow",
    "Pale Green", "Pale Turquoise", "Pale Blue",     "Lavender",    "White",
};

}  // namespace kelo::views::colour
