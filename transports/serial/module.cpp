// The comm_serial module: the serial transport class and its texts.
#include "platform/contracts/component_categories.h"
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "transports/framework/com_communication_object.h"
#include "transports/serial/com_communication_serial.h"

namespace kelo::serial {

using kelo::transports::CATID_KeloTransport;

namespace {

class ComCommunicationSerial final
    : public kelo::transports::CComCommunicationObject<kelo::serial::CComCommunicationSerial, ICommunicationSerial> {};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloTransport};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::transports::kCommunicationSerial, kCategories,
                       kelo::com::CreateComponent<ComCommunicationSerial>)};

constexpr kelo::com::StringEntry kStrings[] = {
    {1000, u"Type de connexion"},
    {1100, u"Débit en bauds"},
    {1101, u"Bits de données"},
    {1102, u"Parité"},
    {1103, u"Bits d'arrêt"},
    {1104, u"Etablissement d'une liaison"},
    {1105, u"Paramétres de connexion"},
    {1106, u"Port"},
    {1107, u"Connexion"},
    {1108, u"Lignes de commande"},
    {2000, u"Série"},
    {2102, u"Aucune\nImpair\nPair\nMarque\nEspace\nInconnu"},
    {2103, u"1\n1.5\n2\nInconnu"},
    {2104, u"Inactif\nMatériel\nLogiciel\nInconnu"},
    {2106, u"Pré-réglage\nArrêt\nMarche\nInconnu"},
    {2107, u"110\n300\n600\n1200\n2400\n4800\n9600\n14400\n19200\n38400\n56000\n57600\n115200\n128000\n256000\nInconnu"},
    {2108, u"5\n6\n7\n8\nInconnu"},
    {3000, u"Erreur appareil"},
};

// The same texts in English and German; a list keeps its entries in the
// order of the values they stand for.
constexpr kelo::com::StringEntry kEnglish[] = {
    {1000, u"Connection type"},
    {1100, u"Baud rate"},
    {1101, u"Data bits"},
    {1102, u"Parity"},
    {1103, u"Stop bits"},
    {1104, u"Handshake"},
    {1105, u"Connection parameters"},
    {1107, u"Connection"},
    {1108, u"Control lines"},
    {2000, u"Serial"},
    {2102, u"None\nOdd\nEven\nMark\nSpace\nUnknown"},
    {2103, u"1\n1.5\n2\nUnknown"},
    {2104, u"None\nHardware\nSoftware\nUnknown"},
    {2106, u"Preset\nOff\nOn\nUnknown"},
    {2107, u"110\n300\n600\n1200\n2400\n4800\n9600\n14400\n19200\n38400\n56000\n57600\n115200\n128000\n"
            u"256000\nUnknown"},
    {2108, u"5\n6\n7\n8\nUnknown"},
    {3000, u"Device error"},
};

constexpr kelo::com::StringEntry kGerman[] = {
    {1000, u"Verbindungsart"},
    {1100, u"Baudrate"},
    {1101, u"Datenbits"},
    {1102, u"Parität"},
    {1103, u"Stoppbits"},
    {1104, u"Handshake"},
    {1105, u"Verbindungsparameter"},
    {1106, u"Anschluss"},
    {1107, u"Verbindung"},
    {1108, u"Steuerleitungen"},
    {2000, u"Seriell"},
    {2102, u"Keine\nUngerade\nGerade\nMarkierung\nLeerzeichen\nUnbekannt"},
    {2103, u"1\n1.5\n2\nUnbekannt"},
    {2104, u"Kein\nHardware\nSoftware\nUnbekannt"},
    {2106, u"Voreinstellung\nAus\nEin\nUnbekannt"},
    {2107, u"110\n300\n600\n1200\n2400\n4800\n9600\n14400\n19200\n38400\n56000\n57600\n115200\n128000\n"
            u"256000\nUnbekannt"},
    {2108, u"5\n6\n7\n8\nUnbekannt"},
    {3000, u"Gerätefehler"},
};

}  // namespace

KELO_STRING_TABLE(kStrings);
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);
KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::serial
