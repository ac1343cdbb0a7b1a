// The order services over the engines of their context: users are found
// and verified through the user and security engines, records are opened
// from their files, audit entries go to the audit trail. What only the window
// side knows (who is logged in, which records are being recorded, showing
// and closing a record's window) it asks through hooks.
#pragma once

#include <functional>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "frame/app/sink_security_gui.h"
#include "frame/automation/xml_host/engine_order_context.h"
#include "frame/automation/xml_host/order_queue.h"
#include "frame/automation/xml_host/order_services.h"
#include "frame/automation/xml_host/order_thread.h"

namespace kelo::automation {

struct EngineOrderHooks {
  std::function<bool()> logged_in;
  std::function<bool(const std::string& path)> is_recording;
  std::function<void(const std::string& path)> show_record;
  std::function<void(const std::string& path)> close_record;
  // Waits before a password is tried after failed attempts, as long as the
  // security engine's form asks; the log-in dialog waits the same.
  std::function<void(ULONG seconds)> wait;
  // The released record's PDF was written (on the order thread, while the
  // order still holds the record).
  std::function<void(const kelo::corelib::CKeloStorage& record, const std::string& pdf)> pdf_written;
  // The program's own sink of the security engine, which refuses the
  // forms of other threads than the GUI thread unless a handler answers
  // them; none where nothing else answers the engine.
  std::function<CComPtr<kelo::app::CSinkSecurityGui>()> security_sink;
  // The session of whoever is logged in at the screen, which an audit entry
  // names when the order verified no user; none where nobody is.
  std::function<CComPtr<kelo::user::IUserSession>()> user_session;
};

class EngineOrderServices : public OrderServices {
 public:
  EngineOrderServices(EngineOrderContext context, EngineOrderHooks hooks)
      : context_(std::move(context)), hooks_(std::move(hooks)) {}

  kelo::corelib::CKeloStorage VerifyUser(const std::string& name, const std::string& password) override;
  bool MayAdministerUsers(const kelo::corelib::CKeloStorage& user) override;
  bool HasLoggedInUser() override { return hooks_.logged_in && hooks_.logged_in(); }
  kelo::corelib::CKeloStorage GetRoot(RootKind kind) override;
  std::string RecordsFolder() override;
  void FindRecords(const std::function<void(const std::string& path)>& found) override;
  kelo::corelib::CKeloStorage OpenRecord(const std::string& path) override;
  bool IsRecording(const std::string& path) override { return hooks_.is_recording && hooks_.is_recording(path); }
  std::string StorageXml(const kelo::corelib::CKeloStorage& storage, ULONG flags) override;
  HRESULT ReleaseRecord(const kelo::corelib::CKeloStorage& record, const std::string& user, const std::string& password,
                        std::string& pdf) override;
  HRESULT CommitRecord(const kelo::corelib::CKeloStorage& record) override;
  bool AuditUserField(const kelo::corelib::CKeloStorage& record, const std::string& field, const std::string& new_value,
                      const std::string& old_value) override;
  void ShowRecord(const std::string& path) override {
    if (hooks_.show_record) hooks_.show_record(path);
  }
  void CloseRecord(const std::string& path) override {
    if (hooks_.close_record) hooks_.close_record(path);
  }

 private:
  // The security engine's signing session for the user, opened with the
  // password; none when it does not open.
  CComPtr<kelo::security::ISecuritySession> OpenSigningSession(const kelo::corelib::CKeloStorage& user, const std::string& password);
  // The engine's answer to the session's request, its password forms
  // answered with the password.
  HRESULT AskSession(kelo::security::IEngineSecurity* security, const kelo::corelib::CKeloStorage& company, const kelo::corelib::CKeloStorage& user,
                     const std::string& password, CComPtr<IDispatch>& made);
  // The record's PDF in the device's PDF folder of today, signed in the
  // session; its path, empty when none came out.
  std::string WritePdf(const kelo::corelib::CKeloStorage& record, kelo::security::ISecuritySession* session);

  const EngineOrderContext context_;
  EngineOrderHooks hooks_;
  // The last user verified and the rights the user engine gave them.
  kelo::corelib::CKeloStorage verified_;
  CComPtr<kelo::user::IUserSession> verified_rights_;
};

// The order thread that carries out the queue's orders over the context's
// engines and hands each answer to `deliver` (on the order thread).
kelo::corelib::CManagedObjectPtr<OrderThread> MakeEngineOrderThread(EngineOrderContext context,
                                                                    kelo::corelib::CManagedObjectPtr<OrderQueue> orders,
                                                                    EngineOrderHooks hooks, OrderThread::Deliver deliver);

}  // namespace kelo::automation
