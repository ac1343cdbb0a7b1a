#include "frame/app/wrappers/engine_internet.h"

#include "frame/app/sink_internet.h"
#include "frame/app/wrappers/cipher_data_variant.h"
#include "frame/app/wrappers/engine_attach.h"

namespace kelo::app {

namespace {

bool HoldsArray(const VARIANT& parameters) { return (parameters.vt & VT_ARRAY) != 0 && parameters.parray != nullptr; }

}  // namespace

bool CEngineInternet::Attach() {
  if (engine_) return true;
  if (!AttachAs(engine_, engines_.Internet())) return false;
  engine_->SetRegistry(CComVariant(registry_path_));
  return true;
}

bool CEngineInternet::Upload(LONG type, const VARIANT& parameters, const VARIANT& upload, LONG mode) {
  if (!HoldsArray(parameters) || !Attach()) return false;
  download_.Clear();
  result_.Clear();
  last_result_ = engine_->Upload(type, mode, parameters, upload, &download_, &result_);
  return SUCCEEDED(last_result_);
}

bool CEngineInternet::Upload(LONG type, const VARIANT& parameters, const CString& text, LONG mode) {
  return Upload(type, parameters, CComVariant(text), mode);
}

bool CEngineInternet::Download(LONG type, const VARIANT& parameters, VARIANT* out, LONG mode, CSinkInternet* sink) {
  if (out == nullptr || !HoldsArray(parameters) || !Attach()) return false;
  result_.Clear();
  const bool advised = sink != nullptr && sink->Advise(engine_.Get());
  last_result_ = engine_->Download(type, mode, parameters, out, &result_);
  if (advised) sink->Unadvise();
  return SUCCEEDED(last_result_);
}

bool CEngineInternet::Download(LONG type, const VARIANT& parameters, std::shared_ptr<kelo::crypto::CCipherData>& data,
                               LONG mode, CSinkInternet* sink) {
  CComVariant out;
  if (!Download(type, parameters, &out, mode, sink) || data) return false;
  data = DataFromVariant(out);
  return static_cast<bool>(data);
}

}  // namespace kelo::app
