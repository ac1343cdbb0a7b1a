#include "parsers/promotion_generic/com_parser_xy_generic.h"

void CComParserXyGeneric::GetClsidString(CString& out) const { out = kelo::kGuidText<CLSID_ComParserXyGeneric>.text; }
