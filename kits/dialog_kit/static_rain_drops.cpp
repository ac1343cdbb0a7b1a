/*
 * Animates a picture seen through moving water. Start copies the bitmap, cut or padded to the
 * client size, into source_ as 0x00RRGGBB pixels; each Tick has the water draw source_ into
 * target_, packs that into rendered_ and asks for a repaint. OnPaint picks rendered_ or the plain
 * bitmap by running_, so a bitmap set during the rain shows in the ripples only after the next
 * Start.
 */
#include "kits/dialog_kit/static_rain_drops.h"

#include <wx/dcbuffer.h>

#include <cstdint>

#include "platform/sys/clock.h"

namespace kelo::dialogs {

namespace {

std::uint32_t PixelOf(const unsigned char* rgb) {
  return (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
}

void StorePixel(std::uint32_t pixel, unsigned char* rgb) {
  rgb[0] = static_cast<unsigned char>(pixel >> 16);
  rgb[1] = static_cast<unsigned char>(pixel >> 8);
  rgb[2] = static_cast<unsigned char>(pixel);
}

}  // namespace

CStaticRainDrops::CStaticRainDrops(wxWindow* parent, int id, const wxPoint& position, const wxSize& size)
    : wxWindow(parent, id, position, size, wxFULL_REPAINT_ON_RESIZE), timer_(this) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CStaticRainDrops::OnPaint, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
}

CStaticRainDrops::~CStaticRainDrops() { Stop(); }

void CStaticRainDrops::SetBitmap(const wxBitmap& bitmap) {
  bitmap_ = bitmap;
  Refresh(false);
}

bool CStaticRainDrops::Start(int period) {
  Stop();
  const wxSize size = GetClientSize();
  if (period <= 0 || !bitmap_.IsOk() || size.x <= 0 || size.y <= 0) return false;
  // The object's address is added so that two controls started in the same millisecond get
  // different drops.
  random_.seed(static_cast<std::uint_fast32_t>(reinterpret_cast<std::uintptr_t>(this) + GetTickCount()));
  source_image_ = bitmap_.ConvertToImage();
  source_image_.Resize(size, wxPoint(0, 0), 255, 255, 255);
  const int pixels = size.x * size.y;
  source_.resize(pixels);
  target_.resize(pixels);
  const unsigned char* rgb = source_image_.GetData();
  for (int i = 0; i < pixels; ++i) source_[i] = PixelOf(rgb + 3 * i);
  rendered_ = wxImage(size);
  water_.Create(size.x, size.y);
  running_ = timer_.Start(period);
  // Fills rendered_ before the first paint; a new wxImage is black and would show until the timer
  // first fires.
  if (running_) Tick();
  return running_;
}

void CStaticRainDrops::Stop() {
  timer_.Stop();
  running_ = false;
}

void CStaticRainDrops::Tick() {
  if (!running_) return;
  AddDropPerhaps();
  // Each frame is drawn from the picture Start took, not from the frame before, so distortions do
  // not pile up.
  water_.Render(source_.data(), target_.data());
  water_.Advance();
  unsigned char* rgb = rendered_.GetData();
  for (size_t i = 0; i < target_.size(); ++i) StorePixel(target_[i], rgb + 3 * i);
  Refresh(false);
}

void CStaticRainDrops::AddDropPerhaps() {
  // With 20, about one tick in twenty brings a drop; 0 or less brings none and keeps the modulo
  // from dividing by zero.
  if (intervals_per_drop_ <= 0 || random_() % static_cast<unsigned>(intervals_per_drop_) != 0) return;
  const int x = static_cast<int>(random_() % static_cast<unsigned>(water_.GetWidth()));
  const int y = static_cast<int>(random_() % static_cast<unsigned>(water_.GetHeight()));
  water_.HeightBlob(x, y, blob_radius_, blob_height_);
}

void CStaticRainDrops::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(GetParent() ? GetParent()->GetBackgroundColour() : *wxWHITE);
  dc.Clear();
  if (running_ && rendered_.IsOk()) {
    dc.DrawBitmap(wxBitmap(rendered_), 0, 0);
  } else if (bitmap_.IsOk()) {
    dc.DrawBitmap(bitmap_, 0, 0, true);
  }
}

}  // namespace kelo::dialogs
