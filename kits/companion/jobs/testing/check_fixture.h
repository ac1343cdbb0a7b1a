// The fixture of the charge checks' tests: processes, loads, instruments,
// their containment, patients and the web portal's charges, as the SQL the
// sqlcipher command line runs to make it.
#pragma once

#include <string>

namespace kelo::controller::testing {

// Serves twice: the usage tests pass it as the time of the check, and load 100 stores it as the
// expiry of instrument 20. The two being equal tests the boundary, where the expected answer is
// "EXPIRED".
inline constexpr char kNow[] = "2026-06-01 12:00:00";
// Lies 20 hours after kNow, so that instruments carrying it do not fail by date and another rule
// decides their answer.
inline constexpr char kLater[] = "2026-06-02 08:00:00";

// Processes 1 (released charge K100001 with patients), 2 (not released),
// 3 (released instruments, no patients), 4 (not released), 5 (templates);
// instrument 10 holds 11, which holds 12; 40 and 41 hold each other.
inline std::string ChecksFixtureSql() {
  // The gaps and repeats in the rows are what the tests look for. Instrument 21 has no
  // tblLoadInstrument row and so no expiry. Instrument 50 is in load 101 twice, with counters 7
  // and 8, and just counter 7 has a patient row. Process 1 links tblPatVDDS row 1 twice, though
  // its patient is expected once for that row. Row 3 there holds a time stamp that cannot be read.
  // Doubled quotes are SQL escapes, so the scan code of instrument 60 is stored as plain text. The
  // std::string around the first literal lets "+" join the char arrays that follow.
  return std::string(
             "CREATE TABLE tblProcess(ProcID INTEGER PRIMARY KEY, ProcKeloID TEXT, fkProcClearing INTEGER,"
             " ProcProgram TEXT);"
             "CREATE TABLE tblInstruments(InstrID INTEGER PRIMARY KEY, InstrScanID TEXT, fkProcIDLastReleased INTEGER,"
             " InstrName TEXT, InstrHasChildren INTEGER, fkInstrStatID INTEGER, InstrNoSterilising INTEGER);"
             "CREATE TABLE tblInstrContains(fkInstrParent INTEGER, fkInstrChild INTEGER);"
             "CREATE TABLE tblLoad(LoadID INTEGER PRIMARY KEY, fkLoadProcID INTEGER);"
             "CREATE TABLE tblLoadInstrument(fkLoadID INTEGER, fkInstrID INTEGER, ExpiryDate TEXT, CounterID INTEGER);"
             "CREATE TABLE tblPatientProcess(fkPatVDDSID INTEGER, fkPPProcID INTEGER, fkPPInstrID INTEGER,"
             " CounterID INTEGER);"
             "CREATE TABLE tblPatients(PatID INTEGER PRIMARY KEY, PatNachname TEXT, PatVorname TEXT, PatBirthday TEXT,"
             " PatInsuranceNo TEXT);"
             "CREATE TABLE tblPatVDDS(PatVDDSID INTEGER PRIMARY KEY, fkPatID INTEGER, PatVDDSCreationTS TEXT);"
             "CREATE TABLE tblMyKeloProcess(ProcID INTEGER PRIMARY KEY, ProcMyKeloID TEXT, ProcProgram TEXT,"
             " ProcDate TEXT, fkLoadID INTEGER);"
             "CREATE TABLE tblPatientMyKeloProcess(fkPatVDDSID INTEGER, fkPPProcID INTEGER);"
             "INSERT INTO tblProcess VALUES(1,'K100001',1,'134 °C O''Neil & <Co>'),(2,'K100002',0,'P'),"
             "(3,NULL,1,''),(4,NULL,0,''),(5,NULL,1,'');"
             "INSERT INTO tblInstruments VALUES(10,'SC10',3,'Sieb ''A'' & <B>',1,3,0),(11,'',3,'Schere',1,3,0),"
             "(12,'',3,'Klemme \"k\"',0,3,0),(20,'',3,'Abgelaufen',0,3,0),(21,'',3,'Ohne Datum',0,3,0),"
             "(22,'',3,'Unsteril',0,2,0),(23,'',3,'Ohne Sterilisation',0,2,1),(30,'',0,'Nie freigegeben',0,3,0),"
             "(40,'',3,'Ring',1,3,0),(41,'',3,'Gegenring',1,3,0),(50,'',5,'Vorlage',1,3,0),"
             "(60,'x''); DROP TABLE tblInstruments; --',3,'<&''%_>',0,3,0),(61,'%_',3,'Muster',0,3,0);"
             "INSERT INTO tblInstrContains VALUES(10,11),(11,12),(40,41),(41,40),(50,12);"
             "INSERT INTO tblLoad VALUES(100,3),(101,5);"
             "INSERT INTO tblLoadInstrument VALUES(100,10,'") +
         kLater + "',4),(100,20,'" + kNow + "',4),(100,22,'" + kLater + "',4),(100,23,'" + kLater +
         "',4),(100,40,'" + kLater + "',4),(100,60,'" + kLater + "',4),(100,61,'" + kLater + "',4),(101,50,'" +
         kLater + "',7),(101,50,'" + kLater +
         "',8);"
         "INSERT INTO tblPatientProcess VALUES(1,5,50,7),(1,1,0,0),(2,1,0,0),(3,1,0,0),(4,1,0,0),(1,1,0,0);"
         "INSERT INTO tblPatients VALUES(1,'Müller','Anna','1970-02-01','I&1'),(2,'O''Brien','Liam','1990-05-06','<x>'),"
         "(3,'QUORVANE_DEVALUE','Platz','','');"
         "INSERT INTO tblPatVDDS VALUES(1,1,'2026-03-01 10:00:00'),(2,1,'2026-03-02T11:00:00.250'),(3,2,'kaputt'),"
         "(4,3,'2026-03-03 09:00:00');"
         "INSERT INTO tblMyKeloProcess VALUES(7,'mk7','Web ''1''','2026-03-01',100);"
         "INSERT INTO tblPatientMyKeloProcess VALUES(1,7),(4,7),(3,7);";
}

}  // namespace kelo::controller::testing
