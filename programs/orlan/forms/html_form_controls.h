// Real controls in the program's HTML pages, for every HTML window of the
// program: the tag "INPUT" becomes a password field (32701), the tag
// "SELECT" a user list (32702) with one row per name of its "USER"
// attribute, in order and none chosen. The page's owner finds the two by
// their ids. A program links the handlers in with FORCE_LINK(orlan_forms).
#pragma once

#include <wx/html/forcelnk.h>

namespace kelo::orlan::forms {

inline constexpr int kPasswordFieldId = 32701;
inline constexpr int kUserListId = 32702;
inline constexpr int kFieldWidth = 150;
inline constexpr int kFieldHeight = 20;

}  // namespace kelo::orlan::forms
