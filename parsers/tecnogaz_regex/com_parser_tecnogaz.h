// CComParserTecnoGazRegEx: the parser of the printouts of TecnoGaz
// sterilisers.
#pragma once

#include "parsers/char_data/com_parser_char_road.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/tecnogaz_regex/config_tecnogaz.h"
#include "parsers/tecnogaz_regex/parse_data_tecnogaz.h"
#include "parsers/tecnogaz_regex/tecnogaz_ids.h"

class CComParserTecnoGazRegEx final
    : public CComParserCharRoad<CTecnoGazRegExConfig, CParseDataTecnoGaz, CLSID_ComParserTecnoGazRegEx> {
 public:
  using CComParserCharRoad::CComParserCharRoad;
};

// The COM object of the class.
using CComParserTecnoGazRegExObject = CComParserObject<CComParserTecnoGazRegEx, IParserTecnoGazRegEx>;
