/*
 * Extends the framework's device description by one step: once the base has bound the device
 * store, the subtype is read from it and given to the token assembly.
 */
#include "parsers/regex_module/com_parser_ext.h"

#include "record_format/device_information.h"
#include "record_format/field.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers {

using kelo::parsers::CComParser;
using kelo::parsers::CParseDataExt;
using kelo::parsers::CStoreDevice;
using kelo::parsers::CStoreDeviceInformation;

namespace {

namespace information = kelo::record_format::information;
constexpr kelo::record_format::SignedField kSubtype{information::kModelVariant.id, CTokenAssemblyRegExModule::kNoSubtype};

}  // namespace

HRESULT CComParserExt::DescribeDevice(IDispatch* storage) {
  // Goes first because ReadDeviceSubtype reads the store this call binds; on failure the assembly
  // keeps the subtype it had.
  HRESULT result = CComParser::DescribeDevice(storage);
  if (FAILED(result)) return result;
  auto* data = dynamic_cast<CParseDataExt*>(GetParseData());
  // Parse data or an assembly of another type is no error: the subtype is then not passed on and
  // the base's result still stands.
  auto* assembly = data != nullptr ? dynamic_cast<CTokenAssemblyRegExModule*>(data->GetTokenAssembly()) : nullptr;
  if (assembly != nullptr) assembly->SetDeviceSubtype(ReadDeviceSubtype());
  return result;
}

LONG CComParserExt::ReadDeviceSubtype() const {
  CStoreDevice* device = GetStoreDevice();
  CStoreDeviceInformation* section = device != nullptr ? device->GetDeviceInformation() : nullptr;
  if (section == nullptr || !section->IsValid()) return CTokenAssemblyRegExModule::kNoSubtype;
  return kelo::record_format::Read(*section, kSubtype);
}

}  // namespace kelo::parsers
