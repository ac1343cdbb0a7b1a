// The background of the main window's document area: a colour and an
// optional picture drawn in one of five modes, remembered in the profile
// section "MDIClient". The window layer paints what Place answers.
//
//   0 tiled from the top left, 1 centred, 2 stretched to the largest
//   rectangle of its aspect ratio that fits, centred, 3 at the origin,
//   4 centred when the area can hold it, else stretched.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "frame/app/profile_settings.h"

namespace kelo::app {

struct PictureRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PictureRect&) const = default;
};

class CMDIClientLayout {
 public:
  enum Mode : int { kTiled = 0, kCentred = 1, kFitted = 2, kAtOrigin = 3, kAutomatic = 4 };

  // Mode 0, no picture, the work-space colour.
  CMDIClientLayout() { Reset(); }
  void Reset();

  // The profile keys "DisplayMode", "BkColor", "FileName", "OriginX" and
  // "OriginY".
  void Load();
  void Save() const;

  void SetDisplayMode(int mode) { mode_ = mode; }
  int GetDisplayMode() const { return mode_; }
  void SetBackgroundColor(COLORREF color) { color_ = color; }
  COLORREF GetBackgroundColor() const { return color_; }
  void SetPicture(const CString& file, int width, int height);
  const CString& GetPictureFile() const { return file_; }
  void SetOrigin(int x, int y);

  // Where the picture goes in a client area (the tiles start there in
  // mode 0); empty without a picture.
  PictureRect Place(int client_width, int client_height) const;
  // The mode that applies at that size (mode 4 decided).
  int EffectiveMode(int client_width, int client_height) const;

 private:
  int mode_ = kTiled;
  COLORREF color_ = 0;
  CString file_;
  int origin_x_ = 0;
  int origin_y_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace kelo::app
