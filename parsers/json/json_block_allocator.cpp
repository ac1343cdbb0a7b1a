/*
 * Hands out nodes from the newest block and adds a block when that one is full; growing the list
 * moves only the block pointers, so nodes keep their addresses.
 */
#include "parsers/json/json_block_allocator.h"

#include <algorithm>

namespace kelo::parsers::json {

JsonBlockAllocator::JsonBlockAllocator(std::size_t block_bytes)
    : nodes_per_block_(std::max<std::size_t>(1, block_bytes / sizeof(JsonNode))) {}

JsonNode* JsonBlockAllocator::NewNode() {
  if (blocks_.empty() || used_ == nodes_per_block_) {
    blocks_.push_back(std::make_unique<JsonNode[]>(nodes_per_block_));
    used_ = 0;
  }
  return &blocks_.back()[used_++];
}

void JsonBlockAllocator::Free() {
  blocks_.clear();
  used_ = 0;
}

std::size_t JsonBlockAllocator::GetNodeCount() const {
  // Every block but the newest is full: 3 blocks of 10 with 4 used give 24.
  return blocks_.empty() ? 0 : (blocks_.size() - 1) * nodes_per_block_ + used_;
}

}  // namespace kelo::parsers::json
