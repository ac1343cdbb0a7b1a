// One entry of the audit trail, read-only, with the one remark a user may
// add to it. The remark goes in with bound values, and only into an entry
// that has none yet: the UPDATE itself carries that condition, so a remark
// written meanwhile by another dialog or program is never overwritten. The
// remark's author is the user the login provider verified, never a name
// taken from an event.
#pragma once

#include <wx/dialog.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "programs/orlan/core/dataset.h"
#include "platform/corelib/sqlite/database.h"

class wxButton;
class wxPropertyGrid;

namespace kelo::orlan {

class AuthProvider;
class QueryGridPanel;

struct AuditEntryKey {
  std::int64_t entry_id = 0;
  // tblOrlanTrail (the program's own entries), else tblAuditTrail.
  bool orlan_trail = false;
};

// The entry of a row of the audit view from its first and ninth columns:
// none when the id is no number or the ninth column reads as 0.
std::optional<AuditEntryKey> AuditEntryOfRow(const std::string& id_column, const std::string& table_column);

struct RemarkAuthor {
  std::string user;
  std::int64_t user_id = 0;
};

enum class RemarkSaved { kSaved, kAlreadyRemarked, kNoDatabase, kFailed };

struct RemarkOutcome {
  RemarkSaved saved = RemarkSaved::kFailed;
  // "ESD1: <code>:<message>" when it failed.
  std::string failure;
};

RemarkOutcome SaveRemark(const kelo::sqlite::Database* db, const AuditEntryKey& key, const std::string& remark,
                         const RemarkAuthor& author,
                         std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

class AuditEntryDialog : public wxDialog {
 public:
  // Null db: the databases are not ready; nothing is read or written.
  AuditEntryDialog(QueryGridPanel* grid, const kelo::sqlite::Database* db, const AuthProvider* auth);

  // True when the entry has a remark already (or the id is 0): then
  // nothing can be saved.
  bool LoadEntry(const AuditEntryKey& key);

  wxPropertyGrid& properties() { return *properties_; }
  wxButton& save_button() { return *save_; }

 private:
  void BuildProperties();
  bool FillFromRow(const DbRow& row);
  void OnSave(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void Finish(int code);

  QueryGridPanel* grid_;
  const kelo::sqlite::Database* db_;
  const AuthProvider* auth_;
  wxPropertyGrid* properties_ = nullptr;
  wxButton* save_ = nullptr;
  AuditEntryKey key_;
};

}  // namespace kelo::orlan
