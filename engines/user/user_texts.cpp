/*
 * Supplies the user engine's texts in French, English and German and tells the store which text
 * belongs to which field. String tables map ids to wording; SectionRows and kObjects pair class
 * names and field numbers with those ids, and BuildTable joins them into one list.
 * CKeloStoreManagerUserEngine hands that list out through GetTable and puts together one text on
 * request, the country choices. InstallUserStoreManager sets the manager in place for the module;
 * the rows reach the store through it, so it has to run before they are wanted.
 */
#include "engines/user/user_texts.h"

#include <string>
#include <vector>

#include "platform/com/module_resources.h"
#include "engines/user/user_ids.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_manager.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

using kelo::store::CKeloStoreAudits;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStorePasswordPolicies;
using kelo::store::CKeloStorePermissions;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUserSettings;
using kelo::store::CKeloStoreUsers;
using kelo::corelib::MakeManaged;

using kelo::store::KeloStoreManagerEntry;
using kelo::store::STORE_TEXT_CAPTION;
using kelo::store::STORE_TEXT_FORMAT;
using kelo::store::STORE_TEXT_MASK;
namespace {

// The engine's string table. The texts quoted by the system are those of
// its French build; the engine's own error texts follow them.
constexpr kelo::com::StringEntry kStrings[] = {
    {IDS_MODULE_NAME, u"engine_user"},
    {IDS_GROUP_ADMINISTRATION, u"Administration"},
    {IDS_GROUP_OPERATORS, u"Opérateurs"},
    {IDS_CAPTION_USER_LIST, u"Liste des Utilisateurs"},
    {IDS_CAPTION_USER, u"Utilisateur"},
    {IDS_CAPTION_PERMISSIONS, u"Autorisation"},
    {IDS_CAPTION_GROUP, u"Groupe"},
    {IDS_CAPTION_GROUP_LIST, u"Groupes"},
    {IDS_CAPTION_OBJECT, u"Objet"},
    {IDS_CAPTION_OBJECTS, u"Objets"},
    {IDS_CAPTION_AUDITS, u"Protocole de documentation"},
    {IDS_CAPTION_SETTINGS, u"Paramètres"},
    {IDS_COMPANY, u"Société"},
    {IDS_COMPANY_NAME, u"Nom"},
    {IDS_COMPANY_STREET, u"Rue"},
    {IDS_COMPANY_POST_CODE, u"Code Postal"},
    {IDS_COMPANY_CITY, u"Ville"},
    {IDS_COMPANY_COUNTRY, u"Pays"},
    {IDS_COMPANY_COMMENTS, u"Commentaires"},
    {IDS_EMAIL, u"eMail"},
    {IDS_USER_FIRST_NAME, u"Prénom"},
    {IDS_USER_LAST_NAME, u"Nom"},
    {IDS_USER_TITLE, u"Titre"},
    {IDS_USER_POSITION, u"Position"},
    {IDS_USER_GROUP, u"Groupe"},
    {IDS_USER_CHANGE_PASSWORD, u"Changer mot de passe"},
    {IDS_GROUP_NAME, u"Nom du groupe"},
    {IDS_OBJECT_RECORDS, u"Enregistrements"},
    {IDS_OBJECT_DEVICES, u"Appareils"},
    {IDS_OBJECT_USERS, u"Utilisateurs"},
    {IDS_OBJECT_GROUPS, u"Groupes"},
    {IDS_OBJECT_AUDIT_TRAIL, u"Protocole de documentation"},
    {IDS_OBJECT_COMPANY, u"Société"},
    {IDS_OBJECT_PROGRAM, u"Programme"},
    {IDS_OBJECT_OPTIONS, u"Options"},
    {IDS_OBJECT_USER_SETTINGS, u"Paramètres utilisateur"},
    {IDS_OBJECT_SECURITY, u"Sécurité"},
    {IDS_OBJECT_LINK, u"Lien"},
    {IDS_OBJECT_LABELS, u"Etiquettes"},
    {IDS_RIGHT_CHOICES, u"Non\nOui\n-"},
    {IDS_RIGHT_ADD, u"Ajouter"},
    {IDS_RIGHT_MODIFY, u"Modifier"},
    {IDS_RIGHT_DELETE, u"Supprimer"},
    {IDS_RIGHT_REPRINT, u"Réimprimer"},
    {IDS_RIGHT_VALIDATE, u"Valider"},
    {IDS_RIGHT_STOP_RECORDING, u"Arrêt du programme pendant l'enregistrement"},
    {IDS_RIGHT_START, u"Démarrer"},
    {IDS_RIGHT_END, u"Fin"},
    {IDS_SETTINGS_PASSWORD_DAYS, u"Mot de passe valide (jours)"},
    {IDS_SETTINGS_PASSWORD_DAYS_FORMAT, u"0\n0\n0\n,\n\n1"},
    {IDS_SETTINGS_PASSWORD_DAYS_MASK, u"[0-9][0-9][0-9]"},
    {IDS_SETTINGS_LOG_OFF, u"Déconnexion auto (Minutes)"},
    {IDS_SETTINGS_LOG_OFF_FORMAT, u"0\n0\n0\n,\n\n1"},
    {IDS_SETTINGS_LOG_OFF_MASK, u"[0-9][0-9][0-9][0-9]"},
    {IDS_SETTINGS_MIN_LENGTH, u"Longueur min. mot de passe"},
    {IDS_SETTINGS_MIN_LENGTH_FORMAT, u"0\n0\n0\n,\n\n1"},
    {IDS_SETTINGS_MIN_LENGTH_MASK, u"[0-9][0-9]"},
    {IDS_RIGHT_LOG_ON, u"Connexion"},
    {IDS_RIGHT_LOG_OFF, u"Déconnexion"},
    {IDS_POLICY, u"Paramètre mot de passe"},
    {IDS_POLICY_DAYS, u"Mot de passe valide (jours)"},
    {IDS_POLICY_DAYS_MASK, u"[0-9][0-9][0-9]"},
    {IDS_POLICY_DAYS_FORMAT, u"0\n0\n0\n,\n\n1"},
    {IDS_POLICY_UPPER_CASE, u"Lettres majuscules nécessaires"},
    {IDS_POLICY_LOWER_CASE, u"Lettres minuscules nécessaires"},
    {IDS_POLICY_DIGITS, u"Chiffres requis"},
    {IDS_UNKNOWN_GROUP, u"Inconnu"},
    {IDS_MAINTENANCE, u"Maintenance des données utilisateur..."},
    // The English short names of ISO 3166-1 with their alpha-2 codes, in
    // alphabetical order, as the list stood when the ids were fixed: a
    // company stores its country as the position in this list, so the list
    // never changes order and later codes are not inserted.
    {9000, u"Afghanistan (AF)"},
    {9001, u"Åland Islands (AX)"},
    {9002, u"Albania (AL)"},
    {9003, u"Algeria (DZ)"},
    {9004, u"American Samoa (AS)"},
    {9005, u"Andorra (AD)"},
    {9006, u"Angola (AO)"},
    {9007, u"Anguilla (AI)"},
    {9008, u"Antarctica (AQ)"},
    {9009, u"Antigua and Barbuda (AG)"},
    {9010, u"Argentina (AR)"},
    {9011, u"Armenia (AM)"},
    {9012, u"Aruba (AW)"},
    {9013, u"Australia (AU)"},
    {9014, u"Austria (AT)"},
    {9015, u"Azerbaijan (AZ)"},
    {9016, u"Bahamas (BS)"},
    {9017, u"Bahrain (BH)"},
    {9018, u"Bangladesh (BD)"},
    {9019, u"Barbados (BB)"},
    {9020, u"Belarus (BY)"},
    {9021, u"Belgium (BE)"},
    {9022, u"Belize (BZ)"},
    {9023, u"Benin (BJ)"},
    {9024, u"Bermuda (BM)"},
    {9025, u"Bhutan (BT)"},
    {9026, u"Bolivia (BO)"},
    {9027, u"Bosnia and Herzegovina (BA)"},
    {9028, u"Botswana (BW)"},
    {9029, u"Bouvet Island (BV)"},
    {9030, u"Brazil (BR)"},
    {9031, u"British Indian Ocean Territory (IO)"},
    {9032, u"Brunei Darussalam (BN)"},
    {9033, u"Bulgaria (BG)"},
    {9034, u"Burkina Faso (BF)"},
    {9035, u"Burundi (BI)"},
    {9036, u"Cambodia (KH)"},
    {9037, u"Cameroon (CM)"},
    {9038, u"Canada (CA)"},
    {9039, u"Cape Verde (CV)"},
    {9040, u"Cayman Islands (KY)"},
    {9041, u"Central African Republic (CF)"},
    {9042, u"Chad (TD)"},
    {9043, u"Chile (CL)"},
    {9044, u"China (CN)"},
    {9045, u"Christmas Island (CX)"},
    {9046, u"Cocos (Keeling) Islands (CC)"},
    {9047, u"Colombia (CO)"},
    {9048, u"Comoros (KM)"},
    {9049, u"Congo (CG)"},
    {9050, u"Congo, The Democratic Republic of the (CD)"},
    {9051, u"Cook Islands (CK)"},
    {9052, u"Costa Rica (CR)"},
    {9053, u"Côte d'Ivoire (CI)"},
    {9054, u"Croatia (HR)"},
    {9055, u"Cuba (CU)"},
    {9056, u"Cyprus (CY)"},
    {9057, u"Czech Republic (CZ)"},
    {9058, u"Denmark (DK)"},
    {9059, u"Djibouti (DJ)"},
    {9060, u"Dominica (DM)"},
    {9061, u"Dominican Republic (DO)"},
    {9062, u"Ecuador (EC)"},
    {9063, u"Egypt (EG)"},
    {9064, u"El Salvador (SV)"},
    {9065, u"Equatorial Guinea (GQ)"},
    {9066, u"Eritrea (ER)"},
    {9067, u"Estonia (EE)"},
    {9068, u"Ethiopia (ET)"},
    {9069, u"Falkland Islands (Malvinas) (FK)"},
    {9070, u"Faroe Islands (FO)"},
    {9071, u"Fiji (FJ)"},
    {9072, u"Finland (FI)"},
    {9073, u"France (FR)"},
    {9074, u"French Guiana (GF)"},
    {9075, u"French Polynesia (PF)"},
    {9076, u"French Southern Territories (TF)"},
    {9077, u"Gabon (GA)"},
    {9078, u"Gambia (GM)"},
    {9079, u"Georgia (GE)"},
    {9080, u"Germany (DE)"},
    {9081, u"Ghana (GH)"},
    {9082, u"Gibraltar (GI)"},
    {9083, u"Greece (GR)"},
    {9084, u"Greenland (GL)"},
    {9085, u"Grenada (GD)"},
    {9086, u"Guadeloupe (GP)"},
    {9087, u"Guam (GU)"},
    {9088, u"Guatemala (GT)"},
    {9089, u"Guernsey (GG)"},
    {9090, u"Guinea (GN)"},
    {9091, u"Guinea-Bissau (GW)"},
    {9092, u"Guyana (GY)"},
    {9093, u"Haiti (HT)"},
    {9094, u"Heard Island and McDonald Islands (HM)"},
    {9095, u"Holy See (Vatican City State) (VA)"},
    {9096, u"Honduras (HN)"},
    {9097, u"Hong Kong (HK)"},
    {9098, u"Hungary (HU)"},
    {9099, u"Iceland (IS)"},
    {9100, u"India (IN)"},
    {9101, u"Indonesia (ID)"},
    {9102, u"Iran, Islamic Republic of (IR)"},
    {9103, u"Iraq (IQ)"},
    {9104, u"Ireland (IE)"},
    {9105, u"Isle of Man (IM)"},
    {9106, u"Israel (IL)"},
    {9107, u"Italy (IT)"},
    {9108, u"Jamaica (JM)"},
    {9109, u"Japan (JP)"},
    {9110, u"Jersey (JE)"},
    {9111, u"Jordan (JO)"},
    {9112, u"Kazakhstan (KZ)"},
    {9113, u"Kenya (KE)"},
    {9114, u"Kiribati (KI)"},
    {9115, u"Korea, Democratic People's Republic of (KP)"},
    {9116, u"Korea, Republic of (KR)"},
    {9117, u"Kuwait (KW)"},
    {9118, u"Kyrgyzstan (KG)"},
    {9119, u"Lao People's Democratic Republic (LA)"},
    {9120, u"Latvia (LV)"},
    {9121, u"Lebanon (LB)"},
    {9122, u"Lesotho (LS)"},
    {9123, u"Liberia (LR)"},
    {9124, u"Libyan Arab Jamahiriya (LY)"},
    {9125, u"Liechtenstein (LI)"},
    {9126, u"Lithuania (LT)"},
    {9127, u"Luxembourg (LU)"},
    {9128, u"Macao (MO)"},
    {9129, u"Macedonia, the Former Yugoslav Republic of (MK)"},
    {9130, u"Madagascar (MG)"},
    {9131, u"Malawi (MW)"},
    {9132, u"Malaysia (MY)"},
    {9133, u"Maldives (MV)"},
    {9134, u"Mali (ML)"},
    {9135, u"Malta (MT)"},
    {9136, u"Marshall Islands (MH)"},
    {9137, u"Martinique (MQ)"},
    {9138, u"Mauritania (MR)"},
    {9139, u"Mauritius (MU)"},
    {9140, u"Mayotte (YT)"},
    {9141, u"Mexico (MX)"},
    {9142, u"Micronesia, Federated States of (FM)"},
    {9143, u"Moldova, Republic of (MD)"},
    {9144, u"Monaco (MC)"},
    {9145, u"Mongolia (MN)"},
    {9146, u"Montenegro (ME)"},
    {9147, u"Montserrat (MS)"},
    {9148, u"Morocco (MA)"},
    {9149, u"Mozambique (MZ)"},
    {9150, u"Myanmar (MM)"},
    {9151, u"Namibia (NA)"},
    {9152, u"Nauru (NR)"},
    {9153, u"Nepal (NP)"},
    {9154, u"Netherlands (NL)"},
    {9155, u"Netherlands Antilles (AN)"},
    {9156, u"New Caledonia (NC)"},
    {9157, u"New Zealand (NZ)"},
    {9158, u"Nicaragua (NI)"},
    {9159, u"Niger (NE)"},
    {9160, u"Nigeria (NG)"},
    {9161, u"Niue (NU)"},
    {9162, u"Norfolk Island (NF)"},
    {9163, u"Northern Mariana Islands (MP)"},
    {9164, u"Norway (NO)"},
    {9165, u"Oman (OM)"},
    {9166, u"Pakistan (PK)"},
    {9167, u"Palau (PW)"},
    {9168, u"Palestinian Territory, Occupied (PS)"},
    {9169, u"Panama (PA)"},
    {9170, u"Papua New Guinea (PG)"},
    {9171, u"Paraguay (PY)"},
    {9172, u"Peru (PE)"},
    {9173, u"Philippines (PH)"},
    {9174, u"Pitcairn (PN)"},
    {9175, u"Poland (PL)"},
    {9176, u"Portugal (PT)"},
    {9177, u"Puerto Rico (PR)"},
    {9178, u"Qatar (QA)"},
    {9179, u"Réunion (RE)"},
    {9180, u"Romania (RO)"},
    {9181, u"Russian Federation (RU)"},
    {9182, u"Rwanda (RW)"},
    {9183, u"Saint Barthélemy (BL)"},
    {9184, u"Saint Helena (SH)"},
    {9185, u"Saint Kitts and Nevis (KN)"},
    {9186, u"Saint Lucia (LC)"},
    {9187, u"Saint Martin (MF)"},
    {9188, u"Saint Pierre and Miquelon (PM)"},
    {9189, u"Saint Vincent and the Grenadines (VC)"},
    {9190, u"Samoa (WS)"},
    {9191, u"San Marino (SM)"},
    {9192, u"Sao Tome and Principe (ST)"},
    {9193, u"Saudi Arabia (SA)"},
    {9194, u"Senegal (SN)"},
    {9195, u"Serbia (RS)"},
    {9196, u"Seychelles (SC)"},
    {9197, u"Sierra Leone (SL)"},
    {9198, u"Singapore (SG)"},
    {9199, u"Slovakia (SK)"},
    {9200, u"Slovenia (SI)"},
    {9201, u"Solomon Islands (SB)"},
    {9202, u"Somalia (SO)"},
    {9203, u"South Africa (ZA)"},
    {9204, u"South Georgia and the South Sandwich Islands (GS)"},
    {9205, u"Spain (ES)"},
    {9206, u"Sri Lanka (LK)"},
    {9207, u"Sudan (SD)"},
    {9208, u"Suriname (SR)"},
    {9209, u"Svalbard and Jan Mayen (SJ)"},
    {9210, u"Swaziland (SZ)"},
    {9211, u"Sweden (SE)"},
    {9212, u"Switzerland (CH)"},
    {9213, u"Syrian Arab Republic (SY)"},
    {9214, u"Taiwan, Province of China (TW)"},
    {9215, u"Tajikistan (TJ)"},
    {9216, u"Tanzania, United Republic of (TZ)"},
    {9217, u"Thailand (TH)"},
    {9218, u"Timor-Leste (TL)"},
    {9219, u"Togo (TG)"},
    {9220, u"Tokelau (TK)"},
    {9221, u"Tonga (TO)"},
    {9222, u"Trinidad and Tobago (TT)"},
    {9223, u"Tunisia (TN)"},
    {9224, u"Turkey (TR)"},
    {9225, u"Turkmenistan (TM)"},
    {9226, u"Turks and Caicos Islands (TC)"},
    {9227, u"Tuvalu (TV)"},
    {9228, u"Uganda (UG)"},
    {9229, u"Ukraine (UA)"},
    {9230, u"United Arab Emirates (AE)"},
    {9231, u"United Kingdom (GB)"},
    {9232, u"United States (US)"},
    {9233, u"United States Minor Outlying Islands (UM)"},
    {9234, u"Uruguay (UY)"},
    {9235, u"Uzbekistan (UZ)"},
    {9236, u"Vanuatu (VU)"},
    {9237, u"Venezuela (VE)"},
    {9238, u"Viet Nam (VN)"},
    {9239, u"Virgin Islands, British (VG)"},
    {9240, u"Virgin Islands, U.S. (VI)"},
    {9241, u"Wallis and Futuna (WF)"},
    {9242, u"Western Sahara (EH)"},
    {9243, u"Yemen (YE)"},
    {9244, u"Zambia (ZM)"},
    {9245, u"Zimbabwe (ZW)"},
    {IDS_ERROR_INVALID_DATA, u"Données invalides"},
    {IDS_ERROR_NO_DATA, u"Aucune Donnée"},
    {IDS_ERROR_CONFIGURATION, u"Erreur lors de la configuration"},
    {IDS_ERROR_UNKNOWN, u"Erreur inconnue lors de la configuration"},
    {IDS_ERROR_DAMAGED_FILE, u"The user file is damaged or is no compound file; it was left as it is."},
    {IDS_ERROR_FOREIGN_FILE, u"The file holds something other than users; it was left as it is."},
    {IDS_ERROR_OPEN_FAILED, u"The user file could be neither opened nor created."},
    {IDS_ERROR_COMMIT_FAILED, u"The changes to the user file could not be saved."},
    {IDS_ERROR_LOG_ON_REQUIRED, u"A session for a person needs that person's log-on."},
    {IDS_ERROR_LOG_ON_UNPROVEN, u"The log-on could not be confirmed with the certificate of the user file."},
    {IDS_ERROR_NO_RIGHT, u"The session has no right to change the company."},
    {IDS_ERROR_NO_FILE, u"No user file is open."},
};
// Several strings hold more than one part, split by line breaks, and the parts count by place.
// IDS_RIGHT_CHOICES is no, yes and a dash, in that order, so a translation may reword a part but
// must not move it. The countries use the plain numbers 9000 to 9245, 246 of them without a gap,
// and CountryChoices walks its range by number, so the order there comes from the ids and not from
// the lines of this table.
KELO_STRING_TABLE(kStrings);

// The same texts in English and German where a language words them
// otherwise; the countries keep their English names with their codes.
constexpr kelo::com::StringEntry kEnglish[] = {
    {IDS_GROUP_OPERATORS, u"Operators"},
    {IDS_CAPTION_USER_LIST, u"List of users"},
    {IDS_CAPTION_USER, u"User"},
    {IDS_CAPTION_PERMISSIONS, u"Permission"},
    {IDS_CAPTION_GROUP, u"Group"},
    {IDS_CAPTION_GROUP_LIST, u"Groups"},
    {IDS_CAPTION_OBJECT, u"Object"},
    {IDS_CAPTION_OBJECTS, u"Objects"},
    {IDS_CAPTION_AUDITS, u"Audit trail"},
    {IDS_CAPTION_SETTINGS, u"Settings"},
    {IDS_COMPANY, u"Company"},
    {IDS_COMPANY_NAME, u"Name"},
    {IDS_COMPANY_STREET, u"Street"},
    {IDS_COMPANY_POST_CODE, u"Post code"},
    {IDS_COMPANY_CITY, u"City"},
    {IDS_COMPANY_COUNTRY, u"Country"},
    {IDS_COMPANY_COMMENTS, u"Comments"},
    {IDS_EMAIL, u"E-mail"},
    {IDS_USER_FIRST_NAME, u"First name"},
    {IDS_USER_LAST_NAME, u"Last name"},
    {IDS_USER_TITLE, u"Title"},
    {IDS_USER_GROUP, u"Group"},
    {IDS_USER_CHANGE_PASSWORD, u"Change password"},
    {IDS_GROUP_NAME, u"Group name"},
    {IDS_OBJECT_RECORDS, u"Records"},
    {IDS_OBJECT_DEVICES, u"Devices"},
    {IDS_OBJECT_USERS, u"Users"},
    {IDS_OBJECT_GROUPS, u"Groups"},
    {IDS_OBJECT_AUDIT_TRAIL, u"Audit trail"},
    {IDS_OBJECT_COMPANY, u"Company"},
    {IDS_OBJECT_PROGRAM, u"Program"},
    {IDS_OBJECT_USER_SETTINGS, u"User settings"},
    {IDS_OBJECT_SECURITY, u"Security"},
    {IDS_OBJECT_LINK, u"Link"},
    {IDS_OBJECT_LABELS, u"Labels"},
    {IDS_RIGHT_CHOICES, u"No\nYes\n-"},
    {IDS_RIGHT_ADD, u"Add"},
    {IDS_RIGHT_MODIFY, u"Change"},
    {IDS_RIGHT_DELETE, u"Delete"},
    {IDS_RIGHT_REPRINT, u"Reprint"},
    {IDS_RIGHT_VALIDATE, u"Release"},
    {IDS_RIGHT_STOP_RECORDING, u"Stop the programme while it records"},
    {IDS_RIGHT_START, u"Start"},
    {IDS_RIGHT_END, u"End"},
    {IDS_SETTINGS_PASSWORD_DAYS, u"Password valid (days)"},
    {IDS_SETTINGS_PASSWORD_DAYS_FORMAT, u"0\n0\n0\n.\n\n1"},
    {IDS_SETTINGS_LOG_OFF, u"Automatic log-off (minutes)"},
    {IDS_SETTINGS_LOG_OFF_FORMAT, u"0\n0\n0\n.\n\n1"},
    {IDS_SETTINGS_MIN_LENGTH, u"Minimum password length"},
    {IDS_SETTINGS_MIN_LENGTH_FORMAT, u"0\n0\n0\n.\n\n1"},
    {IDS_RIGHT_LOG_ON, u"Log on"},
    {IDS_RIGHT_LOG_OFF, u"Log off"},
    {IDS_POLICY, u"Password rules"},
    {IDS_POLICY_DAYS, u"Password valid (days)"},
    {IDS_POLICY_DAYS_FORMAT, u"0\n0\n0\n.\n\n1"},
    {IDS_POLICY_UPPER_CASE, u"Upper-case letters required"},
    {IDS_POLICY_LOWER_CASE, u"Lower-case letters required"},
    {IDS_POLICY_DIGITS, u"Digits required"},
    {IDS_UNKNOWN_GROUP, u"Unknown"},
    {IDS_MAINTENANCE, u"Maintaining the user data..."},
    {IDS_ERROR_INVALID_DATA, u"Invalid data"},
    {IDS_ERROR_NO_DATA, u"No data"},
    {IDS_ERROR_CONFIGURATION, u"Error in the configuration"},
    {IDS_ERROR_UNKNOWN, u"Unknown error in the configuration"},
};
// Ids without an entry here are those whose wording in kStrings already serves: the module name,
// Administration, Position, Options, the digit masks, the countries, and the eight error texts
// from IDS_ERROR_DAMAGED_FILE on, which kStrings words in English. The four format strings are
// repeated for the sake of one character: their fourth part is a period here and a comma in
// kStrings. A new text worded in French there needs an entry here as well, or English has no
// wording of its own for it.
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);

