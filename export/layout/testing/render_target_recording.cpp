#include "export/layout/testing/render_target_recording.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "export/layout/render_styles.h"

namespace kelo::layout::testing {
namespace {

std::string Rectangle(const CRenderRectangle& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", static_cast<int>(r.GetLeft()), static_cast<int>(r.GetTop()),
                static_cast<int>(r.GetRight()), static_cast<int>(r.GetBottom()));
  return text;
}

// 0x00BBGGRR as RRGGBB.
std::string Color(RenderColor color) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
                static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
  return text;
}

}  // namespace

bool CRenderTargetRecording::DrawLine(const CRenderPoint& from, const CRenderPoint& to, CRenderStyleBorder* line) {
  const LONG width = line ? line->GetWidth() : 0;
  const RenderColor color = line ? line->GetColor() : kColorBlack;
  entries_.push_back("line " + std::to_string(from.GetX()) + "," + std::to_string(from.GetY()) + " " +
                     std::to_string(to.GetX()) + "," + std::to_string(to.GetY()) + " width " +
                     std::to_string(width) + " color " + Color(color));
  return true;
}

bool CRenderTargetRecording::DrawText(LPCSTR text, const CRenderRectangle& rectangle, CRenderStyles* styles) {
  if (text == nullptr) return false;
  const CRenderStyleFont* font = FontOf(styles);
  const LONG size = font ? font->GetSize() : 0;
  entries_.push_back("text " + Rectangle(rectangle) + " baseline " +
                     std::to_string(rectangle.GetBottom() - Descent(size)) + " font " +
                     (font ? font->GetKey().str() : std::string()) + " \"" + text + "\"");
  return true;
}

bool CRenderTargetRecording::DrawObject(IUnknown* object, const CRenderRectangle& rectangle, CRenderStyles* styles) {
  const CRenderStyleObject* style = styles ? styles->GetObject() : nullptr;
  if (object == nullptr || style == nullptr) return false;
  entries_.push_back("object #" + std::to_string(ObjectNumber(object)) + " " + Rectangle(rectangle) + " aspect " +
                     std::to_string(style->GetAspect()) + " index " + std::to_string(style->GetIndex()));
  return true;
}

bool CRenderTargetRecording::DrawBitmap(const BitmapInfo* header, const void* bits,
                                        const CRenderRectangle& rectangle, CRenderStyles* styles) {
  if (header == nullptr || bits == nullptr) return false;
  entries_.push_back("bitmap " + std::to_string(header->biWidth) + "x" + std::to_string(header->biHeight) + " " +
                     Rectangle(rectangle));
  return true;
}

bool CRenderTargetRecording::FillBackground(const CRenderRectangle& rectangle, CRenderStyles* styles) {
  const CRenderStyleBackground* background = styles ? styles->GetBackground() : nullptr;
  if (background == nullptr) return false;
  entries_.push_back("fill " + Rectangle(rectangle) + " color " + Color(background->GetColor()));
  return true;
}

LONG CRenderTargetRecording::GetTextWidth(LPCSTR text, CRenderStyles* styles) {
  const CRenderStyleFont* font = FontOf(styles);
  if (text == nullptr || font == nullptr) return 0;
  ++measure_count_;
  return TextWidth(static_cast<LONG>(std::strlen(text)), font->GetSize());
}

LONG CRenderTargetRecording::GetTextHeight(LPCSTR text, CRenderStyles* styles) {
  const CRenderStyleFont* font = FontOf(styles);
  if (text == nullptr || font == nullptr) return 0;
  ++measure_count_;
  return LineHeight(font->GetSize());
}

LONG CRenderTargetRecording::GetFontHeight(LPCSTR text, CRenderStyles* styles) {
  const CRenderStyleFont* font = FontOf(styles);
  return font ? Descent(font->GetSize()) : 0;
}

void CRenderTargetRecording::BeginPage(ULONG page) { entries_.push_back("page " + std::to_string(page)); }

std::string CRenderTargetRecording::GetText() const {
  std::string text;
  for (const std::string& entry : entries_) text += entry + "\n";
  return text;
}

int CRenderTargetRecording::ObjectNumber(IUnknown* object) {
  auto found = std::find(objects_.begin(), objects_.end(), object);
  if (found == objects_.end()) {
    objects_.push_back(object);
    return static_cast<int>(objects_.size());
  }
  return static_cast<int>(found - objects_.begin()) + 1;
}

}  // namespace kelo::layout::testing
