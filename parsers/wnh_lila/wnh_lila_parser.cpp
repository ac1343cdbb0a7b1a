/*
 * Hands the shared family parser a newly made CParseDataWnHLiLa as its parse data, and adds no
 * behaviour of its own.
 */
#include "parsers/wnh_lila/wnh_lila_parser.h"

#include "parsers/wnh_lila/parse_data_wnh_lila.h"
#include "parsers/wnh_lila/wnh_lila_family.h"

namespace kelo::parsers::wnh_lila {

using kelo::corelib::MakeManagedAs;

CWnHLiLaParser::CWnHLiLaParser(CParserEvents* events) : CFamilyParser(events) {
  SetParseData(MakeManagedAs<CParseData, CParseDataWnHLiLa>().Get());
}

}  // namespace kelo::parsers::wnh_lila
