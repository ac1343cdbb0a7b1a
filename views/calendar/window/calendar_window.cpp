/*
 * Connects a toolkit window to the content that fills it. Events enter through the handlers bound
 * in the constructor, are turned into the calendar's own arguments and go on to the content, if
 * one is set. Questions and requests travel the other way, from the content through the container
 * to the window or the injected system. Both pointers may be null, so each route checks the one it
 * follows.
 */
#include "views/calendar/window/calendar_window.h"

#include <wx/dcclient.h>

#include "views/calendar/graphics_wx/graphics_wx.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// The caller picks the key bits because they differ by event: a press reports Shift, a wheel turn
// Shift and Control, the rest none.
CManagedObjectPtr<CCalendarEventArgMouse> MouseArgs(const wxMouseEvent& event, int32_t button_state) {
  auto args = MakeManaged<CCalendarEventArgMouse>(MakeManaged<CCalendarPoint>(event.GetX(), event.GetY()));
  args->SetButtonState(button_state);
  return args;
}

}  // namespace

CCalendarWindowWx::CCalendarWindowWx(wxWindow* parent, const CCalendarSystem& system)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      system_(system) {
  // Painting covers the whole area, so nothing is erased first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CCalendarWindowWx::OnPaint, this);
  Bind(wxEVT_SIZE, &CCalendarWindowWx::OnSize, this);
  Bind(wxEVT_MOTION, &CCalendarWindowWx::OnMouse, this);
  Bind(wxEVT_LEFT_DOWN, &CCalendarWindowWx::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CCalendarWindowWx::OnMouse, this);
  Bind(wxEVT_LEFT_DCLICK, &CCalendarWindowWx::OnMouse, this);
  Bind(wxEVT_MOUSEWHEEL, &CCalendarWindowWx::OnWheel, this);
}

CCalendarWindowWx::~CCalendarWindowWx() {
  // Detaching first makes the container's null checks take over for whatever still asks it during
  // the rest of the teardown.
  container_.Detach();
  content_ = nullptr;
}

void CCalendarWindowWx::OnPaint(wxPaintEvent&) {
  CCalendarGraphicsWx surface;
  // The surface lives for this one paint while the layouts belong to the window, so they can serve
  // the next paint too.
  surface.KeepLayoutsIn(layouts_);
  if (!surface.BeginPaint(this)) return;
  if (content_) content_->OnPaint(surface);
  surface.EndPaint();
}

void CCalendarWindowWx::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (content_) content_->OnSize();
}

void CCalendarWindowWx::OnMouse(wxMouseEvent& event) {
  // Skipping lets the toolkit's default handling run as well, such as taking the focus on a left
  // press.
  event.Skip();
  if (!content_) return;
  if (event.GetEventType() == wxEVT_MOTION) {
    content_->OnMouseMove(*MouseArgs(event, 0));
  } else if (event.GetEventType() == wxEVT_LEFT_DOWN) {
    content_->OnMouseDown(*MouseArgs(event, event.ShiftDown() ? CCalendarEventArgMouse::kShift : 0));
  } else if (event.GetEventType() == wxEVT_LEFT_UP) {
    content_->OnMouseUp(*MouseArgs(event, 0));
  } else {
    // Only double clicks get here, as the constructor binds this handler to four event types.
    // Another type bound to it would be reported as a double click unless it gets its own branch.
    content_->OnMouseDoubleClick(*MouseArgs(event, 0));
  }
}

void CCalendarWindowWx::OnWheel(wxMouseEvent& event) {
  // Skipping passes the turn on to further handlers; a turn the content receives is not skipped
  // and ends here.
  if (wheel_from_parent_ || !content_) {
    event.Skip();
    return;
  }
  const int32_t state = (event.ShiftDown() ? CCalendarEventArgMouse::kShift : 0) |
                        (event.ControlDown() ? CCalendarEventArgMouse::kControl : 0);
  const auto args = MouseArgs(event, state);
  // The signed rotation goes on as it is, not divided into notches: a turn of -120 arrives as
  // -120.
  args->SetWheelDelta(event.GetWheelRotation());
  content_->OnMouseWheel(*args);
}

CManagedObjectPtr<CCalendarRectangle> CCalendarWindowWx::CWindowContainer::GetClientRectangle() const {
  if (!window_) return {};
  const wxSize client = window_->GetClientSize();
  // An area without width or height gives a null rectangle, as a detached container does, so
  // callers test the result before using it.
  if (client.GetWidth() <= 0 || client.GetHeight() <= 0) return {};
  return MakeManaged<CCalendarRectangle>(0, 0, client.GetWidth(), client.GetHeight());
}

bool CCalendarWindowWx::CWindowContainer::HasFocus() const {
  // The null check matters: with no window and no focus anywhere, the comparison alone would match
  // null with null and answer true.
  return window_ != nullptr && wxWindow::FindFocus() == window_;
}

void CCalendarWindowWx::CWindowContainer::SetFocus() {
  if (window_) window_->SetFocus();
}

void CCalendarWindowWx::CWindowContainer::Invalidate(const CCalendarRectangle* area) {
  if (!window_) return;
  if (area == nullptr) {
    // Null stands for the whole window. False leaves out erasing the background, since painting
    // covers it.
    window_->Refresh(false);
  } else {
    window_->RefreshRect(wxRect(area->GetX(), area->GetY(), area->GetWidth(), area->GetHeight()), false);
  }
}

Argb CCalendarWindowWx::CWindowContainer::GetSystemColor(int32_t index) const {
  return window_ ? window_->system_.GetSystemColor(index) : CCalendarColor::kOpaqueBlack;
}

CManagedObjectPtr<CCalendarFont> CCalendarWindowWx::CWindowContainer::GetFont() const {
  return window_ ? window_->system_.GetWindowFont() : CManagedObjectPtr<CCalendarFont>();
}

CManagedObjectPtr<CCalendarGraphics> CCalendarWindowWx::CWindowContainer::CreateMeasuringSurface() const {
  // Needs no window, so it works after detaching too; the result is null when measuring cannot
  // begin.
  auto surface = MakeManaged<CCalendarGraphicsWx>();
  if (!surface->BeginMeasure()) return {};
  return surface;
}

}  // namespace kelo::calendar
