// The automation server's objects a client walks: the server, its record
// collections and their records.
//
// A server hands out collections, and hears the program's record events and
// alarms from the hub; it passes each record event to every collection it
// made that still exists, which raises it to its own clients with a record
// object for the record. Neither side keeps the other alive: each clears
// the other's link when it goes. A record holds its collection weakly, so a
// record outliving its collection keeps reading its storage, and a request
// that needs the collection answers RPC_E_DISCONNECTED.
//
// Once the hub disconnects its clients (the session ends), a server and its
// collections let go of their sinks and answer every later call
// RPC_E_DISCONNECTED.
//
// Paths a client names must lie inside the records folder, links followed;
// others are refused with E_ACCESSDENIED.
//
// GUI thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/workers/thread_find_record.h"
#include "frame/automation/pramix_interfaces.h"
#include "frame/automation/pramix_users.h"
#include "frame/automation/server_handler.h"

namespace kelo::automation {

class CComPramixRecords;

class CComPramixServer
    : public ComObject<CPramixDispatch<CComPramixServer, IPramixServer>,
                       kelo::com::ConnectionPointContainerImpl, CSupportErrorInfoOf<IPramixServer>>,
      public kelo::app::CComPramixServerBase {
 public:
  static std::span<const kelo::com::DispatchMember<CComPramixServer>> DispatchMembers();
  explicit CComPramixServer(kelo::app::CPramixServerHandler* handler);
  ~CComPramixServer() override;

  HRESULT SetMode(LONG) override { return disconnected_ ? RPC_E_DISCONNECTED : E_FAIL; }
  HRESULT GetMode(LONG* Mode) override;
  HRESULT GetUsers(VARIANT Filter, IDispatch** Users) override;
  HRESULT GetRecords(VARIANT Filter, IDispatch** Records) override;

  void OnRecordEvent(const kelo::corelib::CKeloStorage& record, LONG type) override;
  void OnAlarm(const VARIANT* state) override;
  void DisconnectClients() override;

  // The collection's own calls, as it goes.
  void Forget(CComPramixRecords* collection);
  std::size_t CollectionCount() const { return collections_.size(); }

 private:
  std::shared_ptr<IRecordHost> Host() const;

  kelo::com::ConnectionPoint events_{this, DIID__IPramixServerEvents};
  std::vector<CComPramixRecords*> collections_;
  bool disconnected_ = false;
};

class CComPramixRecords
    : public ComObject<CPramixDispatch<CComPramixRecords, IPramixRecords>,
                       kelo::com::ConnectionPointContainerImpl, CSupportErrorInfoOf<IPramixRecords>> {
 public:
  static std::span<const kelo::com::DispatchMember<CComPramixRecords>> DispatchMembers();
  // The server may be null (a collection no server made hears no events).
  CComPramixRecords(std::shared_ptr<IRecordHost> host, CComPramixServer* server);
  ~CComPramixRecords() override;

  HRESULT GetFirst(VARIANT Filter, IDispatch** Record) override;
  HRESULT GetNext(IDispatch** Record) override;
  HRESULT Get(VARIANT Id, IDispatch** Record) override;
  HRESULT Request(LONG Type, VARIANT* Value, VARIANT* Result) override;

  void OnRecordEvent(const kelo::corelib::CKeloStorage& record, LONG type);
  // Asks every client for the password that releases the record: the
  // user's when there is a user, else the company's. The answer is left in
  // *password, which the caller owns.
  void AskPassword(const kelo::corelib::CKeloStorage& record, IDispatch* user, BSTR* password);
  void ForgetServer() { server_ = nullptr; }
  void Disconnect();

  // What a record holds of its collection: gone with it.
  std::weak_ptr<CComPramixRecords* const> GetLink() const { return link_; }
  const std::shared_ptr<IRecordHost>& GetHost() const { return host_; }

 private:
  // The next record of the search that passes the filter, or none.
  HRESULT NextRecord(IDispatch** Record);
  bool Passes(const CString& path) const;
  CComPtr<IDispatch> OpenRecord(const CString& path);
  void DropSearch();

  const std::shared_ptr<IRecordHost> host_;
  CComPramixServer* server_;
  const std::shared_ptr<CComPramixRecords* const> link_;
  kelo::corelib::CManagedObjectPtr<kelo::app::CThreadFindRecord> search_;
  // The records folder of the search, its links followed.
  std::filesystem::path search_root_;
  LONG filter_ = srrfFilterNone;
  bool disconnected_ = false;
  kelo::com::ConnectionPoint events_{this, DIID__IPramixRecordsEvents};
};

}  // namespace kelo::automation
