// The calendar's window under a virtual display: the user's pointer
// reaches its content through the toolkit, the content paints through the
// window's surface, and the content's questions are answered from the
// window and an injected system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include "platform/ui/child_window.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/testing/gui_test_support.h"
#include "views/calendar/window/calendar_system.h"
#include "views/calendar/window/calendar_window.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// The two colours lie further apart in each channel than the tolerance of ShowsAt (red 0xA5
// against 0xEE, 73 steps), so one is never taken for the other.
constexpr Argb kBackground = 0xFFA5BFE1;
constexpr Argb kMark = 0xFFEE9311;

class CFixedSystem : public CCalendarSystem {
 public:
  // One index gets a colour other than black, so a test can tell an answer from this system apart
  // from the fallback.
  Argb GetSystemColor(int32_t index) const override { return index == 5 ? 0xFF102030 : CCalendarColor::kOpaqueBlack; }
  CManagedObjectPtr<CCalendarFont> GetWindowFont() const override {
    return MakeManaged<CCalendarFont>("DejaVu Sans", 9, false);
  }
};

struct Received {
  std::string what;
  int32_t x, y, state, delta;
};

// Keeps what reaches it and paints the background with a mark where the
// last button went down.
class CRecordingContent : public CCalendarContent {
 public:
  void OnMouseMove(const CCalendarEventArgMouse& args) override { Keep("move", args); }
  void OnMouseWheel(const CCalendarEventArgMouse& args) override { Keep("wheel", args); }
  void OnMouseDown(const CCalendarEventArgMouse& args) override { Keep("down", args); }
  void OnMouseUp(const CCalendarEventArgMouse& args) override { Keep("up", args); }
  void OnMouseDoubleClick(const CCalendarEventArgMouse& args) override { Keep("double", args); }
  void OnSize() override { ++sizes; }
  void OnPaint(CCalendarGraphics& graphics) override {
    ++paints;
    // Copies the numbers so that a test can compare them after the paint has ended.
    bounds.CopyFrom(*graphics.GetBounds());
    graphics.Clear(kBackground);
    // The mark is centred on its point: at 20, 20 it starts at 15, 15 and is 10 wide and high.
    // Clearing first removes the mark of an earlier paint.
    graphics.FillRectangle(kMark, CCalendarRectangle(mark_x - 5, mark_y - 5, 10, 10));
  }

  // Searches from the newest entry back. The pointer leads into the vector, so it holds only until
  // the next event is recorded or the list is cleared.
  const Received* Last(const std::string& what) const {
    for (auto it = received.rbegin(); it != received.rend(); ++it) {
      if (it->what == what) return &*it;
    }
    return nullptr;
  }

  std::vector<Received> received;
  int paints = 0;
  int sizes = 0;
  int32_t mark_x = 20;
  int32_t mark_y = 20;
  CCalendarRectangle bounds;

 private:
  void Keep(const char* what, const CCalendarEventArgMouse& args) {
    // The values follow the field order of Received, which has no constructor to catch a swap of
    // two numbers.
    received.push_back({what, args.GetPoint()->GetX(), args.GetPoint()->GetY(), args.GetButtonState(),
                        args.GetWheelDelta()});
  }
};

// Shows a real frame with the window inside it and a recording content. The system and the content
// are members of the fixture, so they outlive the window as long as TearDown destroys the frame.
class CalendarWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "calendar window", wxDefaultPosition, wxSize(300, 200));
    window_ = kelo::ui::MakeChildWindow<CCalendarWindowWx>(frame_, system_);
    // Set before the frame is shown, so that the first paint already reaches the content.
    window_->SetContent(&content_);
    frame_->Show();
    // Waiting for a paint means each test starts with the bounds filled in and the window drawn at
    // least once.
    ASSERT_TRUE(WaitUntil([&] { return content_.paints > 0; }));
  }
  void TearDown() override {
    // The content is taken away before the frame goes, because Destroy may put off the deletion
    // and events arriving until then must not reach the content.
    window_->SetContent(nullptr);
    frame_->Destroy();
    Settle();
  }

  wxImage Shown() { return kelo::ui::CaptureWindow(window_); }

  CFixedSystem system_;
  CRecordingContent content_;
  wxFrame* frame_ = nullptr;
  CCalendarWindowWx* window_ = nullptr;
};

// Compares each channel with a tolerance of 8, so a red of 0xEE (238) accepts 230 to 246. A failed
// capture or a point beyond the image counts as no match, which lets a waiting test simply try
// again.
bool ShowsAt(const wxImage& image, int x, int y, Argb colour) {
  if (!image.IsOk() || x >= image.GetWidth() || y >= image.GetHeight()) return false;
  const auto near = [](int a, int b) { return a - b <= 8 && b - a <= 8; };
  return near(image.GetRed(x, y), (colour >> 16) & 0xFF) && near(image.GetGreen(x, y), (colour >> 8) & 0xFF) &&
         near(image.GetBlue(x, y), colour & 0xFF);
}

