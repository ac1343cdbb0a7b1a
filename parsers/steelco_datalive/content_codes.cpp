/*
 * Looks up a content code's row in the shared table by binary search.
 */
#include "parsers/steelco_datalive/content_codes.h"

#include <algorithm>
#include <iterator>

namespace kelo::parsers::steelco_datalive {

// The search below needs ascending codes; a row inserted out of order stops the build here.
static_assert(std::is_sorted(std::begin(kContentCodes), std::end(kContentCodes),
                             [](const ContentCode& a, const ContentCode& b) { return a.code < b.code; }));

const ContentCode* FindContentCode(int code) {
  const ContentCode* found = std::lower_bound(std::begin(kContentCodes), std::end(kContentCodes), code,
                                              [](const ContentCode& row, int wanted) { return row.code < wanted; });
  // lower_bound gives the first row not below the code: 14 lands on the row of 21, and the
  // equality test turns that into null.
  return found != std::end(kContentCodes) && found->code == code ? found : nullptr;
}

}  // namespace kelo::parsers::steelco_datalive
