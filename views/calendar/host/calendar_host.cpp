/*
 * Hosts two child windows side by side, the month navigator at its natural width and the calendar
 * in the room left over. A selection in the navigator is queued with CallAfter and then becomes
 * the calendar's range, which makes the calendar lay out its days and ask its data engine for
 * items. Size and scroll events both end in PlaceChildren, which works from the shared scroll
 * position and navigator width. Wheel events from any of the three windows are sent on to the
 * content under the pointer.
 */
#include "views/calendar/host/calendar_host.h"

#include <algorithm>

#include "platform/ui/child_window.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CCalendarHostWindow::CCalendarHostWindow(wxWindow* parent, const CCalendarSystem& system,
                                         const oleaut::LocaleInfo& locale)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxBORDER_NONE), system_(system) {
  // Both children must exist before their wheel is bound below, and PlaceChildren needs the
  // navigator width that MakeNavigator measures.
  MakeNavigator(locale);
  MakeCalendar(locale);
  Bind(wxEVT_SIZE, &CCalendarHostWindow::OnSize, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CCalendarHostWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CCalendarHostWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &CCalendarHostWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CCalendarHostWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CCalendarHostWindow::OnScroll, this);
  // The children leave their wheel alone, so the turn comes here from
  // whichever window is under the pointer.
  Bind(wxEVT_MOUSEWHEEL, &CCalendarHostWindow::OnWheel, this);
  navigator_window_->Bind(wxEVT_MOUSEWHEEL, &CCalendarHostWindow::OnWheel, this);
  calendar_window_->Bind(wxEVT_MOUSEWHEEL, &CCalendarHostWindow::OnWheel, this);
  PlaceChildren();
}

CCalendarHostWindow::~CCalendarHostWindow() {
  // The children go after this body: they must not reach the content.
  navigator_window_->SetContent(nullptr);
  // The window has only a plain pointer to the adapter, so it lets go of it before the adapter is
  // reset.
  calendar_window_->SetContent(nullptr);
  // The listener captures this window, and the navigator is counted: a reference held elsewhere
  // would otherwise call into a destroyed host.
  navigator_->SetSelectionListener({});
  calendar_content_.reset();
  // The renderer points back to the calendar without a count.
  calendar_->SetRenderer(nullptr);
}

void CCalendarHostWindow::MakeNavigator(const oleaut::LocaleInfo& locale) {
  navigator_window_ = kelo::ui::MakeChildWindow<CCalendarWindowWx>(this, system_);
  navigator_window_->SetWheelFromParent(true);
  // The view draws through its window's container, so the window is made first.
  navigator_ = MakeManaged<CCalendarViewMonth>(navigator_window_->GetContainer(), locale);
  navigator_window_->SetContent(navigator_.Get());
  // The selection is shown once the pointer's message is done with.
  navigator_->SetSelectionListener([this] { CallAfter(&CCalendarHostWindow::OnNavigatorSelection); });
  // The same limit that CCalendar::BuildDays applies, so a pick made here is never too long for
  // the calendar to build.
  navigator_->SetMaximumSelectionDays(CCalendar::kMaximumDays);
  navigator_->SetPadding(2);
  auto& colours = navigator_->GetColors();
  // System colours are copied once here; the navigator is not given them again later.
  const CCalendarContainer& container = navigator_window_->GetContainer();
  colours.Set(CCalendarViewMonth::Color::kArrow, CCalendarColor::Parse("#77A1D3"));
  colours.Set(CCalendarViewMonth::Color::kArrowHot, 0xFFFFD700);
  colours.Set(CCalendarViewMonth::Color::kDayBackgroundSelected, CCalendarColor::Parse("#F4CC52"));
  colours.Set(CCalendarViewMonth::Color::kDayTextSelected,
              container.GetSystemColor(CCalendarViewMonth::kSystemWindowText));
  colours.Set(CCalendarViewMonth::Color::kDayTextOtherMonth,
              container.GetSystemColor(CCalendarViewMonth::kSystemGreyText));
  colours.Set(CCalendarViewMonth::Color::kTitleBackground, CCalendarColor::Parse("#C2DAFC"));
  colours.Set(CCalendarViewMonth::Color::kTitleBackgroundInactive, CCalendarColor::Parse("#C2DAFC"));
  colours.Set(CCalendarViewMonth::Color::kTitleText,
              container.GetSystemColor(CCalendarViewMonth::kSystemCaptionText));
  colours.Set(CCalendarViewMonth::Color::kTitleTextInactive,
              container.GetSystemColor(CCalendarViewMonth::kSystemInactiveCaptionText));
  colours.Set(CCalendarViewMonth::Color::kTodayFrame, 0xFF800000);
  navigator_->Recalculate();
  // Read after Recalculate, since padding and layout decide it. It then stays the fixed left
  // column that scrolling and placing are computed from.
  navigator_width_ = navigator_->GetMonthWidth();
}

