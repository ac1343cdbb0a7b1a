// The texts of the Heraeus oven parser module: the state names, the names
// of the two characteristic lines and their properties, the alarm text and
// the device error texts (the captions are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::heraeus {

enum StringId : unsigned {
  kIdsLineLowerName = 2301,  // the line below the set point
  kIdsLineUpperName = 2302,  // the line above the set point
  kIdsAlarm = 3000,
  kIdsLineColour = 30107,
  kIdsLineShown = 30110,
  kIdsLineShownChoices = 30111,
  kIdsLineFormat = 30153,
  kIdsLinesSection = 30400,
  kIdsLineValue = 30420,
  kIdsLineValueFormat = 30441,
  kIdsLineValueMask = 30442,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Heraeus"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9-rin\u00e7age I\n"
           u"r\u00e9-rin\u00e7age II\nNettoyage\nD\u00e9sinfection thermique\nD\u00e9sinfection chimique\n"
           u"Rin\u00e7age I\nNeutralisation\nRin\u00e7age II\nRin\u00e7age III\nRin\u00e7age IV\n"
           u"Post-rin\u00e7age\nS\u00e9chage\nInconnu"},
    {1301, u"Caract\u00e9ristique 1"},
    {1302, u"Caract\u00e9ristique 2"},
    {2301, u"Temp\u00e9rature prescrite min"},
    {2302, u"Temp\u00e9rature prescrite max"},
    {3000, u"Alarme de l'appareil"},
    {5000, u"OK"},
    {5003, u"Donn\u00e9es en m\u00e9moire erron\u00e9es"},
    {5004, u"\u00c9cart de mesure trop important par rapport aux valeurs de r\u00e9f\u00e9rence"},
    {5005, u"Temp\u00e9rature r\u00e9elle au-del\u00e0 de la diff\u00e9rence admissible"},
    {5006, u"Temp\u00e9rature r\u00e9elle en-dessous de la diff\u00e9rence admissible"},
    {5007, u"Thermostat d\u00e9fectueux"},
    {5008, u"Donn\u00e9es en m\u00e9moire erron\u00e9es"},
    {5009, u"Valeurs de r\u00e9f\u00e9rence erron\u00e9es"},
    {5010, u"Erreur inconnue(%lu)"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
    {30103, u"Nom"},
    {30104, u"Id"},
    {30105, u"Unit\u00e9"},
    {30106, u"Type"},
    {30107, u"Couleur"},
    {30110, u"Afficher"},
    {30111, u"Oui\nNon\n-"},
    {30120, u"Valeur actuelle"},
    {30150, u"\u00b0C"},
    {30151, u"\u00b0C\n\u00b0F\n-"},
    {30152, u"Capteur de temp\u00e9rature PT100"},
    {30153, u"-1\n0\n0\n,\n\n1"},
    {30154, u"Capteur de temp\u00e9rature NTC"},
    {30155, u"Capteur de temp\u00e9rature"},
    {30156, u"Capteur de temp\u00e9rature PT1000"},
    {30157, u"Evaluation"},
    {30400, u"Courbes caract\u00e9ristiques"},
    {30410, u"Courbe caract\u00e9ristique"},
    {30420, u"Temp\u00e9rature de consigne"},
    {30421, u"Valeur-seuil"},
    {30441, u"0\n0\n0\n\n\n1"},
    {30442, u"0|[-]?[1-9][0-9]*"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nPre-rinse I\nPre-rinse II\nCleaning\n"
           u"Thermal disinfection\nChemical disinfection\nRinse I\nNeutralisation\nRinse II\nRinse III\nRinse IV\n"
           u"Final rinse\nDrying\nUnknown"},
    {1301, u"Characteristic 1"},
    {1302, u"Characteristic 2"},
    {2301, u"Set temperature min"},
    {2302, u"Set temperature max"},
    {3000, u"Device alarm"},
    {5003, u"Stored data faulty"},
    {5004, u"Measurement deviates too far from the reference values"},
    {5005, u"Actual temperature above the permitted difference"},
    {5006, u"Actual temperature below the permitted difference"},
    {5007, u"Thermostat faulty"},
    {5008, u"Stored data faulty"},
    {5009, u"Reference values faulty"},
    {5010, u"Unknown error(%lu)"},
    {30103, u"Name"},
    {30105, u"Unit"},
    {30107, u"Colour"},
    {30110, u"Show"},
    {30111, u"Yes\nNo\n-"},
    {30120, u"Current value"},
    {30152, u"Temperature sensor PT100"},
    {30154, u"Temperature sensor NTC"},
    {30155, u"Temperature sensor"},
    {30156, u"Temperature sensor PT1000"},
    {30400, u"Characteristic lines"},
    {30410, u"Characteristic line"},
    {30420, u"Set temperature"},
    {30421, u"Threshold"},
};

inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nVorsp\u00fclen I\nVorsp\u00fclen II\n"
           u"Reinigen\nThermische Desinfektion\nChemische Desinfektion\nSp\u00fclen I\nNeutralisieren\n"
           u"Sp\u00fclen II\nSp\u00fclen III\nSp\u00fclen IV\nNachsp\u00fclen\nTrocknen\nUnbekannt"},
    {1301, u"Kennlinie 1"},
    {1302, u"Kennlinie 2"},
    {2301, u"Solltemperatur min"},
    {2302, u"Solltemperatur max"},
    {3000, u"Ger\u00e4tealarm"},
    {5003, u"Gespeicherte Daten fehlerhaft"},
    {5004, u"Messabweichung zu den Referenzwerten zu gro\u00df"},
    {5005, u"Isttemperatur \u00fcber der zul\u00e4ssigen Differenz"},
    {5006, u"Isttemperatur unter der zul\u00e4ssigen Differenz"},
    {5007, u"Thermostat defekt"},
    {5008, u"Gespeicherte Daten fehlerhaft"},
    {5009, u"Referenzwerte fehlerhaft"},
    {5010, u"Unbekannter Fehler(%lu)"},
    {30103, u"Name"},
    {30105, u"Einheit"},
    {30107, u"Farbe"},
    {30110, u"Anzeigen"},
    {30111, u"Ja\nNein\n-"},
    {30120, u"Aktueller Wert"},
    {30152, u"Temperaturf\u00fchler PT100"},
    {30154, u"Temperaturf\u00fchler NTC"},
    {30155, u"Temperaturf\u00fchler"},
    {30156, u"Temperaturf\u00fchler PT1000"},
    {30400, u"Kennlinien"},
    {30410, u"Kennlinie"},
    {30420, u"Solltemperatur"},
    {30421, u"Schwellwert"},
};

}  // namespace kelo::parsers::heraeus
