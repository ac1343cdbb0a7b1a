/*
 * Turns one line into one token in two stages: a character scan builds the fields, then OnFields
 * fills data_, from which the token is popped. An empty or unreadable line skips the second stage.
 * Scan and escape lookup read the same three character sets, so changing a separator also changes
 * what may be escaped.
 */
#include "parsers/telegram_data/token_assembly_csv.h"

#include <exception>

#include "parsers/framework/parser_limits.h"

namespace kelo::parsers {

using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkNop;

namespace {

bool InSet(const std::string& set, char c) { return set.find(c) != std::string::npos; }

}  // namespace

void CTokenAssemblyCsv::SetSeparators(const char* separators, const char* quotes, const char* escapes) {
  separators_ = separators != nullptr ? separators : "";
  quotes_ = quotes != nullptr ? quotes : "";
  escapes_ = escapes != nullptr ? escapes : "";
}

bool CTokenAssemblyCsv::Unescape(char next, char* out) const {
  // Tested before the sets, so an escaped n is a line feed even when n is itself a separator or
  // quote.
  if (next == 'n') {
    *out = '\n';
    return true;
  }
  if (InSet(escapes_, next) || InSet(quotes_, next) || InSet(separators_, next)) {
    *out = next;
    return true;
  }
  return false;
}

bool CTokenAssemblyCsv::SplitFields(std::string_view line, Fields* fields) const {
  fields->clear();
  if (line.empty()) return true;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (InSet(escapes_, c)) {
      char literal = 0;
      // The end test comes first and keeps line[i + 1] inside the view.
      if (i + 1 == line.size() || !Unescape(line[i + 1], &literal)) {
        fields->clear();
        return false;
      }
      field.push_back(literal);
      ++i;
    } else if (InSet(quotes_, c)) {
      quoted = !quoted;
    } else if (!quoted && InSet(separators_, c)) {
      fields->push_back(std::move(field));
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  // Pushed without a test: "a," gives "a" and an empty field, and after an unclosed quote this
  // field holds the rest of the line, separators included.
  fields->push_back(std::move(field));
  return true;
}

CTokenPtr CTokenAssemblyCsv::MatchLine(const char* text, unsigned length) {
  const std::size_t queued = data_.GetQueuedCount();
  Fields fields;
  const bool readable = SplitFields(std::string_view(text, length), &fields);
  if (!readable && GetLog() != nullptr) {
    GetLog()->ReportOnce(kelo::parsers::ParserLimit::kUnreadableLine,
                         "a line with an unknown escape was not read");
  }
  if (!fields.empty()) {
    // Whatever the vendor added before it failed stays the line's token;
    // the failure must not reach the parse data's caller.
    try {
      OnFields(fields);
    } catch (const std::exception& failure) {
      if (GetLog() != nullptr) {
        GetLog()->ReportOnce(kelo::parsers::ParserLimit::kUnreadableLine,
                             std::string("a line was read only in part: ") + failure.what());
      }
    }
  }
  data_.CommitToken();
  // An unchanged count means that the commit queued nothing, so the Nop is what PopToken finds.
  if (data_.GetQueuedCount() == queued) data_.EmitBool(tvkNop, false);
  return data_.PopToken();
}

}  // namespace kelo::parsers
