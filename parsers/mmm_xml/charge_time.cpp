/*
 * Reads millisecond texts strictly and converts seconds to local dates; ToSeconds builds on
 * ToMilliseconds, so both refuse the same texts.
 */
#include "parsers/mmm_xml/charge_time.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace kelo::parsers::mmm {

std::optional<std::int64_t> ToMilliseconds(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  const std::string digits = text.substr(first, last - first + 1);
  char* end = nullptr;
  // strtoll reports overflow through errno but does not clear it, so an earlier error would make a
  // good text fail.
  errno = 0;
  const long long milliseconds = std::strtoll(digits.c_str(), &end, 10);
  if (errno != 0 || end == digits.c_str() || *end != '\0') return std::nullopt;
  return milliseconds;
}

std::optional<std::int64_t> ToSeconds(const std::string& text) {
  const std::optional<std::int64_t> milliseconds = ToMilliseconds(text);
  if (!milliseconds) return std::nullopt;
  // Truncates toward zero: 1999 gives 1, and -1500 gives -1.
  return *milliseconds / 1000;
}

COleDateTime LocalDate(std::int64_t seconds) { return COleDateTime(static_cast<std::time_t>(seconds)); }

}  // namespace kelo::parsers::mmm