// German needs no format strings, since the comma in those of kStrings suits it too; the masks,
// the module name, Position and the countries are left out as well. In return it has entries
// English does without: Administration, Options and the eight error texts that kStrings holds in
// English.
constexpr kelo::com::StringEntry kGerman[] = {
    {IDS_GROUP_ADMINISTRATION, u"Verwaltung"},
    {IDS_GROUP_OPERATORS, u"Bediener"},
    {IDS_CAPTION_USER_LIST, u"Benutzerliste"},
    {IDS_CAPTION_USER, u"Benutzer"},
    {IDS_CAPTION_PERMISSIONS, u"Berechtigung"},
    {IDS_CAPTION_GROUP, u"Gruppe"},
    {IDS_CAPTION_GROUP_LIST, u"Gruppen"},
    {IDS_CAPTION_OBJECT, u"Objekt"},
    {IDS_CAPTION_OBJECTS, u"Objekte"},
    {IDS_CAPTION_AUDITS, u"Audit-Trail"},
    {IDS_CAPTION_SETTINGS, u"Einstellungen"},
    {IDS_COMPANY, u"Firma"},
    {IDS_COMPANY_NAME, u"Name"},
    {IDS_COMPANY_STREET, u"Straße"},
    {IDS_COMPANY_POST_CODE, u"Postleitzahl"},
    {IDS_COMPANY_CITY, u"Ort"},
    {IDS_COMPANY_COUNTRY, u"Land"},
    {IDS_COMPANY_COMMENTS, u"Bemerkungen"},
    {IDS_EMAIL, u"E-Mail"},
    {IDS_USER_FIRST_NAME, u"Vorname"},
    {IDS_USER_LAST_NAME, u"Nachname"},
    {IDS_USER_TITLE, u"Titel"},
    {IDS_USER_GROUP, u"Gruppe"},
    {IDS_USER_CHANGE_PASSWORD, u"Kennwort ändern"},
    {IDS_GROUP_NAME, u"Gruppenname"},
    {IDS_OBJECT_RECORDS, u"Aufzeichnungen"},
    {IDS_OBJECT_DEVICES, u"Geräte"},
    {IDS_OBJECT_USERS, u"Benutzer"},
    {IDS_OBJECT_GROUPS, u"Gruppen"},
    {IDS_OBJECT_AUDIT_TRAIL, u"Audit-Trail"},
    {IDS_OBJECT_COMPANY, u"Firma"},
    {IDS_OBJECT_PROGRAM, u"Programm"},
    {IDS_OBJECT_OPTIONS, u"Optionen"},
    {IDS_OBJECT_USER_SETTINGS, u"Benutzereinstellungen"},
    {IDS_OBJECT_SECURITY, u"Sicherheit"},
    {IDS_OBJECT_LINK, u"Verknüpfung"},
    {IDS_OBJECT_LABELS, u"Etiketten"},
    {IDS_RIGHT_CHOICES, u"Nein\nJa\n-"},
    {IDS_RIGHT_ADD, u"Hinzufügen"},
    {IDS_RIGHT_MODIFY, u"Ändern"},
    {IDS_RIGHT_DELETE, u"Löschen"},
    {IDS_RIGHT_REPRINT, u"Nachdrucken"},
    {IDS_RIGHT_VALIDATE, u"Freigeben"},
    {IDS_RIGHT_STOP_RECORDING, u"Programm während der Aufzeichnung anhalten"},
    {IDS_RIGHT_START, u"Starten"},
    {IDS_RIGHT_END, u"Beenden"},
    {IDS_SETTINGS_PASSWORD_DAYS, u"Kennwort gültig (Tage)"},
    {IDS_SETTINGS_LOG_OFF, u"Automatische Abmeldung (Minuten)"},
    {IDS_SETTINGS_MIN_LENGTH, u"Mindestlänge des Kennworts"},
    {IDS_RIGHT_LOG_ON, u"Anmelden"},
    {IDS_RIGHT_LOG_OFF, u"Abmelden"},
    {IDS_POLICY, u"Kennwortregeln"},
    {IDS_POLICY_DAYS, u"Kennwort gültig (Tage)"},
    {IDS_POLICY_UPPER_CASE, u"Großbuchstaben erforderlich"},
    {IDS_POLICY_LOWER_CASE, u"Kleinbuchstaben erforderlich"},
    {IDS_POLICY_DIGITS, u"Ziffern erforderlich"},
    {IDS_UNKNOWN_GROUP, u"Unbekannt"},
    {IDS_MAINTENANCE, u"Die Benutzerdaten werden gewartet..."},
    {IDS_ERROR_INVALID_DATA, u"Ungültige Daten"},
    {IDS_ERROR_NO_DATA, u"Keine Daten"},
    {IDS_ERROR_CONFIGURATION, u"Fehler in der Konfiguration"},
    {IDS_ERROR_UNKNOWN, u"Unbekannter Fehler in der Konfiguration"},
    {IDS_ERROR_DAMAGED_FILE, u"Die Benutzerdatei ist beschädigt oder keine Verbunddatei; sie blieb, wie sie war."},
    {IDS_ERROR_FOREIGN_FILE, u"Die Datei enthält etwas anderes als Benutzer; sie blieb, wie sie war."},
    {IDS_ERROR_OPEN_FAILED, u"Die Benutzerdatei ließ sich weder öffnen noch anlegen."},
    {IDS_ERROR_COMMIT_FAILED, u"Die Änderungen an der Benutzerdatei ließen sich nicht speichern."},
    {IDS_ERROR_LOG_ON_REQUIRED, u"Eine Sitzung für eine Person braucht deren Anmeldung."},
    {IDS_ERROR_LOG_ON_UNPROVEN, u"Die Anmeldung ließ sich mit dem Zertifikat der Benutzerdatei nicht bestätigen."},
    {IDS_ERROR_NO_RIGHT, u"Die Sitzung hat kein Recht, die Firma zu ändern."},
    {IDS_ERROR_NO_FILE, u"Keine Benutzerdatei ist geöffnet."},
};
// A translation is matched to the base table by id and not by place, so the lists may differ in
// length and leave out different entries, as these two do.
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

