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
#include "protocols/http/request_values.h"

namespace kelo::zared {

using http::IsSafeSegment;
using http::IsSuccess;
using http::PercentEncode;
using http::ReadInt64;
using http::StatusOf;

// An href as the cycle, event and graphic lists give it: blanks and "/"
// removed at the end, blanks at the start.
std::string TrimHref(std::string_view href);

// The value of the first key of that name in a JSON body (as
// CFrameHttpJson::GetValue finds it); *found tells a missing key from an
// empty value.
std::string Value(std::string_view body, std::string_view key, bool* found = nullptr);
// Every value of the key "href" in the body, in its order, trimmed.
std::vector<std::string> Hrefs(std::string_view body);
// "key":"value" with the value escaped as JSON text.
std::string JsonPair(std::string_view key, std::string_view value);

}  // namespace kelo::zared
