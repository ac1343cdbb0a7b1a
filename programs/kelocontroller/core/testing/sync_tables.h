// The tables the link's synchronisation writes, as the set declares them,
// for the tests that run it against a fixture file.
#pragma once

namespace kelo::controller::testing {

// One string holds all the statements, so it has to be run as a script, and only once per file,
// since a second CREATE TABLE of the same name fails. The fk columns carry no REFERENCES clause: a
// row may name a device or status that does not exist. The two inserted rows give the lookups
// something to find: device class 3 reads "Sterilisator" and process status 1 reads "Zyklus
// beendet". PramixRecordList has no key constraint, so the same PramixKey can be stored twice.
inline constexpr char kSyncTables[] =
    "CREATE TABLE tblUser(UserID INTEGER PRIMARY KEY, UserName TEXT, UserFirstName TEXT, UserTitle TEXT,"
    " UserPosition TEXT, UserGroup TEXT, UserKeloID TEXT, UserIsKeloUser INTEGER, UserText TEXT,"
    " UserPWValidator TEXT, UserDeleted INTEGER, UserCreatedTS TEXT);"
    "CREATE TABLE tblUpdateExch(UpdID INTEGER PRIMARY KEY, UpdTableName TEXT, UpdItemID INTEGER, UpdAction TEXT,"
    " UpdSource TEXT, UpdTarget TEXT);"
    "CREATE TABLE tblDevices(DevID INTEGER PRIMARY KEY, DevName TEXT, DevVendor TEXT, DevType TEXT, DevSerial TEXT,"
    " DevLocation TEXT, DevKeloID TEXT, DevKeloVersion TEXT, DevCycleCount TEXT, DevLabelPrint INTEGER,"
    " fkDevClass INTEGER, DevClass TEXT, DevDeleted INTEGER, fkRovuGertID INTEGER, fkRovuGertInvNr TEXT);"
    "CREATE TABLE tblKeloDeviceClassesDomain(KeloDevClassID INTEGER PRIMARY KEY, KeloDevClassTextDE TEXT);"
    "INSERT INTO tblKeloDeviceClassesDomain VALUES(3, 'Sterilisator');"
    "CREATE TABLE tblProcess(ProcID INTEGER PRIMARY KEY, ProcKeloID TEXT, ProcDeviceCycleID TEXT, ProcDatafile TEXT,"
    " ProcPDFFile TEXT, fkProcOutcome INTEGER, fkProcClearing INTEGER, fkProcStatus INTEGER, ProcStart TEXT,"
    " ProcEnd TEXT, ProcProgram TEXT, ProcRemarks TEXT, ProcCreatedTS TEXT, fkProcDeviceID INTEGER,"
    " fkProcPersID INTEGER, fkProcLoadID INTEGER);"
    "CREATE TABLE tblProcStatusDomain(ProcStatusID INTEGER PRIMARY KEY, ProcStatusTextDE TEXT);"
    "INSERT INTO tblProcStatusDomain VALUES(1, 'Zyklus beendet');"
    "CREATE TABLE PramixRecordList(PramixKey TEXT, PramixFullPath TEXT, PramixProcEnd INTEGER);";

}  // namespace kelo::controller::testing
