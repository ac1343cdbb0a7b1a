// CInternetAgent: runs the exchanges of the engine: builds the service URL
// from the settings and the call's type, mode and parameters, the upload
// form, and delivers the answer in the form the caller asked for.
#pragma once

#include <memory>
#include <string>

#include "engines/internet/http_client.h"
#include "engines/internet/reg_internet.h"
#include "engines/internet/web_progress.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::internet {

class CInternetAgent {
 public:
  CInternetAgent(std::unique_ptr<HttpClient> client, CWebProgress& progress)
      : client_(std::move(client)), progress_(progress) {}

  // The URL without user information (credentials go by HTTP
  // authentication); empty when the settings leave no address.
  static std::string BuildRequest(const InternetSettings& settings, LONG type, LONG mode,
                                  const VARIANT& parameters);

  HRESULT Upload(LONG type, LONG mode, const VARIANT& parameters, const VARIANT& upload, VARIANT* download,
                 VARIANT* result);
  HRESULT Download(LONG type, LONG mode, const VARIANT& parameters, VARIANT* download, VARIANT* result);

 private:
  HRESULT Exchange(LONG type, LONG mode, const VARIANT& parameters, const std::string* body, bool text_upload,
                   VARIANT* download, VARIANT* result);

  std::unique_ptr<HttpClient> client_;
  CWebProgress& progress_;
};

}  // namespace kelo::internet
