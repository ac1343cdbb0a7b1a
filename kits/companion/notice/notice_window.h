// CTaskBarMsg: the small notification window above the task bar at the
// bottom right of the screen that tells of a success or a failure, and
// closes itself 7 seconds after it was made, shown or not.
//
// Made by MakeTopLevelWindow and let go of to the toolkit: the window ends
// itself.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <string>

namespace kelo::controller {

class CTaskBarMsg : public wxFrame {
 public:
  static constexpr int kWidth = 248;
  static constexpr int kHeight = 150;
  static constexpr int kLifeMs = 7000;
  static constexpr int kTextLeft = 75;

  CTaskBarMsg(const std::string& text, bool failed, int code);

  // Where each text was drawn, for those who check the layout.
  struct Layout {
    int message_y = 0;
    int second_line_y = -1;
    int error_line_y = -1;
  };
  const Layout& layout() const { return layout_; }
  const wxBitmap& picture() const { return picture_; }

 private:
  void DrawPicture(const std::string& text, bool failed, int code);

  wxBitmap picture_;
  wxTimer life_;
  Layout layout_;
};

}  // namespace kelo::controller
