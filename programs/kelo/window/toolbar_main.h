// CToolbarMain: the main window's tool bar: open, save, cut, copy, paste,
// print directly, settings, about, support tool and a command of the
// documents, in groups. Its buttons carry the commands' ids, so that each
// is enabled as its command is, and the tool tips and status-bar help of
// the commands' strings in the language loaded when the bar is made.
//
// GUI thread only; the frame owns the bar.
#pragma once

#include "platform/base/wintypes.h"

class wxFrame;
class wxToolBar;

namespace kelo::frame {

// The buttons in order; 0 stands for a separator.
inline constexpr UINT kToolbarMainButtons[] = {57601, 57603, 0,     57635, 57634, 57637, 0,     57608,
                                               0,     32774, 0,     57664, 0,     41001, 0,     32913};

// The remote support's picture: the icon theme's remote screen.
inline constexpr char kRemoteSupportPicture[] = "preferences-desktop-remote-desktop";

class CToolbarMain {
 public:
  // Makes the bar at the top of the frame; false when it could not be made.
  static bool Create(wxFrame* frame);
};

}  // namespace kelo::frame
