// The device messages of a web-interface device whose answers refuse what
// it is asked (CAnswerRun), built in and translated; the module of the
// web-interface protocol classes holds them.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::http {

inline constexpr unsigned kIdsCredentialsRefused = 21000;  // 401, 403
inline constexpr unsigned kIdsAddressUnknown = 21001;      // 404
inline constexpr unsigned kIdsHttpStatus = 21002;          // any other: "%ld" is the status
inline constexpr char kStatusPlaceholder[] = "%ld";

inline constexpr kelo::com::StringEntry kAnswerTexts[] = {
    {kIdsCredentialsRefused, u"L'appareil refuse les identifiants, rien n'est enregistr\u00e9 : v\u00e9rifier "
                             u"l'utilisateur et le mot de passe de l'appareil"},
    {kIdsAddressUnknown, u"L'appareil ne conna\u00eet pas l'adresse demand\u00e9e, rien n'est enregistr\u00e9 : "
                         u"v\u00e9rifier le mod\u00e8le de l'appareil"},
    {kIdsHttpStatus, u"L'appareil r\u00e9pond HTTP %ld, rien n'est enregistr\u00e9"},
};
inline constexpr kelo::com::StringEntry kAnswerTextsEnglish[] = {
    {kIdsCredentialsRefused,
     u"The device refuses the credentials, nothing is recorded: check the device's user name and password"},
    {kIdsAddressUnknown, u"The device does not know the address asked for, nothing is recorded: check the device's model"},
    {kIdsHttpStatus, u"The device answers HTTP %ld, nothing is recorded"},
};
inline constexpr kelo::com::StringEntry kAnswerTextsGerman[] = {
    {kIdsCredentialsRefused, u"Das Ger\u00e4t weist die Zugangsdaten zur\u00fcck, nichts wird aufgezeichnet: "
                             u"Benutzername und Passwort des Ger\u00e4ts pr\u00fcfen"},
    {kIdsAddressUnknown, u"Das Ger\u00e4t kennt die angefragte Adresse nicht, nichts wird aufgezeichnet: Modell des "
                         u"Ger\u00e4ts pr\u00fcfen"},
    {kIdsHttpStatus, u"Das Ger\u00e4t antwortet HTTP %ld, nichts wird aufgezeichnet"},
};

}  // namespace kelo::http
