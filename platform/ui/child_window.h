// MakeChildWindow: a window of this system made as the child of the window
// that owns it. The toolkit destroys a window's children with the window,
// so what this answers is a view of the child for the caller to use (lay
// out, show, hand to a sizer, which owns no window), never an owner: nobody
// deletes it. The parent is the constructor's first argument, as every
// window class of this system takes it, by pointer or by reference.
#pragma once

#include <wx/window.h>

#include <type_traits>
#include <utility>

namespace kelo::ui {

template <class Window, class Parent, class... Args>
Window* MakeChildWindow(Parent* parent, Args&&... args) {
  static_assert(std::is_base_of_v<wxWindowBase, Window>, "only a window belongs to its parent");
  static_assert(std::is_base_of_v<wxWindowBase, Parent>, "a window belongs to a window");
  return new Window(parent, std::forward<Args>(args)...);
}

template <class Window, class Parent, class... Args>
Window* MakeChildWindow(Parent& parent, Args&&... args) {
  static_assert(std::is_base_of_v<wxWindowBase, Window>, "only a window belongs to its parent");
  static_assert(std::is_base_of_v<wxWindowBase, Parent>, "a window belongs to a window");
  return new Window(parent, std::forward<Args>(args)...);
}

}  // namespace kelo::ui
