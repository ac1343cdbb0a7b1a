// The sinks of the security engine's data requests. CSinkSecurity answers
// none ("not implemented"); CSinkSecurityPramix answers a password request
// with the password it was given, for the automation objects that sign in
// a user's name.
//
// The password lives only in this object and is overwritten when it goes.
#pragma once

#include "platform/atl/cstring.h"
#include "frame/app/sink_base.h"

namespace kelo::app {

class CSinkSecurity : public CSinkBase {
 public:
  CSinkSecurity();

  // The answer to one request for data, given as a storage.
  virtual HRESULT OnRequestData(IDispatch* request) { return E_NOTIMPL; }

 protected:
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) override;
};

class CSinkSecurityPramix : public CSinkSecurity {
 public:
  explicit CSinkSecurityPramix(const CString& password) : password_(password) {}

  // S_OK once the request's password is set; E_FAIL for a request that is
  // no password entry or cannot be written.
  HRESULT OnRequestData(IDispatch* request) override;

 protected:
  ~CSinkSecurityPramix() override;

 private:
  CString password_;
};

}  // namespace kelo::app
