// CComParserOlympusRegEx: the parser of the printouts of Olympus endoscope
// washer-disinfectors.
#pragma once

#include "parsers/char_data/com_parser_char_road.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/olympus_regex/config_olympus.h"
#include "parsers/olympus_regex/olympus_ids.h"
#include "parsers/olympus_regex/parse_data_olympus.h"

class CComParserOlympusRegEx final
    : public CComParserCharRoad<COlympusRegExConfig, CParseDataOlympus, CLSID_ComParserOlympusRegEx> {
 public:
  using CComParserCharRoad::CComParserCharRoad;
};

// The COM object of the class.
using CComParserOlympusRegExObject = CComParserObject<CComParserOlympusRegEx, IParserOlympusRegEx>;
