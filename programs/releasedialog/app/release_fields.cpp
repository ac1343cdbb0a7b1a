#include "programs/releasedialog/app/release_fields.h"

#include <charconv>
#include <memory>
#include <variant>

#include "platform/text/code_page.h"

namespace kelo::release {
namespace {

// Latin-1: every byte is the character of its value.
std::string Latin1ToUtf8(std::string_view text) {
  std::u16string wide;
  for (const char c : text) wide += static_cast<char16_t>(static_cast<unsigned char>(c));
  return text::Utf16ToUtf8(wide);
}

long Decimal(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end != text.data() ? value : 0;
}

bool IsUtf8(std::string_view text) {
  const std::u16string wide = text::ToUtf16(text, CP_UTF8);
  return text::Utf16ToUtf8(wide) == text;
}

std::string Column(const controller::CKeloData& row, std::size_t index) {
  const controller::KeloElement* element = row.At(index);
  return element != nullptr ? element->AsText() : std::string();
}

}  // namespace

bool IsMandatoryName(std::string_view property_name) {
  const std::string_view number = property_name.substr(0, property_name.find(':'));
  long value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  return error == std::errc() && end != number.data() && value == 9;
}

long UserFieldFlag(std::string_view column) {
  const std::size_t x = column.find('x');
  return x == std::string_view::npos ? 0 : Decimal(column.substr(x + 1));
}

std::vector<UserFieldRow> UserFieldRows(const controller::CKeloData& reply) {
  std::vector<UserFieldRow> rows;
  for (std::size_t index = 1; index < reply.Count(); ++index) {
    const auto* nested = std::get_if<std::shared_ptr<const controller::CKeloData>>(&reply.At(index)->value);
    if (nested == nullptr || *nested == nullptr) continue;
    rows.push_back({ReplyText(Column(**nested, 1)), ReplyText(Column(**nested, 3)), UserFieldFlag(Column(**nested, 4))});
  }
  return rows;
}

std::vector<std::string> ChoiceLines(std::string_view choices) {
  std::vector<std::string> lines;
  for (std::size_t feed = choices.find('\n'); feed != std::string_view::npos; feed = choices.find('\n')) {
    lines.emplace_back(choices.substr(0, feed));
    choices.remove_prefix(feed + 1);
  }
  lines.emplace_back(choices);
  return lines;
}

std::string ReplyText(std::string_view text) {
  return IsUtf8(text) ? std::string(text) : Latin1ToUtf8(text);
}

std::string UserListText(const controller::CKeloData& user) {
  return ReplyText(user.GetValue("5")) + ", " + ReplyText(user.GetValue("4"));
}

}  // namespace kelo::release