// The captions of the permission and audit objects and the names of their
// rights; every right also takes its choices from IDS_RIGHT_CHOICES.
struct ObjectTexts {
  // Identifies the object in the manager's rows, in the column where SectionRows puts a class id.
  // It is an identifier, not a text to show; what is shown is the caption.
  LPCSTR name;
  UINT caption;
  // One right of the object: its number within the object and the string id of its name. Three
  // fit, which Records, Devices, Users, Groups and Link fill; a fourth does not compile until the
  // array grows.
  struct Right {
    // Zero marks an unused slot. Slots not listed in kObjects are zero-filled by the language, so
    // no count has to be kept, but a right can therefore not have the number 0.
    ULONG id;
    UINT text;
  } rights[3];
};

// A right's number has a meaning only together with its object. Modify is 5 for devices, users,
// groups, company and links, but 4 for the audit trail, options and user settings; 4 is start for
// the program, log-on for security and reprint for labels. The company has a 5 and no 4, and that
// gap must not be closed by renumbering. Number 3 is the caption's in BuildTable and must stay
// free.
constexpr ObjectTexts kObjects[] = {
    {"Rlqthb14FmybutonOlsqn3c1Ff", IDS_OBJECT_RECORDS,
     {{4, IDS_RIGHT_ADD}, {5, IDS_RIGHT_VALIDATE}, {6, IDS_RIGHT_STOP_RECORDING}}},
    {"U6r3zuapAjmqqmm5Pz177tjxFi", IDS_OBJECT_DEVICES, {{4, IDS_RIGHT_ADD}, {5, IDS_RIGHT_MODIFY}, {6, IDS_RIGHT_DELETE}}},
    {"Qxc3qvhqK2gguwclYk3w00bx1f", IDS_OBJECT_USERS, {{4, IDS_RIGHT_ADD}, {5, IDS_RIGHT_MODIFY}, {6, IDS_RIGHT_DELETE}}},
    {"Fdisajnq3upeu34kBypcd5rhJg", IDS_OBJECT_GROUPS, {{4, IDS_RIGHT_ADD}, {5, IDS_RIGHT_MODIFY}, {6, IDS_RIGHT_DELETE}}},
    {"RsxbopgfJptwugwgNh5epsh3Me", IDS_OBJECT_AUDIT_TRAIL, {{4, IDS_RIGHT_MODIFY}}},
    {"AnkwgpswGdfsuywvMm1zh2myKb", IDS_OBJECT_COMPANY, {{5, IDS_RIGHT_MODIFY}}},
    {"N32ouu4pMqf3egsoAqx30g11Id", IDS_OBJECT_PROGRAM, {{4, IDS_RIGHT_START}, {5, IDS_RIGHT_END}}},
    {"D0wo2je3Uynzels1YdkqsfflYa", IDS_OBJECT_OPTIONS, {{4, IDS_RIGHT_MODIFY}}},
    {"2bt140ghD3fgucc1UbfvpxxqIe", IDS_OBJECT_USER_SETTINGS, {{4, IDS_RIGHT_MODIFY}}},
    {"P3esjb3l3k4juh0xU5ecpf2s0g", IDS_OBJECT_SECURITY, {{4, IDS_RIGHT_LOG_ON}, {5, IDS_RIGHT_LOG_OFF}}},
    {"Aunnxp3aRpztunczQvhrre5wWg", IDS_OBJECT_LINK, {{4, IDS_RIGHT_ADD}, {5, IDS_RIGHT_MODIFY}, {6, IDS_RIGHT_DELETE}}},
    {"2ssc02tf2nr2egg0Owtlq0baGd", IDS_OBJECT_LABELS, {{4, IDS_RIGHT_REPRINT}}},
};

