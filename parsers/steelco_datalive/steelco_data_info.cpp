/*
 * Gathers the report's information into a small table with rows for application, licence and
 * creation, opened with the section's element and written and released when that closes.
 */
#include "parsers/steelco_datalive/steelco_data_info.h"

#include "parsers/steelco_datalive/datalive_tag_map.h"
#include "parsers/steelco_datalive/parser_strings.h"

namespace kelo::parsers::steelco_datalive {

void CSteelcoDataInfo::OnTagOpen(int id, const Attributes& attributes) {
  switch (id) {
    case kTagInfo:
      sheet_.New();
      break;
    case kTagApplication: {
      std::string text = GetAttribute(attributes, "Name");
      const std::string version = GetAttribute(attributes, "Version");
      // "Logger" and "2.1" become "Logger V2.1"; if either is missing the other stands alone, and
      // with neither AddRow writes nothing.
      if (!text.empty() && !version.empty()) text += " V";
      sheet_.AddRow(CTextSheet::kNewRow, text + version, kIdsApplication, 0);
      break;
    }
    case kTagLicense:
      sheet_.AddRow(CTextSheet::kNewRow, GetAttribute(attributes, "Customer_Name"), kIdsLicense, 0);
      break;
    default:
      break;
  }
}

void CSteelcoDataInfo::OnText(int id, const std::string& text) {
  if (id == kTagCreation) sheet_.AddRow(CTextSheet::kNewRow, text, kIdsCreation, 0);
}

void CSteelcoDataInfo::OnTagClose(int id) {
  if (id != kTagInfo) return;
  // Without blank line or title, the rows alone are written.
  sheet_.Emit(Tokens(), false);
  sheet_.Release();
}

}  // namespace kelo::parsers::steelco_datalive
