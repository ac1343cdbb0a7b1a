/*
 * Reads JSON text as a state machine and tells the listener what it finds; all progress is kept in
 * members, so a document may arrive in pieces cut anywhere. Parse adds runs of plain string bytes
 * or digits to the token buffer in one go and sends other bytes through ParseOther to Step, which
 * picks the current state's handler. Strings, numbers and literals share that buffer, which is
 * shown to the listener and then cleared. The stack of open containers decides what may follow a
 * value. Errors are reported and reading goes on. A second document needs a Reset first.
 */
#include "parsers/json/json_streaming_parser.h"

#include <algorithm>

#include "parsers/json/json_escape.h"
#include "parsers/json/json_stream_errors.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::json {
namespace {

constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";
constexpr std::string_view kNull = "null";

// Control characters and every byte from 0x7F up; InString reports and drops them unless
// kOptionRawBytes is set.
bool IsRawByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte >= 0x7F;
}

}  // namespace

JsonStreamingParser::JsonStreamingParser() : code_page_(CP_ACP) { Reset(); }

// Puts the reader back before a document; the listener, options and code page stay as they are.
void JsonStreamingParser::Reset() {
  state_ = State::kStart;
  depth_ = 0;
  // A buffer grown by a long token is swapped for a small one, since clearing it need not give its
  // memory back.
  if (token_.capacity() > kTokenBufferStart || token_.capacity() == 0) {
    std::string fresh;
    fresh.reserve(kTokenBufferStart);
    token_.swap(fresh);
  }
  ClearToken();
  string_is_key_ = false;
  escape_value_ = 0;
  escape_digits_ = 0;
  pending_high_ = 0;
  skip_depth_ = 0;
  skip_in_string_ = false;
  skip_escape_ = false;
  characters_ = 0;
}

// Answers how many bytes were used, which is fewer than given only when the document is over: "[1]
// [2]" gives 3.
std::size_t JsonStreamingParser::Parse(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (std::size_t run = PlainRun(bytes.substr(at))) {
      token_.append(bytes.data() + at, run);
      characters_ += run;
      at += run;
      continue;
    }
    ParseOther(bytes[at++]);
    if (state_ == State::kDone) break;
  }
  return at;
}

std::size_t JsonStreamingParser::PlainRun(std::string_view bytes) const {
  // The token never grows past kMaxTokenCharacters, so the subtraction cannot wrap. A full token
  // makes the run 0, and the byte then reaches Append, which reports the cut.
  const std::size_t limit = std::min(bytes.size(), kMaxTokenCharacters - token_.size());
  std::size_t run = 0;
  if (state_ == State::kInString) {
    while (run < limit && IsPlainStringByte(bytes[run])) ++run;
  } else if (state_ == State::kNumber) {
    while (run < limit && IsDigit(bytes[run])) ++run;
  }
  return run;
}

void JsonStreamingParser::ParseOther(char c) {
  // Blanks matter only inside a token: they are read as part of a string, are errors in an escape
  // or literal, and end a number. Elsewhere they are dropped and not counted; the blank in [1, 2]
  // would otherwise reach StartValue and be reported.
  if (IsWhitespace(c)) {
    switch (state_) {
      case State::kInString:
      case State::kEscape:
      case State::kUnicode:
      case State::kNumber:
      case State::kTrue:
      case State::kFalse:
      case State::kNull:
        break;
      default:
        return;
    }
  }
  Step(c);
  ++characters_;
}

void JsonStreamingParser::Step(char c) {
  switch (state_) {
    case State::kStart:
      if (c == '[') {
        if (listener_) listener_->StartDocument();
        StartContainer(Container::kArray);
      } else if (c == '{') {
        if (listener_) listener_->StartDocument();
        StartContainer(Container::kObject);
      } else {
        Report(stream_errors::kDocumentStart);
      }
      return;
    case State::kInArray:
      if (c == ']') {
        EndContainer(Container::kArray);
      } else {
        StartValue(c);
      }
      return;
    case State::kInObject:
      if (c == '}') {
        EndContainer(Container::kObject);
      } else if (c == '"') {
        string_is_key_ = true;
        state_ = State::kInString;
      } else {
        Report(stream_errors::kKeyStart);
      }
      return;
    case State::kEndOfKey:
      if (c != ':') Report(stream_errors::kColon);
      state_ = State::kAfterKey;
      return;
    case State::kAfterKey:
      StartValue(c);
      return;
    case State::kInString:
      InString(c);
      return;
    case State::kEscape:
      InEscape(c);
      return;
    case State::kUnicode:
      InUnicode(c);
      return;
    case State::kNumber:
      InNumber(c);
      return;
    case State::kTrue:
      InLiteral(c, kTrue, JsonValueKind::kBoolean);
      return;
    case State::kFalse:
      InLiteral(c, kFalse, JsonValueKind::kBoolean);
      return;
    case State::kNull:
      InLiteral(c, kNull, JsonValueKind::kNull);
      return;
    case State::kAfterValue:
      AfterValue(c);
      return;
    case State::kSkipping:
      Skip(c);
      return;
    case State::kDone:
      Report(stream_errors::kDocumentEnd);
      return;
  }
}

