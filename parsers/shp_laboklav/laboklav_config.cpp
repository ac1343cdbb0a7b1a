/*
 * Binds the family's settings to the regex module configuration and attaches the zero-value
 * calculation to the record's entry for it.
 */
#include "parsers/shp_laboklav/shp_laboklav_family.h"

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/store_calculated_values.h"
#include "parsers/zero_value/store_calculated_value_zero.h"

namespace kelo::parsers::laboklav {

using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {
constexpr const char* kZeroValueEntry = "CalculatedValue01";
}  // namespace

CLaboklavConfig::CLaboklavConfig(CComParser* parser) : CRegexModuleConfig(parser, ShpLaboklavFamily::kSettings) {}

// Returns false and adds nothing when the section is of another type or invalid, or when the
// record has no entry of that name.
bool CLaboklavConfig::RegisterCalculatedValues(CStoreCalculatedValues* values) {
  auto* section = dynamic_cast<CStoreCalculatedValuesExt*>(values);
  if (section == nullptr || !section->IsValid()) return false;
  CKeloStorage entry = section->GetStorage(kZeroValueEntry);
  if (!entry.IsValid()) return false;
  return section->Add(MakeManaged<CStoreCalculatedValueZeroF>(entry).Get(), kZeroValueClassKey);
}

}  // namespace kelo::parsers::laboklav
