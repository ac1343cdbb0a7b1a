/*
 * Turns a DATE, its calendar fields and its written text into each other. Day arithmetic runs on
 * days since 1970, shifted by kEpoch to the DATE count, and DateFromParts and SplitDate check the
 * ranges. Text goes through Tokenize, ExtractTime and ResolveDate in that order: the time has to
 * come out first, so that only the numbers of the date are left to be given roles. FormatDateText
 * goes back through SplitDate and the patterns of the locale. The exported functions at the end
 * add pointer and locale checks. The only state shared between calls that can change is the atomic
 * year source.
 */
#include "platform/oleaut/date.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/oleaut/bstr.h"

namespace kelo::oleaut {

namespace {

constexpr long long kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // is the last day of its year.
  y -= m <= 2;
  // Division truncates toward zero; the shift by 399 makes it round down for negative years, which
  // keeps yoe within 0..399.
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  // Day of the year from 1 March; the 153/5 term gives the days in the months before. 30 December
  // has month index 9: (153 * 9 + 2) / 5 = 275, plus 29 is 304.
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 1 March of year 0 and 1970-01-01. For
  // 1899-12-30: 4 * 146097 + 109511 - 719468 = -25569.
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same years starting in March.
void CivilFromDays(long long z, int* y, int* m, int* d) {
  z += 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. For -25569, doe is 109511 and yoe is (109511 -
  // 75 + 2 - 0) / 365 = 299, in era 4: the year 1899.
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

// Equals -25569. Adding it to a DATE day number gives days since 1970; subtracting it goes the
// other way.
const long long kEpoch = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1..12, as it indexes the table unchecked. DateFromParts tests the month before it
// calls this.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

int LocalYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// Null means the clock. Atomic, so the source can be replaced while another thread parses a date.
std::atomic<CurrentYearSource> g_year_source{nullptr};

int CurrentYear() {
  // Loaded once, so the pointer tested is the pointer called.
  CurrentYearSource source = g_year_source.load();
  return source ? source() : LocalYear();
}

// ---- parsing ----

char16_t Fold(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // The accented Latin-1 letters also lie 32 apart; 0xF7 is the division sign and has no capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

bool StartsWithFolded(std::u16string_view text, std::u16string_view word) {
  // An empty word matches nothing. Without this, a locale with an empty AM or PM marker would
  // match everywhere and Tokenize would advance by zero characters forever.
  if (word.empty() || text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Fold(text[i]) != Fold(word[i])) return false;
  return true;
}

bool IsLetter(char16_t c) {
  // Everything from 0xC0 up except the multiplication and division signs counts as a letter, so a
  // word in another script is read whole and then refused unless it is a marker of the locale.
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

constexpr std::u16string_view kMonths[] = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};

// 1..12 for a whole month name or its first three letters, else 0.
int MonthFromWord(std::u16string_view word) {
  for (int i = 0; i < 12; ++i) {
    std::u16string_view name = kMonths[i];
    // Other lengths fail: "Sep" and "September" give 9, "Sept" gives 0.
    if (word.size() == name.size() ? StartsWithFolded(name, word)
                                   : word.size() == 3 && StartsWithFolded(name, word))
      return i + 1;
  }
  return 0;
}

enum class Kind { Number, Month, Am, Pm, TimeSep, DateSep, Blank };

struct Token {
  Kind kind;
  int value = 0;   // number or month
  // Counted with leading zeros, since "07" and "2007" are told apart as years by their length.
  int digits = 0;  // of a number
};

// Splits the text into tokens and fails on the first character or word it does not know. `out` may
// then hold a partial list.
bool Tokenize(std::u16string_view text, const LocaleInfo& locale, std::vector<Token>* out) {
  size_t i = 0;
  while (i < text.size()) {
    char16_t c = text[i];
    std::u16string_view rest = text.substr(i);
    if (c >= u'0' && c <= u'9') {
      Token t{Kind::Number};
      while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        // Stops adding after nine digits, so the int cannot overflow while the rest of the run is
        // skipped; the longer number is refused below.
        if (t.digits < 9) t.value = t.value * 10 + (text[i] - u'0');
        ++t.digits;
        ++i;
      }
      if (t.digits > 9) return false;
      out->push_back(t);
    } else if (StartsWithFolded(rest, locale.am) || StartsWithFolded(rest, locale.pm)) {
      // The locale's own markers are tried before the general word rule, as they need not be
      // English or consist of letters. If both match, AM wins.
      bool am = StartsWithFolded(rest, locale.am);
      out->push_back(Token{am ? Kind::Am : Kind::Pm});
      i += (am ? locale.am : locale.pm).size();
    } else if (IsLetter(c)) {
      size_t start = i;
      while (i < text.size() && IsLetter(text[i])) ++i;
      std::u16string_view word = text.substr(start, i - start);
      // The arguments are swapped on purpose of the test: the word must be a beginning of "AM", so
      // "a" and "am" both pass in any case.
      if (StartsWithFolded(u"AM", word) && (word.size() == 2 || word.size() == 1)) {
        out->push_back(Token{Kind::Am});
      } else if (StartsWithFolded(u"PM", word) && (word.size() == 2 || word.size() == 1)) {
        out->push_back(Token{Kind::Pm});
      } else if (int month = MonthFromWord(word)) {
        out->push_back(Token{Kind::Month, month});
        if (i < text.size() && text[i] == u'.') ++i;  // "Jan."
      } else {
        return false;
      }
    } else if (c == u':' || (!locale.time_sep.empty() && rest.substr(0, locale.time_sep.size()) == locale.time_sep &&
                             locale.time_sep != locale.date_sep)) {
      // A colon works in every locale. The locale's own separator counts only if it differs from
      // the date separator; if both are ".", then "10.30" is read as part of a date.
      out->push_back(Token{Kind::TimeSep});
      i += c == u':' ? 1 : locale.time_sep.size();
    } else if (c == u'/' || c == u'-' || c == u'.' || c == u',' ||
               (!locale.date_sep.empty() && rest.substr(0, locale.date_sep.size()) == locale.date_sep)) {
      out->push_back(Token{Kind::DateSep});
      i += (c == u'/' || c == u'-' || c == u'.' || c == u',') ? 1 : locale.date_sep.size();
    } else if (c == u' ' || c == u'\t' || c == 0xA0) {
      // A run of blanks becomes one token, so ExtractTime has to step over at most one before AM
      // or PM.
      if (out->empty() || out->back().kind != Kind::Blank) out->push_back(Token{Kind::Blank});
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0;
};

// Takes the time out of `tokens` (hours with ":" and minutes, or hours
// followed by AM/PM). False for a malformed time.
bool ExtractTime(std::vector<Token>* tokens, std::optional<TimeOfDay>* time) {
  std::vector<Token>& t = *tokens;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind != Kind::Number) continue;
    size_t j = i + 1;
    std::vector<int> fields{t[i].value};
    // Collects up to three fields; `j` stays one past the last token that belongs to the time.
    while (fields.size() < 3 && j + 1 < t.size() && t[j].kind == Kind::TimeSep &&
           t[j + 1].kind == Kind::Number) {
      fields.push_back(t[j + 1].value);
      j += 2;
    }
    size_t k = j;
    if (k < t.size() && t[k].kind == Kind::Blank) ++k;
    int meridiem = 0;
    if (k < t.size() && (t[k].kind == Kind::Am || t[k].kind == Kind::Pm)) {
      meridiem = t[k].kind == Kind::Am ? 1 : 2;
      j = k + 1;
    }
    // A lone number without AM or PM belongs to the date and stays in the list.
    if (fields.size() == 1 && !meridiem) continue;
    // Refuses a fourth field, as in "1:2:3:4", and a separator left hanging, as in "10:30:".
    if (j < t.size() && t[j].kind == Kind::TimeSep) return false;
    if (time->has_value()) return false;
    TimeOfDay tod{fields[0], fields.size() > 1 ? fields[1] : 0, fields.size() > 2 ? fields[2] : 0};
    if (meridiem) {
      if (tod.hour < 1 || tod.hour > 12) return false;
      // 12 AM becomes 0 and 12 PM becomes 12, while 3 PM becomes 15.
      tod.hour = tod.hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    if (tod.hour > 23 || tod.minute > 59 || tod.second > 59) return false;
    *time = tod;
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(j));
    // The next token has moved to position i. At i = 0 the unsigned index wraps around and the
    // loop's ++i brings it back to 0.
    --i;
  }
  // A marker or time separator still here had no time to belong to, as in "10:" or a bare "PM".
  for (const Token& token : t)
    if (token.kind == Kind::Am || token.kind == Kind::Pm || token.kind == Kind::TimeSep) return false;
  return true;
}

// No day or month exceeds 31, so a larger value can only be a year even with two digits.
bool LooksLikeYear(const Token& t) { return t.digits >= 3 || t.value > 31; }

int ExpandYear(const Token& t) {
  // Goes by the digits written, not the value: "099" stays 99, which DateFromParts then refuses.
  if (t.digits <= 2) return t.value < 30 ? 2000 + t.value : 1900 + t.value;
  return t.value;
}

// Only decides which number is the year, month or day. Impossible values such as day 45 pass
// through and are refused later by DateFromParts.
bool ResolveDate(const std::vector<Token>& items, const LocaleInfo& locale, DateParts* parts) {
  std::vector<Token> numbers;
  int month_word = 0;
  size_t month_position = 0;
  for (const Token& t : items) {
    if (t.kind == Kind::Number) {
      numbers.push_back(t);
    } else if (t.kind == Kind::Month) {
      if (month_word) return false;
      month_word = t.value;
      month_position = numbers.size();
    }
  }
  (void)month_position;
  int y = 0, m = 0, d = 0;
  if (month_word) {
    m = month_word;
    if (numbers.size() == 2) {
      // The day comes first unless only the first number looks like a year: "5 May 07" is 5 May
      // 2007, and "2007 May 5" is the same day.
      bool first_is_year = LooksLikeYear(numbers[0]) && !LooksLikeYear(numbers[1]);
      const Token& year = first_is_year ? numbers[0] : numbers[1];
      const Token& day = first_is_year ? numbers[1] : numbers[0];
      y = ExpandYear(year);
      d = day.value;
    } else if (numbers.size() == 1) {
      // "May 2007" means the first of the month, "May 5" a day in the current year.
      if (LooksLikeYear(numbers[0])) {
        y = ExpandYear(numbers[0]);
        d = 1;
      } else {
        y = CurrentYear();
        d = numbers[0].value;
      }
    } else {
      return false;
    }
  } else if (numbers.size() == 3) {
    char order[3];
    DateOrder(locale, order);
    // Three digits are enough to override the order of the locale.
    if (numbers[0].digits >= 3) {
      order[0] = 'Y';
      order[1] = 'M';
      order[2] = 'D';
    }
    for (int i = 0; i < 3; ++i) {
      const Token& n = numbers[static_cast<size_t>(i)];
      if (order[i] == 'Y') y = ExpandYear(n);
      if (order[i] == 'M') m = n.value;
      if (order[i] == 'D') d = n.value;
    }
  } else if (numbers.size() == 2) {
    // Month and year without a day, in either order: "5/2007" and "2007/5" are both 1 May 2007.
    if (LooksLikeYear(numbers[0]) || LooksLikeYear(numbers[1])) {
      bool first_is_year = LooksLikeYear(numbers[0]);
      y = ExpandYear(numbers[first_is_year ? 0 : 1]);
      m = numbers[first_is_year ? 1 : 0].value;
      d = 1;
    } else {
      char order[3];
      DateOrder(locale, order);
      bool day_first = false;
      // Whichever of D and M comes first in the locale's order decides, and Y is passed over.
      // "3/4" is 3 April with D first and 4 March with M first.
      for (char f : order) {
        if (f == 'D') {
          day_first = true;
          break;
        }
        if (f == 'M') break;
      }
      y = CurrentYear();
      m = numbers[day_first ? 1 : 0].value;
      d = numbers[day_first ? 0 : 1].value;
    }
  } else {
    return false;
  }
  parts->year = y;
  parts->month = m;
  parts->day = d;
  return true;
}

// ---- formatting ----

void AppendNumber(std::u16string* out, int value, int width) {
  // Expects a value that is not negative. The loop runs at least once, so 0 still gives a digit;
  // `width` pads with zeros but never cuts.
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), u'0');
  out->append(digits);
}

std::u16string FormatPattern(std::u16string_view pattern, const DateParts& p,
                             const LocaleInfo& locale) {
  // A run of the same letter forms one field, and its length selects the form. Blanks at the end
  // are dropped, since an empty AM/PM marker would leave one behind.
  std::u16string out;
  size_t i = 0;
  while (i < pattern.size()) {
    char16_t c = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case u'd': AppendNumber(&out, p.day, run >= 2 ? 2 : 1); break;
      case u'M': AppendNumber(&out, p.month, run >= 2 ? 2 : 1); break;
      case u'y':
        if (run >= 3) {
          AppendNumber(&out, p.year, 4);
        } else {
          // For 2007, "yy" gives 07 and "y" gives 7.
          AppendNumber(&out, p.year % 100, run);
        }
        break;
      case u'H': AppendNumber(&out, p.hour, run >= 2 ? 2 : 1); break;
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      case u'h': AppendNumber(&out, p.hour % 12 == 0 ? 12 : p.hour % 12, run >= 2 ? 2 : 1); break;
      case u'm': AppendNumber(&out, p.minute, run >= 2 ? 2 : 1); break;
      case u's': AppendNumber(&out, p.second, run >= 2 ? 2 : 1); break;
      case u't': {
        std::u16string_view marker = p.hour < 12 ? locale.am : locale.pm;
        out.append(run >= 2 ? marker : marker.substr(0, marker.empty() ? 0 : 1));
        break;
      }
      case u'\'': {
        size_t close = pattern.find(u'\'', i + 1);
        // Quoted text is copied without its quotes; an unclosed quote runs to the end of the
        // pattern.
        if (close == std::u16string_view::npos) close = pattern.size();
        out.append(pattern.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
      default: out.append(run, c); break;
    }
    i += run;
  }
  while (!out.empty() && out.back() == u' ') out.pop_back();
  return out;
}

}  // namespace

bool DateFromParts(const DateParts& p, DATE* out) {
  // The month is tested before DaysInMonth uses it as an index. On failure `out` is left
  // unchanged.
  if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
      p.day > DaysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
      p.minute > 59 || p.second < 0 || p.second > 59)
    return false;
  long long days = DaysFromCivil(p.year, p.month, p.day) - kEpoch;
  // Before the epoch the time is subtracted, which keeps the fraction a forward time of day: 28
  // December 1899 18:00 is day -2 and 0.75, stored as -2.75.
  double time = static_cast<double>(p.hour * 3600 + p.minute * 60 + p.second) / kSecondsPerDay;
  *out = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
  return true;
}

bool SplitDate(DATE value, DateParts* out) {
  // A first coarse check that also keeps NaN and huge values away from the integer cast. The lower
  // bound is a full day below kMinDate because 1 January 100 18:00 is -657434.75.
  if (!std::isfinite(value) || value <= kMinDate - 1 || value >= kMaxDate + 1) return false;
  double whole = std::trunc(value);
  long long days = static_cast<long long>(whole);
  // The sign of the fraction is dropped, so -1.25 gives 0.25 * 86400 = 21600 seconds, or 06:00.
  long long seconds = static_cast<long long>(std::floor(std::fabs(value - whole) * kSecondsPerDay + 0.5));
  // Rounding can reach a full day: 1.999999 gives 86400 seconds and becomes day 2 at 00:00.
  if (seconds >= kSecondsPerDay) {
    seconds -= kSecondsPerDay;
    ++days;  // the time runs forward, also for days before the epoch
  }
  DateParts p;
  CivilFromDays(days + kEpoch, &p.year, &p.month, &p.day);
  // Catches what the coarse check lets through, such as the last half second of 9999 rounded up
  // into the year 10000.
  if (p.year < 100 || p.year > 9999) return false;
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  long long weekday = (days + kEpoch + 4) % 7;  // 1970-01-01 was a Thursday
  // The remainder is negative for early dates. DATE 0 gives (-25569 + 4) % 7 = -1, which becomes
  // 6, a Saturday.
  p.day_of_week = static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
  *out = p;
  return true;
}

HRESULT ParseDateText(std::u16string_view text, const LocaleInfo& locale, DATE* out) {
  std::vector<Token> tokens;
  if (!Tokenize(text, locale, &tokens)) return DISP_E_TYPEMISMATCH;
  std::optional<TimeOfDay> time;
  if (!ExtractTime(&tokens, &time)) return DISP_E_TYPEMISMATCH;
  // Separators and blanks have done their work by now, so "5/6/2007" and "5 6 2007" yield the same
  // items.
  std::vector<Token> items;
  for (const Token& t : tokens)
    if (t.kind == Kind::Number || t.kind == Kind::Month) items.push_back(t);
  // The defaults are 30 December 1899 at midnight, so a time alone lands on that day and a date
  // alone gets 00:00.
  DateParts parts;
  if (items.empty()) {
    if (!time) return DISP_E_TYPEMISMATCH;
  } else if (!ResolveDate(items, locale, &parts)) {
    return DISP_E_TYPEMISMATCH;
  }
  if (time) {
    parts.hour = time->hour;
    parts.minute = time->minute;
    parts.second = time->second;
  }
  // A well-formed text with an impossible date, such as 30 February, gets the same error as
  // unreadable text.
  return DateFromParts(parts, out) ? S_OK : DISP_E_TYPEMISMATCH;
}

std::u16string FormatDateText(DATE value, const LocaleInfo& locale, ULONG flags) {
  DateParts p;
  if (!SplitDate(value, &p)) return {};
  bool no_date = p.year == 1899 && p.month == 12 && p.day == 30;
  bool no_time = p.hour == 0 && p.minute == 0 && p.second == 0;
  // The epoch day counts as "no date" unless VAR_DATEVALUEONLY asks for it. A value of 0 without
  // flags therefore prints only the time, even though that is midnight. With both flags set
  // neither part is printed and the text is empty.
  bool date = !(flags & VAR_TIMEVALUEONLY) && (!no_date || (flags & VAR_DATEVALUEONLY));
  bool time = !(flags & VAR_DATEVALUEONLY) && (!no_time || !date);
  std::u16string out;
  if (date) out = FormatPattern(locale.short_date, p, locale);
  if (time) {
    if (!out.empty()) out.push_back(u' ');
    out += FormatPattern(locale.time_format, p, locale);
  }
  return out;
}

void SetCurrentYearSource(CurrentYearSource source) { g_year_source.store(source); }

}  // namespace kelo::oleaut

