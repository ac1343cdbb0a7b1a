// The start page's text in its four forms: logged out, logged in, and
// logged out after a wrong password or a time-out. User names are escaped
// as HTML before they reach the page; a name holding the choice separator
// ":" could not be told from two names by the page's user field, so such a
// name is left out of the choice (the login dialog still takes it).
#pragma once

#include <string>
#include <vector>

#include "programs/orlan/forms/html_form_controls.h"
#include "programs/orlan/forms/user_names.h"

namespace kelo::orlan {

enum class StartPageForm { kLoggedOut = 1, kLoggedIn = 2, kWrongPassword = 3, kTimeOut = 4 };

inline constexpr int kPasswordFieldId = forms::kPasswordFieldId;
inline constexpr int kUserFieldId = forms::kUserListId;
inline constexpr char kChoiceSeparator = forms::kUserSeparator;
inline constexpr char kNoUserChoice[] = "-----------------------";

struct StartPageValues {
  StartPageForm form = StartPageForm::kLoggedOut;
  // The user list was read (false while the provider has none yet).
  bool users_ready = false;
  std::vector<std::string> user_names;
  std::string logged_in_user;
  std::string year;
  // "file:<archive>#zip:" for the pictures; empty shows no pictures.
  std::string picture_prefix;
};

// The names the page's user field offers: the ":"-free ones, or the dashes
// entry when none is left.
std::vector<std::string> OfferedUserNames(const std::vector<std::string>& names);
std::string BuildStartPage(const StartPageValues& values);

}  // namespace kelo::orlan
