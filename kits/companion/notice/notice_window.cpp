/*
 * Paints the whole notice into one bitmap and shows that bitmap as the frame's only content. The
 * constructor places the frame, lets DrawPicture fill picture_ and layout_, hands the picture to a
 * static bitmap and starts a one-shot timer whose event destroys the frame. Painting must come
 * before the hand-over.
 */
#include "kits/companion/notice/notice_window.h"

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "kits/companion/service/controller_startup.h"
#include "kits/companion/service/text_catalog.h"
#include "platform/ui/accessible_name.h"

namespace kelo::controller {
namespace {

constexpr int kTitleTop = 40;
constexpr int kMessageTop = 70;

}  // namespace

CTaskBarMsg::CTaskBarMsg(const std::string& text, bool failed, int code)
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kWidth, kHeight),
              wxBORDER_SIMPLE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP, "dialog"),
      picture_(kWidth, kHeight),
      life_(this, wxID_ANY) {
  // GetRight and GetBottom name the last pixel inside the area, hence the + 1. A client area of
  // 1920 by 1040 at the origin puts the frame at x = 1919 + 1 - 248 - 10 = 1662 and y = 1039 + 1 -
  // 150 = 890.
  const wxRect screen = wxDisplay(0u).GetClientArea();
  // The client area ends above the task bar where there is one.
  Move(screen.GetRight() + 1 - kWidth - 10, screen.GetBottom() + 1 - kHeight);
  DrawPicture(text, failed, code);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticBitmap(this, wxID_ANY, picture_, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"), 1,
             wxEXPAND);
  SetSizer(sizer);
  // The window has no title and its texts are a picture: a screen reader
  // reads the message from here.
  kelo::ui::SetAccessibleName(*this, wxString::FromUTF8(text));
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Destroy(); });
  life_.StartOnce(kLifeMs);
}

void CTaskBarMsg::DrawPicture(const std::string& text, bool failed, int code) {
  wxMemoryDC dc(picture_);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // The picture's left part: the colour of the outcome.
  const wxColour mark = failed ? wxColour(0xba, 0x10, 0x10) : wxColour(0x20, 0x6C, 0x31);
  dc.SetBrush(wxBrush(mark));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(0, 0, kTextLeft - 10, kHeight);
  dc.SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
  dc.SetTextForeground(mark);
  dc.DrawText(wxString::FromUTF8(Tr(failed ? "Failed" : "Success")), kTextLeft, kTitleTop);
  dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  dc.SetTextForeground(*wxBLACK);
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  dc.GetTextExtent(wxString::FromUTF8(text), &width, &height, &descent);
  // Lines are set closer than the font's full height. A height of 16 with a descent of 3 gives a
  // step of 13: the second line at 83 and the error line at 96, or at 83 after a one-line message.
  const int step = height - descent;
  const NoticeLines lines = BreakNoticeText(text, [&](const std::string& part) {
    return dc.GetTextExtent(wxString::FromUTF8(part)).GetWidth();
  });
  layout_.message_y = kMessageTop;
  dc.DrawText(wxString::FromUTF8(lines.first), kTextLeft, kMessageTop);
  int last_y = kMessageTop;
  if (lines.two_lines) {
    last_y += step;
    layout_.second_line_y = last_y;
    dc.DrawText(wxString::FromUTF8(lines.second), kTextLeft, last_y);
  }
  if (code != 0) {
    layout_.error_line_y = last_y + step;
    dc.DrawText(wxString::FromUTF8(NoticeErrorLine(code)), kTextLeft, layout_.error_line_y);
  }
  // The bitmap has to leave the drawing context before a control can use it.
  dc.SelectObject(wxNullBitmap);
}

}  // namespace kelo::controller
