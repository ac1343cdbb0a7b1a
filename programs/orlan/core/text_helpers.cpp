#include "programs/orlan/core/text_helpers.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include "platform/crypto/hash.h"
#include "platform/text/code_page.h"

namespace kelo::orlan {
namespace {

void DoubleEach(std::string& text, char doubled) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    out += c;
    if (c == doubled) out += c;
  }
  text = std::move(out);
}

}  // namespace

void EscapeSqlInPlace(std::string& text) {
  DoubleEach(text, '\\');
  DoubleEach(text, '\'');
}

std::string EscapeSql(std::string_view text) {
  std::string copy(text);
  EscapeSqlInPlace(copy);
  return copy;
}

void EscapeQuotesInPlace(std::string& text) { DoubleEach(text, '\''); }

std::string EscapeQuotes(std::string_view text) {
  std::string copy(text);
  EscapeQuotesInPlace(copy);
  return copy;
}

std::string Windows1252Bytes(std::string_view utf8) {
  return kelo::text::FromUtf16(kelo::text::Utf8ToUtf16(utf8), kelo::text::kCodePageWindows1252);
}

std::string Md5Hex(std::string_view utf8) {
  const auto digest = kelo::crypto::Md5(std::string_view(Windows1252Bytes(utf8)));
  if (!digest) return {};
  std::string hex;
  for (const BYTE byte : *digest) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(byte));
    hex += pair;
  }
  return hex;
}

bool IsCommandText(std::string_view text) {
  if (text.size() <= 4) return false;
  static constexpr std::string_view kPrefix = "CMD:";
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != kPrefix[i]) return false;
  }
  return true;
}

std::string CommandArgument(std::string_view text) {
  if (!IsCommandText(text)) return {};
  return std::string(text.substr(text.find(':') + 1));
}

std::string QuerySystemSetting(const kelo::sqlite::Database* db, std::string_view name,
                               const kelo::controller::data::DataLog& log) {
  if (db == nullptr || !db->IsOpen()) return {};
  kelo::sqlite::Outcome failure;
  std::optional<kelo::sqlite::Statement> statement =
      db->Prepare("SELECT SysSetValue FROM tblSystemSettings WHERE SysSetName = ?1;", failure);
  if (statement && !statement->BindText(1, name)) failure = db->LastOutcome();
  if (statement && failure.ok()) {
    const kelo::sqlite::Statement::StepResult step = statement->Step();
    if (step == kelo::sqlite::Statement::StepResult::kRow) return statement->ColumnText(0);
    if (step == kelo::sqlite::Statement::StepResult::kDone) return {};
    failure = db->LastOutcome();
  }
  if (log) log(kelo::controller::data::kLevelError, kelo::controller::data::StepLine("EHE1", failure));
  return {};
}

}  // namespace kelo::orlan
