/*
 * Brings tblUser in line with a list of users inside one transaction. All rows are first flagged
 * as deleted, then each listed user is updated by key or, if no row matched, inserted, and a
 * single journal row closes the run before the commit. Failures travel up as an empty optional or
 * false until the database's message is returned.
 */
#include "programs/kelocontroller/core/user_sync.h"

#include "programs/kelocontroller/core/sync_sql.h"

namespace kelo::controller {
namespace {

// Parameters 1 to 7 stand for the same values here and in the insert, because one function binds
// both. The creation time and UserPWValidator are left out, so an existing row keeps its own.
constexpr char kUpdateUser[] =
    "UPDATE tblUser SET UserDeleted=0,UserName=?1,UserFirstName=?2,UserTitle=?3,UserPosition=?4,UserGroup=?5,"
    "UserIsKeloUser=1,UserText=?6 WHERE UserKeloID=?7;";
constexpr char kInsertUser[] =
    "INSERT INTO tblUser(UserName,UserFirstName,UserTitle,UserPosition,UserGroup,UserText,UserKeloID,"
    "UserIsKeloUser,UserPWValidator,UserDeleted,UserCreatedTS) VALUES(?1,?2,?3,?4,?5,?6,?7,1,'',0,?8);";
// Every user, the main program's own and the others alike, until the
// list of the main program has named it again.
constexpr char kMarkDeleted[] = "UPDATE tblUser SET UserDeleted=1 WHERE UserID > 0;";
constexpr char kUserJournal[] =
    "INSERT INTO tblUpdateExch(UpdTableName,UpdItemID,UpdAction,UpdSource,UpdTarget)"
    " VALUES('tblUser',0,'UPDATE','SERVER','ORLAN');";

bool BindUser(kelo::sqlite::Statement& statement, const LinkUser& user) {
  return statement.BindText(1, user.name) && statement.BindText(2, user.first_name) &&
         statement.BindText(3, user.title) && statement.BindText(4, user.position) &&
         statement.BindText(5, user.group) && statement.BindText(6, user.Text()) && statement.BindText(7, user.key);
}

bool Done(kelo::sqlite::Statement& statement) { return statement.Step() == kelo::sqlite::Statement::StepResult::kDone; }

// Whether a row of that key was there to update.
std::optional<bool> UpdateUser(const kelo::sqlite::Database& database, const LinkUser& user) {
  std::optional<kelo::sqlite::Statement> update = database.Prepare(kUpdateUser);
  if (!update || !BindUser(*update, user) || !Done(*update)) return std::nullopt;
  // The count belongs to the latest finished statement, so it is read before anything else runs.
  // SQLite counts matched rows even when no value differs, so an unchanged user is not inserted
  // twice.
  return database.Changes() > 0;
}

bool InsertUser(const kelo::sqlite::Database& database, const LinkUser& user, const std::string& created) {
  std::optional<kelo::sqlite::Statement> insert = database.Prepare(kInsertUser);
  return insert && BindUser(*insert, user) && insert->BindText(8, created) && Done(*insert);
}

bool WriteUser(const kelo::sqlite::Database& database, const LinkUser& user, const std::string& created) {
  const std::optional<bool> updated = UpdateUser(database, user);
  if (!updated) return false;
  // A key listed twice updates the row its first entry inserted, so the last entry wins.
  return *updated || InsertUser(database, user, created);
}

}  // namespace

LinkUser UserFromContent(const CKeloData& content) {
  LinkUser user;
  // The key is the name of element 0, not its value, and stays empty when the content has no
  // elements.
  if (content.Count() > 0) user.key = content.At(0)->name;
  user.first_name = content.GetValue("4");
  user.name = content.GetValue("5");
  user.title = content.GetValue("6");
  user.position = content.GetValue("7");
  user.group = content.GetValue("8");
  return user;
}

std::optional<std::string> WriteUsers(const kelo::sqlite::Database& database, const std::vector<LinkUser>& users,
                                      const std::string& created) {
  SyncTransaction transaction(database);
  if (!transaction.begun() || !database.Run(kMarkDeleted).ok()) return DatabaseFailure(database);
  // Marking has to come before this loop, or it would delete the listed users again. With rows A
  // and B and a list of B and C, A stays deleted, B is revived and C is inserted. An empty list
  // leaves all marked rows deleted.
  for (const LinkUser& user : users)
    if (!WriteUser(database, user, created)) return DatabaseFailure(database);
  if (!database.Run(kUserJournal).ok() || !transaction.Commit()) return DatabaseFailure(database);
  return std::nullopt;
}

}  // namespace kelo::controller
