// CStaticRainDrops: a picture that rain drops ripple across. Until it is
// started, or when it cannot be, it is a plain picture (or nothing without
// one). Started, a timer ticks on the GUI thread: now and then a drop falls
// at a random place, and the picture is drawn through the water. The ticks
// and the painting both run on the GUI thread, so they never overlap.
//
// Dialog templates name it by kClassName. GUI thread only.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <random>

#include "platform/ui/water_routine.h"

namespace kelo::dialogs {

class CStaticRainDrops : public wxWindow {
 public:
  static constexpr const char* kClassName = "KeloStaticRainDrops";

  CStaticRainDrops(wxWindow* parent, int id, const wxPoint& position, const wxSize& size);
  ~CStaticRainDrops() override;

  void SetBitmap(const wxBitmap& bitmap);
  bool HasBitmap() const { return bitmap_.IsOk(); }

  // Take effect with the next drop.
  void SetBlobRadius(int radius) { blob_radius_ = radius; }
  void SetBlobHeight(int height) { blob_height_ = height; }
  void SetIntervalsPerRaindrop(int intervals) { intervals_per_drop_ = intervals; }

  // Starts the rain, the first tick at once and then every period
  // milliseconds; false (and a plain picture) for period 0 or without a
  // picture or a size.
  bool Start(int period);
  void Stop();
  bool IsRunning() const { return running_; }

  // One tick: perhaps a drop, the picture drawn through the water, the
  // water's next step.
  void Tick();
  const kelo::ui::CWaterRoutine& GetWater() const { return water_; }
  // What is painted while running.
  const wxImage& GetRendered() const { return rendered_; }

 private:
  void OnPaint(wxPaintEvent& event);
  void AddDropPerhaps();

  wxBitmap bitmap_;
  wxImage source_image_;
  std::vector<std::uint32_t> source_;
  std::vector<std::uint32_t> target_;
  wxImage rendered_;
  kelo::ui::CWaterRoutine water_;
  wxTimer timer_;
  std::minstd_rand random_;
  int blob_radius_ = 5;
  int blob_height_ = 50;
  int intervals_per_drop_ = 20;
  bool running_ = false;
};

}  // namespace kelo::dialogs
