// MakeTopLevelWindow: a top-level window of this system (a dialog, a frame)
// held by the code that made it until that code ends it or hands it to the
// toolkit. A top-level window is never deleted: Destroy hides it and leaves
// the deletion to the toolkit once the events queued for it are handled, so
// the holder's end calls Destroy. A window the holder lets go of (release)
// is the toolkit's, which destroys it when it is closed.
#pragma once

#include <wx/toplevel.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace kelo::ui {

struct DestroyTopLevelWindow {
  void operator()(wxTopLevelWindowBase* window) const { window->Destroy(); }
};

template <class Window>
using TopLevelWindowPtr = std::unique_ptr<Window, DestroyTopLevelWindow>;

template <class Window, class... Args>
TopLevelWindowPtr<Window> MakeTopLevelWindow(Args&&... args) {
  static_assert(std::is_base_of_v<wxTopLevelWindowBase, Window>, "only a top-level window is ended by Destroy");
  return TopLevelWindowPtr<Window>(new Window(std::forward<Args>(args)...));
}

}  // namespace kelo::ui
