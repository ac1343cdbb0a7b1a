/*
 * Opens a signing session while a temporary handler on the security sink answers the password
 * question that the login may raise. Control runs from OpenReleaseSession, which supplies the user
 * list and the login step, into GetSecuritySession, which picks the entry and calls the opener. A
 * security request raised meanwhile comes back through OnRequestData, which asks the collection
 * and fills the request's form. The gateway at the end is independent of this path and passes
 * record notices on to its ports.
 */
#include "frame/automation/release_handler.h"

#include "frame/automation/pramix_server.h"
#include "frame/automation/pramix_support.h"
#include "platform/atl/ccomvariant.h"
#include "platform/crypto/secure_wipe.h"
#include "platform/oleaut/safearray.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::automation {

using kelo::store::CKeloStoreUser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreFilePassWord;

CPasswordAnswer::~CPasswordAnswer() {
  // The wipe has to come before the free, because afterwards the memory no longer belongs to this
  // object.
  Wipe();
  SysFreeString(text_);
}

void CPasswordAnswer::Wipe() {
  // The length is in bytes, not characters: an answer of four 16-bit characters wipes 8 bytes.
  if (text_) kelo::crypto::SecureWipe(text_, SysStringByteLen(text_));
}

CPramixPasswordQuestion::CPramixPasswordQuestion(std::weak_ptr<CComPramixRecords* const> records,
                                                 CKeloStorage record, IDispatch* user)
    : records_(std::move(records)), record_(std::move(record)), user_(user) {}

HRESULT CPramixPasswordQuestion::OnRequestData(IDispatch* request) {
  // What is locked is a shared cell holding a raw pointer to the collection, hence the double
  // dereference below.
  const std::shared_ptr<CComPramixRecords* const> records = records_.lock();
  if (!records) return E_FAIL;
  CPasswordAnswer answer;
  *answer.Slot() = SysAllocString(u"");
  (*records)->AskPassword(record_, user_.Get(), answer.Slot());
  const CKeloStorage form(request);
  if (!form.IsValid() || !*answer.Slot()) return E_FAIL;
  CString text(*answer.Slot());
  // The CString is a second copy of the password, so it needs its own wipe besides the one in the
  // answer's destructor. The result is stored instead of returned so that the wipe also runs when
  // writing fails.
  const bool written = CKeloStoreFilePassWord(form).SetPassword(text);
  const int length = text.GetLength();
  kelo::crypto::SecureWipe(text.GetBuffer(length), static_cast<std::size_t>(length));
  text.ReleaseBuffer(0);
  return written ? S_OK : E_FAIL;
}

CManagedObjectPtr<kelo::app::CUserSession> CPramixHandler::GetSecuritySession(const CKeloStorage& record,
                                                                               const VARIANT& release_list,
                                                                               kelo::app::CSinkSecurityGui* sink,
                                                                               const SessionOpener& open) const {
  if (records_.expired() || !sink || release_list.vt != (VT_ARRAY | VT_VARIANT) || !release_list.parray) return nullptr;
  CComPtr<IDispatch> entry;
  bool is_user = false;
  // If the bounds cannot be read, these values stay, and 0 to -1 gives a loop that never runs.
  LONG low = 0, high = -1;
  SafeArrayGetLBound(release_list.parray, 1, &low);
  SafeArrayGetUBound(release_list.parray, 1, &high);
  // Both bounds are inclusive: bounds 1 and 3 try 1, 2 and 3, and stop at the first match. An
  // element that cannot be read is skipped.
  for (LONG i = low; i <= high && !entry; ++i) {
    VARIANT element;
    VariantInit(&element);
    if (FAILED(SafeArrayGetElement(release_list.parray, &i, &element))) continue;
    const CKeloStorage storage(element);
    if (CKeloStoreUser::IsKindOf(storage) || storage.IsClass(kCompanyClass)) {
      entry = storage.GetDispatch();
      is_user = CKeloStoreUser::IsKindOf(storage);
    }
    VariantClear(&element);
  }
  if (!entry) return nullptr;
  // Stays null for the company's entry, which makes the question ask for the company's password.
  CComPtr<CComPramixUser> user;
  if (is_user) {
    user = MakeComObject<CComPramixUser>();
    user->SetStore(CKeloStorage(entry.Get()));
  }
  CManagedObjectPtr<CPramixPasswordQuestion> question =
      MakeManaged<CPramixPasswordQuestion>(records_, record, user ? static_cast<IDispatch*>(user.Get()) : nullptr);
  // The handler is set just around the opener, and taken off before the local question is
  // released.
  sink->SetHandler(question.Get());
  CManagedObjectPtr<kelo::app::CUserSession> session = open(entry.Get());
  sink->SetHandler(nullptr);
  return session;
}

CManagedObjectPtr<kelo::app::CUserSession> CPramixHandler::OpenReleaseSession(
    const CKeloStorage& record, kelo::app::CSinkSecurityGui* sink) const {
  CComVariant list;
  if (!kelo::app::GetUserListFromEngine(&list, kelo::app::kUsersWithReleaseRight)) return nullptr;
  return GetSecuritySession(record, list, sink, [](IDispatch* entry) {
    // The company's entry stands for nobody, whose session never signs.
    IDispatch* user = CKeloStoreUser::IsKindOf(CKeloStorage(entry)) ? entry : nullptr;
    CManagedObjectPtr<kelo::app::CUserSession> session = MakeManaged<kelo::app::CUserSession>();
    return user && session->Login(user) ? session : nullptr;
  });
}

bool CPramixGateway::Init(bool enabled, const PortMaker& make_file_port) {
  if (!enabled || !make_file_port) return true;
  if (CManagedObjectPtr<IPramixLinkPort> port = make_file_port()) ports_.push_back(port);
  return true;
}

void CPramixGateway::Notify(int kind, const CKeloStorage& record) {
  if (kind < 0 || kind > 2) return;
  for (const auto& port : ports_) port->Notify(kind, record);
}

}  // namespace kelo::automation
