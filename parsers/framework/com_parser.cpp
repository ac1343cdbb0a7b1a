/*
 * Runs the pipeline behind the parser calls. PutData takes a time and a byte array, TakeBytes
 * appends the bytes to the parse data piece by piece, and after each piece the states run over
 * what has arrived. Data that is empty or null is a tick, which lets the states act on time alone.
 * DescribeDevice binds the store device to a storage; until then device messages are refused and
 * the device getters return their defaults.
 */
#include "parsers/framework/com_parser.h"

#include <algorithm>
#include <cstddef>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/variants/byte_chunk.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/state.h"
#include "platform/text/code_page.h"

namespace kelo::parsers {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

CComParser::CComParser(CParserEvents* events) : events_(events) {
  // The sink holds a bare this pointer. That works because the log is a member of the parser and
  // the parser cannot be copied.
  log_.SetMessageSink([this](const std::string& text) { return WriteDeviceMessage(text); });
}

bool CComParser::WriteDeviceMessage(const std::string& text_utf8) const {
  CStoreDeviceInformation* information = store_device_ ? store_device_->GetDeviceInformation() : nullptr;
  return information != nullptr && information->SetDeviceMessage(kelo::text::Utf8ToAnsi(text_utf8).c_str());
}

void CComParser::FireOnNewRecord(IDispatch** storage) {
  if (events_ != nullptr && storage != nullptr) events_->FireOnNewRecord(storage);
}

CComParser::~CComParser() {
  // The states may end a running cycle, which still needs the store device.
  states_ = nullptr;
  // Released by hand while log_ still exists: the parse data was given a pointer to it, and log_,
  // declared last, would otherwise be the first member destroyed.
  parse_data_ = nullptr;
  store_device_.reset();
}

void CComParser::SetParseData(CParseData* data) {
  parse_data_ = data;
  if (data != nullptr) data->SetLog(&log_);
}

HRESULT CComParser::DescribeDevice(IDispatch* storage) {
  if (storage == nullptr) return E_FAIL;
  // The device is created on the first call and kept; a later call just binds it to the new
  // storage.
  if (!store_device_ && !CreateStoreDevice(store_device_)) return E_FAIL;
  // Guards against a CreateStoreDevice that reports success but leaves the holder empty.
  if (!store_device_) return E_FAIL;
  *store_device_ = storage;
  return store_device_->IsValid() ? S_OK : E_FAIL;
}

HRESULT CComParser::WriteParserInfo(IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  CKeloStorage device(storage);
  if (!device.IsValid()) return E_FAIL;
  return WriteParserSection(device);
}

HRESULT CComParser::WriteParserSection(const CKeloStorage& storage) {
  CString clsid;
  GetClsidString(clsid);
  // Checked before the section is created, so that a parser without a class id leaves no empty
  // section behind.
  if (clsid.IsEmpty()) return E_FAIL;
  CKeloStorage section = storage.CreateStorage(kNameParserSection);
  if (!section.IsValid()) return E_FAIL;
  section.SetClass(kClassParserSection);
  CKeloProperty property = section.CreateProperty(kPropertyParserClsid);
  // The section counts as written even if the property could not be created.
  if (property.IsValid()) property.SetValueString(clsid, false, true);
  return S_OK;
}

HRESULT CComParser::PutData(const VARIANT& time, const VARIANT& data, IUnknown* host) {
  // The time base is the low 64 bits of the decimal. It is set before the data is checked, so
  // ticks and refused data move it too; a time of another type leaves the old value in place.
  if (time.vt == VT_DECIMAL) time_base_ = time.decVal.Lo64;
  if (data.vt == VT_EMPTY || data.vt == VT_NULL) {
    if (!states_) return E_FAIL;
    return states_->OnTick(this, host) ? S_OK : E_FAIL;
  }
  if (data.vt != (VT_ARRAY | VT_UI1)) return E_INVALIDARG;
  kelo::corelib::SafeArrayBytes bytes(data);
  if (!bytes.IsByteArray()) return E_INVALIDARG;
  if (!bytes.IsReadable()) return E_FAIL;
  return TakeBytes(bytes.Bytes(), host);
}

HRESULT CComParser::TakeBytes(std::span<const BYTE> bytes, IUnknown* host) {
  // Without new bytes the states still run once.
  if (bytes.empty() || !parse_data_) return RunStates(host);
  // A whole file arrives in one call: it goes through the pipeline in
  // pieces, so that the buffer holds no more than a piece at a time. The
  // tokens are the same as for one piece.
  HRESULT hr = S_OK;
  for (std::size_t done = 0; done < bytes.size();) {
    auto piece = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, kIntakeChunkBytes));
    parse_data_->Append(bytes.data() + done, piece);
    done += piece;
    // A failed piece does not stop the loop: later bytes still reach the parse data, and the
    // failure shows in the final result. Two and a half chunks of input run the states three
    // times.
    if (RunStates(host) != S_OK) hr = E_FAIL;
  }
  return hr;
}

HRESULT CComParser::RunStates(IUnknown* host) {
  if (!states_) return E_FAIL;
  return states_->OnData(this, host) ? S_OK : E_FAIL;
}

HRESULT CComParser::Reset() {
  // Reset answers S_OK whatever the states do on their way out.
  try {
    // The states go first, as in the destructor, since leaving a state may still end a cycle. The
    // store device, the time base and the parameters are kept.
    if (states_) states_->ReleaseState();
    if (parse_data_) parse_data_->Reset();
  } catch (...) {
  }
  return S_OK;
}

HRESULT CComParser::Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out) {
  if (!states_) return E_FAIL;
  return states_->OnRequest(this, host, hint, in, out) ? S_OK : E_FAIL;
}

ULONG CComParser::GetParserFlags() const { return store_device_ ? store_device_->GetParserFlags() : 0; }

LONG CComParser::GetLastCycleNumber() const {
  return store_device_ ? store_device_->GetLastCycleNumber() : -1;
}

LONG CComParser::GetModelVariant() const {
  CStoreDeviceInformation* information = store_device_ ? store_device_->GetDeviceInformation() : nullptr;
  return information != nullptr ? information->GetModelVariant() : -1;
}

// An unknown name gives an empty variant and adds nothing to the map, unlike LookupParameter,
// which inserts an entry.
CComVariant CComParser::GetParameter(const std::string& name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() ? it->second : CComVariant();
}

}  // namespace kelo::parsers