using kelo::oleaut::DateParts;

// wDayOfWeek is not read, so a wrong weekday does not make the call fail.
INT SystemTimeToVariantTime(SYSTEMTIME* lpSystemTime, DOUBLE* pvtime) {
  if (!lpSystemTime || !pvtime) return FALSE;
  DateParts p;
  p.year = lpSystemTime->wYear;
  p.month = lpSystemTime->wMonth;
  p.day = lpSystemTime->wDay;
  p.hour = lpSystemTime->wHour;
  p.minute = lpSystemTime->wMinute;
  p.second = lpSystemTime->wSecond;
  return kelo::oleaut::DateFromParts(p, pvtime) ? TRUE : FALSE;
}

INT VariantTimeToSystemTime(DOUBLE vtime, SYSTEMTIME* lpSystemTime) {
  if (!lpSystemTime) return FALSE;
  DateParts p;
  // Nothing is written to the caller's structure before this succeeds, and the fields it yields
  // all fit a WORD.
  if (!kelo::oleaut::SplitDate(vtime, &p)) return FALSE;
  lpSystemTime->wYear = static_cast<WORD>(p.year);
  lpSystemTime->wMonth = static_cast<WORD>(p.month);
  lpSystemTime->wDayOfWeek = static_cast<WORD>(p.day_of_week);
  lpSystemTime->wDay = static_cast<WORD>(p.day);
  lpSystemTime->wHour = static_cast<WORD>(p.hour);
  lpSystemTime->wMinute = static_cast<WORD>(p.minute);
  lpSystemTime->wSecond = static_cast<WORD>(p.second);
  lpSystemTime->wMilliseconds = 0;
  return TRUE;
}