// The kind of a row that is neither caption, mask nor format. SectionRows uses it once: field 8 of
// a user, the group, gets IDS_UNKNOWN_GROUP this way, besides its caption.
constexpr LONG kDefaultText = 0;

// The rows of the user file's sections.
std::vector<KeloStoreManagerEntry> SectionRows() {
  // The ids are asked from the store classes that own them, so the rows below follow a class if
  // its id changes.
  const LPCSTR audits = CKeloStoreAudits::GetClassId();
  const LPCSTR company = CKeloStoreCompany::GetClassId();
  const LPCSTR group = CKeloStoreGroup::GetClassId();
  const LPCSTR groups = CKeloStoreGroups::GetClassId();
  const LPCSTR settings = CKeloStoreUserSettings::GetClassId();
  const LPCSTR permissions = CKeloStorePermissions::GetClassId();
  const LPCSTR user = CKeloStoreUser::GetClassId();
  const LPCSTR users = CKeloStoreUsers::GetClassId();
  const LPCSTR policy = CKeloStorePasswordPolicies::GetClassId();
  // Each row reads: class, field number, kind of text, string id. Number 3 is the caption of the
  // section itself, and fields follow from 4. A field can have several rows that differ in kind:
  // the settings have 10 rows, one for the section, then caption, mask and format for each of the
  // fields 4, 5 and 6. The password length is field 6 of the settings but field 5 of the policies,
  // with the same three strings, so a row copied from one to the other needs its number changed. A
  // user's e-mail is field 11, with no row for 10.
  return {
      {audits, 3, STORE_TEXT_CAPTION, IDS_CAPTION_AUDITS},
      {company, 3, STORE_TEXT_CAPTION, IDS_COMPANY},
      {company, 4, STORE_TEXT_CAPTION, IDS_COMPANY_NAME},
      {company, 5, STORE_TEXT_CAPTION, IDS_COMPANY_STREET},
      {company, 6, STORE_TEXT_CAPTION, IDS_COMPANY_POST_CODE},
      {company, 6, STORE_TEXT_MASK, IDS_COMPANY_POST_CODE_MASK},
      {company, 6, STORE_TEXT_FORMAT, IDS_COMPANY_POST_CODE_FORMAT},
      {company, 7, STORE_TEXT_CAPTION, IDS_COMPANY_CITY},
      {company, 8, STORE_TEXT_CAPTION, IDS_COMPANY_COUNTRY},
      {company, 9, STORE_TEXT_CAPTION, IDS_COMPANY_COMMENTS},
      {company, 10, STORE_TEXT_CAPTION, IDS_EMAIL},
      {group, 3, STORE_TEXT_CAPTION, IDS_CAPTION_GROUP},
      {group, 4, STORE_TEXT_CAPTION, IDS_GROUP_NAME},
      {groups, 3, STORE_TEXT_CAPTION, IDS_CAPTION_GROUP_LIST},
      {settings, 3, STORE_TEXT_CAPTION, IDS_CAPTION_SETTINGS},
      {settings, 4, STORE_TEXT_CAPTION, IDS_SETTINGS_PASSWORD_DAYS},
      {settings, 4, STORE_TEXT_MASK, IDS_SETTINGS_PASSWORD_DAYS_MASK},
      {settings, 4, STORE_TEXT_FORMAT, IDS_SETTINGS_PASSWORD_DAYS_FORMAT},
      {settings, 5, STORE_TEXT_CAPTION, IDS_SETTINGS_LOG_OFF},
      {settings, 5, STORE_TEXT_MASK, IDS_SETTINGS_LOG_OFF_MASK},
      {settings, 5, STORE_TEXT_FORMAT, IDS_SETTINGS_LOG_OFF_FORMAT},
      {settings, 6, STORE_TEXT_CAPTION, IDS_SETTINGS_MIN_LENGTH},
      {settings, 6, STORE_TEXT_MASK, IDS_SETTINGS_MIN_LENGTH_MASK},
      {settings, 6, STORE_TEXT_FORMAT, IDS_SETTINGS_MIN_LENGTH_FORMAT},
      {permissions, 3, STORE_TEXT_CAPTION, IDS_CAPTION_PERMISSIONS},
      {user, 3, STORE_TEXT_CAPTION, IDS_CAPTION_USER},
      {user, 4, STORE_TEXT_CAPTION, IDS_USER_FIRST_NAME},
      {user, 5, STORE_TEXT_CAPTION, IDS_USER_LAST_NAME},
      {user, 6, STORE_TEXT_CAPTION, IDS_USER_TITLE},
      {user, 7, STORE_TEXT_CAPTION, IDS_USER_POSITION},
      {user, 8, STORE_TEXT_CAPTION, IDS_USER_GROUP},
      {user, 8, kDefaultText, IDS_UNKNOWN_GROUP},
      {user, 9, STORE_TEXT_CAPTION, IDS_USER_CHANGE_PASSWORD},
      {user, 11, STORE_TEXT_CAPTION, IDS_EMAIL},
      {users, 3, STORE_TEXT_CAPTION, IDS_CAPTION_USER_LIST},
      {policy, 3, STORE_TEXT_CAPTION, IDS_POLICY},
      {policy, 4, STORE_TEXT_CAPTION, IDS_POLICY_DAYS},
      {policy, 4, STORE_TEXT_MASK, IDS_POLICY_DAYS_MASK},
      {policy, 4, STORE_TEXT_FORMAT, IDS_POLICY_DAYS_FORMAT},
      {policy, 5, STORE_TEXT_CAPTION, IDS_SETTINGS_MIN_LENGTH},
      {policy, 5, STORE_TEXT_MASK, IDS_SETTINGS_MIN_LENGTH_MASK},
      {policy, 5, STORE_TEXT_FORMAT, IDS_SETTINGS_MIN_LENGTH_FORMAT},
      {policy, 6, STORE_TEXT_CAPTION, IDS_POLICY_UPPER_CASE},
      {policy, 7, STORE_TEXT_CAPTION, IDS_POLICY_LOWER_CASE},
      {policy, 8, STORE_TEXT_CAPTION, IDS_POLICY_DIGITS},
  };
}

