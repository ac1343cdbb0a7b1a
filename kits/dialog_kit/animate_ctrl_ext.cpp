/*
 * Plays a clip by holding all its pictures and moving an index through them on timer ticks. Open
 * replaces the pictures, Play starts the timer, and OnPaint alone draws, after a Refresh. While
 * there are pictures, current_ is a valid index into them, and the running timer is the only
 * record of playing.
 */
#include "kits/dialog_kit/animate_ctrl_ext.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <utility>

namespace kelo::dialogs {

CAnimateCtrlExt::CAnimateCtrlExt(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                 ClipSource source, int frame_interval_ms)
    : wxWindow(parent, id, position, size, wxBORDER_NONE),
      source_(std::move(source)),
      interval_ms_(frame_interval_ms > 0 ? frame_interval_ms : kFrameIntervalMs),
      timer_(this) {
  // An empty function would throw when called; with this one Open just finds no clip.
  if (!source_) source_ = [](UINT) { return std::vector<wxBitmap>(); };
  // wxAutoBufferedPaintDC requires this style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CAnimateCtrlExt::OnPaint, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Advance(); });
}

CAnimateCtrlExt::~CAnimateCtrlExt() { timer_.Stop(); }

bool CAnimateCtrlExt::Open(UINT clip_id) {
  timer_.Stop();
  std::vector<wxBitmap> frames = source_(clip_id);
  // A clip with a picture that cannot be drawn is no clip.
  if (std::any_of(frames.begin(), frames.end(), [](const wxBitmap& frame) { return !frame.IsOk(); })) frames.clear();
  frames_ = std::move(frames);
  // The new clip may be shorter than the old one, so the index must not carry over.
  current_ = 0;
  Refresh();
  return IsOpen();
}

bool CAnimateCtrlExt::OpenAndPlay(UINT clip_id) { return Open(clip_id) && Play(); }

bool CAnimateCtrlExt::Play() {
  if (!IsOpen()) return false;
  // Starting a running timer again would put off the next picture.
  if (!timer_.IsRunning()) timer_.Start(interval_ms_);
  return true;
}

void CAnimateCtrlExt::Stop() { timer_.Stop(); }

void CAnimateCtrlExt::StopAndShowFirst() {
  timer_.Stop();
  if (IsOpen()) ShowFrame(0);
}

bool CAnimateCtrlExt::ShowFrame(std::size_t frame) {
  // Playing ends even when the picture asked for does not exist.
  timer_.Stop();
  if (frame >= frames_.size()) return false;
  current_ = frame;
  Refresh();
  return true;
}

void CAnimateCtrlExt::Advance() {
  if (!IsOpen()) return;
  // With three pictures, 2 is followed by 0; the check above keeps the divisor from being zero.
  current_ = (current_ + 1) % frames_.size();
  Refresh();
}

void CAnimateCtrlExt::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour()));
  dc.Clear();
  if (!IsOpen()) return;
  const wxBitmap& frame = frames_[current_];
  const wxSize area = GetClientSize();
  // Centred: a picture 60 wide in an area of 100 starts at 20.
  dc.DrawBitmap(frame, (area.x - frame.GetWidth()) / 2, (area.y - frame.GetHeight()) / 2, true);
}

}  // namespace kelo::dialogs