void JsonStreamingParser::InString(char c) {
  // A waiting high surrogate is not flushed here, as the escape may turn out to be its low half.
  if (c == '\\') {
    state_ = State::kEscape;
    return;
  }
  FlushSurrogate();
  if (c == '"') {
    EndString();
  } else if (IsRawByte(c) && (options_ & kOptionRawBytes) == 0) {
    Report(stream_errors::kControlCharacter);
  } else {
    Append(c);
  }
}

void JsonStreamingParser::InEscape(char c) {
  state_ = State::kInString;
  if (c == 'u') {
    state_ = State::kUnicode;
    escape_value_ = 0;
    escape_digits_ = 0;
    return;
  }
  FlushSurrogate();
  if (char plain = SimpleEscape(c)) {
    Append(plain);
  } else {
    Report(stream_errors::kEscape);
  }
}

// A character that is no hex digit ends the escape, which is dropped, and is
// read again as part of the string: a quote there still ends the string.
void JsonStreamingParser::InUnicode(char c) {
  int digit = HexDigitValue(c);
  if (digit < 0) {
    Report(stream_errors::kHexDigit);
    FlushSurrogate();
    // Set before the character is read again, because InString may itself change the state.
    state_ = State::kInString;
    InString(c);
    return;
  }
  escape_value_ = (escape_value_ << 4) | static_cast<unsigned>(digit);
  if (++escape_digits_ < 4) return;
  state_ = State::kInString;
  EmitCodePoint(escape_value_);
}

void JsonStreamingParser::EmitCodePoint(unsigned code_point) {
  if (IsHighSurrogate(code_point)) {
    FlushSurrogate();
    pending_high_ = code_point;
    return;
  }
  if (IsLowSurrogate(code_point) && pending_high_ != 0) {
    code_point = CombineSurrogates(pending_high_, code_point);
    pending_high_ = 0;
  }
  FlushSurrogate();
  char bytes[kMaxCodePointBytes];
  std::size_t count = EncodeCodePoint(code_point, code_page_, bytes);
  for (std::size_t i = 0; i < count; ++i) Append(bytes[i]);
}

void JsonStreamingParser::FlushSurrogate() {
  if (pending_high_ == 0) return;
  pending_high_ = 0;
  Append(kReplacementCharacter);
}

void JsonStreamingParser::InNumber(char c) {
  if (c >= '0' && c <= '9') {
    Append(c);
    return;
  }
  if (c == '+' || c == '-') {
    // A leading minus was stored by StartValue, so a sign read here belongs after an e or E.
    if (token_.empty() || (token_.back() != 'e' && token_.back() != 'E')) Report(stream_errors::kSign);
    Append(c);
  } else if (c == '.') {
    if (number_has_point_) {
      Report(stream_errors::kDecimalPoints);
    } else if (number_has_exponent_) {
      Report(stream_errors::kPointInExponent);
    }
    number_has_point_ = true;
    Append(c);
  } else if (c == 'e' || c == 'E') {
    if (number_has_exponent_) Report(stream_errors::kExponents);
    number_has_exponent_ = true;
    Append(c);
  } else {
    // A number has no closing mark: the first character outside it ends it and is read again, so
    // the ] in [12] also closes the array. A blank is dropped instead, since AfterValue would
    // report it.
    if (listener_) listener_->Value(token_, JsonValueKind::kNumber);
    ClearToken();
    state_ = State::kAfterValue;
    if (!IsWhitespace(c)) Step(c);
  }
}

// Only the exact word is a literal. A character that leaves the word drops
// the token and is read again after it, so a delimiter still counts.
void JsonStreamingParser::InLiteral(char c, std::string_view word, JsonValueKind kind) {
  // The length kept so far is the index of the letter expected; StartValue stored the first. In
  // [tru] the ] stands where e is due, so it gives an error and then closes the array.
  const std::size_t at = token_.size();
  if (at >= word.size() || word[at] != c) {
    Report(stream_errors::kLiteral);
    ClearToken();
    state_ = State::kAfterValue;
    if (!IsWhitespace(c)) Step(c);
    return;
  }
  Append(c);
  if (token_.size() < word.size()) return;
  if (listener_) listener_->Value(token_, kind);
  ClearToken();
  state_ = State::kAfterValue;
}

