// The texts of the Sterrad NX parser module: the stage names, the labels of
// the annotation lines and the date format of their values (the captions
// are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::sterradnx {

enum NxStringId : unsigned {
  kIdsRecordType = 1009,
  kIdsServiceName = 6000,
  kIdsDailyCycle = 6001,
  kIdsOperator = 6002,
  kIdsBarCode = 6003,
  kIdsExpiry = 6004,
  kIdsAnnotations = 6005,
  kIdsBarCodeNumbers = 6006,
  kIdsDateFormat = 6100,
  kIdsCycleCounter = 12008,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Sterrad NX"},
    {kIdsRecordType, u"Type d'enregistrement"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEn cours\nD\u00e9but de r\u00e9chauffage\nArriv\u00e9e1\n"
           u"Evaporateur-Pompage 1\nChambre-Pompage 1\nTransfert 1\nV\u00e9rification de la pression 1\n"
           u"Diffusion 1\nPlasma-Pompage1\nPlasma 1\nA\u00e9ration1\nArriv\u00e9e 2\nEvaporateur-Pompage 2\n"
           u"Chambre-Pompage 2\nTransfert 2\nV\u00e9rification de la pression 2\nDiffusion 2\nPlasma-Pompage2\n"
           u"Plasma 2\nDerni\u00e8re a\u00e9ration\nInconnu"},
    {5000, u"OK"},
    {kIdsServiceName, u"Nom du service: "},
    {kIdsDailyCycle, u"Cycle journalier: "},
    {kIdsOperator, u"Op\u00e9rateur: "},
    {kIdsBarCode, u"Code barre H2O2: "},
    {kIdsExpiry, u"Ech\u00e9ance H2O2: "},
    {kIdsAnnotations, u"Annotations:\n"},
    {kIdsBarCodeNumbers, u"Num\u00e9ros de code barre: "},
    {kIdsDateFormat, u"%d.%m.%Y"},
    {kIdsCycleCounter, u"Compteur de cycles"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {kIdsRecordType, u"Record type"},
    {1104, u"Unknown\nCycle completed\nCancelled\nRunning\nStart of heating\nInlet 1\nEvaporator pump-down 1\n"
           u"Chamber pump-down 1\nTransfer 1\nPressure check 1\nDiffusion 1\nPlasma pump-down 1\nPlasma 1\n"
           u"Venting 1\nInlet 2\nEvaporator pump-down 2\nChamber pump-down 2\nTransfer 2\nPressure check 2\n"
           u"Diffusion 2\nPlasma pump-down 2\nPlasma 2\nFinal venting\nUnknown"},
    {kIdsServiceName, u"Department: "},
    {kIdsDailyCycle, u"Daily cycle: "},
    {kIdsOperator, u"Operator: "},
    {kIdsBarCode, u"H2O2 bar code: "},
    {kIdsExpiry, u"H2O2 expiry: "},
    {kIdsAnnotations, u"Annotations:\n"},
    {kIdsBarCodeNumbers, u"Bar code numbers: "},
    {kIdsCycleCounter, u"Cycle counter"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {kIdsRecordType, u"Aufzeichnungsart"},
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nL\u00e4uft\nBeginn der Aufheizung\nEinlass 1\n"
           u"Verdampfer-Abpumpen 1\nKammer-Abpumpen 1\nTransfer 1\nDruckpr\u00fcfung 1\nDiffusion 1\n"
           u"Plasma-Abpumpen 1\nPlasma 1\nBel\u00fcftung 1\nEinlass 2\nVerdampfer-Abpumpen 2\nKammer-Abpumpen 2\n"
           u"Transfer 2\nDruckpr\u00fcfung 2\nDiffusion 2\nPlasma-Abpumpen 2\nPlasma 2\nLetzte Bel\u00fcftung\nUnbekannt"},
    {kIdsServiceName, u"Abteilung: "},
    {kIdsDailyCycle, u"Tageszyklus: "},
    {kIdsOperator, u"Bediener: "},
    {kIdsBarCode, u"H2O2-Barcode: "},
    {kIdsExpiry, u"H2O2 verwendbar bis: "},
    {kIdsAnnotations, u"Anmerkungen:\n"},
    {kIdsBarCodeNumbers, u"Barcode-Nummern: "},
    {kIdsCycleCounter, u"Zyklusz\u00e4hler"},
};

}  // namespace kelo::parsers::sterradnx
