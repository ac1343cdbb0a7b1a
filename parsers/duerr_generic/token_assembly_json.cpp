/*
 * Cuts a byte stream into whole JSON objects and walks each one for a derived class. NextToken
 * expects the bytes it did not consume to be offered again from the same start, with new ones
 * behind them, because the scan state holds an offset into that data. The scan only finds the
 * closing brace; the object is then parsed as a whole, and the callbacks run only if that
 * succeeds. Junk between objects is dropped, and an object that stays open beyond the limit is
 * given up at a later brace.
 */
#include "parsers/duerr_generic/token_assembly_json.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/json/json_block_allocator.h"
#include "parsers/json/json_tree.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::duerr {

namespace {

constexpr std::size_t kNodeBlockBytes = 1024;

bool IsContainer(const json::JsonNode& node) {
  return node.type == json::JSON_OBJECT || node.type == json::JSON_ARRAY || node.type == json::JSON_DOCUMENT;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Two bytes is the shortest object, "{}", so a smaller limit is raised to that.
CTokenAssemblyJson::CTokenAssemblyJson(CComParser* parser, std::size_t max_object_bytes)
    : CTokenAssembly(parser), max_object_bytes_(std::max<std::size_t>(max_object_bytes, 2)) {}

CTokenPtr CTokenAssemblyJson::NextToken(const char* data, unsigned length, unsigned& consumed) {
  consumed = 0;
  if (data == nullptr || length == 0) return PopToken();
  // Only the start of an object is tested; while one is open, scanned_ is above 0 and the data
  // still begins with its brace.
  if (scanned_ == 0 && data[0] != '{') {
    consumed = DropJunk(data, length);
    return PopToken();
  }
  const unsigned before = scanned_;
  unsigned end = 0;
  if (ScanObject(data, length, &end)) {
    const std::size_t queued = GetQueuedCount();
    ReadObject(data, end);
    resyncs_ = 0;
    FlushToken();
    // An object that yielded no token still reports activity with an empty one.
    if (GetQueuedCount() == queued) EmitBool(tvkNop, false);
    consumed = end;
    ForgetScan();
    return PopToken();
  }
  // Reached only while the object is open: one that closes within the data at hand is read even if
  // it is longer than the limit.
  if (length > max_object_bytes_) {
    Log("JSON object open beyond " + std::to_string(max_object_bytes_) + " bytes given up");
    consumed = ResyncPoint(data, length);
    ForgetScan();
    return PopToken();
  }
  // The object waits for its end; new bytes of it are activity all the same.
  if (scanned_ > before) EmitBool(tvkNop, false);
  return PopToken();
}

// Skips at least the brace that failed, so every call makes progress. In a large step with a limit
// of 1000 and 1001 bytes at hand, the search starts at 501 instead of 1.
unsigned CTokenAssemblyJson::ResyncPoint(const char* data, unsigned length) {
  // The next "{" may begin the reply behind one that was cut short. Input
  // in which no object ever closes is given up in larger steps, so that
  // rescanning it costs a bounded amount per byte that arrives.
  std::size_t from = 1;
  if (++resyncs_ > kMaxResyncs) {
    from = length - max_object_bytes_ / 2;
    resyncs_ = 0;
  }
  const void* next = std::memchr(data + from, '{', length - from);
  return next != nullptr ? static_cast<unsigned>(static_cast<const char*>(next) - data) : length;
}

// Returns the number of bytes before the first brace, or all of them if there is none. Blanks and
// line ends between objects go without a log line.
unsigned CTokenAssemblyJson::DropJunk(const char* data, unsigned length) {
  const void* brace = std::memchr(data, '{', length);
  const unsigned junk = brace != nullptr ? static_cast<unsigned>(static_cast<const char*>(brace) - data) : length;
  const std::string_view dropped(data, junk);
  if (!std::all_of(dropped.begin(), dropped.end(), IsBlank)) {
    Log("bytes outside a JSON object dropped: " + std::to_string(junk));
  }
  return junk;
}

// Resumes at scanned_ with the depth and string state of the last call, so no byte is scanned
// twice. Braces inside strings do not count: {"a":"}"} ends at 9, not at 7. Square brackets are
// left to the parser.
bool CTokenAssemblyJson::ScanObject(const char* data, unsigned length, unsigned* end) {
  for (unsigned i = scanned_; i < length; ++i) {
    const char c = data[i];
    if (in_string_) {
      if (escaped_) {
        escaped_ = false;
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        in_string_ = false;
      }
    } else if (c == '"') {
      in_string_ = true;
    } else if (c == '{') {
      // The first byte scanned is the opening brace, so the depth is at least 1 before a closing
      // brace can lower it.
      ++depth_;
    } else if (c == '}' && --depth_ == 0) {
      *end = i + 1;
      return true;
    }
  }
  scanned_ = length;
  return false;
}

void CTokenAssemblyJson::ReadObject(const char* data, unsigned length) {
  // The tree reader works in place on a zero-terminated copy.
  std::string text(data, length);
  // Nodes live in this allocator and end with this call, so a callback must copy what it wants to
  // keep.
  json::JsonBlockAllocator allocator(kNodeBlockBytes);
  json::JsonNode* root = nullptr;
  json::JsonTreeError error;
  if (!json::ParseJsonTree(text.data(), allocator, &root, &error, CP_UTF8) || root == nullptr) {
    const std::size_t at = error.position != nullptr ? static_cast<std::size_t>(error.position - text.data()) : 0;
    Log(std::string("JSON object of ") + std::to_string(length) + " bytes dropped: " +
        (error.description != nullptr ? error.description : "no value") + " at byte " + std::to_string(at));
    return;
  }
  Walk(root);
}

// Visits the tree in document order without recursion: {"a":{"b":1},"c":2} gives open root, open
// a, value b, close a, value c, close root. Each OnOpen is matched by one OnClose, which derived
// classes may rely on for their own stacks.
void CTokenAssemblyJson::Walk(const json::JsonNode* root) {
  const json::JsonNode* node = root;
  for (;;) {
    if (IsContainer(*node)) {
      OnOpen(*node);
      if (node->first_child != nullptr) {
        node = node->first_child;
        continue;
      }
      // An empty container has no child to climb back from, so it is closed right here.
      OnClose(*node);
    } else {
      OnValue(*node);
    }
    // The node is done: on to its next sibling, closing the containers it
    // was the last of.
    while (node != root && node->next == nullptr) {
      node = node->parent;
      OnClose(*node);
    }
    if (node == root) return;
    node = node->next;
  }
}

// Must follow whenever an object is consumed or given up, since the offset would otherwise point
// into other data.
void CTokenAssemblyJson::ForgetScan() {
  scanned_ = 0;
  depth_ = 0;
  in_string_ = false;
  escaped_ = false;
}

void CTokenAssemblyJson::Log(const std::string& line) const {
  if (GetLog() != nullptr) {
    GetLog()->Report(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// Null and containers give an empty text, so callers cannot tell them from an empty string without
// looking at the type.
std::string ValueText(const json::JsonNode& node) {
  switch (node.type) {
    case json::JSON_STRING:
      return node.text != nullptr ? std::string(node.text, node.text_length) : std::string();
    case json::JSON_INT:
      return std::to_string(node.integer);
    case json::JSON_FLOAT: {
      char buffer[32];
      // Writes the shortest form that reads back to the same value. A number that is not wide is
      // narrowed to float first, so 0.1 comes out as "0.1" and not with the extra digits of its
      // double.
      const auto result = node.wide ? std::to_chars(buffer, buffer + sizeof buffer, node.real)
                                    : std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(node.real));
      return std::string(buffer, result.ptr);
    }
    case json::JSON_BOOL:
      return node.integer != 0 ? "true" : "false";
    default:
      return {};
  }
}

}  // namespace kelo::parsers::duerr
