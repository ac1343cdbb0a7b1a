// INumberDialogs: the number box of the release window, asked for through
// platform/ui's dialog provider. A provider that also implements this
// interface answers the box (the window tests' one does); with any other
// provider the toolkit's number box is shown.
//
// GUI thread only, like the provider itself.
#pragma once

#include <optional>
#include <string>

class wxWindow;

namespace kelo::release {

struct NumberRequest {
  wxWindow* parent = nullptr;
  std::string prompt;  // UTF-8, as are all texts here
  std::string caption;
  long value = 0;  // shown first
  long minimum = 0;
  long maximum = 100;
};

class INumberDialogs {
 public:
  virtual ~INumberDialogs() = default;
  // The number chosen, within the request's bounds; none when the user
  // cancelled.
  virtual std::optional<long> AskNumber(const NumberRequest& request) = 0;
};

// The box through the current dialog provider, as above.
std::optional<long> AskNumber(const NumberRequest& request);

}  // namespace kelo::release