// Appends to the section rows one caption per object and two rows per right. The 45 section rows,
// 12 objects and 24 rights give 45 + 12 + 2 x 24 = 105 rows. The company object, with one right,
// adds three of them: its caption at 3, then the name and the choices of the right at 5.
std::vector<KeloStoreManagerEntry> BuildTable() {
  std::vector<KeloStoreManagerEntry> rows = SectionRows();
  for (const ObjectTexts& object : kObjects) {
    rows.push_back({object.name, 3, STORE_TEXT_CAPTION, object.caption});
    for (const ObjectTexts::Right& right : object.rights) {
      // Unused slots stand at the end, so the first zero ends the object. A right placed after an
      // empty slot would be lost without a word. For the company, slot 0 has number 5 and slot 1
      // has 0, so one right is added.
      if (right.id == 0) break;
      // The cast is needed inside the braces, where C++ refuses an implicit change from ULONG to
      // the signed number of a row. The numbers in kObjects go from 4 to 6, so nothing is lost.
      rows.push_back({object.name, static_cast<LONG>(right.id), STORE_TEXT_CAPTION, right.text});
      // The choices go under the same number as the name but as a format, so the two rows are told
      // apart by their kind.
      rows.push_back({object.name, static_cast<LONG>(right.id), STORE_TEXT_FORMAT, IDS_RIGHT_CHOICES});
    }
  }
  return rows;
}

