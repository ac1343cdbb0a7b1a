// The web-service reply handler over any text (nesting bounded by the tree
// reader): a refused reply adds nothing and leaves no record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "programs/keloassign/documents/web_reply.h"
#include "programs/keloassign/documents/tests/fuzz/counting_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelo::assign;
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  WebReplyHandler handler;
  fuzz::CountingTree tree;
  if (!handler.ParseReply(200, reply, "SCAN", ReplyUse::kTreeItem, &tree) && tree.added != 0) std::abort();
  if (!handler.ParseReply(200, reply, "SCAN", ReplyUse::kSingleRecord, nullptr) && handler.last_record()) std::abort();
  handler.CheckReply(200, reply);
  return 0;
}
