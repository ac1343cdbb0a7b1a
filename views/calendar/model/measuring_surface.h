// CCalendarMeasuringSurface: a surface of fixed font height that measures
// every character as a fixed width (wider in bold) and keeps what it was
// asked to draw, so that layouts and boxes can be checked without a
// display.
#pragma once

#include <vector>

#include "views/calendar/model/graphics.h"

namespace kelo::calendar {

class CCalendarMeasuringSurface : public CCalendarGraphics {
 public:
  static constexpr int32_t kCharacterWidth = 8;
  static constexpr int32_t kBoldCharacterWidth = 9;

  struct DrawnText {
    std::string text;
    bool bold;
    int32_t x, y, width, height;
    Argb colour;
    uint32_t format;
  };

  explicit CCalendarMeasuringSurface(int32_t font_height = 16) : font_height_(font_height) {}

  int32_t GetFontHeight(const CCalendarFont&) override { return font_height_; }
  kelo::corelib::CManagedObjectPtr<CCalendarSize> MeasureString(const std::string& text, const CCalendarFont& font,
                                                 uint32_t) override {
    ++measure_count_;
    const int32_t width = font.IsBold() ? kBoldCharacterWidth : kCharacterWidth;
    return kelo::corelib::MakeManaged<CCalendarSize>(static_cast<int32_t>(text.size()) * width, font_height_);
  }
  void DrawString(const std::string& text, const CCalendarFont& font,
                  const CCalendarRectangle& bounds, Argb colour, uint32_t format) override {
    drawn_.push_back({text, font.IsBold(), bounds.GetX(), bounds.GetY(), bounds.GetWidth(),
                      bounds.GetHeight(), colour, format});
  }

  int32_t GetMeasureCount() const { return measure_count_; }
  const std::vector<DrawnText>& GetDrawn() const { return drawn_; }

 private:
  int32_t font_height_;
  int32_t measure_count_ = 0;
  std::vector<DrawnText> drawn_;
};

}  // namespace kelo::calendar
