// Values that the web-interface families read from answers and put into
// requests: decimal numbers as devices write them, and the checks and
// escapes that keep a device's or a user's text from changing what a
// request asks for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocols/http/http_headers.h"

namespace kelo::http {

// The status code of an answer (its "RESULT" entry), 0 when there is none.
long StatusOf(const CHttpHeaders& headers);
// A 2xx status: the device did what was asked.
inline bool IsSuccess(long status) { return status >= 200 && status < 300; }

// A signed decimal number: leading blanks skipped, reading stops at the
// first non-digit, no number gives 0; values beyond 64 bits saturate.
int64_t ReadInt64(std::string_view text);

// A text that may stand as one segment of a request path or as a query
// value without escaping: 1 to 64 letters, digits, '-', '.', '_' or '~',
// and not "." or "..". Record ids from answers are refused unless they are
// such segments, so that a hostile answer cannot point a request anywhere
// else.
bool IsSafeSegment(std::string_view text);

// The text percent-encoded for a query value (RFC 3986 unreserved
// characters stay, every other byte becomes %XX).
std::string PercentEncode(std::string_view text);

}  // namespace kelo::http
