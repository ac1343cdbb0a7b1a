// What the Zared REST families make of the values a device answers and of
// the settings they put into requests: an answer's status, decimal numbers
// of cycle lists, the trimming of hrefs, and the checks and escapes that
// keep a device's or a user's text from changing what a request asks for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocols/http/http_headers.h"

namespace kelo::zared {

// The status code of an answer (its "RESULT" entry), 0 when there is none.
long StatusOf(const http::CHttpHeaders& headers);
// A 2xx status: the device did what was asked.
inline bool IsSuccess(long status) { return status >= 200 && status < 300; }

// A signed decimal number: leading blanks skipped, reading stops at the
// first non-digit, no number gives 0; values beyond 64 bits saturate.
int64_t ReadInt64(std::string_view text);

// An href as the cycle, event and graphic lists give it: blanks and "/"
// removed at the end, blanks at the start.
std::string TrimHref(std::string_view href);

// A text that may stand as one segment of a request path: 1 to 64 letters,
// digits, '-', '.', '_' or '~', and not "." or "..". Device ids and record
// names from answers are refused unless they are such segments, so that a
// hostile href cannot point a request anywhere else.
bool IsSafeSegment(std::string_view text);

// The text percent-encoded for a query value (RFC 3986 unreserved
// characters stay, every other byte becomes %XX).
std::string PercentEncode(std::string_view text);

// The value of the first key of that name in a JSON body (as
// CFrameHttpJson::GetValue finds it); *found tells a missing key from an
// empty value.
std::string Value(std::string_view body, std::string_view key, bool* found = nullptr);
// Every value of the key "href" in the body, in its order, trimmed.
std::vector<std::string> Hrefs(std::string_view body);
// "key":"value" with the value escaped as JSON text.
std::string JsonPair(std::string_view key, std::string_view value);

}  // namespace kelo::zared
