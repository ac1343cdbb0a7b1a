/*
 * Copies the printer options between a CSettings and the boolean properties of an output-options
 * storage. One table pairs each property id with its member, and both directions walk it, so an
 * option added there is loaded and saved alike. Both check the storage's class before they touch a
 * value.
 */
#include "export/printer/settings.h"

#include "store/kelo_store_output.h"

namespace kelo::printer {

using kelo::store::CKeloStoreOutputOptions;
using kelo::store::CKeloStoreOutputOptionsHardcopy;
using kelo::corelib::CKeloStorage;

namespace {

using Options = CKeloStoreOutputOptions;

// The options in the order they are written, by their property ids.
struct OptionField {
  ULONG id;
  bool CSettings::*field;
};
constexpr OptionField kFields[] = {
    {Options::CHART, &CSettings::print_chart},
    {Options::REPORT, &CSettings::print_report},
    {Options::PROTOCOLS, &CSettings::print_protocols},
    {Options::USER_FIELDS, &CSettings::print_user_fields},
    {Options::MEASURED_VALUES, &CSettings::print_values},
    {Options::INFORMATION, &CSettings::print_information},
    {Options::COLOUR, &CSettings::print_in_colour},
};

bool IsOptionsStorage(const CKeloStorage& storage) {
  // Either class is then read and written through CKeloStoreOutputOptions.
  return CKeloStoreOutputOptions::IsKindOf(storage) || CKeloStoreOutputOptionsHardcopy::IsKindOf(storage);
}

}  // namespace

bool CSettings::LoadFromStorage(const CKeloStorage& storage) {
  if (!IsOptionsStorage(storage)) return false;
  const Options options(storage);
  for (const OptionField& option : kFields) this->*option.field = options.GetOption(option.id);
  // True tells that the class matched, not that the properties were there.
  return true;
}

bool CSettings::SaveToStorage(const CKeloStorage& storage) const {
  if (!IsOptionsStorage(storage)) return false;
  Options options(storage);
  for (const OptionField& option : kFields) options.SetOption(option.id, this->*option.field);
  return true;
}

}  // namespace kelo::printer
