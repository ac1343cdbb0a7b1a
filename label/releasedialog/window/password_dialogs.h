// IPasswordDialogs: the password box of a release, asked for through
// platform/ui's dialog provider. A provider that also implements this
// interface answers the box (the window tests' one does); with any other
// provider the toolkit's password box is shown. The password is handed
// back only to its caller: it is never logged, shown or kept here.
//
// GUI thread only, like the provider itself.
#pragma once

#include <string>

class wxWindow;

namespace kelo::release {

struct PasswordRequest {
  wxWindow* parent = nullptr;
  std::string prompt;  // UTF-8, as are all texts here
  std::string caption;
};

class IPasswordDialogs {
 public:
  virtual ~IPasswordDialogs() = default;
  // The password entered; empty when none was or the user cancelled.
  virtual std::string AskPassword(const PasswordRequest& request) = 0;
};

// The box through the current dialog provider, as above.
std::string AskPassword(const PasswordRequest& request);

}  // namespace kelo::release
