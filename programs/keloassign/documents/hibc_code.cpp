#include "programs/keloassign/documents/hibc_code.h"

namespace kelo::assign {
namespace {

constexpr std::string_view kCode39Values = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr std::size_t kLabelerStart = 1;
constexpr std::size_t kLabelerLength = 4;
constexpr std::size_t kFlagAndLabeler = kLabelerStart + kLabelerLength;
// Flag, labeler, unit digit and check character.
constexpr std::size_t kShortestCode = kFlagAndLabeler + 2;

std::size_t ValueOf(char c) {
  const std::size_t at = kCode39Values.find(c);
  return at == std::string_view::npos ? 0 : at;
}

}  // namespace

CHibcCode::CHibcCode(std::string text) : text_(std::move(text)) {
  const std::size_t slash = text_.find('/');
  // The primary part before a "/" lacks the check character.
  const std::size_t primary = slash == std::string::npos ? text_.size() : slash + 1;
  if (primary < kShortestCode || text_.front() != '+' || !IsCheckCharacterOk(text_)) return;
  valid_ = true;
  labeler_code_ = text_.substr(kLabelerStart, kLabelerLength);
  product_number_ = ExtractProductNumber();
}

bool CHibcCode::IsCheckCharacterOk(std::string_view text) {
  if (text.empty()) return false;
  std::size_t sum = 0;
  for (char c : text.substr(0, text.size() - 1)) sum += ValueOf(c);
  return sum % kCode39Values.size() == ValueOf(text.back());
}

std::string CHibcCode::ExtractProductNumber() const {
  const std::size_t slash = text_.find('/');
  // Without "/": the unit digit and the check character end the text; with
  // it, the unit digit ends the primary part.
  const std::string_view primary = std::string_view(text_).substr(0, slash);
  const std::size_t tail = slash == std::string::npos ? 2 : 1;
  if (primary.size() <= kFlagAndLabeler + tail) return {};
  return std::string(primary.substr(kFlagAndLabeler, primary.size() - kFlagAndLabeler - tail));
}

}  // namespace kelo::assign