// Answers the store in two ways: GetTable gives the fixed rows, which hold string ids, and
// GetString gives finished text for what no row covers. The one such text is the format of the
// company's country field, for which SectionRows has a caption and no format. A further text that
// has to be put together at run time belongs in GetString; one that is a plain string belongs in
// the table.
class CKeloStoreManagerUserEngine : public kelo::store::CKeloStoreManager {
 public:
  // Hands out a pointer into the table, not a copy. The caller must not free or change it; the
  // pointer stays good between calls because the vector is const and does not grow after
  // BuildTable. The table is shared by all managers of this class, and C++ guarantees that threads
  // arriving together build it just once.
  bool GetTable(const KeloStoreManagerEntry** entries, int* count) override {
    // Tested first, so that a refused call writes neither output and does not build the table.
    if (entries == nullptr || count == nullptr) return false;
    // Built once, on first use, and kept for the life of the module.
    static const std::vector<KeloStoreManagerEntry> table = BuildTable();
    *entries = table.data();
    *count = static_cast<int>(table.size());
    return true;
  }

  // Three things must agree: the class, the field and the kind. Asking for the caption of the
  // country, or for the format of the city, gives an empty string. Empty is thus the answer for
  // anything not known here, and a caller cannot tell it from the answer to a null class name.
  CString GetString(LPCSTR classText, LONG id, LONG kind) override {
    // The null test comes first, since || stops there and no text is built from a null pointer.
    // Wrapping the name in a CString makes this a comparison of characters; two LPCSTR compared
    // directly would compare addresses, and equal ids held at different places would not match.
    if (classText == nullptr || CString(classText) != CKeloStoreCompany::GetClassId() ||
        id != CKeloStoreCompany::COUNTRY || kind != STORE_TEXT_FORMAT) {
      return CString();
    }
    // Built anew at each request and not kept, so it is made from what LoadString gives at that
    // time.
    return CountryChoices();
  }
};

}  // namespace

