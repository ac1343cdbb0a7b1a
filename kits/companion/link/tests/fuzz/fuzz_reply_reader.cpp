// Fuzz target of the readers of the XML host's replies and notifications,
// as the link meets them: any text up to 1 MiB is read whole or refused.
// Caps: a text above the reader's cap is refused unread; no list holds
// more elements than the document had elements, and none more than the
// element bound; a document that was not read gives empty lists; the link's
// handling of the text keeps its stored lists and waiting requests within
// their bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kits/companion/link/kelo_response.h"
#include "kits/companion/link/pramix_replies.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::controller::CKeloData;
using kelo::controller::link::CKeloResponse;
using kelo::controller::link::CPramixReplies;
using kelo::sys::testing::Require;

constexpr std::size_t kMaxInput = std::size_t{1} << 20;

void RequireBounded(const CKeloData& list, std::size_t text_size, bool read) {
  if (!read) Require(list.Count() == 0);
  // Every element stands for at least one element or attribute of the text.
  Require(list.Count() <= CKeloResponse::kMaxElements * 2 + 2);
  Require(list.Count() <= text_size + 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CKeloResponse response(text);
  const bool read = response.error().empty();
  if (size > CKeloResponse::kMaxTextBytes) Require(!read);
  if (!read) Require(response.kind() == 0 && response.tag().empty());
  RequireBounded(response.GetStorages(), size, read);
  RequireBounded(response.GetRecordProperties(), size, read);
  RequireBounded(response.GetNotification(), size, read);
  RequireBounded(response.GetUserFieldChoices(), size, read);
  (void)response.GetResult();

  CPramixReplies replies("0000ABCD");
  Require(replies.AddPending(std::string(response.GetResponseId())));
  replies.OnResponse(text);
  replies.OnResponse(text);
  Require(replies.StoredCount() <= 1);
  Require(replies.PendingCount() <= 1);
  return 0;
}
