/*
 * Reads a zero-terminated JSON text into a tree of linked nodes and searches such a tree by name.
 * ParseJsonTree hands the text to a TreeReader, whose Read loop lets Step pick a reader by the
 * next byte; each value goes through Append, which hangs it under the container now open. An
 * object key makes no node: ReadString parks it in pending_name_ and the next Append takes it.
 * Strings are unescaped and terminated inside the text, so a text that holds any cannot be read a
 * second time. FindJsonValue walks the child, next and parent links that Append sets.
 */
#include "parsers/json/json_tree.h"

#include <cstring>
#include <string_view>

#include "parsers/json/json_escape.h"
#include "parsers/json/json_limits.h"
#include "parsers/json/json_tree_errors.h"

namespace kelo::parsers::json {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// The zero counts as an end so that ReadNumber's scan halts where the text does. A colon does not:
// 1:2 is taken as one token and refused as a number.
bool EndsNumber(char c) { return c == '\0' || IsBlank(c) || c == ',' || c == ']' || c == '}'; }

// One reading of one text. Every step either moves `at_` forward or stops
// with an error, so a text is read in one pass.
class TreeReader {
 public:
  TreeReader(char* text, JsonBlockAllocator& allocator, UINT code_page)
      : at_(text), allocator_(allocator), code_page_(code_page) {}

  bool Read(JsonNode** root, JsonTreeError* error);

 private:
  bool Step();
  bool OpenContainer(JsonType type);
  bool CloseContainer(JsonType type);
  bool ReadString();
  bool ReadNumber();
  bool ReadLiteral();
  // Reads the four digits of a \u escape at `at`; false when there are not.
  static bool ReadHex4(const char* at, unsigned* value);
  void SkipBlanks();
  JsonNode* Append(JsonType type);
  bool Fail(const char* position, const char* description);

