#include "frame/app/workers/worker_thread_internet.h"

#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "frame/app/message_ids.h"
#include "frame/app/wrappers/engine_internet.h"

namespace kelo::app {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CThreadBase;

namespace {

constexpr LONG kKeyVersion = 2;
constexpr LONG kKeyLanguage = 3;

// The rows (key, text) as a two-dimensional array of VARIANTs.
CComVariant Table(const std::vector<std::pair<LONG, CString>>& rows) {
  SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows.size()), 0}, {2, 0}};
  SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
  CComVariant table;
  if (!array) return table;
  for (LONG row = 0; row < static_cast<LONG>(rows.size()); ++row) {
    CComVariant key(rows[row].first);
    CComVariant value(rows[row].second);
    LONG key_at[2] = {row, 0};
    LONG value_at[2] = {row, 1};
    SafeArrayPutElement(array, key_at, &key);
    SafeArrayPutElement(array, value_at, &value);
  }
  table.vt = VT_ARRAY | VT_VARIANT;
  table.parray = array;
  return table;
}

// A copy that cannot be made is kept as the copy's failure code.
void CopyInto(CComVariant& target, const VARIANT& source) {
  target.Clear();
  const HRESULT copied = VariantCopy(&target, &source);
  if (FAILED(copied)) {
    target.vt = VT_ERROR;
    target.scode = copied;
  }
}

}  // namespace

bool CWorkerThreadInternet::CreateEvents() {
  if (!CThreadBase::CreateEvents()) return false;
  std::vector<std::pair<LONG, CString>> rows;
  const CString& version = product_version_;
  CString language;
  language.LoadString(kStrLanguageCode);
  if (!version.IsEmpty()) rows.emplace_back(kKeyVersion, version);
  if (!language.IsEmpty()) rows.emplace_back(kKeyLanguage, language);
  parameters_ = Table(rows);
  return true;
}

CWorkerThreadInternetUpload::~CWorkerThreadInternetUpload() { Stop(); }

void CWorkerThreadInternetUpload::SetJob(LONG type, LONG flags, std::vector<BYTE> data) {
  type_ = type;
  flags_ = flags;
  data_ = std::move(data);
}

void CWorkerThreadInternetUpload::DoWork() {
  CComVariant upload;
  if (!data_.empty()) CComSafeArrayExt::FromBytes(&upload, data_.data(), static_cast<ULONG>(data_.size()));
  CEngineInternet engine(engines_, registry_path_);
  engine.Upload(type_, GetParameters(), upload, flags_);
  result_code_ = engine.GetLastResult();
  CopyInto(response_, engine.GetDownload());
  CopyInto(information_, engine.GetResult());
}

CWorkerThreadInternetDownload::~CWorkerThreadInternetDownload() { Stop(); }

void CWorkerThreadInternetDownload::SetNotifyWindow(IProgressWindow* window) {
  kelo::MutexLock hold(lock_);
  window_ = window;
  if (sink_) sink_->SetWindow(window);
}

void CWorkerThreadInternetDownload::Cancel() {
  kelo::MutexLock hold(lock_);
  if (sink_) sink_->Cancel();
}

void CWorkerThreadInternetDownload::SetDestinationStream(IUnknown* stream) {
  kelo::MutexLock hold(lock_);
  stream_ = stream;
}

void CWorkerThreadInternetDownload::DoWork() {
  CComPtr<CSinkInternet> sink = MakeComObject<CSinkInternet>();
  CComPtr<IUnknown> stream;
  {
    kelo::MutexLock hold(lock_);
    sink->SetWindow(window_);
    sink_ = sink;
    stream = stream_;
  }
  CEngineInternet engine(engines_, registry_path_);
  CComVariant out;
  if (stream) {
    out.vt = VT_UNKNOWN;
    out.punkVal = stream.Detach();
  }
  const bool done = engine.Download(type_, GetParameters(), &out, flags_, sink.Get());
  result_code_ = engine.GetLastResult();
  CopyInto(information_, engine.GetResult());
  if (done && out.vt == (VT_ARRAY | VT_UI1) && out.parray) {
    BYTE* bytes = nullptr;
    LONG low = 0;
    LONG high = -1;
    SafeArrayGetLBound(out.parray, 1, &low);
    SafeArrayGetUBound(out.parray, 1, &high);
    if (high >= low && SUCCEEDED(SafeArrayAccessData(out.parray, reinterpret_cast<void**>(&bytes)))) {
      data_.assign(bytes, bytes + (high - low + 1));
      SafeArrayUnaccessData(out.parray);
    }
  } else if (done && out.vt == VT_BSTR && out.bstrVal) {
    const CString text(out.bstrVal);
    data_.assign(text.GetString(), text.GetString() + text.GetLength());
  }
}

}  // namespace kelo::app
