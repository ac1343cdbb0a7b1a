// Fuzz target of the XML host's replies as the release dialog's link meets
// them: any text up to 1 MiB, taken as the answer to a request of its own
// and again as a repeat. Caps: a text the reader refuses raises no event
// for the window; a repeat raises nothing new but the user fields' own event; the entries the window can
// read stay within the link's bound, and the look-ups answer for any name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kits/companion/link/kelo_response.h"
#include "kits/companion/release_link/orlan_dcom_handler.h"
#include "kits/companion/testing/console_app.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::controller::link::CKeloResponse;
using kelo::release::OrlanDcomHandler;
using kelo::release::wxEVT_XMLHOST_LINK;
using kelo::sys::testing::Require;

constexpr std::size_t kMaxInput = std::size_t{1} << 20;

class CountingWindow : public wxEvtHandler {
 public:
  CountingWindow() {
    Bind(wxEVT_XMLHOST_LINK, [this](wxThreadEvent&) { ++events_; });
  }
  int Take() {
    kelo::release::testing::HandQueuedEvents();
    const int events = events_;
    events_ = 0;
    return events;
  }

 private:
  int events_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  static const bool ready = kelo::release::testing::StartConsoleApp();
  Require(ready);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CKeloResponse response(text);
  CountingWindow window;
  kelo::controller::link::PramixLinkOptions options;
  options.socket_path = "/nonexistent/automation";
  OrlanDcomHandler link(window, options);
  Require(link.AddPending(response.GetResponseId()));
  link.OnResponse(text);
  const int first = window.Take();
  if (!response.error().empty()) Require(first == 0);
  Require(first <= 3);
  Require(link.AddPending(response.GetResponseId()));
  link.OnResponse(text);
  // A notification raises its event each time and a device's user fields
  // their own; any other repeated reply raises nothing.
  const int repeated = window.Take();
  if (response.kind() == 3074) Require(repeated <= 1);
  else if (response.kind() != 0) Require(repeated == 0);
  (void)link.IsReleaseRejected(response.GetResponseId());
  Require(link.GetUserFieldData(response.tag()).Count() >= 1);
  Require(link.StoredCount() <= 2);
  return 0;
}
