// The release fixture of the write handlers' tests: one file that holds
// the set's process, master and system tables (the handlers name no file),
// with users, devices, instruments, a process and its earlier loads, made
// by the sqlcipher command line; and release jobs as the dialog pokes them.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"

namespace kelo::controller::assign::testing {

inline constexpr char kFixtureRows[] =
    "INSERT INTO tblUser(UserID,UserName,UserFirstName) VALUES(1,'Müller','Anna'),(2,'O''Brien','Liam'),"
    "(3,'Berg ','Ute');"
    "INSERT INTO tblDevices(DevID,DevKeloID,DevDeleted,fkRovuGertID) VALUES(3,'DEV-A',0,77),(4,'DEV-B',1,78);"
    "INSERT INTO tblInstruments(InstrID,InstrName,fkInstrStatID,InstrExpiryDate,InstrActProc,fkProcIDLastReleased)"
    " VALUES(10,'Sieb',1,'',0,0),(20,'Schere',1,'',0,0),(50,'Vorlage',1,'',0,0);"
    "INSERT INTO tblProcess(ProcID,ProcKeloID) VALUES(12,'B204718'),(0,'none');"
    "INSERT INTO tblLoad(LoadID,LoadText,LoadAssignedDevice,LoadAssignedProcess,fkLoadProcID,LoadXMLFile,"
    "LoadCreatedTS,fkLoadCreationPersID) VALUES(5,'Beladung',3,0,12,'<old/>','2026-01-01',1),"
    "(6,'Beladung',3,0,0,'','',0),(7,'Beladung',9,0,0,'','',0);"
    "INSERT INTO tblLoadInstrument(fkLoadID,fkInstrID,LoadInstrParent,CounterID,ExpiryDate) VALUES(5,10,0,0,'old');";

// Makes the fixture file; false with the reason when that failed.
inline bool MakeReleaseFixture(const std::filesystem::path& file, std::string& reason) {
  {
    kelo::sqlite::Database db;
    if (auto opened = db.OpenKeyed(file.string(), ""); !opened.ok()) {
      reason = opened.message;
      return false;
    }
    for (const char* name : {"ProcData.db", "MastData.db", "SysData.db", "PatData.db"}) {
      if (auto applied = data::ApplySchema(db, name); !applied.ok()) {
        reason = applied.message;
        return false;
      }
    }
  }
  const auto made = kelo::sqlite::testing::CipherShell(file, "", kFixtureRows);
  reason = made.output;
  return made.status == 0;
}

// The ProcData values of a release of process 12 on device DEV-A.
inline std::map<std::string, std::string> DefaultProcData() {
  return {{"ProcID", "12"},
          {"ProcKeloID", "B204718"},
          {"ProcProgram", "134 &#176;C"},
          {"ProcDeviceCycleID", "815"},
          {"ProcPDFFile", "D:\\Data\\Records\\Dev1\\x.pdf"},
          {"ProcCreatedTS", "2026-01-30 08:00:00.000"},
          {"ProcStart", "30.01.2026 08:00:00"},
          {"ProcEnd", "30.01.2026 09:10:11"},
          {"ProcClearing", "1"},
          {"ProcOutcome", "1"},
          {"User", "  Müller,  Anna "},
          {"DevKeloID", "DEV-A"},
          {"LoadID", "5"},
          {"ActionState", "2"},
          {"IsUpdate", "0"}};
}

// A real top-level set with a backslash in its name, its child, and a
// template at the top of its tree.
inline constexpr char kDefaultInstruments[] =
    "<I InstrID='10' fkInstrParent='0' InstrName='Sieb \\ 1' InstrDurability='30' InstrActProc='12' IsTemplate='0'"
    " CounterID='' TopLevel='1'/>"
    "<I InstrID='20' fkInstrParent='10' InstrName='Schere' InstrDurability='0' InstrActProc='12' IsTemplate='0'"
    " CounterID='4' TopLevel='0'/>"
    "<I InstrID='50' fkInstrParent='9' InstrName='Vorlage' IsTemplate='1' CounterID='7' TopLevel='1'/>";

inline std::string ReleaseJobText(const std::map<std::string, std::string>& changes,
                                  const std::string& instruments = kDefaultInstruments) {
  std::map<std::string, std::string> values = DefaultProcData();
  for (const auto& [name, value] : changes) values[name] = value;
  std::string job = "<OrlanData><ReleaseJob><ProcData>";
  for (const auto& [name, value] : values) job += "<" + name + ">" + value + "</" + name + ">";
  return job + "</ProcData><InstData>" + instruments + "</InstData></ReleaseJob></OrlanData>";
}

}  // namespace kelo::controller::assign::testing
