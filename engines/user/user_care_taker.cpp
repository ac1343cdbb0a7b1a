#include "engines/user/user_care_taker.h"

#include "platform/contracts/engine_dispatch.h"
#include "engines/user/com_engine_user.h"
#include "engines/user/user_administration.h"
#include "engines/user/user_file_open.h"
#include "engines/user/user_ids.h"

namespace kelo::user {

using kelo::corelib::CNotice;
using kelo::corelib::CNoticeContent;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreFileUsers;
namespace {

constexpr LONG kRequestFilePath = 2;
constexpr ULONG kMaintainedAuditLevel = 2;
constexpr LONG kNoticeLevel = 2;

CString RequestUserFilePath(CComEngineUser& engine) {
  CComVariant data;
  const CComVariant what(CKeloStoreFileUsers::GetClassId());
  const CComVariant how(kRequestFilePath);
  kelo::engines::FireEngineRequest(engine.RequestEvents(), &data, what, how);
  if (data.vt != VT_BSTR || data.bstrVal == nullptr) return CString();
  return CString(data.bstrVal, static_cast<int>(SysStringLen(data.bstrVal)));
}

}  // namespace

bool CUserCareTakerMaintenance::Run() {
  if (notice_) {
    CNoticeContent content;
    content.SetText(IDS_MAINTENANCE, kNoticeLevel);
    notice_->WriteContent(content);
  }
  if (engine_ == nullptr) return false;
  const CString path = RequestUserFilePath(*engine_);
  if (path.IsEmpty()) return true;

  CManagedObjectPtr<CKeloStoreFileUsers> file = engine_->HeldFileAt(path);
  if (!file) {
    if (IsMissingFile(path)) return true;
    file = MakeManaged<CKeloStoreFileUsers>();
    if (!kelo::engines::IsOpen(OpenUserFile(*file, path, false))) return false;
  }
  CManagedObjectPtr<CNotice> notice = notice_ ? notice_ : MakeManaged<CNotice>();
  bool fine = file->Maintain(notice.Get(), kMaintainedAuditLevel);
  CUserAdministration(*file).RefreshUsers(CString(), CString());
  if (!file->Commit()) fine = false;
  return fine;
}

HRESULT RunUserCareTaker(CComEngineUser& engine, const CComPtr<IUnknown>& engineNotice, const VARIANT& type,
                         const VARIANT& argument, const VARIANT& extra, const VARIANT& notice, VARIANT* result) {
  CManagedObjectPtr<CUserCareTaker> job;
  switch (kelo::engines::CareTakerJobOf(type)) {
    case kelo::engines::kCareTakerMaintenance: job = MakeManaged<CUserCareTakerMaintenance>(); break;
    case kelo::engines::kCareTakerCheckUp: job = MakeManaged<CUserCareTakerCheckUp>(); break;
    default: return E_NOTIMPL;
  }
  CManagedObjectPtr<CNotice> sender = kelo::engines::CareTakerNotice(notice, engineNotice);
  job->Bind(&engine, sender.Get(), argument, extra);
  kelo::engines::PutCareTakerResult(result, job->Run());
  return S_OK;
}

}  // namespace kelo::user
