#include "parsers/biotool_generic/parse_data_biotool.h"

#include "parsers/binary_data/feed_head.h"
#include "parsers/biotool_generic/token_biotool.h"

namespace kelo::parsers::biotool {

CTokenPtr CParseDataBiotool::Recognise(bool* need_more) const { return RecogniseRecord(GetData(), GetLength(), need_more); }

// Bytes up to the next head, all of them without one.
void CParseDataBiotool::Resynchronise() { Consume(NextFeedHead(GetData(), GetLength())); }

}  // namespace kelo::parsers::biotool
