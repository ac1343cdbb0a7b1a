// The engine's string table. The texts quoted by the system are those of
// its French build; the engine's own error texts follow them.
#include "engines/security/security_texts.h"

#include <string>

#include "platform/com/module_resources.h"
#include "engines/security/security_ids.h"

namespace kelo::security {
namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {IDS_MODULE_NAME, u"engine_security"},
    {IDS_CERTIFICATE_SUFFIX, u" - Certificat"},
    {IDS_CERTIFICATE_CAPTION, u"Certificat"},
    {IDS_PASSWORD_FORM_CAPTION, u"Entrée de mot de passe"},
    {IDS_NAME_CAPTION, u"Nom"},
    {IDS_VALID_FROM, u"Valide à partir du"},
    {IDS_VALID_TO, u"Valide jusqu'au"},
    {IDS_SERIAL_NUMBER, u"Numéro de série"},
    {IDS_PUBLIC_KEY, u"Clé publique"},
    {IDS_SHA1_FINGERPRINT, u"Empreinte numérique (SHA-1)"},
    {IDS_SHA256_FINGERPRINT, u"Empreinte numérique (SHA-256)"},
    {IDS_MD5_FINGERPRINT, u"Empreinte numérique (MD5)"},
    {IDS_DATE_FORMAT, u"%d.%m.%Y %H:%M:%S"},
    {IDS_STATE_CAPTION, u"Etat"},
    {IDS_CERTIFICATE_STATES,
     u"Inconnu\nValidé\nInvalidé\nPas encore validé\nExpiré\nN° de série invalidé\nSignature invalidée\n"
     u"Renouvellement recommandé\nNom invalidé, entrez à nouveau\nInexistant\nInconnu"},
    {IDS_PASSWORD_CAPTION, u"Mot de passe"},
    {IDS_REPETITION_CAPTION, u"Répétition du mot de passe"},
    {IDS_NEW_PASSWORD_CAPTION, u"Nouveau mot de passe"},
    {IDS_TEMPORARY_PASSWORD_CAPTION, u"Passe provisoire"},
    {IDS_UPPER_CASE_LETTERS, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {IDS_LOWER_CASE_LETTERS, u"abcdefghijklmnopqrstuvwxyz"},
    {IDS_DIGITS, u"0123456789"},
    {IDS_PASSWORDS_DIFFER, u"Le mot de passe et le mot de passe répété sont différents "},
    {IDS_OLD_EQUALS_NEW, u"L'ancien et le nouveau mot de passe doivent être différents."},
    {IDS_PASSWORD_TOO_SHORT, u"Mot de passe trop court."},
    {IDS_PASSWORD_ERROR, u"Erreur mot de passe"},
    {IDS_PASSWORD_EMPTY, u"Le mot de passe ne peut pas être vide."},
    {IDS_NO_PASSWORD_FORM, u"Le mot de passe n'a pas pu être demandé."},
    {IDS_NO_ISSUER_KEY, u"La clé de l'autorité de certification n'est pas disponible sur ce système."},
    {IDS_NO_CERTIFICATE_VIEWER, u"Aucun afficheur de certificats n'est disponible sur ce système."},
    {IDS_ISSUER_NOT_MADE, u"L'autorité de certification de cette installation n'a pas pu être enregistrée."},
    {IDS_PFX_FILE, u"Fichier PFX"},
    {IDS_PFX_NOT_OPENED, u"Le fichier PFX ne s'ouvre pas avec ce mot de passe."},
    {IDS_PFX_NO_USE,
     u"Le fichier PFX ne contient ni une autorité de certification avec sa clé, ni le certificat de la société "
     u"avec sa clé."},
    {IDS_PFX_ISSUER_MISSING, u"L'autorité qui a émis le certificat de la société manque dans le fichier PFX."},
    {IDS_COMMON_CRITERIA_COMPLIANT, u"Conforme avec Common Criteria."},
    {IDS_COMMON_CRITERIA_NOT_COMPLIANT, u"Non conforme avec Common Criteria!"},
    {IDS_MAINTENANCE, u"Maintenance des certificats..."},
    {IDS_CHECK_COMPANY_CERTIFICATE, u"Svp vérifiez le certificat de votre société !"},
    {IDS_CHECK_USER, u"Svp vérifiez l'utilisateur %1 !"},
    {IDS_PASSWORD_EXPIRES, u"Mot de passe de l'utilisateur %1 expire dans %2 jours !"},
    {IDS_PASSWORD_EXPIRED, u"Mot de passe de l'utilisateur %1 expiré !"},
    {IDS_NO_USERS, u"!! Aucun utilisateur disponible!"},
    {IDS_LINKS_BLOCKED, u"!! Liens ou Addons bloqués!"},
    {IDS_NO_DEVICES, u"!! Pas d´appareil configuré!"},
    {IDS_COMPANY_CERTIFICATE_EXPIRES, u"!! Le certificat de votre société s´expire, seulement dans %li jour(s)!"},
};

KELO_STRING_TABLE(kStrings);

}  // namespace

CString SecurityText(UINT id) {
  const std::u16string text = kelo::com::LoadString(id);
  return CString(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace kelo::security
