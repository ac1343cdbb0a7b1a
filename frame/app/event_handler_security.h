// CEventHandlerSecurity: answers the security engine's password requests
// on behalf of the automation clients of a records object: each request
// asks every connected client for the password (of the given automation
// user, or else of the company) and writes the answer of the last one into
// the request's password form.
#pragma once

#include "platform/com/com_ptr.h"
#include "frame/app/sink_security_gui.h"

namespace kelo::app {

// The records object's event interface and its two password questions.
// clang-format off
inline constexpr IID DIID__IPramixRecordsEvents = {0x14A4A3EF, 0x1156, 0x4724, {0x83, 0x57, 0x5C, 0xFA, 0x46, 0x0F, 0xE7, 0x0A}};
// clang-format on
inline constexpr DISPID DISPID_PRAMIX_RECORDS_GET_COMPANY_PASSWORD = 0x10;
inline constexpr DISPID DISPID_PRAMIX_RECORDS_GET_USER_PASSWORD = 0x11;

class CEventHandlerSecurity : public CSecurityRequestHandler {
 public:
  // The automation user may be null; the records object is the connection
  // point container of the clients.
  CEventHandlerSecurity(IDispatch* user, IUnknown* records, IDispatch* record);

  HRESULT OnRequestData(IDispatch* request) override;

 private:
  CComPtr<IDispatch> user_;
  CComPtr<IUnknown> records_;
  CComPtr<IDispatch> record_;
};

}  // namespace kelo::app
