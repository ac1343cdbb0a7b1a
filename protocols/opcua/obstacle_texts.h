// The device messages of an OPC UA device whose server answers but with
// which the client records nothing (OpcUaClient::Obstacle), built in and
// translated; the OPC UA protocol's module holds them.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::opcua_protocol {

// Each id has one row in each of the three tables below, so a new obstacle needs its id here and
// three texts. The values must stay distinct: a row holds just an id and a text, and the id says
// which message the text belongs to.
inline constexpr unsigned kIdsServerUntrusted = 21200;     // "%s" is the certificate's SHA-1 thumbprint
inline constexpr unsigned kIdsPasswordUnsendable = 21201;  // no policy encrypts it, or it does not encrypt
// Differs from kIdsPasswordUnsendable in that the user can act on it: its text asks for the
// password again, while the other names no remedy.
inline constexpr unsigned kIdsPasswordUnopened = 21202;    // the stored password does not open here
inline constexpr unsigned kIdsNoVariableList = 21203;
inline constexpr unsigned kIdsLoginRefused = 21204;        // the server refused the session's activation
// Differs from kIdsLoginRefused in the remedy: there a login exists to be checked, here one must
// be entered.
inline constexpr unsigned kIdsNoAnonymousLogin = 21205;    // no user name, and no anonymous login offered
// Occurs in the kIdsServerUntrusted text of each language and in no other text; a translation must
// keep it, or the message would no longer say which certificate is meant. It is a char string
// while the tables hold char16_t text, so the two cannot be compared without a conversion.
inline constexpr char kThumbprintPlaceholder[] = "%s";

inline constexpr kelo::com::StringEntry kObstacleTexts[] = {
    {kIdsServerUntrusted, u"Le certificat %s du serveur OPC UA n'est pas approuv\u00e9 par cette installation ou "
                          u"n'est pas valide : le mot de passe de l'appareil n'est pas envoy\u00e9, rien n'est "
                          u"enregistr\u00e9"},
    {kIdsPasswordUnsendable, u"Le mot de passe de l'appareil ne peut pas \u00eatre envoy\u00e9 chiffr\u00e9 au "
                             u"serveur OPC UA : la session est refus\u00e9e, rien n'est enregistr\u00e9"},
    {kIdsPasswordUnopened, u"Le mot de passe enregistr\u00e9 de l'appareil ne s'ouvre pas avec la cl\u00e9 de cette "
                           u"installation, rien n'est enregistr\u00e9 : saisir \u00e0 nouveau le mot de passe de "
                           u"l'appareil"},
    {kIdsNoVariableList, u"Aucune liste de variables OPC UA pour ce type d'appareil, rien n'est lu ni enregistr\u00e9 "
                         u": v\u00e9rifier le mod\u00e8le de l'appareil"},
    {kIdsLoginRefused, u"Le serveur OPC UA refuse la connexion, rien n'est enregistr\u00e9 : v\u00e9rifier "
                       u"l'utilisateur et le mot de passe de l'appareil"},
    {kIdsNoAnonymousLogin, u"Le serveur OPC UA n'accepte pas de connexion anonyme, rien n'est enregistr\u00e9 : "
                           u"saisir l'utilisateur et le mot de passe de l'appareil"},
};
// Same ids in the same order as the French table. Where a text names a step for the user to take,
// it stands last, after a colon.
inline constexpr kelo::com::StringEntry kObstacleTextsEnglish[] = {
    {kIdsServerUntrusted, u"The OPC UA server's certificate %s is not trusted by this installation or is not valid: "
                          u"the device's password is not sent, nothing is recorded"},
    {kIdsPasswordUnsendable, u"The device's password cannot be sent encrypted to the OPC UA server: the session is "
                             u"refused, nothing is recorded"},
    {kIdsPasswordUnopened, u"The device's stored password does not open with this installation's key, nothing is "
                           u"recorded: enter the device's password again"},
    {kIdsNoVariableList, u"No OPC UA variable list for this kind of device, nothing is read or recorded: check the "
                         u"device's model"},
    {kIdsLoginRefused, u"The OPC UA server refuses the login, nothing is recorded: check the device's user name and "
                       u"password"},
    {kIdsNoAnonymousLogin, u"The OPC UA server accepts no anonymous login, nothing is recorded: enter the device's "
                           u"user name and password"},
};
inline constexpr kelo::com::StringEntry kObstacleTextsGerman[] = {
    {kIdsServerUntrusted, u"Das Zertifikat %s des OPC-UA-Servers ist f\u00fcr diese Installation nicht "
                          u"vertrauensw\u00fcrdig oder nicht g\u00fcltig: das Passwort des Ger\u00e4ts wird nicht "
                          u"gesendet, nichts wird aufgezeichnet"},
    {kIdsPasswordUnsendable, u"Das Passwort des Ger\u00e4ts kann nicht verschl\u00fcsselt an den OPC-UA-Server "
                             u"gesendet werden: die Sitzung wird abgelehnt, nichts wird aufgezeichnet"},
    {kIdsPasswordUnopened, u"Das gespeicherte Passwort des Ger\u00e4ts l\u00e4sst sich mit dem Schl\u00fcssel dieser "
                           u"Installation nicht \u00f6ffnen, nichts wird aufgezeichnet: Passwort des Ger\u00e4ts neu "
                           u"eingeben"},
    {kIdsNoVariableList, u"Keine OPC-UA-Variablenliste f\u00fcr diese Ger\u00e4teart, nichts wird gelesen oder "
                         u"aufgezeichnet: Modell des Ger\u00e4ts pr\u00fcfen"},
    {kIdsLoginRefused, u"Der OPC-UA-Server weist die Anmeldung zur\u00fcck, nichts wird aufgezeichnet: Benutzername "
                       u"und Passwort des Ger\u00e4ts pr\u00fcfen"},
    {kIdsNoAnonymousLogin, u"Der OPC-UA-Server l\u00e4sst keine anonyme Anmeldung zu, nichts wird aufgezeichnet: "
                           u"Benutzername und Passwort des Ger\u00e4ts eingeben"},
};

}  // namespace kelo::opcua_protocol
