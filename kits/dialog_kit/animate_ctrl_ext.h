// CAnimateCtrlExt: the animation control. A clip is a sequence of
// pictures; playing shows them one after the other on a timer of the GUI
// thread, from the first to the last and again from the first, without
// end. The frame's clips are 180, 181 and 182; the pages that work for a
// while play them.
//
// Clips come from a clip source (by clip id). The default source is the
// program's resource bundles, which hold no clips: a clip that is not
// there leaves the control empty, Open answers false and nothing plays.
// Key presses are not taken: they go on to the toolkit's handling.
//
// GUI thread only.
#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::dialogs {

class CAnimateCtrlExt : public wxWindow {
 public:
  static constexpr UINT kClips[] = {180, 181, 182};
  static constexpr int kFrameIntervalMs = 100;

  // The pictures of a clip; none when there is no such clip.
  using ClipSource = std::function<std::vector<wxBitmap>(UINT clip_id)>;

  CAnimateCtrlExt(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, ClipSource source = {},
                  int frame_interval_ms = kFrameIntervalMs);
  ~CAnimateCtrlExt() override;

  // Stops, and takes the clip (showing its first picture); false, leaving
  // the control empty, when the source has no usable clip of that id.
  bool Open(UINT clip_id);
  // Open, and when that worked, Play.
  bool OpenAndPlay(UINT clip_id);
  // All pictures, without end; false without a clip.
  bool Play();
  // Stops at the picture shown.
  void Stop();
  void StopAndShowFirst();
  // Stops and shows that picture; false when the clip has none of it.
  bool ShowFrame(std::size_t frame);

  bool IsOpen() const { return !frames_.empty(); }
  bool IsPlaying() const { return timer_.IsRunning(); }
  std::size_t GetFrameCount() const { return frames_.size(); }
  std::size_t GetFrame() const { return current_; }
  bool AcceptsFocus() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);
  void Advance();

  ClipSource source_;
  const int interval_ms_;
  std::vector<wxBitmap> frames_;
  std::size_t current_ = 0;
  wxTimer timer_;
};

}  // namespace kelo::dialogs
