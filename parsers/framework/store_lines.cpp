#include "parsers/framework/store_lines.h"

#include <string>

#include "record_format/connection.h"
#include "record_format/lines.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::parsers {

using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

namespace format = kelo::record_format;
namespace lines = kelo::record_format::lines;

bool CStoreLines::SetLineEnabled(const char* name, bool shown) const {
  if (!IsValid() || name == nullptr) return false;
  CKeloStorage line = GetStorage((std::string(lines::kEntryPrefix) + name).c_str(), sofNoCreate);
  if (!line.IsValid()) return false;
  return Checked(format::Store(line.GetProperty(lines::kShown.id), lines::kShown, shown, true, true));
}

CStoreProtocolParameters* CStoreDeviceConnection::GetSection() {
  if (!parameters_.IsValid() && IsValid()) {
    parameters_.Attach(GetStorage(format::connection::kProtocolParametersClass));
  }
  return &parameters_;
}

namespace {

using Parameters = CKeloStoreDeviceConnectionProtocolParameters;
constexpr ULONG kSessionToken = 30;
constexpr bool kNotify = true;
constexpr bool kForce = true;

}  // namespace

bool CStoreProtocolParameters::SetLastCycle(LPCSTR text) const {
  return IsValid() && Checked(Parameters(*this).SetLastCycle(text, kNotify, kForce));
}

CString CStoreProtocolParameters::GetLastCycle() const { return IsValid() ? Parameters(*this).GetLastCycle() : CString(); }

bool CStoreProtocolParameters::SetStartDate(const COleDateTime& date) const {
  return IsValid() && Checked(Parameters(*this).SetStartDate(date, kNotify, kForce));
}

bool CStoreProtocolParameters::SetInitialRequest(bool initial) const {
  return IsValid() && Checked(Parameters(*this).SetInitialRequest(initial, kNotify, kForce));
}

bool CStoreProtocolParameters::SetSessionToken(LPCSTR token) const {
  return IsValid() && Checked(Parameters(*this).SetSecret(kSessionToken, token, kNotify, kForce));
}

}  // namespace kelo::parsers
