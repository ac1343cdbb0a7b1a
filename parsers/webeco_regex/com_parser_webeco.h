// CComParserWebecoRegEx: the parser of the printouts of Webeco sterilisers.
#pragma once

#include "parsers/char_data/com_parser_char_road.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/webeco_regex/config_webeco.h"
#include "parsers/webeco_regex/parse_data_webeco.h"
#include "parsers/webeco_regex/webeco_ids.h"

class CComParserWebecoRegEx final
    : public CComParserCharRoad<CWebecoRegExConfig, CParseDataWebeco, CLSID_ComParserWebecoRegEx> {
 public:
  using CComParserCharRoad::CComParserCharRoad;
};

// The COM object of the class.
using CComParserWebecoRegExObject = CComParserObject<CComParserWebecoRegEx, IParserWebecoRegEx>;
