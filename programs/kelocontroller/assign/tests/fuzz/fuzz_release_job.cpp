// The store of a poked release over any UTF-16 text of up to 1 MiB with the
// set closed: it answers, writes nothing, and asks at most once for the
// record window to close, with a name no longer than the document.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "programs/kelocontroller/assign/release_store.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::sys::testing::Require;
namespace assign = kelo::controller::assign;

namespace {

class CountingWindows : public assign::RecordWindows {
 public:
  void RequestClose(const std::string& record_file) override {
    ++count;
    longest = std::max(longest, record_file.size());
  }
  std::size_t count = 0;
  std::size_t longest = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::u16string document(size / 2, u'\0');
  for (size_t i = 0; i < document.size(); ++i) {
    document[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  CountingWindows windows;
  assign::ReleaseContext context;
  context.windows = &windows;
  context.record_folder = "/archive";
  context.log = [](const std::string&) {};
  const assign::ReleaseOutcome outcome = assign::StoreReleaseJob(context, document);
  Require(!outcome.stored);
  Require(windows.count <= 1);
  Require(windows.longest <= 3 * document.size());
  Require((outcome.status_bits & ~assign::kStatusJobUnreadable) == 0);
  return 0;
}
