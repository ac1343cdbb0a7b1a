// What the XML orders reach of the application. The order thread is their
// only caller; an implementation over the application core's engines is
// engine_order_services.h, tests give their own.
#pragma once

#include <functional>
#include <string>

#include "platform/base/hresult.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::automation {

// The stored things an order may name as its first storage.
enum class RootKind { kDevices, kCompany, kUsers, kGroups, kRegistryMirror };

class OrderServices {
 public:
  virtual ~OrderServices() = default;

  // The user storage when the name and password pass the security engine's
  // check (with its delay and lock-out); empty otherwise. Never asks
  // anybody at the screen.
  virtual kelo::corelib::CKeloStorage VerifyUser(const std::string& name, const std::string& password) = 0;
  // The verified user may change users and groups.
  virtual bool MayAdministerUsers(const kelo::corelib::CKeloStorage& user) = 0;
  // Somebody with a name is logged in at the screen.
  virtual bool HasLoggedInUser() = 0;

  // Empty when there is none.
  virtual kelo::corelib::CKeloStorage GetRoot(RootKind kind) = 0;
  // The folder below which every record file of an order must lie.
  virtual std::string RecordsFolder() = 0;
  // Hands over each record file found below the records folder, in the
  // order of the walk, until the walk ends.
  virtual void FindRecords(const std::function<void(const std::string& path)>& found) = 0;
  // The record file at a path inside the records folder; empty when it
  // cannot be opened.
  virtual kelo::corelib::CKeloStorage OpenRecord(const std::string& path) = 0;
  // The record is still being recorded.
  virtual bool IsRecording(const std::string& path) = 0;
  // The stored data as the XML storage document writes it with the flags.
  virtual std::string StorageXml(const kelo::corelib::CKeloStorage& storage, ULONG flags) = 0;

  // Releases and signs the record in the user's name and writes its PDF,
  // signed by the same user; S_OK when the release and the signature were
  // done. `pdf` is the written PDF's path, empty when none came out.
  virtual HRESULT ReleaseRecord(const kelo::corelib::CKeloStorage& record, const std::string& user, const std::string& password,
                                std::string& pdf) = 0;
  // Writes the record back after its user fields changed.
  virtual HRESULT CommitRecord(const kelo::corelib::CKeloStorage& record) = 0;
  // One audit entry of a changed user field; false when it could not be
  // written, and the change is then not kept.
  virtual bool AuditUserField(const kelo::corelib::CKeloStorage& record, const std::string& field, const std::string& new_value,
                              const std::string& old_value) = 0;

  // Asks the GUI thread to show or close the record's window; nothing waits
  // for it.
  virtual void ShowRecord(const std::string& path) = 0;
  virtual void CloseRecord(const std::string& path) = 0;
};

}  // namespace kelo::automation
