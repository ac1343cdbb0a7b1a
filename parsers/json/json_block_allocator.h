// JsonBlockAllocator: the nodes of JSON trees, carved zero-filled from
// blocks of a size fixed at construction and freed all at once (never one
// by one). Every node it handed out is invalid after Free or destruction.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "parsers/json/json_value.h"

namespace kelo::parsers::json {

class JsonBlockAllocator {
 public:
  // Blocks of block_bytes (at least one node each).
  explicit JsonBlockAllocator(std::size_t block_bytes = 1024);
  JsonBlockAllocator(const JsonBlockAllocator&) = delete;
  JsonBlockAllocator& operator=(const JsonBlockAllocator&) = delete;

  // A zero-filled node that lives until Free.
  JsonNode* NewNode();
  void Free();

  std::size_t GetNodeCount() const;
  std::size_t GetBlockCount() const { return blocks_.size(); }

 private:
  std::size_t nodes_per_block_;
  std::vector<std::unique_ptr<JsonNode[]>> blocks_;
  // Nodes used of the newest block.
  std::size_t used_ = 0;
};

}  // namespace kelo::parsers::json