void JsonStreamingParser::AfterValue(char c) {
  if (depth_ == 0) {
    Report(stream_errors::kUnclearState);
    return;
  }
  if (stack_[depth_ - 1] == Container::kObject) {
    if (c == '}') {
      EndContainer(Container::kObject);
    } else if (c == ',') {
      state_ = State::kInObject;
    } else {
      Report(stream_errors::kObjectNext);
    }
  } else {
    if (c == ']') {
      EndContainer(Container::kArray);
    } else if (c == ',') {
      state_ = State::kInArray;
    } else {
      Report(stream_errors::kArrayNext);
    }
  }
}

// Follows brackets outside strings only, so that a bracket in a skipped
// string does not end the skip early.
void JsonStreamingParser::Skip(char c) {
  if (skip_in_string_) {
    if (skip_escape_) {
      skip_escape_ = false;
    } else if (c == '\\') {
      skip_escape_ = true;
    } else if (c == '"') {
      skip_in_string_ = false;
    }
    return;
  }
  if (c == '"') {
    skip_in_string_ = true;
  } else if (c == '[' || c == '{') {
    // Either kind of bracket counts. The skip starts at 1 for the bracket already read, so [[1],2]
    // goes 1, 2, 1, 0.
    ++skip_depth_;
  } else if ((c == ']' || c == '}') && --skip_depth_ == 0) {
    state_ = State::kAfterValue;
  }
}

void JsonStreamingParser::StartValue(char c) {
  switch (c) {
    case '[':
      StartContainer(Container::kArray);
      return;
    case '{':
      StartContainer(Container::kObject);
      return;
    case '"':
      string_is_key_ = false;
      state_ = State::kInString;
      return;
    case 't':
      state_ = State::kTrue;
      Append(c);
      return;
    case 'f':
      state_ = State::kFalse;
      Append(c);
      return;
    case 'n':
      state_ = State::kNull;
      Append(c);
      return;
    default:
      if (c == '-' || (c >= '0' && c <= '9')) {
        state_ = State::kNumber;
        Append(c);
      } else {
        // The state stays, so the next character may still start the value.
        Report(stream_errors::kValueStart);
      }
  }
}

void JsonStreamingParser::StartContainer(Container kind) {
  // Checked before the write below, which keeps the index within stack_. A skipped container gives
  // an error but no start, end or value event, so a key before it is left without a value.
  if (depth_ == stack_.size()) {
    Report(stream_errors::kTooDeep);
    state_ = State::kSkipping;
    skip_depth_ = 1;
    skip_in_string_ = false;
    skip_escape_ = false;
    return;
  }
  stack_[depth_++] = kind;
  if (kind == Container::kArray) {
    if (listener_) listener_->StartArray();
    state_ = State::kInArray;
  } else {
    if (listener_) listener_->StartObject();
    state_ = State::kInObject;
  }
}

void JsonStreamingParser::EndContainer(Container kind) {
  // Callers come here only with a container open, so depth_ is at least 1.
  Container top = stack_[--depth_];
  if (kind == Container::kArray) {
    if (top != kind) Report(stream_errors::kArrayEnd);
    if (listener_) listener_->EndArray();
  } else {
    if (top != kind) Report(stream_errors::kObjectEnd);
    if (listener_) listener_->EndObject();
  }
  state_ = State::kAfterValue;
  // Closing the outermost container ends the document, and Parse stops after that byte.
  if (depth_ == 0) {
    if (listener_) listener_->EndDocument();
    state_ = State::kDone;
  }
}

void JsonStreamingParser::EndString() {
  if (string_is_key_) {
    if (listener_) listener_->Key(token_);
    state_ = State::kEndOfKey;
  } else {
    if (listener_) listener_->Value(token_, JsonValueKind::kString);
    state_ = State::kAfterValue;
  }
  // Cleared after the event, because the listener's view points into this buffer.
  ClearToken();
}

void JsonStreamingParser::Append(char c) {
  // The first character too many is reported; later ones are dropped silently until ClearToken
  // resets token_cut_.
  if (token_.size() >= kMaxTokenCharacters) {
    if (!token_cut_) Report(stream_errors::kTokenTooLong);
    token_cut_ = true;
    return;
  }
  // Doubling is capped, so the reader never asks for more than the longest token needs.
  if (token_.size() == token_.capacity()) token_.reserve(std::min(2 * token_.capacity(), kMaxTokenCharacters));
  token_.push_back(c);
}

void JsonStreamingParser::ClearToken() {
  token_.clear();
  token_cut_ = false;
  number_has_point_ = false;
  number_has_exponent_ = false;
}

void JsonStreamingParser::Report(std::string_view message) {
  if (listener_) listener_->Error(message);
}

}  // namespace kelo::parsers::json
