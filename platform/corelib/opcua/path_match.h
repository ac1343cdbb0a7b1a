// Wildcard patterns over value paths ("ReadResponse|Results|*|Value"):
// "*" stands for any run of characters, "?" for one; everything else
// matches itself, byte for byte and case-sensitively.
//
// The match keeps only the last star's restart point, so that it takes at
// most pattern length x text length steps (linear in the text for a given
// pattern) whatever the pattern: a search that tries every split of every
// star would take exponential time on patterns like "*a*a*a*b".
#pragma once

#include <string_view>

namespace kelo::opcua {

bool MatchPath(std::string_view pattern, std::string_view text);

}  // namespace kelo::opcua
