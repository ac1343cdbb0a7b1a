// CXGraphLabel: a framed text box the user places on the chart, moves and
// sizes with its tracker, edits in place and may point at a curve (a line
// from the curve's middle point to the label's centre). The graph's first
// object is a label of its own: the cursor readout.
//
// In-place editing is the window's: BeginEdit marks the label as being
// edited (its text is then not drawn, the window's editor covers it) and
// EndEdit takes the edited text back.
#pragma once

#include <memory>

#include "platform/atl/cstring.h"
#include "views/chart/model/xgraph_object_base.h"

namespace kelo::chart {

class CXGraphLabel : public CXGraphObjectBase {
 public:
  static const CRuntimeClass kRuntimeClass;
  static constexpr int kNoCurve = -1;

  CXGraphLabel();
  explicit CXGraphLabel(CXGraph* graph);

  static std::unique_ptr<CSerializable> Create() { return std::make_unique<CXGraphLabel>(); }
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
  // The object base, text, font, text colour, border, transparent,
  // alignment and attached curve.
  bool Serialize(CArchive& ar) override;

  // Widens and heightens the rectangle to the text's extent in the label
  // font; never shrinks it.
  void AutoSize(CDCEx& dc);
  // Only an editable label begins; false otherwise.
  bool BeginEdit();
  void EndEdit() override { editing_ = false; }
  void EndEdit(const CString& text);
  // Draws frame, fill, connector and text; no tracker is drawn with a label.
  void Draw(CDCEx& dc) override;

  const CString& GetText() const { return text_; }
  void SetText(const CString& text) { text_ = text; }
  const LOGFONT& GetFont() const { return font_; }
  void SetFont(const LOGFONT& font) { font_ = font; }
  COLORREF GetTextColour() const { return text_colour_; }
  void SetTextColour(COLORREF colour) { text_colour_ = colour; }
  bool HasBorder() const { return border_; }
  void SetBorder(bool on) { border_ = on; }
  bool IsTransparent() const { return transparent_; }
  void SetTransparent(bool on) { transparent_ = on; }
  // The text's alignment as DrawText flags: DT_LEFT, DT_CENTER, DT_RIGHT.
  int GetAlignment() const { return alignment_; }
  void SetAlignment(int alignment) { alignment_ = alignment; }
  int GetCurve() const { return curve_; }
  void SetCurve(int index) { curve_ = index; }

 private:
  void SetDefaults();

  CString text_;
  LOGFONT font_;
  COLORREF text_colour_ = kBlack;
  bool border_ = true;
  bool transparent_ = false;
  int alignment_ = DT_LEFT;
  int curve_ = kNoCurve;
};

}  // namespace kelo::chart
