#include "frame/app/workers/worker_thread_facility.h"

#include "platform/sys/clock.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/profile_settings.h"

namespace kelo::app {

using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr const char* kSection = "Internet";
constexpr const char* kAllowKey = "SendFacility";
constexpr ULONG kPropComplete = 4;
constexpr ULONG kPropTime = 5;

CString LocalTimeText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CString text;
  text.Format("%04u%02u%02u%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  return text;
}

}  // namespace

CWorkerThreadFacility::~CWorkerThreadFacility() { Stop(); }

bool CWorkerThreadFacility::IsAllowed() { return CProfileSettings::GetProfileInt(kSection, kAllowKey, 0) != 0; }

void CWorkerThreadFacility::DoWork() {
  result_ = nullptr;
  file_ = nullptr;
  if (!IsAllowed()) return;
  file_ = CKeloStoreFileFacility::CreateTemporary();
  CManagedObjectPtr<CKeloStoreFacilityExt> facility = file_ ? file_->GetFacility(true) : nullptr;
  if (!facility) return;
  facility->GetProperty(kPropComplete).SetValueULong(1, false, true);
  facility->GetProperty(kPropTime).SetValueString(LocalTimeText(), false, true);
  result_ = facility->GetStream();
}

CComPtr<IStream> CWorkerThreadFacility::GetResult() {
  if (!result_ && file_)
    if (CManagedObjectPtr<CKeloStoreFacilityExt> facility = file_->GetFacility(false)) result_ = facility->GetStream();
  return result_;
}

std::string CWorkerThreadFacility::GetResultText() {
  CComPtr<IStream> stream = GetResult();
  return stream ? CKeloXml::StreamToText(stream.Get()) : std::string();
}

CString CWorkerThreadFacility::GetResultFingerprint() {
  CManagedObjectPtr<CKeloStoreFacilityExt> facility = file_ ? file_->GetFacility(false) : nullptr;
  return facility ? facility->GetText() : CString();
}

}  // namespace kelo::app
