#include "programs/keloassign/core/controller_link.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>

namespace kelo::assign {
namespace {

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Four numbers 0-255 separated by dots, nothing else.
std::optional<std::array<int, 4>> DottedQuad(std::string_view text) {
  std::array<int, 4> parts{};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != '.') return std::nullopt;
      ++at;
    }
    const char* digits_end = std::find_if(at, end, [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
    if (digits_end == at || digits_end - at > 3) return std::nullopt;
    std::from_chars(at, digits_end, parts[i]);
    if (parts[i] > 255) return std::nullopt;
    at = digits_end;
  }
  if (at != end) return std::nullopt;
  return parts;
}

bool StartsWithUpper(std::u16string_view text, std::u16string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char16_t unit = text[i];
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    if (unit != word[i]) return false;
  }
  return true;
}

struct AnswerRow {
  std::u16string_view word;
  CheckResult usage;
  CheckResult assignment;
};

// Compared in this order; a text beginning "OK" is never compared further.
constexpr AnswerRow kAnswerRows[] = {
    {u"OK", CheckResult::kPassed, CheckResult::kPassed},
    {u"NO_RELEASE", CheckResult::kNotReleased, CheckResult::kNotReleased},
    {u"DIRTY", CheckResult::kAlreadyUsed, CheckResult::kOther},
    {u"EXPIRED", CheckResult::kExpired, CheckResult::kOther},
    {u"NO_ASSIGN", CheckResult::kOther, CheckResult::kNotAssigned},
};

}  // namespace

std::string BroadcastTarget(std::string_view local_address) {
  const std::optional<std::array<int, 4>> quad = DottedQuad(local_address);
  if (!quad) return "255.255.255.255";
  return std::to_string((*quad)[0]) + "." + std::to_string((*quad)[1]) + "." + std::to_string((*quad)[2]) + ".255";
}

bool IsDiscoveryReply(std::span<const std::uint8_t> datagram) {
  return AsText(datagram).substr(0, kDiscoveryReplyWord.size()) == kDiscoveryReplyWord;
}

std::optional<int> DiscoveryReplyPort(std::span<const std::uint8_t> datagram) {
  if (!IsDiscoveryReply(datagram)) return std::nullopt;
  const std::string_view text = AsText(datagram);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view port_text = text.substr(colon + 1);
  port_text = port_text.substr(0, port_text.find(':'));
  if (port_text.empty() || port_text.size() > 5) return std::nullopt;
  if (!std::all_of(port_text.begin(), port_text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int port = 0;
  std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

bool DiscoveryChoice::Offer(std::string_view sender, std::span<const std::uint8_t> datagram) {
  if (configured_replied_) return true;
  const std::optional<int> port = DiscoveryReplyPort(datagram);
  if (!port) return false;
  const bool from_configured = !configured_address_.empty() && sender == configured_address_;
  if (!chosen_ || from_configured) chosen_ = DiscoveryReply{std::string(sender), *port};
  configured_replied_ = from_configured;
  return configured_replied_;
}

Bytes RequestBytes(std::uint8_t code, const std::optional<std::u16string>& text) {
  Bytes bytes{code};
  if (text) {
    const Bytes frame = kelo::controller::EncodeTextFrame(*text);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  return bytes;
}

// Claims up to the largest any reader accepts are read off in full so the
// stream stays in step; beyond that the connection is out of step and the
// next request drains it.
AnswerReader::AnswerReader(std::size_t limit) : limit_(limit), gatherer_(limit, kCheckAnswerLimit) {}

std::size_t AnswerReader::Feed(std::span<const std::uint8_t> chunk) { return gatherer_.Feed(chunk); }

AnswerReader::State AnswerReader::state() const {
  using Gathered = kelo::controller::FrameGatherer::State;
  switch (gatherer_.state()) {
    case Gathered::kGathering:
      return State::kReading;
    case Gathered::kComplete:
      return gatherer_.claimed_length() > limit_ ? State::kTooLong : State::kAnswer;
    case Gathered::kTooLong:
      return State::kTooLong;
    case Gathered::kBadSignature:
    case Gathered::kBadTrailer:
      return State::kMalformed;
  }
  return State::kMalformed;
}

CheckAnswer ReadCheckAnswer(std::uint8_t code, const std::optional<std::u16string>& answer) {
  if (!answer) return {CheckResult::kNotConnected, {}};
  const bool usage = code == kelo::controller::kCheckUsage;
  for (const AnswerRow& row : kAnswerRows) {
    if (!StartsWithUpper(*answer, row.word)) continue;
    CheckAnswer result{usage ? row.usage : row.assignment, {}};
    if (result.result == CheckResult::kPassed) {
      const std::size_t colon = answer->find(u':');
      if (colon != std::u16string::npos) result.reply = answer->substr(colon + 1);
    }
    return result;
  }
  return {CheckResult::kOther, {}};
}

ServiceAccount SplitServiceAccount(std::u16string_view answer) {
  const std::size_t mark = answer.find(u'\u0003');
  if (mark == std::u16string_view::npos) return {std::u16string(answer), {}};
  return {std::u16string(answer.substr(0, mark)), std::u16string(answer.substr(mark + 1))};
}

}  // namespace kelo::assign
