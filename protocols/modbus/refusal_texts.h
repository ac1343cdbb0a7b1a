// The device messages of a device that answers every request with an error
// (CRefusalRun), built in and translated; the module of the text command
// protocol holds them. "%s" is the device's error word.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::modbus {

// RefusalText picks one of these ids by the error word, and the same id heads an entry in each
// language table below; a new id needs its entry in all three.
inline constexpr unsigned kIdsLogInRefused = 21100;       // LOGER
inline constexpr unsigned kIdsRequestsNotDecoded = 21101;  // DECER, SYNTX
inline constexpr unsigned kIdsTransmissionErrors = 21102;  // TRANSER, NACK
// RefusalText passes this along with the error word, so each text has to spell it exactly so,
// once: for "NACK" the English text reads "The device reports transmission errors (NACK), ...".
inline constexpr char kWordPlaceholder[] = "%s";

inline constexpr kelo::com::StringEntry kRefusalTexts[] = {
    {kIdsLogInRefused, u"L'appareil refuse la connexion (%s), rien n'est enregistr\u00e9 : v\u00e9rifier les "
                       u"r\u00e9glages de communication de l'appareil"},
    {kIdsRequestsNotDecoded, u"L'appareil ne sait pas d\u00e9coder les demandes (%s), rien n'est enregistr\u00e9 : "
                             u"v\u00e9rifier le mod\u00e8le de l'appareil"},
    {kIdsTransmissionErrors, u"L'appareil signale des erreurs de transmission (%s), rien n'est enregistr\u00e9 : "
                             u"v\u00e9rifier le c\u00e2ble et les param\u00e8tres de la liaison s\u00e9rie"},
};
// Same ids in the same order as kRefusalTexts, with one "%s" each.
inline constexpr kelo::com::StringEntry kRefusalTextsEnglish[] = {
    {kIdsLogInRefused, u"The device refuses the log-in (%s), nothing is recorded: check the device's communication "
                       u"settings"},
    {kIdsRequestsNotDecoded, u"The device cannot decode the requests (%s), nothing is recorded: check the device's "
                             u"model"},
    {kIdsTransmissionErrors, u"The device reports transmission errors (%s), nothing is recorded: check the cable and "
                             u"the serial line's settings"},
};
inline constexpr kelo::com::StringEntry kRefusalTextsGerman[] = {
    {kIdsLogInRefused, u"Das Ger\u00e4t lehnt die Anmeldung ab (%s), nichts wird aufgezeichnet: "
                       u"Kommunikationseinstellungen des Ger\u00e4ts pr\u00fcfen"},
    {kIdsRequestsNotDecoded, u"Das Ger\u00e4t kann die Anfragen nicht dekodieren (%s), nichts wird aufgezeichnet: "
                             u"Modell des Ger\u00e4ts pr\u00fcfen"},
    {kIdsTransmissionErrors, u"Das Ger\u00e4t meldet \u00dcbertragungsfehler (%s), nichts wird aufgezeichnet: Kabel "
                             u"und Einstellungen der seriellen Verbindung pr\u00fcfen"},
};

}  // namespace kelo::modbus
