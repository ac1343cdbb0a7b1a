// CStaticLabel: a static control drawn as a framed panel: a background, a
// soft shadow along the right and bottom, a rounded frame filled with a
// vertical gradient whose top edge carries a caption, up to three pictures
// and a centred text (each of its lines centred, broken at blanks where it
// is wider than the frame). The about box shows its information panels
// with it.
//
// Settings are kept per part; a part without a setting takes its default:
//   texts    1 caption, 2 body (none: the control's label)
//   fonts    1 caption, 3 body; a missing one takes part 0, a missing
//            part 0 the control's font (SetFont sets part 0)
//   colours  0 caption, 2 body text, 3 shadow, 4 frame line, 5 gradient
//            top, 6 gradient bottom, 7 background (0xAARRGGBB); 0 to 3
//            opaque black, 4 dim grey, 5 white, 6 and 7 snow; with
//            kFlagSystemColours the defaults are the desktop's window text
//            (0 to 4) and window (5 to 7) colours. A default, once asked
//            for, is kept. A part above 7 answers opaque black.
//   measures 0 frame line width (1), 1 corner radius (7)
//   bytes    0 shadow alpha (64), 1 opacity of picture 0 (255; 0 hides it)
//   pictures 0 background (mode 0 stretched, 1 fitted keeping its aspect,
//            2 centred at its size and cut), 1 top right, 2 bottom right
//
// GUI thread only. Paint draws on any graphics context, so the drawing is
// checked on a bitmap.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/geometry.h>
#include <wx/window.h>

class wxGraphicsContext;

namespace kelo::dialogs {

class CStaticLabel : public wxWindow {
 public:
  // Dialog templates name it by this class.
  static constexpr const char* kClassName = "KeloStaticLabel";
  static constexpr unsigned kFlagSystemColours = 0x2;
  static constexpr uint32_t kSnow = 0xFFFFFAFA;
  static constexpr uint32_t kDimGrey = 0xFF696969;
  // The modes of the background picture.
  static constexpr int kPictureStretched = 0;
  static constexpr int kPictureFitted = 1;
  static constexpr int kPictureCentred = 2;

  CStaticLabel(wxWindow* parent, wxWindowID id, const wxString& label = {}, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

  // An empty text removes the part's text.
  void SetText(int part, const wxString& text);
  void SetColour(int part, uint32_t argb);
  // A colour of the desktop (its red, green, blue) with an alpha.
  void SetColour(int part, const wxColour& colour, uint8_t alpha);
  void SetLabelFont(int part, const wxFont& font);
  bool SetFont(const wxFont& font) override;
  void SetMeasure(int part, float value);
  void SetByte(int part, uint8_t value);
  // An invalid bitmap removes the part's picture.
  void SetPicture(int part, const wxBitmap& picture);
  void SetPictureMode(int mode) { picture_mode_ = mode; }
  void SetFlags(unsigned flags) { flags_ = flags; }

  uint32_t GetColour(int part);
  wxString GetText(int part) const;
  wxFont GetLabelFont(int part) const;
  float GetMeasure(int part) const;
  uint8_t GetByte(int part) const;

  // Draws the panel into a rectangle of the size at (0, 0).
  void Paint(wxGraphicsContext& context, const wxSize& size);
  // The height at which, at that width, the body's lines stand whole
  // below the caption and inside the frame, measured in their fonts.
  int GetNeededHeight(int width) const;

 private:
  void OnPaint(wxPaintEvent& event);
  void PaintShadow(wxGraphicsContext& context, const wxRect2DDouble& frame, double width);
  void PaintPictures(wxGraphicsContext& context, const wxRect2DDouble& inner);
  // The text's lines (at its line feeds), each broken at blanks to fit the
  // width; a word wider than the width stands on a line of its own.
  static std::vector<wxString> WrapLines(wxGraphicsContext& context, const wxString& text, double width);
  // The caption's height, whole pixels; the frame's top edge runs through
  // its middle.
  double CaptionHeight(wxGraphicsContext& context) const;

  std::map<int, wxString> texts_;
  std::map<int, wxFont> fonts_;
  std::map<int, uint32_t> colours_;
  std::map<int, float> measures_;
  std::map<int, uint8_t> bytes_;
  std::map<int, wxBitmap> pictures_;
  int picture_mode_ = 0;
  unsigned flags_ = 0;
};

}  // namespace kelo::dialogs
