// CComParserMtdStoma: the parser of the printouts of the MTD Stoma
// steriliser.
#pragma once

#include "parsers/char_data/com_parser_char_road.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/mtd_stoma/config_stoma.h"
#include "parsers/mtd_stoma/parse_data_stoma.h"
#include "parsers/mtd_stoma/stoma_ids.h"

class CComParserMtdStoma final : public CComParserCharRoad<CMtdStomaConfig, CParseDataStoma, CLSID_ComParserMtdStoma> {
 public:
  using CComParserCharRoad::CComParserCharRoad;
};

// The COM object of the class.
using CComParserMtdStomaObject = CComParserObject<CComParserMtdStoma, IParserMtdStoma>;
