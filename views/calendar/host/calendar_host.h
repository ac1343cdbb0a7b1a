// CCalendarHostWindow: the one window of the calendar control. It puts the
// month navigator on the left and the calendar on the right, each in a
// calendar window of its own, shows the days picked in the navigator in
// the calendar, hands the wheel to the one of them under the pointer, and
// scrolls sideways when it is narrower than the navigator.
//
// GUI thread only. The system and the locale outlive the window.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/window.h>

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/locale.h"
#include "views/calendar/model/calendar.h"
#include "views/calendar/navigator/month_view.h"
#include "views/calendar/painting/renderer_system.h"
#include "views/calendar/window/calendar_system.h"
#include "views/calendar/window/calendar_window.h"

namespace kelo::calendar {

class CCalendarHostWindow : public wxWindow {
 public:
  static constexpr int32_t kLineStep = 8;

  CCalendarHostWindow(wxWindow* parent, const CCalendarSystem& system, const oleaut::LocaleInfo& locale);
  ~CCalendarHostWindow() override;

  // Setting an engine shows today. False without a calendar.
  bool SetDataEngine(kelo::corelib::CManagedObjectPtr<CCalendarDataEngine> engine);
  kelo::corelib::CManagedObjectPtr<CCalendarDataEngine> GetDataEngine() const;
  bool SetEventHandler(kelo::corelib::CManagedObjectPtr<CCalendarEventHandler> handler);
  // Asks the engine again for the range shown.
  void ReloadRange();
  void ShowToday();

  CCalendar* GetCalendar() const { return calendar_.Get(); }
  CCalendarViewMonth* GetNavigator() const { return navigator_.Get(); }
  CCalendarWindowWx* GetNavigatorWindow() const { return navigator_window_; }
  CCalendarWindowWx* GetCalendarWindow() const { return calendar_window_; }
  int32_t GetNavigatorWidth() const { return navigator_width_; }
  // How far the window scrolls sideways: 0 unless it is narrower than the
  // navigator.
  int32_t GetScrollLimit() const;
  int32_t GetScrollPosition() const { return scroll_position_; }
  // Pinned to 0 ... GetScrollLimit().
  void ScrollTo(int32_t position);

 private:
  // The calendar as its window's content: painted by its renderer, fed
  // the pointer.
  class CCalendarContentAdapter : public CCalendarContent {
   public:
    CCalendarContentAdapter(CCalendar& calendar, CCalendarRendererSystem& renderer)
        : calendar_(calendar), renderer_(renderer) {}
    void OnMouseWheel(const CCalendarEventArgMouse& args) override { calendar_.OnMouseWheel(args); }
    void OnMouseDown(const CCalendarEventArgMouse& args) override { calendar_.OnMouseDown(args); }
    void OnMouseUp(const CCalendarEventArgMouse& args) override { calendar_.OnMouseUp(args); }
    void OnMouseDoubleClick(const CCalendarEventArgMouse& args) override { calendar_.OnMouseDoubleClick(args); }
    void OnPaint(CCalendarGraphics& graphics) override { renderer_.Paint(graphics); }
    void OnSize() override { calendar_.OnSize(); }

   private:
    CCalendar& calendar_;
    CCalendarRendererSystem& renderer_;
  };

  void MakeNavigator(const oleaut::LocaleInfo& locale);
  void MakeCalendar(const oleaut::LocaleInfo& locale);
  void PlaceChildren();
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnNavigatorSelection();

  const CCalendarSystem& system_;
  CCalendarWindowWx* navigator_window_ = nullptr;
  CCalendarWindowWx* calendar_window_ = nullptr;
  kelo::corelib::CManagedObjectPtr<CCalendarViewMonth> navigator_;
  kelo::corelib::CManagedObjectPtr<CCalendar> calendar_;
  kelo::corelib::CManagedObjectPtr<CCalendarRendererProfessional> renderer_;
  std::unique_ptr<CCalendarContentAdapter> calendar_content_;
  int32_t navigator_width_ = 0;
  int32_t scroll_position_ = 0;
};

}  // namespace kelo::calendar
