/*
 * Turns the calendar's range clause into a RangeQuery of typed conditions and an order, and builds
 * the caption of an entry. ParseRangeClause narrows the text to ASCII and drives a ClauseReader
 * over it from left to right; the reader's one cursor moves past what it understands and does not
 * go back. The first part that does not fit ends the parse with nullopt, so a caller gets a whole
 * query or none.
 */
#include "engines/data_stock/calendar_entry.h"

#include <cctype>
#include <charconv>

namespace kelo::data_stock {
namespace {

// A cursor over the clause's words; the clause is plain ASCII or refused.
class ClauseReader {
 public:
  explicit ClauseReader(std::string text) : text_(std::move(text)) {}

  bool AtEnd() {
    SkipBlanks();
    return at_ == text_.size();
  }

  // The next word, compared without case; consumed only when it matches.
  bool Keyword(std::string_view word) {
    SkipBlanks();
    // at_ stays within the text, so the subtraction cannot wrap, and the check keeps the loop
    // below inside the text.
    if (text_.size() - at_ < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(text_[at_ + i])) != word[i]) return false;
    const std::size_t after = at_ + word.size();
    // The word must end here: "ENDED" is not END, while "AND[End]" does begin with AND.
    if (after < text_.size() && std::isalnum(static_cast<unsigned char>(text_[after]))) return false;
    at_ = after;
    return true;
  }

  // Reads Begin or [Begin]. Keyword skips blanks after the opening bracket, but the closing one
  // must follow the name at once: "[ End]" is read, "[End ]" is refused. After a nullopt the
  // cursor may already be past the bracket, so the parse cannot go on.
  std::optional<CalendarColumn> Column() {
    SkipBlanks();
    const bool bracketed = at_ < text_.size() && text_[at_] == '[';
    if (bracketed) ++at_;
    std::optional<CalendarColumn> column;
    if (Keyword("BEGIN"))
      column = CalendarColumn::kBegin;
    else if (Keyword("END"))
      column = CalendarColumn::kEnd;
    if (!column) return std::nullopt;
    if (bracketed && (at_ == text_.size() || text_[at_++] != ']')) return std::nullopt;
    return column;
  }

  std::optional<Comparison> Operator() {
    SkipBlanks();
    struct Spelling {
      std::string_view text;
      Comparison comparison;
    };
    // Longer spellings first, so "<=" is not read as "<".
    constexpr Spelling kSpellings[] = {{"<=", Comparison::kLessOrEqual},    {">=", Comparison::kGreaterOrEqual},
                                       {"<", Comparison::kLess},            {">", Comparison::kGreater},
                                       {"=", Comparison::kEqual}};
    for (const Spelling& spelling : kSpellings) {
      if (text_.compare(at_, spelling.text.size(), spelling.text) == 0) {
        at_ += spelling.text.size();
        return spelling.comparison;
      }
    }
    return std::nullopt;
  }

  // from_chars ignores the locale: in "41352,99" it stops at the comma with 41352, and the rest
  // then makes ParseRangeClause refuse the clause.
  std::optional<double> Number() {
    SkipBlanks();
    double value = 0;
    const char* first = text_.data() + at_;
    const char* last = text_.data() + text_.size();
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error != std::errc() || stop == first) return std::nullopt;
    at_ += static_cast<std::size_t>(stop - first);
    return value;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  std::string text_;
  std::size_t at_ = 0;
};

std::optional<std::string> Ascii(std::u16string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (char16_t c : text) {
    if (c == 0 || c > 0x7F) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  return narrow;
}

}  // namespace

// Device "A" and program "B" give "A, B: ", one of them alone gives "A: " or "B: ", and neither
// gives an empty text without the colon.
std::string CaptionOf(const CalendarEntry& entry) {
  std::string caption = entry.device;
  if (!entry.program.empty()) caption += (caption.empty() ? "" : ", ") + entry.program;
  return caption.empty() ? caption : caption + ": ";
}

// An empty clause is valid and asks for all rows by ascending Begin.
std::optional<RangeQuery> ParseRangeClause(std::u16string_view clause) {
  const std::optional<std::string> text = Ascii(clause);
  if (!text) return std::nullopt;
  ClauseReader reader(*text);
  RangeQuery query;
  if (reader.Keyword("WHERE")) {
    do {
      const std::optional<CalendarColumn> column = reader.Column();
      // Each read depends on the one before it, so a value implies that column and comparison are
      // set too.
      const std::optional<Comparison> comparison = column ? reader.Operator() : std::nullopt;
      const std::optional<double> value = comparison ? reader.Number() : std::nullopt;
      if (!value) return std::nullopt;
      query.conditions.push_back({*column, *comparison, *value});
    } while (reader.Keyword("AND"));
  }
  if (reader.Keyword("ORDER")) {
    if (!reader.Keyword("BY")) return std::nullopt;
    const std::optional<CalendarColumn> column = reader.Column();
    if (!column) return std::nullopt;
    query.order = *column;
    if (reader.Keyword("DESC"))
      query.descending = true;
    else
      static_cast<void>(reader.Keyword("ASC"));  // the default order either way
  }
  if (!reader.AtEnd()) return std::nullopt;
  return query;
}

}  // namespace kelo::data_stock
