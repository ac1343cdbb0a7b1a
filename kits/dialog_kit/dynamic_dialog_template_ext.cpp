/*
 * Turns a dialog definition and its control definitions into a template held in memory, and
 * supplies the metrics and rounding for dialog units. AddModalControls works out a size and passes
 * on to AddControls, which passes on to Build. Build drops the previous template first and sets
 * the built flag last, so GetTemplate gives null after a failed build. That pointer leads to a
 * member, whose content the next Build or Reset replaces.
 */
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"

#include <algorithm>
#include <cstdlib>

#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {
namespace {

// clang-format off
constexpr int kMetrics[] = {
    5,    // 0 the spacing unit
    300,  // 1 page width
    220,  // 2 page height
    290,  // 3 page width less two units
    210,  // 4 page height less two units
    14,   // 5 edit and button height
    14,   // 6
    8,    // 7 one line of text
    14,   // 8
    55,   // 9 an opened drop-down list
    15,   // 10 group-box caption allowance
    10,   // 11 check-box height
    10,   // 12
    10,   // 13 radio-button height
    9,    // 14
    20,   // 15
};
// clang-format on

CString JoinTitle(const CString& first, const CString& second) {
  // "A" and "B" give "A::B"; with one of them empty the other stands alone, without the separator.
  if (!first.IsEmpty() && !second.IsEmpty()) return first + "::" + second;
  return first.IsEmpty() ? second : first;
}

}  // namespace

// Halves are rounded away from zero: 7 * 6 / 4 is 10.5 and gives 11, and -7 * 6 / 4 gives -11. The
// product is taken in 64 bits so that it cannot overflow before the division. A zero divisor gives
// -1.
int MulDivRound(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  const long long half = std::llabs(c) / 2;
  const long long rounded = (product >= 0) == (c > 0) ? (std::llabs(product) + half) / std::llabs(c)
                                                      : -((std::llabs(product) + half) / std::llabs(c));
  return static_cast<int>(rounded);
}

// With a unit of 5, 11 becomes 15 and 10 stays 10.
int RoundUpToUnit(int value, int unit) {
  if (unit <= 0) return value;
  return (value + unit - 1) / unit * unit;
}

bool CDynamicDialogTemplateExt::AddModalControls(const TextRef& caption, const CControlDefinitions& controls,
                                                 int margin) {
  const DialogSize bounds = controls.GetBounds();
  // The margin counts twice in each direction: bounds of 100 by 50 with a margin of 5 give a
  // dialog of 110 by 60.
  return AddControls({caption, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, bounds.cx + 2 * margin,
                      bounds.cy + 2 * margin},
                     controls);
}

bool CDynamicDialogTemplateExt::AddControls(const DialogDefinition& dialog, const CControlDefinitions& controls) {
  return Build(dialog, controls.GetEntries().data(), controls.GetCount());
}

bool CDynamicDialogTemplateExt::Build(const DialogDefinition& dialog, const ControlDefinition* entries, int count) {
  Reset();
  if (!entries || count <= 0) return false;
  template_.caption = JoinTitle(dialog.title1.Resolve(), dialog.title2.Resolve()).Left(kMaxTemplateText);
  template_.style = dialog.style | DS_SETFONT;
  template_.cx = dialog.cx;
  template_.cy = dialog.cy;
  template_.items.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const ControlDefinition& entry = entries[i];
    TemplateItem item;
    item.text = entry.text.Resolve().Left(kMaxTemplateText);
    item.style = entry.style | WS_CHILD;
    item.x = entry.x;
    item.y = entry.y;
    item.cx = entry.cx;
    item.cy = entry.cy;
    item.id = entry.id;
    item.control_class = entry.control_class;
    // Embedded controls are listed here as well as among the items; the shared id links the two
    // entries.
    if (entry.control_class.IsEmbedded()) init_data_.push_back({entry.id, entry.control_class.GetName()});
    template_.items.push_back(std::move(item));
  }
  built_ = true;
  return true;
}

// The font set by SetFont survives, so a builder can be reused without setting it again.
void CDynamicDialogTemplateExt::Reset() {
  built_ = false;
  template_ = DialogTemplate();
  init_data_.clear();
}

// Affects later measuring, not sizes already in a template. GetFont ignores the point size while
// the face is the default one.
void CDynamicDialogTemplateExt::SetFont(const CString& face, int point_size) {
  face_ = face;
  point_size_ = point_size;
}

int CDynamicDialogTemplateExt::GetMetric(int kind) {
  if (kind < 0 || kind >= static_cast<int>(std::size(kMetrics))) return -1;
  return kMetrics[kind];
}

// With a base unit of 6, 7 pixels are 28 / 6, rounded to 5 units, and 5 units are 30 / 4, rounded
// to 8 pixels: converting there and back can shift a size by a pixel.
int CDynamicDialogTemplateExt::PixelsToUnitsX(int pixels, BaseUnits units) { return MulDivRound(pixels, 4, units.x); }
int CDynamicDialogTemplateExt::PixelsToUnitsY(int pixels, BaseUnits units) { return MulDivRound(pixels, 8, units.y); }
int CDynamicDialogTemplateExt::UnitsToPixelsX(int units_x, BaseUnits units) { return MulDivRound(units_x, units.x, 4); }
int CDynamicDialogTemplateExt::UnitsToPixelsY(int units_y, BaseUnits units) { return MulDivRound(units_y, units.y, 8); }

DialogSize CDynamicDialogTemplateExt::SizeOfPixels(int cx, int cy, BaseUnits units) {
  return {PixelsToUnitsX(cx, units), PixelsToUnitsY(cy, units)};
}

// Takes width and height separately: 10 by 30 and 20 by 5 give 20 by 30.
DialogSize CDynamicDialogTemplateExt::Max(DialogSize a, DialogSize b) {
  return {std::max(a.cx, b.cx), std::max(a.cy, b.cy)};
}

}  // namespace kelo::dialogs
