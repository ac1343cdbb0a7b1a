/*
 * Holds the settings of the background and works out the picture's rectangle from them and the
 * size of the area. The colour, mode, file name and origin travel to and from the profile, but the
 * picture's size does not. After loading, the size therefore has to come in through SetPicture
 * before Place can answer a rectangle for a picture.
 */
#include "frame/app/documents/mdi_client_layout.h"

#include "frame/app/profile_settings.h"

namespace kelo::app {

namespace {

constexpr const char* kSection = "MDIClient";
// The work space's colour of the classic desktop scheme.
constexpr COLORREF kWorkSpaceColor = 0x00ABABAB;

}  // namespace

void CMDIClientLayout::Reset() {
  mode_ = kTiled;
  color_ = kWorkSpaceColor;
  file_.Empty();
  origin_x_ = origin_y_ = 0;
  width_ = height_ = 0;
}

void CMDIClientLayout::Load() {
  mode_ = CProfileSettings::GetProfileInt(kSection, "DisplayMode", kTiled);
  color_ = static_cast<COLORREF>(CProfileSettings::GetProfileInt(kSection, "BkColor", static_cast<int>(kWorkSpaceColor)));
  file_ = CProfileSettings::GetProfileString(kSection, "FileName", "");
  origin_x_ = CProfileSettings::GetProfileInt(kSection, "OriginX", 0);
  origin_y_ = CProfileSettings::GetProfileInt(kSection, "OriginY", 0);
}

void CMDIClientLayout::Save() const {
  CProfileSettings::WriteProfileInt(kSection, "DisplayMode", mode_);
  CProfileSettings::WriteProfileInt(kSection, "BkColor", static_cast<int>(color_));
  CProfileSettings::WriteProfileString(kSection, "FileName", file_);
  CProfileSettings::WriteProfileInt(kSection, "OriginX", origin_x_);
  CProfileSettings::WriteProfileInt(kSection, "OriginY", origin_y_);
}

void CMDIClientLayout::SetPicture(const CString& file, int width, int height) {
  file_ = file;
  // Negative sizes become 0, which Place takes as no picture.
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
}

void CMDIClientLayout::SetOrigin(int x, int y) {
  origin_x_ = x;
  origin_y_ = y;
}

int CMDIClientLayout::EffectiveMode(int client_width, int client_height) const {
  if (mode_ != kAutomatic) return mode_;
  // Both sides must fit: an 800 by 600 picture in a 1000 by 500 area is fitted, not centred.
  return client_width >= width_ && client_height >= height_ ? kCentred : kFitted;
}

PictureRect CMDIClientLayout::Place(int client_width, int client_height) const {
  // This also keeps the divisions of the fitted case from dividing by zero.
  if (width_ == 0 || height_ == 0) return {};
  switch (EffectiveMode(client_width, client_height)) {
    case kTiled: return {0, 0, width_, height_};
    // A picture larger than the area gets a negative offset and sticks out evenly: (100 - 300) / 2
    // is -100.
    case kCentred: return {(client_width - width_) / 2, (client_height - height_) / 2, width_, height_};
    case kAtOrigin: return {origin_x_, origin_y_, width_, height_};
    case kFitted: {
      // The larger of the two scales that still fit both sides.
      const long long by_width = static_cast<long long>(client_width) * height_;
      const long long by_height = static_cast<long long>(client_height) * width_;
      int width = client_width;
      int height = client_height;
      // The cross products compare the two scales without fractions, in 64 bits so that they do
      // not overflow. For 800 by 600 in 1000 by 500 they are 600000 and 400000, so the height
      // stays 500, the width becomes 400000 / 600 = 666 and the left edge 167.
      if (by_width <= by_height)
        height = static_cast<int>(by_width / width_);
      else
        width = static_cast<int>(by_height / height_);
      return {(client_width - width) / 2, (client_height - height) / 2, width, height};
    }
    // Modes are stored unchecked, so a number outside the enum, such as 7 from the profile, ends
    // here and gives an empty rectangle.
    default: return {};
  }
}

}  // namespace kelo::app
