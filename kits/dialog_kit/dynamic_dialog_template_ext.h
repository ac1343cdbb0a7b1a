// CDynamicDialogTemplateExt: builds a dialog's template at run time from a
// dialog definition and control definitions, and measures texts in dialog
// units with the template's font.
//
// The template is data (caption, style, size and one item per control);
// the dialogs and pages make their windows from it (template_controls.h).
// Dialog units are the template's own: a horizontal unit is a quarter of
// the font's average character width, a vertical one an eighth of its
// height ("base units"). Building needs no display; measuring does.
#pragma once

#include <optional>
#include <vector>

#include "kits/dialog_kit/control_definitions.h"

class wxFont;

namespace kelo::dialogs {

struct DialogDefinition {
  TextRef title1;  // joined with title2 by "::" when both are there
  TextRef title2;
  DWORD style = 0;
  int cx = 0, cy = 0;
};

struct TemplateItem {
  CString text;  // resolved, at most kMaxTemplateText characters
  DWORD style = 0;  // with WS_CHILD
  int x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  ControlClass control_class;
};

// One embedded control that the dialog creates afresh from its class id.
struct EmbeddedControlData {
  WORD id = 0;
  CString class_id;
};

struct DialogTemplate {
  CString caption;
  DWORD style = 0;  // with DS_SETFONT
  int cx = 0, cy = 0;
  std::vector<TemplateItem> items;
};

// The pixels of one horizontal (x) and one vertical (y) dialog unit times
// 4 and 8: the font's average character width and its height.
struct BaseUnits {
  int x = 6, y = 13;
  DWORD Packed() const { return static_cast<DWORD>(x & 0xFFFF) | (static_cast<DWORD>(y & 0xFFFF) << 16); }
  static BaseUnits FromPacked(DWORD units) {
    return {static_cast<int>(units & 0xFFFF), static_cast<int>(units >> 16)};
  }
};

// Flags of MeasureText.
inline constexpr UINT kMeasureMultiLine = 1;  // every word on a line of its own
inline constexpr UINT kMeasurePadding = 2;    // the base unit added to width and height
inline constexpr UINT kMeasurePaddingX = 4;   // ... to the width only
inline constexpr UINT kMeasureExtraLine = 8;  // the spacing metric added to the height
inline constexpr UINT kMeasureBold = 16;

inline constexpr int kMaxTemplateText = 1023;

class CDynamicDialogTemplateExt {
 public:
  CDynamicDialogTemplateExt() = default;

  // Builds the template; false (and no template) for an empty list.
  bool AddControls(const DialogDefinition& dialog, const CControlDefinitions& controls);
  // A modal dialog with a caption, sized to hold the controls with a margin
  // of `margin` dialog units on every side.
  bool AddModalControls(const TextRef& caption, const CControlDefinitions& controls, int margin);
  bool Build(const DialogDefinition& dialog, const ControlDefinition* entries, int count);
  void Reset();

  // The finished template, none before a successful build.
  const DialogTemplate* GetTemplate() const { return built_ ? &template_ : nullptr; }
  // The embedded controls of the template, none when it has none.
  const std::vector<EmbeddedControlData>* GetInitData() const { return init_data_.empty() ? nullptr : &init_data_; }

  void SetFont(const CString& face, int point_size);
  const CString& GetFontFace() const { return face_; }
  int GetFontSize() const { return point_size_; }
  // The font the template's windows are drawn with (the desktop's dialog
  // font for the default face). Needs the display.
  wxFont GetFont(bool bold = false) const;

  // Needs the display; the default units without one.
  BaseUnits GetBaseUnits() const;
  DialogSize MeasureText(const CString& text, BaseUnits units, UINT flags, int width_limit = 0) const;

  // Sizes of the layout, by kind; -1 for an unknown kind.
  static int GetMetric(int kind);
  static DialogSize SizeOfPixels(int cx, int cy, BaseUnits units);
  static int PixelsToUnitsX(int pixels, BaseUnits units);
  static int PixelsToUnitsY(int pixels, BaseUnits units);
  static int UnitsToPixelsX(int units_x, BaseUnits units);
  static int UnitsToPixelsY(int units_y, BaseUnits units);
  static DialogSize Max(DialogSize a, DialogSize b);

 private:
  CString face_{"MS Shell Dlg"};
  int point_size_ = 8;
  bool built_ = false;
  DialogTemplate template_;
  std::vector<EmbeddedControlData> init_data_;
};

// Rounds a * b / c to the nearest whole number, as the template's
// conversions do.
int MulDivRound(int a, int b, int c);
// The space a measured text takes, rounded up to whole layout units (U).
int RoundUpToUnit(int value, int unit);

}  // namespace kelo::dialogs
