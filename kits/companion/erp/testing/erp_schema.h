// The ERP's schema "za" as the tests meet it: the four procedures with the
// parameters and result columns the link calls, on tables the tests read
// back. Instrument 999 never answers in time, for the time-out; every
// charge asked for is noted in za.asked.
#pragma once

namespace kelo::controller::erp::testing {

// Gives the tests a data source name and a MySQL script that builds a small stand-alone ERP
// database. The procedures read from or write to plain tables, so a test can fill inst and chrs
// beforehand and check gert, asked and process after the calls. Parameter order and result column
// names are what callers depend on, so a change here has to match the calls under test.
inline constexpr char kDataSource[] = "KeloErpTest";

// DELIMITER is a command of the mysql client, not of the server, so the script needs a client that
// understands it. SteriINSTGet returns every instrument for a NULL id, otherwise the one asked
// for. SteriGERTSave inserts when gid is NULL or 0 and hands the new id back through gid, 500 for
// the first; any other gid updates that row and leaves LEER as it was. INVNR is unique, so a
// repeated number fails the insert.
inline constexpr char kErpSchema[] = R"sql(
CREATE DATABASE za CHARACTER SET utf8mb4;
GRANT ALL ON za.* TO 'orlan'@'localhost';
CREATE TABLE za.inst (INSTID INT PRIMARY KEY, BESTID INT, TEILNAME VARCHAR(200), INSTART INT, INSTRISIKO INT,
  INSTSNR VARCHAR(50), INSTHRST VARCHAR(100), INSTLIEF VARCHAR(100), INSTINFO VARCHAR(200), INSTSCHROTT DATETIME NULL);
CREATE TABLE za.gert (GERTID INT AUTO_INCREMENT PRIMARY KEY, STATUS INT, INVNR VARCHAR(20) UNIQUE, NAME VARCHAR(100),
  SNR VARCHAR(20), TYP VARCHAR(100), KLASSE VARCHAR(100), LEER VARCHAR(100), HRST VARCHAR(100), KELOID INT)
  AUTO_INCREMENT = 500;
CREATE TABLE za.chrs (CHRSID INT PRIMARY KEY, INSTID VARCHAR(20));
CREATE TABLE za.asked (ID INT AUTO_INCREMENT PRIMARY KEY, CHRSID INT);
CREATE TABLE za.process (ID INT AUTO_INCREMENT PRIMARY KEY, P1 VARCHAR(20), PROCID INT, GERTID INT, DOC VARCHAR(300),
  KELOID VARCHAR(100), OUTCOME INT, CLEARING INT, USR VARCHAR(100), START VARCHAR(40), END VARCHAR(40),
  EMPTY VARCHAR(40), CYCLE INT, CREATED VARCHAR(40), RELEASEDATA TEXT);
DELIMITER //
CREATE PROCEDURE za.SteriINSTGet(IN id INT)
BEGIN
  IF id = 999 THEN DO SLEEP(120); END IF;
  SELECT INSTID, BESTID, TEILNAME, INSTART, INSTRISIKO, INSTSNR, INSTHRST, INSTLIEF, INSTINFO, INSTSCHROTT
    FROM za.inst WHERE id IS NULL OR INSTID = id ORDER BY INSTID;
END//
CREATE PROCEDURE za.SteriGERTSave(INOUT gid INT, IN st INT, IN invnr VARCHAR(20), IN nm VARCHAR(100),
  IN snr VARCHAR(20), IN typ VARCHAR(100), IN kl VARCHAR(100), IN leer VARCHAR(100), IN hrst VARCHAR(100),
  IN keloid INT)
BEGIN
  IF gid IS NULL OR gid = 0 THEN
    INSERT INTO za.gert (STATUS, INVNR, NAME, SNR, TYP, KLASSE, LEER, HRST, KELOID)
      VALUES (st, invnr, nm, snr, typ, kl, leer, hrst, keloid);
    SET gid = LAST_INSERT_ID();
  ELSE
    UPDATE za.gert SET STATUS = st, INVNR = invnr, NAME = nm, SNR = snr, TYP = typ, KLASSE = kl, HRST = hrst,
      KELOID = keloid WHERE GERTID = gid;
  END IF;
END//
CREATE PROCEDURE za.SteriCHRSGet(IN c INT)
BEGIN
  INSERT INTO za.asked (CHRSID) VALUES (c);
  SELECT INSTID FROM za.chrs WHERE CHRSID = c;
END//
CREATE PROCEDURE za.SteriProcess(IN p1 VARCHAR(20), IN procid INT, IN gertid INT, IN doc VARCHAR(300),
  IN keloid VARCHAR(100), IN outcome INT, IN clearing INT, IN usr VARCHAR(100), IN st VARCHAR(40),
  IN en VARCHAR(40), IN empty VARCHAR(40), IN cycle INT, IN created VARCHAR(40), IN releasedata TEXT)
BEGIN
  INSERT INTO za.process (P1, PROCID, GERTID, DOC, KELOID, OUTCOME, CLEARING, USR, START, END, EMPTY, CYCLE,
    CREATED, RELEASEDATA) VALUES (p1, procid, gertid, doc, keloid, outcome, clearing, usr, st, en, empty, cycle,
    created, releasedata);
END//
DELIMITER ;
)sql";

}  // namespace kelo::controller::erp::testing
