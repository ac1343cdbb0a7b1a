// The release handler and the gateway.
//
// CPramixHandler marks a record document whose PDF or release a client of a
// record collection asked for. For a release it opens the session that
// signs, for the first user (or the company) that may release records, and
// asks the collection's clients for the password: each security request
// raises GetUserPassword (or GetCompanyPassword) with a text by reference.
// The answer lives only for that request: it is written into the request's
// form, then overwritten and freed; it is never logged. The handler holds
// its collection weakly: once the collection is gone nobody is asked.
//
// CPramixGateway hands a record whose outputs are written to the link ports
// of other programs; it has ports only when the link interface was switched
// on when it started.
//
// GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/sink_security_gui.h"
#include "frame/app/user_session.h"
#include "platform/oleaut/bstr.h"

namespace kelo::automation {

class CComPramixRecords;

// A client's answer to a password question: wiped before it is freed.
class CPasswordAnswer {
 public:
  CPasswordAnswer() = default;
  CPasswordAnswer(const CPasswordAnswer&) = delete;
  CPasswordAnswer& operator=(const CPasswordAnswer&) = delete;
  ~CPasswordAnswer();

  // Where the client writes: the question passes it by reference.
  BSTR* Slot() { return &text_; }
  // Overwrites the text in place; it is freed with the answer.
  void Wipe();

 private:
  BSTR text_ = nullptr;
};

// Answers one security request for the clients of a collection.
class CPramixPasswordQuestion : public kelo::app::CSecurityRequestHandler {
 public:
  // The user may be null: the company's password is asked then.
  CPramixPasswordQuestion(std::weak_ptr<CComPramixRecords* const> records, kelo::corelib::CKeloStorage record, IDispatch* user);

  HRESULT OnRequestData(IDispatch* request) override;

 private:
  const std::weak_ptr<CComPramixRecords* const> records_;
  const kelo::corelib::CKeloStorage record_;
  CComPtr<IDispatch> user_;
};

class CPramixHandler : public kelo::corelib::CManagedObject {
 public:
  static constexpr int kPdf = 0;
  static constexpr int kRelease = 1;

  CPramixHandler(std::weak_ptr<CComPramixRecords* const> records, int kind)
      : records_(std::move(records)), kind_(kind) {}

  int GetKind() const { return kind_; }

  // Opens a session that releases the record, with the password the
  // clients give; none when nobody may release, the collection is gone or
  // the password is wrong. The release list is GetUserListFromEngine's
  // array of storages; `open` logs a session in as the entry it is given.
  using SessionOpener = std::function<kelo::corelib::CManagedObjectPtr<kelo::app::CUserSession>(IDispatch* entry)>;
  kelo::corelib::CManagedObjectPtr<kelo::app::CUserSession> GetSecuritySession(const kelo::corelib::CKeloStorage& record,
                                                                const VARIANT& release_list,
                                                                kelo::app::CSinkSecurityGui* sink,
                                                                const SessionOpener& open) const;
  // The same over the program's users: the list of those who may release
  // records, each logged in through the application's session services.
  kelo::corelib::CManagedObjectPtr<kelo::app::CUserSession> OpenReleaseSession(const kelo::corelib::CKeloStorage& record,
                                                                kelo::app::CSinkSecurityGui* sink) const;

 private:
  const std::weak_ptr<CComPramixRecords* const> records_;
  const int kind_;
};

// A program's link port: told of every record whose outputs are written.
class IPramixLinkPort : public kelo::corelib::CManagedObject {
 public:
  virtual void Notify(int kind, const kelo::corelib::CKeloStorage& record) = 0;
};

class CPramixGateway : public kelo::corelib::CManagedObject {
 public:
  // Makes the file link port, or none when it cannot start.
  using PortMaker = std::function<kelo::corelib::CManagedObjectPtr<IPramixLinkPort>()>;

  // Adds the file link port when the profile switches the link interface
  // on ("PramixLnk": "Enabled" or "EnabledIni" not 0); true in every case.
  bool Init(bool enabled, const PortMaker& make_file_port);
  // Kinds 0 to 2 go to every port in order; others are ignored.
  virtual void Notify(int kind, const kelo::corelib::CKeloStorage& record);

  std::size_t PortCount() const { return ports_.size(); }

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<IPramixLinkPort>> ports_;
};

}  // namespace kelo::automation
