#include "parsers/framework/com_parser.h"

#include <algorithm>

#include "corelib/storage_client/kelo_property.h"
#include "platform/oleaut/safearray.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/state.h"

using namespace kelo::parsers;

CComParser::CComParser(CParserEvents* events) : m_events(events) {}

void CComParser::FireOnNewRecord(IDispatch** storage) {
  if (m_events != nullptr && storage != nullptr) m_events->FireOnNewRecord(storage);
}

CComParser::~CComParser() {
  // The states may end a running cycle, which still needs the store device.
  m_states = nullptr;
  m_parseData = nullptr;
  m_storeDevice.reset();
}

void CComParser::SetParseData(CParseData* data) {
  m_parseData = data;
  if (auto* ext = dynamic_cast<CParseDataExt*>(data)) ext->SetLog(&m_log);
}

HRESULT CComParser::DescribeDevice(IDispatch* storage) {
  if (storage == nullptr) return E_FAIL;
  try {
    if (!m_storeDevice && !CreateStoreDevice(m_storeDevice)) return E_FAIL;
    if (!m_storeDevice) return E_FAIL;
    *m_storeDevice = storage;
    return m_storeDevice->IsValid() ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CComParser::WriteParserInfo(IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  try {
    CKeloStorage device(storage);
    if (!device.IsValid()) return E_FAIL;
    return WriteParserSection(device);
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CComParser::WriteParserSection(const CKeloStorage& storage) {
  CString clsid;
  GetClsidString(clsid);
  if (clsid.IsEmpty()) return E_FAIL;
  CKeloStorage section = storage.CreateStorage(kNameParserSection);
  if (!section.IsValid()) return E_FAIL;
  section.SetClass(kClassParserSection);
  CKeloProperty property = section.CreateProperty(kPropertyParserClsid);
  if (property.IsValid()) property.SetValueString(clsid, false, true);
  return S_OK;
}

HRESULT CComParser::PutData(const VARIANT& time, const VARIANT& data, IUnknown* host) {
  if (time.vt == VT_DECIMAL) m_timeBase = time.decVal.Lo64;
  try {
    if (data.vt == (VT_ARRAY | VT_UI1)) return PutBytes(data, host);
    if (data.vt == VT_EMPTY || data.vt == VT_NULL) {
      if (!m_states) return E_FAIL;
      return m_states->OnTick(this, host) ? S_OK : E_FAIL;
    }
    return E_INVALIDARG;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CComParser::PutBytes(const VARIANT& data, IUnknown* host) {
  SAFEARRAY* array = data.parray;
  if (array == nullptr) return E_INVALIDARG;
  LONG lower = 0;
  LONG upper = -1;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper))) {
    return E_INVALIDARG;
  }
  unsigned long long count = upper >= lower ? static_cast<unsigned long long>(upper - lower) + 1 : 0;
  if (count == 0 || !m_parseData) {
    if (!m_states) return E_FAIL;
    return m_states->OnData(this, host) ? S_OK : E_FAIL;
  }
  void* raw = nullptr;
  if (FAILED(SafeArrayAccessData(array, &raw))) return E_FAIL;
  const auto* bytes = static_cast<const BYTE*>(raw);
  // A whole file arrives in one call: it goes through the pipeline in
  // pieces, so that the buffer holds no more than a piece at a time. The
  // tokens are the same as for one piece.
  HRESULT hr = S_OK;
  try {
    for (unsigned long long done = 0; done < count;) {
      auto piece = static_cast<unsigned>(std::min<unsigned long long>(count - done, kIntakeChunkBytes));
      m_parseData->Append(bytes + done, piece);
      done += piece;
      if (!m_states) {
        hr = E_FAIL;
      } else if (!m_states->OnData(this, host)) {
        hr = E_FAIL;
      }
    }
  } catch (...) {
    hr = E_FAIL;
  }
  SafeArrayUnaccessData(array);
  return hr;
}

HRESULT CComParser::Reset() {
  try {
    if (m_states) m_states->ReleaseState();
    if (m_parseData) m_parseData->Reset();
  } catch (...) {
  }
  return S_OK;
}

HRESULT CComParser::Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out) {
  if (!m_states) return E_FAIL;
  try {
    return m_states->OnRequest(this, host, hint, in, out) ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

ULONG CComParser::GetParserFlags() const { return m_storeDevice ? m_storeDevice->GetParserFlags() : 0; }

LONG CComParser::GetDeviceInformation12() const {
  return m_storeDevice ? m_storeDevice->GetLastCycleNumber() : -1;
}

CComVariant CComParser::GetParameter(const std::string& name) const {
  auto it = m_parameters.find(name);
  return it != m_parameters.end() ? it->second : CComVariant();
}
