-- The tables of "orlandb" that a release result and a transfer-file export
-- touch, with the columns they read and write, and a small site in them.
CREATE TABLE tblUser (UserID INT AUTO_INCREMENT PRIMARY KEY, UserName VARCHAR(64), UserFirstName VARCHAR(64),
  UserLogin VARCHAR(64), UserPassword VARCHAR(64), UserDeleted INT DEFAULT 0) ENGINE=InnoDB;
CREATE TABLE tblDevices (DevID INT AUTO_INCREMENT PRIMARY KEY, DevKeloID VARCHAR(64), DevName VARCHAR(64),
  DevDeleted INT DEFAULT 0) ENGINE=InnoDB;
CREATE TABLE tblLoad (LoadID INT AUTO_INCREMENT PRIMARY KEY, LoadText VARCHAR(64), LoadAssignedDevice INT,
  LoadAssignedProcess INT, fkLoadProcID INT, LoadXMLFile LONGTEXT, LoadCreatedTS DATETIME,
  fkLoadCreationPersID INT) ENGINE=InnoDB;
CREATE TABLE tblLoadInstrument (LoadInstrID INT AUTO_INCREMENT PRIMARY KEY, fkLoadID INT, fkInstrID INT,
  LoadInstrParent INT, LoadInstrCreatedTS DATETIME, fkLoadInstrCreationPersID INT) ENGINE=InnoDB;
CREATE TABLE tblInstruments (InstrID INT AUTO_INCREMENT PRIMARY KEY, InstrName VARCHAR(128), InstrTKZ VARCHAR(64),
  InstrSerial VARCHAR(64), fkInstrStatID INT, InstrExpiryDate DATETIME, InstrActProc INT,
  InstrPicturePath VARCHAR(255), fkInstrCreationPersID INT, fkInstrSet INT, InstrCreationTS DATETIME) ENGINE=InnoDB;
CREATE TABLE tblInstrFiles (InstrFileID INT AUTO_INCREMENT PRIMARY KEY, fkIstrID INT, InstrFileName VARCHAR(255),
  InstrFilePath VARCHAR(255), fkInstrFileCreationPersID INT) ENGINE=InnoDB;
CREATE TABLE tblInstHistory (InstHistID INT AUTO_INCREMENT PRIMARY KEY, fkInstrID INT, InstHistText VARCHAR(255),
  fkExtOutID INT) ENGINE=InnoDB;
CREATE TABLE tblProcess (ProcID INT PRIMARY KEY, ProcPDFFile VARCHAR(255), ProcKeloID VARCHAR(64),
  fkProcOutcome INT, fkProcClearing INT, ProcStart DATETIME, ProcEnd DATETIME, ProcProgram VARCHAR(128),
  ProcDeviceCycleID VARCHAR(64), fkProcLoadID INT, fkProcPersID INT, ProcCreatedTS DATETIME) ENGINE=InnoDB;
CREATE TABLE tblUpdateExch (UpdID INT AUTO_INCREMENT PRIMARY KEY, UpdTableName VARCHAR(64), UpdItemID INT,
  UpdAction VARCHAR(16), UpdSource VARCHAR(32), UpdTarget VARCHAR(32)) ENGINE=InnoDB;
CREATE TABLE tblExtOut (ExtOutID INT AUTO_INCREMENT PRIMARY KEY, ExtOutDescription VARCHAR(128),
  ExtOutUserText VARCHAR(128), ExtOutRemark VARCHAR(255), ExtOutUnit VARCHAR(64), ExtOutName VARCHAR(64),
  ExtOutFirstName VARCHAR(64)) ENGINE=InnoDB;

INSERT INTO tblUser VALUES (1, 'Meier', 'Anna', 'ameier', 'Pw-Meier-7319', 0), (2, 'Müller', '', 'mueller', NULL, 0);
INSERT INTO tblDevices VALUES (1, 'DEV-A', 'Steri A', 0), (2, 'DEV-GONE', 'Steri B', 1);
INSERT INTO tblLoad VALUES (5, 'Beladung', 1, 1, 12, '<old/>', '2025-01-01 08:00:00', 1),
  (6, 'Beladung', 1, 0, 0, NULL, '2025-01-01 08:00:00', 1);
INSERT INTO tblLoadInstrument VALUES (1, 5, 7, 0, '2025-01-01 08:00:00', 1);
INSERT INTO tblInstruments VALUES (7, 'Schere', 'T-7', 'S-7', 1, NULL, 0, 'schere.png', 1, 0, '2024-01-01 00:00:00'),
  (8, 'Klemme', 'T-8', 'S-8', 1, NULL, 0, NULL, 1, 0, '2024-01-01 00:00:00');
INSERT INTO tblProcess (ProcID) VALUES (12);
INSERT INTO tblInstrFiles VALUES (1, 7, 'anleitung.pdf', '/nowhere/', 1), (2, 8, 'intern.pdf', '/nowhere/', 0);
INSERT INTO tblInstHistory VALUES (1, 7, 'gereinigt', 3), (2, 8, 'geprüft', NULL), (3, 9, 'fremd', 1);
INSERT INTO tblExtOut VALUES (1, 'Lieferung', 'Anna Meier', 'mit '' Apostroph', 'Station 3', 'Huber', 'Eva'),
  (2, 'Rückgabe', 'Ute', '', 'OP', '', 'Eva');