void CCalendarHostWindow::MakeCalendar(const oleaut::LocaleInfo& locale) {
  calendar_window_ = kelo::ui::MakeChildWindow<CCalendarWindowWx>(this, system_);
  calendar_window_->SetWheelFromParent(true);
  calendar_ = MakeManaged<CCalendar>(calendar_window_->GetContainer(), locale);
  renderer_ = MakeManaged<CCalendarRendererProfessional>(calendar_.Get());
  // Initialize creates the items and work hours and must come before the renderer is attached. The
  // calendar counts the renderer while the renderer holds a plain pointer back, which avoids a
  // cycle.
  if (calendar_->Initialize()) {
    calendar_->SetRenderer(renderer_);
    renderer_->SetColorTable(MakeManaged<CCalendarColorTableProfessional>(&calendar_window_->GetContainer()));
  }
  calendar_content_ = std::make_unique<CCalendarContentAdapter>(*calendar_, *renderer_);
  calendar_window_->SetContent(calendar_content_.get());
  // Gives the calendar its first dates. Its wheel handling clones start and end without a check,
  // so a range has to be set before input arrives.
  ShowToday();
}

bool CCalendarHostWindow::SetDataEngine(CManagedObjectPtr<CCalendarDataEngine> engine) {
  if (!calendar_) return false;
  // Noted before the move below empties the pointer. A null engine is passed on too, but leaves
  // the range shown as it is.
  const bool shows_today = static_cast<bool>(engine);
  calendar_->SetDataEngine(std::move(engine));
  if (shows_today) ShowToday();
  return true;
}

CManagedObjectPtr<CCalendarDataEngine> CCalendarHostWindow::GetDataEngine() const {
  return calendar_ ? calendar_->GetDataEngine() : CManagedObjectPtr<CCalendarDataEngine>();
}

bool CCalendarHostWindow::SetEventHandler(CManagedObjectPtr<CCalendarEventHandler> handler) {
  if (!calendar_) return false;
  calendar_->SetEventHandler(std::move(handler));
  return true;
}

// Setting the unchanged range again clears the items and runs the engine's load. Copies are passed
// because SetRange replaces the calendar's own date objects while it works.
void CCalendarHostWindow::ReloadRange() {
  if (!calendar_) return;
  const auto start = calendar_->GetStartDate()->Clone();
  const auto end = calendar_->GetEndDate()->Clone();
  calendar_->SetRange(start.Get(), end.Get());
}

void CCalendarHostWindow::ShowToday() {
  if (!calendar_) return;
  const auto now = CCalendarDateTime::Now();
  // The same day at both ends gives one whole day, as SetRange moves the start to 00:00:00 and the
  // end to 23:59:59.
  calendar_->SetRange(now->Clone().Get(), now->Clone().Get());
}

int32_t CCalendarHostWindow::GetScrollLimit() const {
  return std::max(navigator_width_ - GetClientSize().GetWidth(), 0);
}

void CCalendarHostWindow::ScrollTo(int32_t position) {
  // Callers may pass positions far outside the range; with a limit of 40, a request for -8 becomes
  // 0 and one for 10000 becomes 40.
  const int32_t pinned = std::clamp(position, 0, GetScrollLimit());
  if (pinned == scroll_position_) return;
  scroll_position_ = pinned;
  SetScrollPos(wxHORIZONTAL, scroll_position_);
  PlaceChildren();
}