// Joins the country names into one text, one choice per line, with an empty line in front. The
// place of a line identifies the country, so the ids must run without a gap and in a fixed order.
// For ids from 9000 the text starts with a break, then Afghanistan (AF), a break, Åland Islands
// (AX) and so on; split at the breaks, piece 0 is empty, piece 1 is id 9000, and France, id 9073,
// is piece 74.
CString CountryChoices() {
  // The leading break leaves place 0 to an empty choice. Without it the countries would all move
  // up by one, and stored positions would point to the wrong names.
  std::u16string choices = u"\n";
  // The end is inclusive; with a plain < the last country would drop off the list.
  for (UINT id = IDS_COUNTRY_FIRST; id <= IDS_COUNTRY_LAST; ++id) {
    choices += kelo::com::LoadString(id);
    // Added whatever LoadString gave, so that an id with an empty text would still take up its
    // line and the countries after it would keep their places. The text also ends with a break:
    // 246 countries make 247 breaks, the leading one included.
    choices += u'\n';
  }
  // The length is passed along, so CString need not search for the end of a text of several
  // thousand characters.
  return CString(choices.c_str(), static_cast<int>(choices.size()));
}

// May be called more than once: a call that finds a manager changes nothing. Any manager counts,
// even one of another class, so true means that the module has a store manager and not that it is
// this one.
bool InstallUserStoreManager() {
  if (kelo::store::GetModuleStoreManager() != nullptr) return true;
  // No reference to the new manager is kept here; GetModuleStoreManager is the way to reach it
  // afterwards. Its rows are not built yet, which waits for the first GetTable.
  return kelo::store::InstallModuleStoreManager(MakeManaged<CKeloStoreManagerUserEngine>());
}

}  // namespace kelo::user
