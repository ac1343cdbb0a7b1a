// CEngineInternet: the frame's wrapper of the internet engine for the
// transfer workers. It keeps what the last call gave (download, result,
// return code) until the next call. The engine learns the program's
// profile key each time the wrapper attaches to it.
#pragma once

#include <memory>

#include "platform/crypto/certificate/cipher_data.h"

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "engines/internet/engine_internet_interfaces.h"
#include "frame/app/engine_services.h"

namespace kelo::app {

class CSinkInternet;

class CEngineInternet {
 public:
  // The engine is asked of `engines` at the first operation and told the
  // profile key `registry_path`; the engines must outlive the wrapper.
  CEngineInternet(const CEngineServices& engines, const CString& registry_path)
      : engines_(engines), registry_path_(registry_path) {}
  virtual ~CEngineInternet() = default;
  CEngineInternet(const CEngineInternet&) = delete;
  CEngineInternet& operator=(const CEngineInternet&) = delete;

  // The parameters must hold an array; otherwise nothing is called.
  bool Upload(LONG type, const VARIANT& parameters, const VARIANT& upload, LONG mode);
  bool Upload(LONG type, const VARIANT& parameters, const CString& text, LONG mode);
  // The sink follows the progress for the time of the call.
  bool Download(LONG type, const VARIANT& parameters, VARIANT* out, LONG mode, CSinkInternet* sink);
  // The download as a new data object in `data`, which must be empty; true
  // only when one was made.
  bool Download(LONG type, const VARIANT& parameters, std::shared_ptr<kelo::crypto::CCipherData>& data, LONG mode,
                CSinkInternet* sink);

  HRESULT GetLastResult() const { return last_result_; }
  const CComVariant& GetResult() const { return result_; }
  const CComVariant& GetDownload() const { return download_; }

 private:
  bool Attach();

  const CEngineServices& engines_;
  const CString registry_path_;
  CComPtr<kelo::engines::IEngineInternet> engine_;
  CComVariant download_;
  HRESULT last_result_ = E_FAIL;
  CComVariant result_;
};

}  // namespace kelo::app
