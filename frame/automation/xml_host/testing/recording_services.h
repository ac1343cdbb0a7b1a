// Order services that hand out what a test put in and note every call, for
// the tests of the commands and the order reader's fuzz target.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/automation/xml_host/order_services.h"

namespace kelo::automation::testing {

// Stands in for the real services: tests fill the public members, run an order and then look at
// calls. MayAdministerUsers, HasLoggedInUser, RecordsFolder and IsRecording add nothing to calls,
// so a comparison of the whole list must not expect them.
class RecordingServices : public OrderServices {
 public:
  // Name → password of the users that verify; their storages.
  std::map<std::string, std::pair<std::string, kelo::corelib::CKeloStorage>> users;
  // Names, each of which must also be a key of users to have an effect.
  std::vector<std::string> administrators;
  bool logged_in = false;
  std::map<RootKind, kelo::corelib::CKeloStorage> roots;
  std::string records_folder = "/nonexistent/records";
  // Keyed by the exact path an order uses; an unknown path opens as an empty storage.
  std::map<std::string, kelo::corelib::CKeloStorage> records;
  // What FindRecords hands over, in this order.
  std::vector<std::string> found_records;
  // The PDF a release writes; empty when none comes out.
  std::string pdf_written;
  // Paths that IsRecording reports as busy.
  std::vector<std::string> recording;
  HRESULT release_result = S_OK;
  bool audit_works = true;
  // Every call, by its name and first argument.
  std::vector<std::string> calls;

  // An unknown name and a wrong password give the same empty storage, and the password is not
  // noted in calls.
  kelo::corelib::CKeloStorage VerifyUser(const std::string& name, const std::string& password) override {
    calls.push_back("VerifyUser " + name);
    const auto found = users.find(name);
    return found != users.end() && found->second.first == password ? found->second.second : kelo::corelib::CKeloStorage();
  }
  // Compares the storage objects themselves, not their names: the user has to hold the same
  // dispatch pointer as the entry in users.
  bool MayAdministerUsers(const kelo::corelib::CKeloStorage& user) override {
    for (const std::string& name : administrators) {
      const auto found = users.find(name);
      if (found != users.end() && found->second.second.GetDispatch() == user.GetDispatch()) return true;
    }
    return false;
  }
  bool HasLoggedInUser() override { return logged_in; }
  kelo::corelib::CKeloStorage GetRoot(RootKind kind) override {
    calls.push_back("GetRoot");
    const auto found = roots.find(kind);
    return found == roots.end() ? kelo::corelib::CKeloStorage() : found->second;
  }
  std::string RecordsFolder() override { return records_folder; }
  void FindRecords(const std::function<void(const std::string& path)>& found) override {
    calls.push_back("FindRecords");
    for (const std::string& path : found_records) found(path);
  }
  kelo::corelib::CKeloStorage OpenRecord(const std::string& path) override {
    calls.push_back("OpenRecord " + path);
    const auto found = records.find(path);
    return found == records.end() ? kelo::corelib::CKeloStorage() : found->second;
  }
  bool IsRecording(const std::string& path) override {
    for (const std::string& busy : recording)
      if (busy == path) return true;
    return false;
  }
  // Gives a fixed property with the storage's name as its value, so a test can tell whose data was
  // written. The flags are noted in decimal, as in "StorageXml 3".
  std::string StorageXml(const kelo::corelib::CKeloStorage& storage, ULONG flags) override {
    calls.push_back("StorageXml " + std::to_string(flags));
    return "<KeloProperty Id=\"4\" Name=\"Stored\" Value=\"" + std::string(storage.GetName().GetString()) + "\"/>\n";
  }
  // A failing release_result empties pdf whatever pdf_written holds, and the call is noted in both
  // cases.
  HRESULT ReleaseRecord(const kelo::corelib::CKeloStorage&, const std::string& user, const std::string&, std::string& pdf) override {
    calls.push_back("ReleaseRecord " + user);
    pdf = SUCCEEDED(release_result) ? pdf_written : std::string();
    return release_result;
  }
  HRESULT CommitRecord(const kelo::corelib::CKeloStorage&) override {
    calls.push_back("CommitRecord");
    return S_OK;
  }
  // Noted with the old value first, although the new one is passed first: Tray from A1 to B2
  // becomes "Audit Tray: A1 -> B2".
  bool AuditUserField(const kelo::corelib::CKeloStorage&, const std::string& field, const std::string& new_value,
                      const std::string& old_value) override {
    calls.push_back("Audit " + field + ": " + old_value + " -> " + new_value);
    return audit_works;
  }
  void ShowRecord(const std::string& path) override { calls.push_back("ShowRecord " + path); }
  void CloseRecord(const std::string& path) override { calls.push_back("CloseRecord " + path); }
};

}  // namespace kelo::automation::testing
