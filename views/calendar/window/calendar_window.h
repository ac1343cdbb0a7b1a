// CCalendarWindowWx: the child window that the calendar and the month
// navigator fill. It hands its paints, size and left-button and wheel
// input to its content, and answers the content's questions about the
// window through its container. GUI thread only.
#pragma once

#include <wx/window.h>

#include "views/calendar/graphics_wx/graphics_wx.h"
#include "views/calendar/model/container.h"
#include "views/calendar/model/geometry.h"
#include "views/calendar/model/graphics.h"
#include "views/calendar/window/calendar_system.h"

namespace kelo::calendar {

// What fills a calendar window; every event is ignored unless overridden.
class CCalendarContent {
 public:
  virtual ~CCalendarContent() = default;
  virtual void OnMouseMove(const CCalendarEventArgMouse&) {}
  virtual void OnMouseWheel(const CCalendarEventArgMouse&) {}
  virtual void OnMouseDown(const CCalendarEventArgMouse&) {}
  virtual void OnMouseUp(const CCalendarEventArgMouse&) {}
  virtual void OnMouseDoubleClick(const CCalendarEventArgMouse&) {}
  virtual void OnPaint(CCalendarGraphics&) {}
  virtual void OnSize() {}
};

class CCalendarWindowWx : public wxWindow {
 public:
  // `system` outlives the window.
  CCalendarWindowWx(wxWindow* parent, const CCalendarSystem& system);
  ~CCalendarWindowWx() override;

  // The content is not the window's: its owner sets none before it goes.
  void SetContent(CCalendarContent* content) { content_ = content; }
  CCalendarContent* GetContent() const { return content_; }
  // While set, the window leaves its own wheel turns alone: the host hands
  // the wheel to the window under the pointer.
  void SetWheelFromParent(bool from_parent) { wheel_from_parent_ = from_parent; }
  CCalendarContainer& GetContainer() { return container_; }

 private:
  class CWindowContainer : public CCalendarContainer {
   public:
    explicit CWindowContainer(CCalendarWindowWx& window) : window_(&window) {}
    // From here on the container answers as one without a window.
    void Detach() { window_ = nullptr; }

    kelo::corelib::CManagedObjectPtr<CCalendarRectangle> GetClientRectangle() const override;
    bool HasFocus() const override;
    void SetFocus() override;
    void Invalidate(const CCalendarRectangle* area) override;
    Argb GetSystemColor(int32_t index) const override;
    kelo::corelib::CManagedObjectPtr<CCalendarFont> GetFont() const override;
    kelo::corelib::CManagedObjectPtr<CCalendarGraphics> CreateMeasuringSurface() const override;

   private:
    CCalendarWindowWx* window_;
  };

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);

  const CCalendarSystem& system_;
  CCalendarContent* content_ = nullptr;
  bool wheel_from_parent_ = false;
  CWindowContainer container_{*this};
  CCalendarTextLayouts layouts_;
};

}  // namespace kelo::calendar
