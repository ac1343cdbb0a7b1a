#include "frame/automation/xml_host/engine_order_services.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/sys/threads.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/text/string_helpers.h"
#include "export/pdf/export_pdf_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/outputs/export.h"
#include "frame/app/profile_settings.h"
#include "frame/app/sink_security.h"
#include "frame/app/snapshot_secrets.h"
#include "frame/app/user_session.h"
#include "frame/app/workers/thread_find_record.h"
#include "frame/automation/xml_host/order_commands.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_registry.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_password.h"

namespace kelo::automation {

using kelo::corelib::CStringHelpers;
using kelo::exports::pdf::IExportPdf2;
using kelo::security::IEngineSecurity;
using kelo::security::ISecuritySession;
using kelo::storage::IKeloStorage;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::user::IEngineUser;
using kelo::user::IUserSession;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreObjectRecord;
using kelo::store::CKeloStoreObjectUser;

using kelo::store::CKeloStoreFilePassWord;
using kelo::store::CKeloStoreRegistryUser;

using kelo::exports::IExport;
using kelo::protocol::IEngineProtocol;
namespace {

// Fills the security engine's password form with the password, after the
// delay the form asks for.
HRESULT AnswerPasswordForm(IDispatch* request, const std::string& password, const std::function<void(ULONG)>& wait) {
  CKeloStoreFilePassWord form{CKeloStorage(request)};
  if (!form.HasNode()) return E_FAIL;
  const ULONG delay = form.GetDelay();
  if (delay > 0) {
    // Without a way to wait, a delayed attempt is not made at all.
    if (!wait) return E_FAIL;
    wait(delay);
  }
  return form.SetPassword(password.c_str()) ? S_OK : E_FAIL;
}

// Answers the engine's password forms where nothing else does; the
// password is overwritten when the sink goes.
class PasswordSink : public kelo::app::CSinkSecurity {
 public:
  PasswordSink(const std::string& password, std::function<void(ULONG)> wait)
      : password_(password), wait_(std::move(wait)) {}
  HRESULT OnRequestData(IDispatch* request) override { return AnswerPasswordForm(request, password_, wait_); }

 protected:
  ~PasswordSink() override { std::fill(password_.begin(), password_.end(), '\0'); }

 private:
  std::string password_;
  std::function<void(ULONG)> wait_;
};

// Answers, through the program's sink, only the forms of the thread that
// made it: a form the GUI thread asks for meanwhile is refused rather than
// given this password.
class ThreadPasswordAnswer : public kelo::app::CSecurityRequestHandler {
 public:
  ThreadPasswordAnswer(const std::string& password, std::function<void(ULONG)> wait)
      : password_(password), wait_(std::move(wait)), thread_(std::this_thread::get_id()) {}
  ~ThreadPasswordAnswer() override { std::fill(password_.begin(), password_.end(), '\0'); }
  HRESULT OnRequestData(IDispatch* request) override {
    if (std::this_thread::get_id() != thread_) return E_FAIL;
    return AnswerPasswordForm(request, password_, wait_);
  }

