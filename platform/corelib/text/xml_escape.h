// The escaping of a text placed into XML, byte by byte: the text's own
// encoding passes through unchanged (the callers that hold ANSI texts
// convert the result), as do control bytes other than tab, line feed and
// carriage return; what a document type forbids there is its writer's
// choice.
#pragma once

#include <string>
#include <string_view>

namespace kelo::corelib {

// Element content: "&", "<", ">", the double quote and the apostrophe as
// the predefined entities, line feed and carriage return as "&#xa;" and
// "&#xd;" so that a reader gives back a carriage return (it would turn a
// literal one into a line feed). Tab stays as it is.
std::string EscapeXmlText(std::string_view text);

// An attribute value in either kind of quotes: as element content, and tab
// as "&#x9;", since a reader turns a literal tab in a value into a blank.
std::string EscapeXmlAttribute(std::string_view text);

}  // namespace kelo::corelib
