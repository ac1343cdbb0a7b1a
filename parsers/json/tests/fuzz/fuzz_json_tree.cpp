// Fuzz target of the tree reader and its lookups on any text (up to its
// first zero byte).
// Checks: a reading either gives a tree or an error inside the text with a
// line of 1 or more; the allocator holds at most one node per byte of text
// and every node lies within the nesting bound; the walk from the root
// meets every node once; every node converts and describes itself, and the
// lookup of each name finds a node of that name.
// Memory cap: the nodes are bounded by the text (one per byte), so a run
// stays within a small multiple of the input (run with -rss_limit_mb=256).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "parsers/json/json_block_allocator.h"
#include "parsers/json/json_limits.h"
#include "parsers/json/json_tree.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using namespace kelo::parsers::json;
using kelo::sys::testing::Require;

std::size_t DepthOf(const JsonNode* node) {
  std::size_t depth = 0;
  for (; node != nullptr; node = node->parent) ++depth;
  return depth;
}

// Visits the tree depth first without recursion and checks each node.
std::size_t Walk(const JsonNode* root) {
  std::size_t nodes = 0;
  const JsonNode* at = root;
  while (at != nullptr) {
    ++nodes;
    Require(DepthOf(at) <= kMaxTreeNesting + 1);
    (void)JsonValueToVariant(at);
    Require(!DescribeJsonValue(at).empty());
    if (at->name != nullptr) {
      const JsonNode* found = FindJsonValue(root, at->name, false);
      Require(found != nullptr && std::strcmp(found->name, at->name) == 0);
    }
    if (at->type == JSON_STRING) Require(std::strlen(at->text) == at->text_length);
    if (at->first_child != nullptr) {
      at = at->first_child;
      continue;
    }
    while (at != nullptr && at != root && at->next == nullptr) at = at->parent;
    at = (at == nullptr || at == root) ? nullptr : at->next;
  }
  return nodes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  const std::size_t length = std::strlen(text.data());
  JsonBlockAllocator allocator;
  JsonNode* root = nullptr;
  JsonTreeError error;
  const bool ok = ParseJsonTree(text.data(), allocator, &root, &error);
  Require(allocator.GetNodeCount() <= length);
  if (!ok) {
    Require(root == nullptr && error.description != nullptr && error.line >= 1);
    Require(error.position >= text.data() && error.position <= text.data() + length);
    return 0;
  }
  if (root == nullptr) {
    Require(length == 0);
    return 0;
  }
  Require(Walk(root) == allocator.GetNodeCount());
  return 0;
}