  char* at_;
  JsonBlockAllocator& allocator_;
  UINT code_page_;
  // Stays set after the outermost container closes, when top_ is null again; from the two together
  // OpenContainer knows a second root.
  JsonNode* root_ = nullptr;
  JsonNode* top_ = nullptr;
  std::size_t depth_ = 0;
  const char* pending_name_ = nullptr;
  // Raw line feeds passed, for the error's line.
  int line_feeds_ = 0;
  JsonTreeError error_;
};

bool TreeReader::Read(JsonNode** root, JsonTreeError* error) {
  while (*at_ != '\0') {
    if (!Step()) {
      *root = nullptr;
      if (error) *error = error_;
      return false;
    }
    SkipBlanks();
  }
  // The text is used up; a container still open here, as in "[1", means it ended too early.
  if (top_ != nullptr) {
    *root = nullptr;
    Fail(at_, tree_errors::kNotClosed);
    if (error) *error = error_;
    return false;
  }
  *root = root_;
  return true;
}

bool TreeReader::Step() {
  char c = *at_;
  switch (c) {
    case '{':
      return OpenContainer(JSON_OBJECT);
    case '[':
      return OpenContainer(JSON_ARRAY);
    case '}':
      return CloseContainer(JSON_OBJECT);
    case ']':
      return CloseContainer(JSON_ARRAY);
    case ':':
      if (top_ == nullptr || top_->type != JSON_OBJECT) return Fail(at_, tree_errors::kUnexpected);
      ++at_;
      return true;
    case ',':
      if (top_ == nullptr) return Fail(at_, tree_errors::kUnexpected);
      ++at_;
      return true;
    default:
      break;
  }
  // A bare string, number or literal is refused as a root, so the readers called below can rely on
  // top_ being set.
  if (top_ == nullptr) return Fail(at_, tree_errors::kUnexpected);
  if (c == '"') return ReadString();
  if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber();
  if (c == 't' || c == 'f' || c == 'n') return ReadLiteral();
  return Fail(at_, tree_errors::kUnexpected);
}

bool TreeReader::OpenContainer(JsonType type) {
  if (top_ == nullptr && root_ != nullptr) return Fail(at_ + 1, tree_errors::kSecondRoot);
  // Exactly kMaxTreeNesting containers may be open at once; one more fails here, before a node is
  // made for it.
  if (depth_ == kMaxTreeNesting) return Fail(at_, tree_errors::kTooDeep);
  // Append has to run before top_ moves: it links the node under the enclosing container and uses
  // up the waiting name, which the first item inside would otherwise take.
  JsonNode* node = Append(type);
  if (root_ == nullptr) root_ = node;
  top_ = node;
  ++depth_;
  ++at_;
  return true;
}

bool TreeReader::CloseContainer(JsonType type) {
  if (top_ == nullptr || top_->type != type) return Fail(at_, tree_errors::kMismatch);
  top_ = top_->parent;
  --depth_;
  ++at_;
  return true;
}

// Unescapes in place: what is written never runs ahead of what is read, as
// no escape is shorter than the bytes it stands for.
bool TreeReader::ReadString() {
  char* begin = at_ + 1;
  const char* read = begin;
  char* write = begin;
  unsigned pending_high = 0;
  // A first surrogate half that gets no second one becomes a single replacement character. Each
  // path that writes something else calls this first, so the character lands in its place in the
  // string.
  auto flush_high = [&] {
    if (pending_high != 0) *write++ = kReplacementCharacter;
    pending_high = 0;
  };
  for (;;) {
    char c = *read;
    if (c == '\0') return Fail(read, tree_errors::kUnexpected);
    if (static_cast<unsigned char>(c) < 0x20) return Fail(read, tree_errors::kControlCharacter);
    if (c == '"') break;
    if (c != '\\') {
      flush_high();
      *write++ = c;
      ++read;
      continue;
    }
    char escaped = read[1];
    if (escaped == 'u') {
      unsigned code_point = 0;
      if (!ReadHex4(read + 2, &code_point)) return Fail(read, tree_errors::kBadCodePoint);
      read += 6;
      if (IsHighSurrogate(code_point)) {
        flush_high();
        pending_high = code_point;
        continue;
      }
      // A second half completes the pair: D83D followed by DE00 gives 1F600. Clearing pending_high
      // keeps the flush below from adding a replacement character as well.
      if (IsLowSurrogate(code_point) && pending_high != 0) {
        code_point = CombineSurrogates(pending_high, code_point);
        pending_high = 0;
      }
      flush_high();
      write += EncodeCodePoint(code_point, code_page_, write);
      continue;
    }
    char plain = SimpleEscape(escaped);
    if (plain == 0) return Fail(read, tree_errors::kBadEscape);
    flush_high();
    *write++ = plain;
    read += 2;
  }
  flush_high();
  const std::size_t length = static_cast<std::size_t>(write - begin);
  *write = '\0';
  // Without escapes the terminator has just overwritten the closing quote, so reading goes on from
  // one past read, not from write.
  at_ = const_cast<char*>(read) + 1;
  // In {"a":"b"} the first string finds no name waiting and becomes the name; the second finds one
  // and becomes the value's node.
  if (pending_name_ == nullptr && top_->type == JSON_OBJECT) {
    pending_name_ = begin;
    return true;
  }
  JsonNode* node = Append(JSON_STRING);
  node->text = begin;
  node->text_length = length;
  return true;
}

bool TreeReader::ReadHex4(const char* at, unsigned* value) {
  unsigned result = 0;
  for (int i = 0; i < 4; ++i) {
    int digit = HexDigitValue(at[i]);
    if (digit < 0) return false;
    // Four bits a digit, the highest first: 00E9 runs through 0, 0, 14 and 14 * 16 + 9 = 233.
    result = (result << 4) | static_cast<unsigned>(digit);
  }
  *value = result;
  return true;
}

bool TreeReader::ReadNumber() {
  char* begin = at_;
  char* end = begin;
  while (!EndsNumber(*end)) ++end;
  std::string_view token(begin, static_cast<std::size_t>(end - begin));
  const bool as_float = token.find_first_of(".eE") != std::string_view::npos;
  // Parsed into a scratch node first, so a bad number adds nothing to the tree. The final type is
  // known only afterwards: an integer beyond 64 bits comes back as JSON_FLOAT.
  JsonNode parsed{};
  if (!ReadJsonNumber(token, as_float, true, parsed)) {
    return Fail(begin, as_float ? tree_errors::kBadFloat : tree_errors::kBadInteger);
  }
  JsonNode* node = Append(parsed.type);
  node->integer = parsed.integer;
  node->real = parsed.real;
  node->wide = parsed.wide;
  at_ = end;
  return true;
}

bool TreeReader::ReadLiteral() {
  struct Literal {
    std::string_view word;
    JsonType type;
    std::int64_t value;
  };
  static constexpr Literal kLiterals[] = {
      {"true", JSON_BOOL, 1},
      {"false", JSON_BOOL, 0},
      {"null", JSON_NULL, 0},
  };
  for (const Literal& literal : kLiterals) {
    // strncmp stops at the text's terminator, so a cut-off word such as "tr" is compared without
    // reading past the end.
    if (std::strncmp(at_, literal.word.data(), literal.word.size()) != 0) continue;
    Append(literal.type)->integer = literal.value;
    at_ += literal.word.size();
    return true;
  }
  return Fail(at_, tree_errors::kUnknownIdentifier);
}

void TreeReader::SkipBlanks() {
  while (IsBlank(*at_)) {
    // Counting here is enough for the error's line: ReadString refuses a raw line feed inside a
    // string, and numbers end at blanks.
    if (*at_ == '\n') ++line_feeds_;
    ++at_;
  }
}

// Adds the node as the last child of top_, in constant time through last_child, so children keep
// the order of the text. Links not set here must come null from NewNode, as FindJsonValue ends its
// walk on them.
JsonNode* TreeReader::Append(JsonType type) {
  JsonNode* node = allocator_.NewNode();
  node->type = type;
  node->name = pending_name_;
  pending_name_ = nullptr;
  node->parent = top_;
  if (top_ != nullptr) {
    if (top_->last_child != nullptr) {
      top_->last_child->next = node;
    } else {
      top_->first_child = node;
    }
    top_->last_child = node;
  }
  return node;
}

bool TreeReader::Fail(const char* position, const char* description) {
  error_.position = position;
  error_.description = description;
  error_.line = 1 + line_feeds_;
  return false;
}

}  // namespace

