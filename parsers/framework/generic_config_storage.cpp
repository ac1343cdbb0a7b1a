// The configuration's operations on storages: the store device it makes and
// the parameter values (kind 22) it applies.
#include <algorithm>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "record_format/device.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/process.h"
#include "parsers/framework/store_device.h"
#include "platform/text/code_page.h"
#include "platform/com/same_guid.h"

namespace kelo::parsers {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace format = kelo::record_format;

// A holder that is already filled keeps its device and still answers true, so repeated calls do
// not replace it.
bool CGenericConfig::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<CStoreDeviceGeneric>(this);
  return static_cast<bool>(holder);
}

bool CGenericConfig::WriteProperty(const CKeloStorage& section, ULONG id, const VARIANT& value) {
  if (!section.IsValid()) return false;
  CKeloProperty property = section.CreateProperty(id);
  if (!property.IsValid()) return false;
  return property.SetValue(value, true, true);
}

bool CGenericConfig::ApplyParameters(const VARIANT& parameters, CProcess* cycle) {
  // The cycle is required even when the device is the target, because the parser is reached
  // through it.
  if (cycle == nullptr || parameters.vt != (VT_ARRAY | VT_VARIANT) || parameters.parray == nullptr) return false;
  SAFEARRAY* array = parameters.parray;
  LONG lower = 0;
  LONG upper = -1;
  // Bounds are inclusive: 0 to 2 gives three elements, the fewest accepted, holding section,
  // property id and value. A fourth may name the target; further ones are ignored.
  if (SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
      FAILED(SafeArrayGetUBound(array, 1, &upper)) || upper - lower + 1 < 3) {
    return false;
  }
  CComVariant items[4];
  LONG count = std::min<LONG>(upper - lower + 1, 4);
  for (LONG i = 0; i < count; ++i) {
    // Counted from the array's own lower bound, which need not be 0.
    LONG index = lower + i;
    if (FAILED(SafeArrayGetElement(array, &index, &items[i]))) return false;
  }
  CKeloStorage root;
  LONG target = 0;
  // The target stays 0 when the fourth element is absent or does not convert to a number. Only 1
  // selects the store device; every other value goes to the device section of the cycle's record,
  // which must then be valid.
  if (count > 3) {
    CComVariant converted;
    if (SUCCEEDED(VariantChangeTypeEx(&converted, &items[3], 0x409, 0, VT_I4))) target = converted.lVal;
  }
  if (target == 1) {
    CComParser* parser = cycle->GetParser();
    if (parser == nullptr || parser->GetStoreDevice() == nullptr) return false;
    root = *parser->GetStoreDevice();
  } else {
    if (!cycle->GetRecord().IsValid()) return false;
    root = cycle->GetRecord().GetStorage(format::SectionClass(format::device::kSection));
  }
  if (!root.IsValid() || items[0].vt != VT_BSTR || items[0].bstrVal == nullptr) return false;
  std::string section = kelo::text::FromUtf16(std::u16string_view(items[0].bstrVal, SysStringLen(items[0].bstrVal)));
  // Only the process data and information sections can be written this way; any other name is
  // refused before a storage is asked for.
  if (!kelo::com::IsSameGuid(section, format::SectionClass(format::process_data::kSection)) &&
      !kelo::com::IsSameGuid(section, format::SectionClass(format::information::kSection))) {
    return false;
  }
  CKeloStorage storage = root.GetStorage(section.c_str());
  // The id must already be VT_UI4, as it is not converted the way the target is; a VT_I4 id is
  // refused. The value passes on with whatever type it has.
  if (!storage.IsValid() || items[1].vt != VT_UI4) return false;
  return WriteProperty(storage, items[1].ulVal, items[2]);
}

}  // namespace kelo::parsers
