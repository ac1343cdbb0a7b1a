#include "parsers/tuttnauer_bytebus/parse_data_tuttnauer.h"

#include "parsers/binary_data/feed_head.h"
#include "parsers/tuttnauer_bytebus/token_tuttnauer.h"

namespace kelo::parsers::tuttnauer {

CTokenPtr CParseDataTuttnauer::Recognise(bool* need_more) const {
  return RecogniseRecord(GetData(), GetLength(), table_, Log(), need_more);
}

// Bytes up to the next head, all of them without one.
void CParseDataTuttnauer::Resynchronise() { Consume(NextFeedHead(GetData(), GetLength())); }

}  // namespace kelo::parsers::tuttnauer
