// The engine's string table. The texts quoted by the system are those of
// its French build; the engine's own error texts follow them. English and
// German translations stand beside them.
#include "engines/security/security_texts.h"

#include <string>

#include "platform/com/module_resources.h"
#include "engines/security/security_ids.h"

namespace kelo::security {
namespace {

// The French texts, which the two translations below match by id. The certificate states are one
// string of eleven names parted by line feeds, and a name is told only by its place: counted from
// zero, 1 is "Validé", 4 is "Expiré" and 9 is "Inexistant". Adding, dropping or moving a name
// shifts those after it, so the three languages must change together. Two kinds of placeholder
// occur: the numbered %1 and %2 in the user texts, and the printf form %li, which takes a long, in
// the text on the company certificate's last days. Whoever fills a text must use the matching
// kind.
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
    {IDS_SUBJECT_CAPTION, u"Délivré à"},
    {IDS_ISSUER_CAPTION, u"Délivré par"},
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

// Makes kStrings the module's string table, the one SecurityText reads through LoadString. The
// arrays are in an unnamed namespace, so other files reach a text by its id and not through the
// array. The module name and the three password alphabets have their entry here alone. The
// alphabets are plain A to Z, a to z and 0 to 9: an accented letter such as É is in none of them.
KELO_STRING_TABLE(kStrings);

// The same texts in English and German, the common name's suffix of the
// certificates the engine issues too: a certificate keeps the name it was
// issued with, and the company's is told by its organisation, not by its
// common name. The password policies' letters and digits stay: they are
// rules, not words.
constexpr kelo::com::StringEntry kEnglish[] = {
    {IDS_CERTIFICATE_SUFFIX, u" - Certificate"},
    {IDS_CERTIFICATE_CAPTION, u"Certificate"},
    {IDS_PASSWORD_FORM_CAPTION, u"Password entry"},
    {IDS_NAME_CAPTION, u"Name"},
    {IDS_VALID_FROM, u"Valid from"},
    {IDS_VALID_TO, u"Valid until"},
    {IDS_SERIAL_NUMBER, u"Serial number"},
    {IDS_PUBLIC_KEY, u"Public key"},
    {IDS_SHA1_FINGERPRINT, u"Fingerprint (SHA-1)"},
    {IDS_SHA256_FINGERPRINT, u"Fingerprint (SHA-256)"},
    {IDS_MD5_FINGERPRINT, u"Fingerprint (MD5)"},
    {IDS_SUBJECT_CAPTION, u"Issued to"},
    {IDS_ISSUER_CAPTION, u"Issued by"},
    {IDS_DATE_FORMAT, u"%d/%m/%Y %H:%M:%S"},
    {IDS_STATE_CAPTION, u"State"},
    {IDS_CERTIFICATE_STATES,
     u"Unknown\nValid\nNot valid\nNot valid yet\nExpired\nSerial number not valid\nSignature not valid\n"
     u"Renewal recommended\nName not valid, enter it again\nNone\nUnknown"},
    {IDS_PASSWORD_CAPTION, u"Password"},
    {IDS_REPETITION_CAPTION, u"Password repeated"},
    {IDS_NEW_PASSWORD_CAPTION, u"New password"},
    {IDS_TEMPORARY_PASSWORD_CAPTION, u"Temporary password"},
    {IDS_PASSWORDS_DIFFER, u"The password and the repeated password differ."},
    {IDS_OLD_EQUALS_NEW, u"The old and the new password must differ."},
    {IDS_PASSWORD_TOO_SHORT, u"The password is too short."},
    {IDS_PASSWORD_ERROR, u"Password error"},
    {IDS_PASSWORD_EMPTY, u"The password must not be empty."},
    {IDS_NO_PASSWORD_FORM, u"The password could not be asked for."},
    {IDS_NO_ISSUER_KEY, u"The key of the certification authority is not available on this system."},
    {IDS_NO_CERTIFICATE_VIEWER, u"No certificate viewer is available on this system."},
    {IDS_COMMON_CRITERIA_COMPLIANT, u"Compliant with the Common Criteria."},
    {IDS_COMMON_CRITERIA_NOT_COMPLIANT, u"Not compliant with the Common Criteria!"},
    {IDS_MAINTENANCE, u"Maintaining the certificates..."},
    {IDS_CHECK_COMPANY_CERTIFICATE, u"Please check the certificate of your company!"},
    {IDS_CHECK_USER, u"Please check the user %1!"},
    {IDS_PASSWORD_EXPIRES, u"The password of the user %1 expires in %2 days!"},
    {IDS_PASSWORD_EXPIRED, u"The password of the user %1 has expired!"},
    {IDS_NO_USERS, u"!! No user available!"},
    {IDS_LINKS_BLOCKED, u"!! Links or add-ons blocked!"},
    {IDS_NO_DEVICES, u"!! No device configured!"},
    {IDS_COMPANY_CERTIFICATE_EXPIRES, u"!! The certificate of your company expires in only %li day(s)!"},
};
// Ties the English texts to their language. A translated text must keep the placeholders of the
// French one, since the code that fills it does not know which language it got: with user "desk1"
// and 5 days, IDS_PASSWORD_EXPIRES reads "The password of the user desk1 expires in 5 days!". The
// English date format puts the day first and uses slashes, so 5 March 2024 at 14:07:09 is shown as
// 05/03/2024 14:07:09.
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);

// German has no date format of its own, unlike English; the one in kStrings already has the day
// first and points between, as in 05.03.2024 14:07:09. The state names keep the order of the
// French list, with "Unbekannt" both first and last, so that place 4 is "Abgelaufen" where French
// has "Expiré". The umlauts stand in the literals as they are, not as escapes, so the file must be
// saved in the encoding the compiler reads it in, or the texts come out garbled.
constexpr kelo::com::StringEntry kGerman[] = {
    {IDS_CERTIFICATE_SUFFIX, u" - Zertifikat"},
    {IDS_CERTIFICATE_CAPTION, u"Zertifikat"},
    {IDS_PASSWORD_FORM_CAPTION, u"Kennworteingabe"},
    {IDS_NAME_CAPTION, u"Name"},
    {IDS_VALID_FROM, u"Gültig ab"},
    {IDS_VALID_TO, u"Gültig bis"},
    {IDS_SERIAL_NUMBER, u"Seriennummer"},
    {IDS_PUBLIC_KEY, u"Öffentlicher Schlüssel"},
    {IDS_SHA1_FINGERPRINT, u"Fingerabdruck (SHA-1)"},
    {IDS_SHA256_FINGERPRINT, u"Fingerabdruck (SHA-256)"},
    {IDS_MD5_FINGERPRINT, u"Fingerabdruck (MD5)"},
    {IDS_SUBJECT_CAPTION, u"Ausgestellt für"},
    {IDS_ISSUER_CAPTION, u"Ausgestellt von"},
    {IDS_STATE_CAPTION, u"Status"},
    {IDS_CERTIFICATE_STATES,
     u"Unbekannt\nGültig\nUngültig\nNoch nicht gültig\nAbgelaufen\nSeriennummer ungültig\nSignatur ungültig\n"
     u"Erneuerung empfohlen\nName ungültig, bitte neu eingeben\nNicht vorhanden\nUnbekannt"},
    {IDS_PASSWORD_CAPTION, u"Kennwort"},
    {IDS_REPETITION_CAPTION, u"Kennwort wiederholt"},
    {IDS_NEW_PASSWORD_CAPTION, u"Neues Kennwort"},
    {IDS_TEMPORARY_PASSWORD_CAPTION, u"Vorläufiges Kennwort"},
    {IDS_PASSWORDS_DIFFER, u"Das Kennwort und seine Wiederholung unterscheiden sich."},
    {IDS_OLD_EQUALS_NEW, u"Das alte und das neue Kennwort müssen sich unterscheiden."},
    {IDS_PASSWORD_TOO_SHORT, u"Das Kennwort ist zu kurz."},
    {IDS_PASSWORD_ERROR, u"Kennwortfehler"},
    {IDS_PASSWORD_EMPTY, u"Das Kennwort darf nicht leer sein."},
    {IDS_NO_PASSWORD_FORM, u"Das Kennwort konnte nicht abgefragt werden."},
    {IDS_NO_ISSUER_KEY, u"Der Schlüssel der Zertifizierungsstelle ist auf diesem System nicht verfügbar."},
    {IDS_NO_CERTIFICATE_VIEWER, u"Auf diesem System ist keine Zertifikatsanzeige verfügbar."},
    {IDS_COMMON_CRITERIA_COMPLIANT, u"Konform mit den Common Criteria."},
    {IDS_COMMON_CRITERIA_NOT_COMPLIANT, u"Nicht konform mit den Common Criteria!"},
    {IDS_MAINTENANCE, u"Die Zertifikate werden gewartet..."},
    {IDS_CHECK_COMPANY_CERTIFICATE, u"Bitte prüfen Sie das Zertifikat Ihrer Firma!"},
    {IDS_CHECK_USER, u"Bitte prüfen Sie den Benutzer %1!"},
    {IDS_PASSWORD_EXPIRES, u"Das Kennwort des Benutzers %1 läuft in %2 Tagen ab!"},
    {IDS_PASSWORD_EXPIRED, u"Das Kennwort des Benutzers %1 ist abgelaufen!"},
    {IDS_NO_USERS, u"!! Kein Benutzer vorhanden!"},
    {IDS_LINKS_BLOCKED, u"!! Verknüpfungen oder Zusatzprogramme gesperrt!"},
    {IDS_NO_DEVICES, u"!! Kein Gerät eingerichtet!"},
    {IDS_COMPANY_CERTIFICATE_EXPIRES, u"!! Das Zertifikat Ihrer Firma läuft schon in %li Tag(en) ab!"},
};
// Another language needs the same two steps, an array of its own and a line like this with its
// language constant, placed after the array because it names it. A text with a new id goes into
// kStrings first and then, if it consists of words, into each translation.
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

}  // namespace

// Returns the text as it stands in the table. Placeholders are still in it, and the state list
// still has its line feeds, so filling in a name or a number of days, or picking one state, is
// left to the caller.
CString SecurityText(UINT id) {
  // The string is kept in a local because the CString below is built from a pointer into it, which
  // must stay valid until the copy is made.
  const std::u16string text = kelo::com::LoadString(id);
  // The length is passed along, so the text is not measured again; CString counts in int, hence
  // the cast. An empty string gives an empty CString.
  return CString(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace kelo::security