TEST_F(CalendarWindow, PaintsTheWholeClientAreaThroughItsContent) {
  const wxSize client = window_->GetClientSize();
  EXPECT_TRUE(content_.bounds.SameNumbers(CCalendarRectangle(0, 0, client.GetWidth(), client.GetHeight())));
  // Moves the mark close to the far corner, so finding it there shows that painting reaches that
  // end of the window as well.
  content_.mark_x = client.GetWidth() - 20;
  content_.mark_y = client.GetHeight() - 20;
  const int before = content_.paints;
  window_->GetContainer().Invalidate(nullptr);
  ASSERT_TRUE(WaitUntil([&] { return content_.paints > before; }));
  // The paint count only says that the content ran; the picture is polled separately until the
  // mark shows in it.
  ASSERT_TRUE(WaitUntil([&] { return ShowsAt(Shown(), content_.mark_x, content_.mark_y, kMark); }));
  const wxImage image = Shown();
  EXPECT_TRUE(ShowsAt(image, 2, 2, kBackground));
  EXPECT_TRUE(ShowsAt(image, 20, 20, kBackground));  // the old mark is painted over
  EXPECT_TRUE(Screenshot(frame_, "calendar_window_paint"));
}

TEST_F(CalendarWindow, ThePointerReachesTheContentInClientCoordinates) {
  const wxPoint at(60, 40);
  wxUIActionSimulator input;
  // The simulator works in screen coordinates, while the content is expected to receive the client
  // point again.
  input.MouseMove(window_->ClientToScreen(at));
  ASSERT_TRUE(WaitUntil([&] { return content_.Last("move") != nullptr; }));
  input.MouseClick();
  // The plain click has to be over before Shift goes down, or its own events could carry the key.
  ASSERT_TRUE(WaitUntil([&] { return content_.Last("up") != nullptr; }));
  input.KeyDown(WXK_SHIFT);
  input.MouseDblClick();
  input.KeyUp(WXK_SHIFT);
  ASSERT_TRUE(WaitUntil([&] { return content_.Last("double") != nullptr; }));
  const struct {
    const char* what;
    int32_t state;
  } cases[] = {{"move", 0}, {"down", CCalendarEventArgMouse::kShift}, {"up", 0}, {"double", 0}};
  for (const auto& c : cases) {
    const Received* got = content_.Last(c.what);
    ASSERT_NE(got, nullptr) << c.what;
    EXPECT_EQ(got->x, at.x) << c.what;
    EXPECT_EQ(got->y, at.y) << c.what;
    EXPECT_EQ(got->state, c.state) << c.what;
  }
}

// The wheel reaches the content with its turn and keys, unless the host
// hands the wheel on itself.
TEST_F(CalendarWindow, TheWheelReachesTheContentUnlessTheParentRoutesIt) {
  const struct {
    bool from_parent;
    bool shift, control;
    int32_t state;
  } cases[] = {{false, false, false, 0},
               {false, true, true, CCalendarEventArgMouse::kShift | CCalendarEventArgMouse::kControl},
               {true, false, false, 0}};
  for (const auto& c : cases) {
    // Without clearing, the turn recorded by an earlier case would still be found in the last one,
    // which expects none.
    content_.received.clear();
    window_->SetWheelFromParent(c.from_parent);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(window_);
    wheel.m_x = 30;
    wheel.m_y = 25;
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.SetShiftDown(c.shift);
    wheel.SetControlDown(c.control);
    // The event is built by hand and processed before the call returns, so the result can be
    // checked without waiting.
    window_->GetEventHandler()->ProcessEvent(wheel);
    const Received* got = content_.Last("wheel");
    if (c.from_parent) {
      // The window skipped the event, so nothing was recorded for the content.
      EXPECT_EQ(got, nullptr);
      continue;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->delta, -120);
    EXPECT_EQ(got->state, c.state);
    EXPECT_EQ(got->x, 30);
  }
}

TEST_F(CalendarWindow, TheContainerAnswersFromTheWindowAndTheSystem) {
  CCalendarContainer& container = window_->GetContainer();
  const wxSize client = window_->GetClientSize();
  // Checked first because the container may answer with a null rectangle, which the next line
  // would dereference.
  ASSERT_TRUE(container.GetClientRectangle());
  EXPECT_TRUE(container.GetClientRectangle()->SameNumbers(CCalendarRectangle(0, 0, client.GetWidth(), client.GetHeight())));
  EXPECT_EQ(container.GetSystemColor(5), 0xFF102030u);
  EXPECT_EQ(container.GetFont()->GetFace(), "DejaVu Sans");
  const auto surface = container.CreateMeasuringSurface();
  ASSERT_TRUE(surface);
  // Measures text outside any paint, with the font that the injected system supplies.
  EXPECT_GT(surface->GetFontHeight(*container.GetFont()), 0);
  container.SetFocus();
  // Focus may arrive only after further events have been handled, so the answer is polled.
  EXPECT_TRUE(WaitUntil([&] { return container.HasFocus(); }));
  // Showing the window may already have raised the count, so the test looks for a rise above this
  // value, not for a first size event.
  const int sizes = content_.sizes;
  frame_->SetClientSize(360, 240);
  EXPECT_TRUE(WaitUntil([&] { return content_.sizes > sizes; }));
}

TEST(CalendarSystemWx, ColoursAreOpaqueAndUnknownIndicesBlack) {
  const CCalendarSystemWx system;
  // The colours themselves depend on the desktop, so only the alpha byte is compared: 0xFF102030
  // shifted right by 24 leaves 0xFF.
  for (int32_t index : {5, 8, 13, 30}) EXPECT_EQ(system.GetSystemColor(index) >> 24, 0xFFu) << index;
  for (int32_t index : {-1, 31, 1000}) EXPECT_EQ(system.GetSystemColor(index), CCalendarColor::kOpaqueBlack);
  EXPECT_GT(system.GetWindowFont()->GetSize(), 0);
}

}  // namespace
}  // namespace kelo::calendar
