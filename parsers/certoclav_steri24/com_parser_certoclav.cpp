/*
 * Connects the Steri24 to the parser framework and picks how its bytes are read before they become
 * lines. Describing the device reads the subtype from its storage, builds the matching filter
 * chain and joins it to a new token assembly as the parse data. That parse data is also the sign
 * that the parser is ready, so data and requests check it before they reach the base class.
 */
#include "parsers/certoclav_steri24/com_parser_certoclav.h"

#include "corelib/storage_client/kelo_property.h"
#include "corelib/storage_client/kelo_storage.h"
#include "record_format/device_information.h"
#include "record_format/field.h"
#include "record_format/section_table.h"
#include "parsers/certoclav_steri24/config_certoclav.h"
#include "parsers/certoclav_steri24/token_assembly_certoclav.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/parse_filter_utf8.h"
#include "parsers/framework/states.h"
#include "parsers/input_filters/parse_filter_printer.h"
#include "parsers/input_filters/parse_filter_sequence.h"

namespace {

namespace information = kelo::record_format::information;

constexpr kelo::record_format::SignedField kSubtype{information::kModelVariant.id, -1};

// The printer's private graphics run from 0xA1 to 0xE6: the degree sign.
constexpr char kGraphicsStart = '\xA1';
constexpr char kGraphicsEnd = '\xE6';
constexpr char kDegreeSign = '\xB0';
constexpr char kEsc = 0x1B;
constexpr char kFs = 0x1C;
constexpr int kKeep = static_cast<int>(PrinterCodeAction::kKeepByte);

// One control code of the printer; count is the number of parameter bytes that follow it.
struct PrinterCode {
  char first;
  char second;  // 0: a one-byte code
  char count;
  int flags;
};

// Line ends are kept because the lines are cut at them. The other codes go without a trace: kEsc,
// 0x4A with count 1 takes three bytes out of the text.
constexpr PrinterCode kPrinterCodes[] = {
    {'\n', 0, 0, kKeep},  {'\r', 0, 0, kKeep},  {'\xF0', 0, 0, 0},   {kEsc, 0x40, 0, 0}, {kEsc, 0x36, 0, 0},
    {kEsc, 0x37, 0, 0},   {kEsc, 0x38, 0, 0},   {kEsc, 0x4A, 1, 0},  {kEsc, 0x57, 1, 0}, {kEsc, 0x6C, 1, 0},
    {kFs, 0x2E, 0, 0},
};

// Device storage or section that cannot be opened gives -1, which is not the printer subtype and
// so leads to the report-line chain.
LONG ReadSubtype(IDispatch* storage) {
  CKeloStorage device(storage);
  if (!device.IsValid()) return -1;
  CKeloStorage section = device.GetStorage(kelo::record_format::SectionClass(information::kSection));
  if (!section.IsValid()) return -1;
  return kelo::record_format::Read(section, kSubtype);
}

}  // namespace

CComParserCertoClavSteri24::CComParserCertoClavSteri24(CParserEvents* events) : CComParser(events) {
  SetStates(new CStatesGeneric(new CCertoClavSteri24Config(this)));
}

HRESULT CComParserCertoClavSteri24::DescribeDevice(IDispatch* storage) {
  if (storage == nullptr) return E_FAIL;
  // Made before the base runs, so the base already finds parse data; a null storage has left above
  // without changing it.
  MakeInputChain(ReadSubtype(storage));
  return CComParser::DescribeDevice(storage);
}

HRESULT CComParserCertoClavSteri24::PutData(const VARIANT& time, const VARIANT& data, IUnknown* host) {
  if (GetParseData() == nullptr) return E_UNEXPECTED;
  return CComParser::PutData(time, data, host);
}

HRESULT CComParserCertoClavSteri24::Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out) {
  if (GetParseData() == nullptr) return E_UNEXPECTED;
  return CComParser::Request(host, hint, in, out);
}

void CComParserCertoClavSteri24::MakeInputChain(LONG kind) {
  CParseFilter* chain = nullptr;
  if (kind == kelo::parsers::certoclav::kSubtypePrinter) {
    auto* graphics = new CParseFilterSequence(kGraphicsStart, kGraphicsEnd, kDegreeSign);
    auto* printer = new CParseFilterPrinter(graphics);
    for (const PrinterCode& code : kPrinterCodes) {
      // A zero second byte marks a one-byte code, so the table cannot hold a sequence whose second
      // byte is zero.
      if (code.second == 0) {
        printer->AddCode(code.first, code.count, code.flags, 0);
      } else {
        printer->AddSequence(code.first, code.second, code.count, code.flags, 0);
      }
    }
    chain = printer;
  } else {
    chain = new CParseFilterUtf8Ext2();
  }
  // The token assembly is new each time, so columns learned from an earlier header are gone after
  // the device is described again.
  SetParseData(new CParseDataExt(new CTokenAssemblyCertoClavSteri24(this), chain));
}

void CComParserCertoClavSteri24::GetClsidString(CString& out) const { out = kelo::parsers::certoclav::kClsidText; }

bool CComParserCertoClavSteri24::CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) {
  // A store device already in the holder is kept. Otherwise a configuration made just for this
  // call fills it.
  if (holder) return true;
  CManagedObjectPtr<CCertoClavSteri24Config> config(new CCertoClavSteri24Config(this));
  return config->CreateStoreDevice(holder);
}
