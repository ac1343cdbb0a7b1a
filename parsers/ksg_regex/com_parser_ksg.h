// CComParserKsgRegEx: the parser of the printouts of KSG sterilisers.
#pragma once

#include "parsers/char_data/com_parser_char_road.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/ksg_regex/config_ksg.h"
#include "parsers/ksg_regex/ksg_ids.h"
#include "parsers/ksg_regex/parse_data_ksg.h"

class CComParserKsgRegEx final : public CComParserCharRoad<CKsgRegExConfig, CParseDataKsg, CLSID_ComParserKsgRegEx> {
 public:
  using CComParserCharRoad::CComParserCharRoad;
};

// The COM object of the class.
using CComParserKsgRegExObject = CComParserObject<CComParserKsgRegEx, IParserKsgRegEx>;
