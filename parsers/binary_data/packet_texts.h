// The text the packet cutter leaves in the device message. Each packet
// family that tells refused packets (CParseDataPackets::BeginsRefusedPacket)
// holds it in its module's table, built in and translated.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::packets {

inline constexpr unsigned kIdsPacketsRefused = 20900;

inline constexpr const char16_t* kPacketsRefused =
    u"Les trames de l'appareil arrivent mais \u00e9chouent \u00e0 leur contr\u00f4le (somme ou fin de trame), aucune "
    u"n'est enregistr\u00e9e : v\u00e9rifier le c\u00e2ble et les param\u00e8tres de la liaison s\u00e9rie";

inline constexpr kelo::com::StringEntry kPacketTextsEnglish[] = {
    {kIdsPacketsRefused, u"The device's frames arrive but fail their check (sum or frame end), none is recorded: "
                         u"check the cable and the serial line's settings"},
};
inline constexpr kelo::com::StringEntry kPacketTextsGerman[] = {
    {kIdsPacketsRefused, u"Die Datenrahmen des Ger\u00e4ts kommen an, bestehen aber ihre Pr\u00fcfung nicht (Pr\u00fcfsumme "
                         u"oder Rahmenende), keiner wird aufgezeichnet: Kabel und Einstellungen der seriellen "
                         u"Schnittstelle pr\u00fcfen"},
};

}  // namespace kelo::parsers::packets