HRESULT VarDateFromStr(LPCOLESTR strIn, LCID lcid, ULONG dwFlags, DATE* pdateOut) {
  if (!strIn || !pdateOut) return E_INVALIDARG;
  const kelo::oleaut::LocaleInfo* locale = kelo::oleaut::FindLocale(lcid);
  if (!locale) return E_INVALIDARG;
  DATE value;
  if (HRESULT hr = kelo::oleaut::ParseDateText(strIn, *locale, &value); FAILED(hr)) return hr;
  // The absolute value is needed before the epoch: -1.25 leaves -0.25, and the time is 0.25. With
  // both flags the next line then cuts this to 0.
  if (dwFlags & VAR_TIMEVALUEONLY) value = std::fabs(value - std::trunc(value));
  if (dwFlags & VAR_DATEVALUEONLY) value = std::trunc(value);
  *pdateOut = value;
  return S_OK;
}

HRESULT VarBstrFromDate(DATE dateIn, LCID lcid, ULONG dwFlags, BSTR* pbstrOut) {
  if (!pbstrOut) return E_INVALIDARG;
  const kelo::oleaut::LocaleInfo* locale = kelo::oleaut::FindLocale(lcid);
  if (!locale) return E_INVALIDARG;
  kelo::oleaut::DateParts p;
  // Called only as a range check. FormatDateText returns an empty text for a bad date, which could
  // not be told from the empty text that both flags produce.
  if (!kelo::oleaut::SplitDate(dateIn, &p)) return E_INVALIDARG;
  std::u16string text = kelo::oleaut::FormatDateText(dateIn, *locale, dwFlags);
  *pbstrOut = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  // An empty text still yields a BSTR that is not null, so null means the allocation failed. The
  // caller frees the string.
  return *pbstrOut ? S_OK : E_OUTOFMEMORY;
}
