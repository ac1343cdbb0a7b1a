// The label fixture of the job tests: processes, loads and instruments of a
// few charges, as the SQL the sqlcipher command line runs to make it.
#pragma once

#include <string>

namespace kelo::controller::testing {

// A load document as an SQL literal.
inline std::string Load(const std::string& entries) {
  std::string literal;
  for (const char c : "<OrlanData><ReleaseJob><InstData>" + entries + "</InstData></ReleaseJob></OrlanData>") {
    literal += c;
    if (c == '\'') literal += c;
  }
  return literal;
}

// One process per charge: B204718 with three automatic top-level labels in
// load order (and a child and a manual instrument that print none),
// T204718 with templates only, N204718 without automatic labels, and
// X204718 whose load document is broken. Names carry markup and quotes.
inline std::string LabelFixtureSql() {
  const std::string b = Load(
      "<I InstrID='30' TopLevel='1'/><I InstrID='31' TopLevel='0'/><I InstrID='10' TopLevel='1'/>"
      "<I InstrID='40' TopLevel='1'/><I InstrID='20' TopLevel='1'/>");
  const std::string t = Load(
      "<I InstrID='50' IsTemplate='1' CounterID='7' TopLevel='1'/>"
      "<I InstrID='51' IsTemplate='1' CounterID='12x' TopLevel='1'/>");
  const std::string n = Load("<I InstrID='40' TopLevel='1'/>");
  return "CREATE TABLE tblDevices(DevID INTEGER PRIMARY KEY, DevName TEXT, DevSerial TEXT);"
         "CREATE TABLE tblUser(UserID INTEGER PRIMARY KEY, UserText TEXT);"
         "CREATE TABLE tblLoad(LoadID INTEGER PRIMARY KEY, LoadXMLFile TEXT);"
         "CREATE TABLE tblProcess(ProcID INTEGER PRIMARY KEY, ProcKeloID TEXT, ProcCreatedTS TEXT, ProcProgram TEXT,"
         " fkProcDeviceID INTEGER, fkProcPersID INTEGER, fkProcLoadID INTEGER);"
         "CREATE TABLE tblInstruments(InstrID INTEGER PRIMARY KEY, InstrAutoLabel INTEGER, InstrDurability INTEGER,"
         " InstrLabelCount INTEGER, InstrName TEXT);"
         "INSERT INTO tblDevices VALUES(1,'Autoklav <A&B>','S''N 7');"
         "INSERT INTO tblUser VALUES(1,'O''Brien');"
         "INSERT INTO tblLoad VALUES(1,'" + b + "'),(2,'" + t + "'),(3,'" + n + "'),(4,'<OrlanData><ReleaseJob>');"
         "INSERT INTO tblProcess VALUES(12,'B204718','2026-03-04 09:08:07.000','134 °C',1,1,1),"
         "(13,'T204718','2026-03-05 10:00:00','P',1,1,2),(14,'N204718','2026-03-05 10:00:00','P',1,1,3),"
         "(15,'X204718','2026-03-05 10:00:00','P',1,1,4);"
         "INSERT INTO tblInstruments VALUES(10,1,180,2,'Schere \"gebogen\"'),(20,1,90,1,'Pinzette'),"
         "(30,1,30,0,'Sieb 10% _a_'),(31,1,30,1,'Kind'),(40,0,30,1,'Manuell'),(50,1,60,1,'Set'),(51,1,60,1,'Set 2');";
}

}  // namespace kelo::controller::testing
