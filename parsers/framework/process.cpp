#include "parsers/framework/process.h"

#include "corelib/kelo_stream.h"
#include "oleaut/bstr.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parser_ids.h"
#include "text/code_page.h"

using namespace kelo::parsers;

bool CProcess::Start() {
  End(false, false);
  if (m_parser == nullptr) return false;
  IDispatch* storage = nullptr;
  m_parser->FireOnNewRecord(&storage);
  if (storage == nullptr) return false;
  m_record = CKeloStorage(storage);
  storage->Release();
  if (!m_record.IsValid()) return false;
  m_startTimeBase = m_parser->GetTimeBase();
  return true;
}

bool CProcess::End(bool succeeded, bool /*recordStageChange*/) {
  if (!m_record.IsValid()) return false;
  m_succeeded = succeeded;
  bool committed = m_record.Commit();
  m_record = CKeloStorage();
  return committed;
}

bool CProcess::AddLine(const VARIANT& text, bool newLine) {
  if (text.vt != VT_BSTR) return false;
  std::string ansi = kelo::text::FromUtf16(
      std::u16string_view(text.bstrVal != nullptr ? text.bstrVal : u"", SysStringLen(text.bstrVal)));
  return AddLine(ansi.c_str(), newLine);
}

bool CProcess::AddLine(const char* text, bool newLine) {
  CKeloStorage device = GetRecordDevice();
  if (!device.IsValid()) return false;
  CKeloStorage section = device.GetOrCreateStorage(kClassStreamData, kNameStreamData);
  if (!section.IsValid()) return false;
  CKeloStream stream = section.GetStream(kNameStreamData);
  if (!stream.IsValid()) {
    stream = section.CreateStream(kNameStreamData);
    if (!stream.IsValid()) return false;
    section.NotifyClients(2, stream.GetInterface());
  }
  stream.SeekToEnd();
  bool ok = true;
  if (text != nullptr && *text != '\0') ok = stream.WriteString(text);
  if (ok && newLine) ok = stream.WriteString("\n");
  stream.NotifyClients(1);
  return ok;
}

bool CProcess::ApplyValue(int, const VARIANT&) { return false; }

bool CProcess::SetResult(const VARIANT&) { return false; }

CKeloStorage CProcess::GetRecordDevice() const {
  if (!m_record.IsValid()) return {};
  return m_record.GetStorage(kClassDevice);
}

CProcessGeneric::CProcessGeneric(CComParser* parser, CGenericConfig* config) : CProcess(parser), m_config(config) {}

CProcessGeneric::~CProcessGeneric() { End(false, false); }
