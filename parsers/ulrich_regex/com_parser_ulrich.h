// CComParserUlrichRegEx: the parser of the printouts of Ulrich sterilisers
// of the KARIBA and ASSUAN series.
#pragma once

#include "parsers/char_data/com_parser_char_road.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/ulrich_regex/config_ulrich.h"
#include "parsers/ulrich_regex/parse_data_ulrich.h"
#include "parsers/ulrich_regex/ulrich_ids.h"

class CComParserUlrichRegEx final
    : public CComParserCharRoad<CUlrichRegExConfig, CParseDataUlrich, CLSID_ComParserUlrichRegEx> {
 public:
  using CComParserCharRoad::CComParserCharRoad;
};

// The COM object of the class.
using CComParserUlrichRegExObject = CComParserObject<CComParserUlrichRegEx, IParserUlrichRegEx>;
