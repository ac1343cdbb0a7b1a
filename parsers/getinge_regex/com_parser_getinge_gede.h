// CComParserGetingeRegExGeDe: the parser of the GeDe steriliser printouts.
#pragma once

#include "parsers/char_data/com_parser_char_road.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/getinge_regex/config_getinge.h"
#include "parsers/getinge_regex/getinge_ids.h"
#include "parsers/getinge_regex/parse_data_getinge_gede.h"

class CComParserGetingeRegExGeDe final
    : public CComParserCharRoad<CGetingeRegExGeDeConfig, CParseDataGetingeGeDe, CLSID_ComParserGetingeRegExGeDe> {
 public:
  using CComParserCharRoad::CComParserCharRoad;
};

// The COM object of the class.
using CComParserGetingeRegExGeDeObject = CComParserObject<CComParserGetingeRegExGeDe, IParserGetingeRegEx>;