void CCalendarHostWindow::PlaceChildren() {
  const wxSize client = GetClientSize();
  const int32_t height = std::max(client.GetHeight(), 0);
  // A navigator of 180 in a client of 900 leaves 720 for the calendar. In a client of 140 the
  // difference is -40, taken as 0, and the calendar is hidden.
  const int32_t calendar_width = std::max(client.GetWidth() - navigator_width_, 0);
  navigator_window_->SetSize(-scroll_position_, 0, navigator_width_ > 0 ? navigator_width_ : client.GetWidth(), height);
  calendar_window_->Show(calendar_width > 0);
  calendar_window_->SetSize(navigator_width_ - scroll_position_, 0, std::max(calendar_width, 1), height);
}

void CCalendarHostWindow::OnSize(wxSizeEvent& event) {
  event.Skip();
  const int32_t width = GetClientSize().GetWidth();
  // One limit for the bar and the position: the navigator's width less
  // what the window shows of it.
  if (width < navigator_width_) {
    // Widening lowers the limit: at position 40, a navigator of 180 in a window grown from 140 to
    // 160 allows only 20, so the position drops to 20.
    scroll_position_ = std::clamp(scroll_position_, 0, GetScrollLimit());
    SetScrollbar(wxHORIZONTAL, scroll_position_, width, navigator_width_);
  } else {
    scroll_position_ = 0;
    // A range of 0 takes the bar away.
    SetScrollbar(wxHORIZONTAL, 0, 0, 0);
  }
  // Needed even when the width is unchanged, as the children also follow the height.
  PlaceChildren();
}

void CCalendarHostWindow::OnScroll(wxScrollWinEvent& event) {
  if (event.GetOrientation() != wxHORIZONTAL) return;
  const int32_t page = GetClientSize().GetWidth();
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLLWIN_LINEUP) {
    ScrollTo(scroll_position_ - kLineStep);
  } else if (type == wxEVT_SCROLLWIN_LINEDOWN) {
    ScrollTo(scroll_position_ + kLineStep);
  } else if (type == wxEVT_SCROLLWIN_PAGEUP) {
    ScrollTo(scroll_position_ - page);
  } else if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
    ScrollTo(scroll_position_ + page);
  } else {
    // While the thumb is dragged the event carries an absolute position, not a step.
    ScrollTo(event.GetPosition());
  }
}

void CCalendarHostWindow::OnWheel(wxMouseEvent& event) {
  // Never skipped: the wheel does not scroll the host itself.
  auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  // The position is relative to the window that reported the wheel, which need not be the one
  // under the pointer. Screen coordinates are the common ground for finding the target and for
  // converting into it.
  const wxPoint screen = (source != nullptr ? source : this)->ClientToScreen(event.GetPosition());
  const wxPoint point = ScreenToClient(screen);
  CCalendarWindowWx* target = nullptr;
  for (CCalendarWindowWx* child : {navigator_window_, calendar_window_}) {
    // A hidden calendar keeps a rectangle, so visibility is tested as well.
    if (child->IsShown() && child->GetRect().Contains(point)) target = child;
  }
  if (target == nullptr || target->GetContent() == nullptr) return;
  const wxPoint inside = target->ScreenToClient(screen);
  CCalendarEventArgMouse args(MakeManaged<CCalendarPoint>(inside.x, inside.y));
  args.SetWheelDelta(event.GetWheelRotation());
  // The calendar reads these flags to choose between moving the range, zooming and scrolling.
  args.SetButtonState((event.ShiftDown() ? CCalendarEventArgMouse::kShift : 0) |
                      (event.ControlDown() ? CCalendarEventArgMouse::kControl : 0));
  target->GetContent()->OnMouseWheel(args);
}

// Runs later than the change that queued it and reads the selection as it stands by then. Three
// quick changes therefore set the final range three times, with a load for each.
void CCalendarHostWindow::OnNavigatorSelection() {
  if (!navigator_ || !calendar_) return;
  const auto& start = navigator_->GetSelectionStart();
  const auto& end = navigator_->GetSelectionEnd();
  if (!start || !end) return;
  calendar_->SetRange(start->Clone().Get(), end->Clone().Get());
}

}  // namespace kelo::calendar
