// CComParserNewMedRegEx: the parser of the printouts of NewMed sterilisers.
#pragma once

#include "parsers/char_data/com_parser_char_road.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/newmed_regex/config_newmed.h"
#include "parsers/newmed_regex/newmed_ids.h"
#include "parsers/newmed_regex/parse_data_newmed.h"

class CComParserNewMedRegEx final
    : public CComParserCharRoad<CNewMedRegExConfig, CParseDataNewMed, CLSID_ComParserNewMedRegEx> {
 public:
  using CComParserCharRoad::CComParserCharRoad;
};

// The COM object of the class.
using CComParserNewMedRegExObject = CComParserObject<CComParserNewMedRegEx, IParserNewMedRegEx>;