bool ParseJsonTree(char* text, JsonBlockAllocator& allocator, JsonNode** root, JsonTreeError* error,
                   UINT code_page) {
  *root = nullptr;
  if (text == nullptr || *text == '\0') return true;
  TreeReader reader(text, allocator, code_page);
  return reader.Read(root, error);
}

// Needs no recursion or stack: it goes down through first_child, and from a leaf climbs parent
// links until a node has a next sibling.
const JsonNode* FindJsonValue(const JsonNode* node, const char* name, bool skip_self) {
  if (node == nullptr || name == nullptr) return nullptr;
  const JsonNode* start = node;
  if (!skip_self && node->name != nullptr && std::strcmp(node->name, name) == 0) return node;
  const JsonNode* at = node;
  for (;;) {
    if (at->first_child != nullptr) {
      at = at->first_child;
    } else {
      while (at != start && at->next == nullptr) at = at->parent;
      // Back at the start, the whole subtree has been seen; stopping here keeps the search out of
      // the start node's own siblings.
      if (at == start) return nullptr;
      at = at->next;
    }
    if (at->name != nullptr && std::strcmp(at->name, name) == 0) return at;
  }
}

CComVariant GetJsonVariant(const JsonNode* root, const char* name, bool skip_self) {
  return JsonValueToVariant(FindJsonValue(root, name, skip_self));
}

}  // namespace kelo::parsers::json
