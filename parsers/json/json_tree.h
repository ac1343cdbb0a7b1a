// The tree reader: one complete JSON text, read in place into a tree of
// nodes from an allocator, and the lookups on such a tree.
//
// ParseJsonTree requires a writable, zero-terminated text that outlives the
// tree: strings are unescaped inside it and names and strings point into
// it. It stops at the first error. The nodes made before an error stay in
// the allocator until it is freed. Open containers are bounded by
// kMaxTreeNesting; the allocator holds at most one node per byte of text.
#pragma once

#include "parsers/json/json_block_allocator.h"
#include "parsers/json/json_value.h"
#include "platform/atl/ccomvariant.h"
#include "platform/base/wintypes.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::json {

struct JsonTreeError {
  const char* position = nullptr;     // into the text
  const char* description = nullptr;  // one of json_tree_errors.h
  int line = 0;                       // 1-based
};

// True with *root the tree's root, or null for an empty text; false with
// *error filled and *root null. \u escapes are written in code_page as
// json_escape.h says.
bool ParseJsonTree(char* text, JsonBlockAllocator& allocator, JsonNode** root, JsonTreeError* error,
                   UINT code_page = CP_ACP);

// Depth first (a node, then each child's subtree in order), the first node
// named exactly `name`; the start node itself is passed over with
// skip_self. Null for no node or no name, or when none matches.
const JsonNode* FindJsonValue(const JsonNode* node, const char* name, bool skip_self);
// FindJsonValue, then JsonValueToVariant (VT_EMPTY when not found).
CComVariant GetJsonVariant(const JsonNode* root, const char* name, bool skip_self);

}  // namespace kelo::parsers::json
