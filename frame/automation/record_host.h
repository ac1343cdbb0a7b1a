// IRecordHost: what the automation objects need of the program around them:
// its records folder, its record documents, its files, its users and its
// audit trail. The program implements it over its application object and
// main window; tests implement it over a folder and storages of their own.
// GUI thread only, as the objects that call it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/user_interfaces.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/sink_security_gui.h"
#include "platform/com/com_ptr.h"
#include "platform/atl/cstring.h"
#include "platform/oleaut/variant.h"

namespace kelo::automation {

class CPramixHandler;

class IRecordHost {
 public:
  virtual ~IRecordHost() = default;

  // The folder every record file of a client lies in.
  virtual CString GetRecordsFolder() const = 0;
  // The storage of the record document open for the file, or empty; opens
  // nothing.
  virtual kelo::corelib::CKeloStorage FindOpenRecord(const CString& path) const = 0;
  // Opens the file as a record document with its window (an open one is
  // used as it is): its storage, or empty when the file holds no record.
  virtual kelo::corelib::CKeloStorage OpenRecordDocument(const CString& path) = 0;
  // Reads the file shared and without a window, for a filter's test.
  virtual kelo::corelib::CKeloStorage ReadRecordFile(const CString& path) const = 0;
  // The file behind a record storage.
  virtual CString GetRecordFileName(const kelo::corelib::CKeloStorage& record) const = 0;
  // The folder of a kind of file (17 record files, 18 PDFs) of the device a
  // record was made by; computed, never created.
  virtual CString GetDeviceFolder(const kelo::corelib::CKeloStorage& device, int kind) const = 0;
  // The users storage of the user engine, or empty.
  virtual kelo::corelib::CKeloStorage GetUsers() const = 0;
  // Records a client's change of a record's value in the audit trail.
  virtual bool AuditRecordChange(const kelo::corelib::CKeloStorage& record, ULONG property, const VARIANT& now,
                                 const VARIANT& before) = 0;

  // Runs the call later on the GUI thread, once the client's call returned.
  virtual void Post(std::function<void()> call) = 0;
  // Has the record window open for the file run a command later: the
  // report of its state (32862), a new thumbnail (32861) or its close
  // (32910). False when no window is open for it.
  virtual bool PostRecordCommand(const CString& path, UINT command) = 0;
  // Writes the PDF of the record open for the file without a dialog;
  // true once it is written.
  virtual bool WritePdf(const CString& path) = 0;
  // The files of the open record documents, with whether each records.
  virtual std::vector<std::pair<CString, bool>> OpenRecords() const = 0;
  // The picture of the record's open window (made by its thumbnail
  // command), whole; empty without one.
  virtual std::vector<std::uint8_t> GetThumbnail(const CString& path) const = 0;
  // Reports a record event as the program's own: every client hears it.
  virtual void ReportRecordEvent(const kelo::corelib::CKeloStorage& record, LONG type) = 0;
  // Somebody with a name is logged in at the screen.
  virtual bool HasLoggedInUser() const { return false; }
  // The session of whoever is logged in at the screen, held for the
  // caller; none without a session.
  virtual CComPtr<kelo::user::IUserSession> GetUserSession() const { return nullptr; }
  // The program's sink of the security engine's password forms, or none.
  virtual CComPtr<kelo::app::CSinkSecurityGui> GetSecuritySink() const { return nullptr; }

  // Hands a client's release to the record document open for the file,
  // which finishes the record later (32792, or at the end of its cycle)
  // signed through the handler's session. False when the document cannot
  // take it: none open, opened from its file, released, or carrying
  // another client's release.
  virtual bool PostRelease(const CString& path, kelo::corelib::CManagedObjectPtr<CPramixHandler> handler) = 0;
};

}  // namespace kelo::automation