 private:
  std::string password_;
  const std::function<void(ULONG)> wait_;
  const std::thread::id thread_;
};

CKeloStorage FromEngine(const kelo::app::CEngineServices& engines, HRESULT (IEngineUser::*get)(IDispatch**)) {
  CComPtr<IEngineUser> users = engines.User();
  CComPtr<IDispatch> found;
  if (!users || FAILED((users.Get()->*get)(&found))) return CKeloStorage();
  return CKeloStorage(found.Get());
}

CComVariant Text(const std::string& utf8) {
  return CComVariant(CStringHelpers::FromUtf8(utf8.c_str()).GetString());
}

// Words of registry value names that hold something of a person: who
// logged in, how to reach someone, a patient.
constexpr const char* kPersonalWords[] = {"user", "login", "logon", "mail", "phone", "patient", "operator"};

bool IsPersonalName(CString name) {
  name.MakeLower();
  for (const char* word : kPersonalWords)
    if (name.Find(word) >= 0) return true;
  return false;
}

// Drops the values of a registry mirror whose names name something
// personal, below every key.
void RemovePersonalValues(const CKeloStorage& node) {
  for (ULONG id : node.GetAllPropertyIds()) {
    const CKeloProperty value = node.GetProperty(id, sofNoCreate);
    // Property 3 of a sub-key's node is the key's own name.
    if (id != 3 && value.IsValid() && IsPersonalName(value.GetName())) node.RemoveProperty(id);
  }
  CKeloStorageEnumerator children(node.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    RemovePersonalValues(child);
}

// The profile's settings key as a storage tree, without secrets and
// personal values; empty when the key is not there.
CKeloStorage RegistryMirror() {
  CKeloStoreRegistryUser mirror;
  mirror.SetKeyPath(kelo::app::CProfileSettings::GetProfileKeyPath());
  if (!mirror.Load(0)) return CKeloStorage();
  const CKeloStorage tree = mirror.GetStorage();
  if (!tree.SetClass(CKeloStoreRegistryUser::GetClassId())) return CKeloStorage();
  kelo::app::RemoveSecrets(tree);
  RemovePersonalValues(tree);
  return tree;
}

CComPtr<IExport> MakePdfModule(const CString& registry_path) {
  CLSID clsid{};
  CComPtr<IExport> module;
  if (FAILED(CLSIDFromProgID(kelo::exports::kProgIdExportPdf, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module))))
    return nullptr;
  CComPtr<IExportPdf2> registry;
  // A module that does not take the profile's key writes with its defaults.
  if (!registry_path.IsEmpty() &&
      SUCCEEDED(module->QueryInterface(IExportPdf2::kIid, reinterpret_cast<void**>(&registry))) && registry)
    static_cast<void>(registry->SetRegistry(CComVariant(registry_path)));
  return module;
}

}  // namespace

std::string EngineOrderServices::WritePdf(const CKeloStorage& record, ISecuritySession* session) {
  const CString target = kelo::app::RecordOutputFileName(record, kelo::app::CFileSystemHandler::kindPdf);
  // Today's folder of a device is there only once something was written
  // into it today.
  if (target.IsEmpty() || !CFileHelpers::CreateFolderPath(target, true)) return std::string();
  CComPtr<IExport> module = MakePdfModule(context_.registry_path);
  CKeloStorage settings = CKeloStorage::CreateTemporary(1);
  if (!module || !settings.IsValid() ||
      !settings.CreateProperty(kelo::exports::kJobStoragePathProperty).SetValueString(target, false, true))
    return std::string();
  // A module that found something wrong answers a failure, and a file of an
  // earlier export may still be there: either way nothing new came out.
  if (FAILED(module->Export(settings.GetDispatch(), session, record.GetDispatch())) ||
      !CFileHelpers::FileExists(target))
    return std::string();
  return CStringHelpers::ToUtf8(target.GetString()).GetString();
}

CComPtr<ISecuritySession> EngineOrderServices::OpenSigningSession(const CKeloStorage& user,
                                                                  const std::string& password) {
  CComPtr<IEngineSecurity> security = context_.engines.Security();
  const CKeloStorage company = FromEngine(context_.engines, &IEngineUser::GetCompany);
  if (!security || !user.IsValid() || password.empty()) return nullptr;
  CComPtr<IDispatch> made;
  const HRESULT opened = AskSession(security.Get(), company, user, password, made);
  CComPtr<ISecuritySession> session;
  if (SUCCEEDED(opened) && made) made->QueryInterface(ISecuritySession::kIid, reinterpret_cast<void**>(&session));
  return session;
}

HRESULT EngineOrderServices::AskSession(IEngineSecurity* security, const CKeloStorage& company,
                                        const CKeloStorage& user, const std::string& password,
                                        CComPtr<IDispatch>& made) {
  // The engine asks every sink and takes the first refusal: where the
  // program's sink is there, it is the one that answers.
  if (CComPtr<kelo::app::CSinkSecurityGui> program = hooks_.security_sink ? hooks_.security_sink() : nullptr) {
    CManagedObjectPtr<ThreadPasswordAnswer> answer = MakeManaged<ThreadPasswordAnswer>(password, hooks_.wait);
    program->SetHandler(answer.Get());
    const HRESULT opened = security->GetSession(company.GetDispatch(), user.GetDispatch(), &made);
    program->SetHandler(nullptr);
    return opened;
  }
  CComPtr<PasswordSink> sink = MakeComObject<PasswordSink>(password, hooks_.wait);
  if (!sink->Advise(security)) return E_FAIL;
  const HRESULT opened = security->GetSession(company.GetDispatch(), user.GetDispatch(), &made);
  sink->Unadvise();
  return opened;
}

CKeloStorage EngineOrderServices::VerifyUser(const std::string& name, const std::string& password) {
  verified_ = CKeloStorage();
  verified_rights_.Release();
  CComPtr<IDispatch> user =
      kelo::app::FindUserStorageByName(context_.engines, CStringHelpers::FromUtf8(name.c_str()).GetString());
  if (!user) return CKeloStorage();
  CComPtr<ISecuritySession> session = OpenSigningSession(CKeloStorage(user.Get()), password);
  if (!session) return CKeloStorage();
  CComPtr<IEngineUser> users = context_.engines.User();
  CComPtr<IDispatch> rights;
  if (users && SUCCEEDED(users->GetSession(session.Get(), &rights)) && rights)
    rights->QueryInterface(IUserSession::kIid, reinterpret_cast<void**>(&verified_rights_));
  verified_ = CKeloStorage(user.Get());
  return verified_;
}

bool EngineOrderServices::MayAdministerUsers(const CKeloStorage& user) {
  if (!verified_rights_ || !user.IsValid() || user.GetDispatch() != verified_.GetDispatch()) return false;
  CComBSTR object(CKeloStoreObjectUser::GetStorageName());
  ULONG word = 0;
  return SUCCEEDED(verified_rights_->Get(object, CKeloStoreObjectUser::MODIFY, &word)) &&
         kelo::user::RightOf(word) == kelo::user::kRightYes;
}

CKeloStorage EngineOrderServices::GetRoot(RootKind kind) {
  switch (kind) {
    case RootKind::kDevices: {
      CComPtr<IKeloStorage> database = context_.engines.DatabaseRoot();
      if (!database) return CKeloStorage();
      return CKeloStorage(database.Get()).GetStorage(CKeloStoreDevices::GetStorageName(), sofNoCreate);
    }
    case RootKind::kCompany:
      return FromEngine(context_.engines, &IEngineUser::GetCompany);
    case RootKind::kUsers:
      return FromEngine(context_.engines, &IEngineUser::GetUsers);
    case RootKind::kGroups:
      return FromEngine(context_.engines, &IEngineUser::GetGroups);
    case RootKind::kRegistryMirror:
      return RegistryMirror();
  }
  return CKeloStorage();
}

std::string EngineOrderServices::RecordsFolder() {
  return CStringHelpers::ToUtf8(
             kelo::app::CFileSystemHandler::GetInstance()->GetFolder(kelo::app::CFileSystemHandler::kindRecords))
      .GetString();
}

void EngineOrderServices::FindRecords(const std::function<void(const std::string& path)>& found) {
  const CString folder =
      kelo::app::CFileSystemHandler::GetInstance()->GetFolder(kelo::app::CFileSystemHandler::kindRecords);
  const CString extension =
      kelo::app::CFileSystemHandler::GetInstance()->GetExtension(kelo::app::CFileSystemHandler::kindRecordFile);
  CManagedObjectPtr<kelo::app::CThreadFindRecord> search = MakeManaged<kelo::app::CThreadFindRecord>(folder, extension);
  if (!search->Start(THREAD_PRIORITY_NORMAL)) return;
  for (CString path = search->TakeResult(); !path.IsEmpty(); path = search->TakeResult()) {
    found(CStringHelpers::ToUtf8(path.GetString()).GetString());
    search->Continue();
  }
  search->Stop();
}

CKeloStorage EngineOrderServices::OpenRecord(const std::string& path) {
  return CKeloStorage::OpenFile(CStringHelpers::FromUtf8(path.c_str()).GetString(), smfSingleWriter);
}

std::string EngineOrderServices::StorageXml(const CKeloStorage& storage, ULONG flags) {
  return kelo::app::CKeloXml::StorageToText(context_.engines.FileSystem().Get(), storage, flags);
}

HRESULT EngineOrderServices::ReleaseRecord(const CKeloStorage& record, const std::string& user,
                                           const std::string& password, std::string& pdf) {
  pdf.clear();
  CComPtr<IDispatch> found =
      kelo::app::FindUserStorageByName(context_.engines, CStringHelpers::FromUtf8(user.c_str()).GetString());
  if (!found) return E_ACCESSDENIED;
  CComPtr<ISecuritySession> session = OpenSigningSession(CKeloStorage(found.Get()), password);
  if (!session) return E_ACCESSDENIED;
  const CComVariant subject(record.GetDispatch());
  if (FAILED(session->Clearing(subject))) return E_FAIL;
  CComVariant unused;
  if (FAILED(session->Sign(subject, &unused))) return E_FAIL;
  if (!record.Commit()) return E_FAIL;
  pdf = WritePdf(record, session.Get());
  if (!pdf.empty() && hooks_.pdf_written) hooks_.pdf_written(record, pdf);
  return S_OK;
}

HRESULT EngineOrderServices::CommitRecord(const CKeloStorage& record) { return record.Commit() ? S_OK : E_FAIL; }

bool EngineOrderServices::AuditUserField(const CKeloStorage& record, const std::string& field,
                                         const std::string& new_value, const std::string& old_value) {
  CComPtr<IEngineProtocol> protocol = context_.engines.Protocol();
  if (!protocol) return false;
  CComBSTR object(CKeloStoreObjectRecord::GetStorageName());
  CComPtr<IUserSession> screen_session;
  if (!verified_rights_ && hooks_.user_session) screen_session = hooks_.user_session();
  IDispatch* who = verified_rights_ ? static_cast<IDispatch*>(verified_rights_.Get()) : screen_session.Get();
  return SUCCEEDED(
      protocol->Add(who, object, CKeloStoreObjectRecord::ADD, Text(field + ": " + new_value), Text(old_value), nullptr));
}

CManagedObjectPtr<OrderThread> MakeEngineOrderThread(EngineOrderContext context, CManagedObjectPtr<OrderQueue> orders,
                                                     EngineOrderHooks hooks, OrderThread::Deliver deliver) {
  // Only the order thread uses the services; they live as long as it.
  auto services = std::make_shared<EngineOrderServices>(std::move(context), std::move(hooks));
  return MakeManaged<OrderThread>(
      std::move(orders),
      [services](std::string_view order) { return ExecuteOrder(order, *services); },
      std::move(deliver));
}

}  // namespace kelo::automation
