/*
 * Turns the operator's connection text into an account in one pass from left to right. Each round
 * cuts a key and its value off the front; a braced value goes through a helper that also returns
 * the text left after it. The three known keys fill the account, which comes out complete or not
 * at all.
 */
#include "kits/companion/erp/erp_account.h"

#include <cctype>
#include <utility>

namespace kelo::controller::erp {
namespace {

bool SameKey(std::string_view key, std::string_view wanted) {
  if (key.size() != wanted.size()) return false;
  for (std::size_t index = 0; index < key.size(); ++index) {
    if (std::tolower(static_cast<unsigned char>(key[index])) != std::tolower(static_cast<unsigned char>(wanted[index])))
      return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A value braced as ODBC braces it ("{a;b}}c}" for "a;b}c"), with the
// text after its closing brace; none when the brace is never closed.
std::optional<std::pair<std::string, std::string_view>> BracedValue(std::string_view text) {
  std::string value;
  // Starts past the opening brace, which the caller has checked. A doubled "}" gives one and the
  // scan steps over both, so a single "}" is what ends the value.
  for (std::size_t index = 1; index < text.size(); ++index) {
    if (text[index] != '}') {
      value += text[index];
    } else if (index + 1 < text.size() && text[index + 1] == '}') {
      value += '}';
      ++index;
    } else {
      return std::make_pair(std::move(value), text.substr(index + 1));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ErpAccount> ParseErpConnectionText(std::string_view text) {
  ErpAccount account;
  while (!text.empty()) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) break;
    // A stray part without "=" before the key is no part of it.
    std::string_view key = text.substr(0, equals);
    // In "junk;Uid=me" the text before "=" is "junk;Uid"; what follows its last ";" is the key
    // "Uid".
    if (const std::size_t stray = key.rfind(';'); stray != std::string_view::npos) key = key.substr(stray + 1);
    key = Trimmed(key);
    text = text.substr(equals + 1);
    std::string value;
    if (!text.empty() && text.front() == '{') {
      auto braced = BracedValue(text);
      if (!braced) return std::nullopt;
      value = std::move(braced->first);
      text = braced->second;
    }
    // Text between a closing brace and the next ";" is still added to the value, so "{a}b;" gives
    // "ab". Without a ";" the rest of the text belongs to the value.
    const std::size_t end = text.find(';');
    value += std::string(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Unknown keys are passed over, and a repeated key overwrites the earlier value: the last one
    // counts.
    if (SameKey(key, "DSN")) account.data_source = value;
    if (SameKey(key, "Uid")) account.user = value;
    if (SameKey(key, "Pwd")) account.password = value;
  }
  if (account.data_source.empty() || account.user.empty() || account.password.empty()) return std::nullopt;
  return account;
}

const std::vector<std::string>& NoConnectionParamsLines() {
  static const std::vector<std::string> lines = {"No connection params (DSN, UID, PWD) specified",
                                                 "or Rovu connection not enabled!",
                                                 "Please set the connection params to connect to the RoVu database"};
  return lines;
}

}  // namespace kelo::controller::erp
