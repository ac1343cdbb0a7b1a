// JsonStreamingParser: reads JSON one byte at a time and reports what it
// recognises to its listener; it keeps no tree and needs no whole document.
// Errors never stop it: each is reported and the reader goes on with the
// next byte. Its memory is bounded whatever it is fed: at most
// kMaxStreamNesting open containers (a deeper one is skipped whole and
// reported) and kMaxTokenCharacters of one token (the rest is dropped and
// reported).
//
// After the outermost container closes the state is kDone; the owner resets
// the reader to read the next document of the stream.
//
// The listener is not owned and must outlive the reader's use of it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "parsers/json/json_limits.h"
#include "parsers/json/json_listener.h"
#include "platform/base/wintypes.h"

namespace kelo::parsers::json {

class JsonStreamingParser {
 public:
  // Option bit: raw bytes 0x00-0x1F, 0x7F and 0x80-0xFF inside strings are
  // kept as they are; without it they are reported and dropped.
  static constexpr unsigned kOptionRawBytes = 1;

  enum class State : int {
    kDone = -1,
    kStart = 0,
    kInArray = 1,
    kInObject = 2,
    kEndOfKey = 3,
    kAfterKey = 4,
    kInString = 5,
    kEscape = 6,
    kUnicode = 7,
    kNumber = 8,
    kTrue = 9,
    kFalse = 10,
    kNull = 11,
    kAfterValue = 12,
    // Inside a container opened beyond the nesting bound, until it closes.
    kSkipping = 13,
  };

  JsonStreamingParser();
  virtual ~JsonStreamingParser() = default;
  JsonStreamingParser(const JsonStreamingParser&) = delete;
  JsonStreamingParser& operator=(const JsonStreamingParser&) = delete;

  void SetListener(JsonListener* listener) { listener_ = listener; }
  void SetOptions(unsigned options) { options_ = options; }
  // The code page \u escapes are written in (json_escape.h); the
  // installation's ANSI page unless set.
  void SetCodePage(UINT code_page) { code_page_ = code_page; }

  // Back to the start of a document; a token buffer grown beyond its start
  // size is given back.
  void Reset();
  // The bytes of strings and the digits of numbers take the short way: they
  // are most of what a device sends.
  void Parse(char c) {
    const bool plain = (state_ == State::kInString && IsPlainStringByte(c)) ||
                       (state_ == State::kNumber && IsDigit(c));
    if (plain && token_.size() < std::min(token_.capacity(), kMaxTokenCharacters)) {
      token_.push_back(c);
      ++characters_;
      return;
    }
    ParseOther(c);
  }
  // The same for each byte of `bytes`, up to and including the byte that
  // completes a document (state kDone), so that the owner can reset there;
  // answers the bytes taken. Runs of string bytes and digits go in whole.
  std::size_t Parse(std::string_view bytes);

  State GetState() const { return state_; }
  std::size_t GetDepth() const { return depth_; }
  // Characters processed since the last reset, skipped whitespace not counted.
  std::uint64_t GetCharacterCount() const { return characters_; }

 private:
  enum class Container : unsigned char { kObject, kArray };

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  // A byte a string takes as it is, whatever the options, with no surrogate
  // waiting for its second half.
  bool IsPlainStringByte(char c) const {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && pending_high_ == 0;
  }

  void ParseOther(char c);
  // The length of the run of plain bytes at the front of `bytes` that the
  // token in its state takes (no more than the token has room for).
  std::size_t PlainRun(std::string_view bytes) const;

  void Step(char c);
  void InString(char c);
  void InEscape(char c);
  void InUnicode(char c);
  void InNumber(char c);
  void InLiteral(char c, std::string_view word, JsonValueKind kind);
  void AfterValue(char c);
  void Skip(char c);

  void StartValue(char c);
  void StartContainer(Container kind);
  void EndContainer(Container kind);
  void EndString();
  void EmitCodePoint(unsigned code_point);
  void FlushSurrogate();
  void Append(char c);
  void ClearToken();
  void Report(std::string_view message);

  State state_ = State::kStart;
  std::array<Container, kMaxStreamNesting> stack_{};
  std::size_t depth_ = 0;
  JsonListener* listener_ = nullptr;
  unsigned options_ = 0;
  UINT code_page_;

  // The string, number or literal being read; at most kMaxTokenCharacters,
  // in a buffer that grows only in Append.
  std::string token_;
  bool token_cut_ = false;
  // What the number being read holds already.
  bool number_has_point_ = false;
  bool number_has_exponent_ = false;
  bool string_is_key_ = false;
  unsigned escape_value_ = 0;
  unsigned escape_digits_ = 0;
  // The first half of a surrogate pair, waiting for its second (0: none).
  unsigned pending_high_ = 0;

  // Where a skipped container stands: its open levels, and whether the
  // skip is inside a string or just behind a backslash there.
  std::uint64_t skip_depth_ = 0;
  bool skip_in_string_ = false;
  bool skip_escape_ = false;

  std::uint64_t characters_ = 0;
};

}  // namespace kelo::parsers::json
