/*
 * Chooses the input chain from the subtype found in the raw device storage, then hands over to
 * CComParserExt, which binds that storage. Data and requests reach the base only while both parse
 * data and states exist.
 */
#include "parsers/regex_module/com_parser_described.h"

#include "platform/corelib/storage_client/kelo_storage.h"
#include "record_format/device_information.h"
#include "record_format/field.h"
#include "record_format/section_table.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers {

using kelo::corelib::CKeloStorage;

namespace {

namespace information = kelo::record_format::information;
constexpr kelo::record_format::SignedField kSubtype{information::kModelVariant.id, CTokenAssemblyRegExModule::kNoSubtype};

}  // namespace

// Works on the storage itself because ReadDeviceSubtype needs the device store, which is not bound
// yet when the chain is chosen.
LONG CComParserDescribed::ReadSubtype(IDispatch* storage) {
  CKeloStorage device(storage);
  if (!device.IsValid()) return CTokenAssemblyRegExModule::kNoSubtype;
  CKeloStorage section = device.GetStorage(kelo::record_format::SectionClass(information::kSection));
  if (!section.IsValid()) return CTokenAssemblyRegExModule::kNoSubtype;
  return kelo::record_format::Read(section, kSubtype);
}

HRESULT CComParserDescribed::DescribeDevice(IDispatch* storage) {
  // Checked before the chain is made, so a null storage leaves an earlier description's chain in
  // place.
  if (storage == nullptr) return E_FAIL;
  // Must come before the base call, which passes the subtype to the token assembly of the parse
  // data made here.
  MakeInputChain(ReadSubtype(storage));
  return CComParserExt::DescribeDevice(storage);
}

HRESULT CComParserDescribed::PutData(const VARIANT& time, const VARIANT& data, IUnknown* host) {
  if (!IsDescribed()) return E_UNEXPECTED;
  return CComParserExt::PutData(time, data, host);
}

HRESULT CComParserDescribed::Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out) {
  if (!IsDescribed()) return E_UNEXPECTED;
  return CComParserExt::Request(host, hint, in, out);
}

}  // namespace kelo::parsers
