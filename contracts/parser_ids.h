// Identities of the parser classes: their class ids, type libraries, ProgIDs
// and class texts as each module registers them, and the section in which
// every parser describes itself below a device storage.
#pragma once

#include "contracts/class_identity.h"
#include "platform/base/guid.h"

// clang-format off
inline constexpr CLSID CLSID_ComParserTuttnauerEdge = {0x52A48984, 0x610F, 0x4EB6, {0xAB, 0x5D, 0xB7, 0x0A, 0xCE, 0x13, 0xF4, 0xBC}};
inline constexpr GUID  LIBID_ParserTuttnauerEdge    = {0x71A35555, 0x143E, 0x4C79, {0xA6, 0x89, 0x64, 0xC2, 0x97, 0x6C, 0x5F, 0xC9}};
inline constexpr CLSID CLSID_ComParserLautenschlaegerGeneric = {0x86C6825C, 0xD80D, 0x403C, {0xAD, 0xFD, 0x83, 0x44, 0x76, 0x70, 0x08, 0x4B}};
inline constexpr CLSID CLSID_ComParserQuorvaneDemo = {0xC90D3596, 0x083F, 0x4E99, {0xA6, 0xB8, 0xDA, 0x5A, 0xBE, 0xE3, 0x46, 0xA2}};
inline constexpr CLSID CLSID_ComParserQuorvaneRegEx = {0xCBBC31DD, 0xAF6F, 0x4686, {0x92, 0xB9, 0x03, 0x4A, 0xC5, 0x43, 0x29, 0x23}};
inline constexpr GUID  LIBID_ParserQuorvaneRegEx    = {0xF7ABC955, 0xF0C6, 0x47F1, {0xA7, 0xC9, 0x44, 0xF8, 0xF8, 0x25, 0x23, 0x82}};
inline constexpr CLSID CLSID_ComParserTuttnauerRegEx = {0x4499180A, 0x08F0, 0x498D, {0xB4, 0x34, 0x36, 0xD2, 0x05, 0xFA, 0x77, 0xDA}};
inline constexpr GUID  LIBID_ParserTuttnauerRegEx    = {0x5A4B13BF, 0x3FE9, 0x43BB, {0x8F, 0x9D, 0x84, 0xB2, 0xC8, 0xF8, 0x53, 0xBF}};
inline constexpr CLSID CLSID_ComParserSmg = {0xD40A0DAE, 0x921F, 0x4708, {0x9A, 0x4E, 0x9B, 0x50, 0x7D, 0x42, 0x5C, 0x1E}};
inline constexpr GUID  LIBID_ParserSmg    = {0x28526809, 0x6343, 0x4D13, {0x95, 0x88, 0xB2, 0x62, 0x33, 0x56, 0xBF, 0xF3}};
inline constexpr CLSID CLSID_ComParserSmegWd = {0x771B0994, 0xEDD5, 0x4D82, {0xB5, 0x7A, 0x3D, 0x00, 0xDC, 0xBB, 0x43, 0xFF}};
inline constexpr CLSID CLSID_ComParserFaroRegEx = {0x9192B499, 0xD729, 0x4E2C, {0x81, 0xBC, 0x06, 0x3F, 0x98, 0x02, 0xA1, 0x52}};
inline constexpr GUID  LIBID_ParserFaroRegEx    = {0x48F77C42, 0xF5EF, 0x451E, {0x90, 0xB8, 0x65, 0x94, 0x4A, 0xD3, 0xAB, 0x80}};
inline constexpr CLSID CLSID_ComParserFaroNisea = {0x7C89B1BE, 0xC9FA, 0x4E03, {0x82, 0x69, 0xD3, 0x2A, 0xEC, 0xA8, 0xC8, 0x47}};
inline constexpr CLSID CLSID_ComParserFaroVapoorize = {0xDB8D668A, 0xF557, 0x483F, {0xB9, 0x0F, 0x97, 0x0A, 0x02, 0xE7, 0x3E, 0x49}};
inline constexpr CLSID CLSID_ComParserCertoClavSteri24 = {0xC12B60AF, 0x1150, 0x4E7B, {0x83, 0xB5, 0xA9, 0xEE, 0x1C, 0x19, 0x0E, 0x4E}};
inline constexpr CLSID CLSID_ComParserBandelinTrison = {0xD0EC8D41, 0x7968, 0x4BA1, {0x91, 0xFD, 0x99, 0x84, 0xFD, 0xE5, 0x64, 0x77}};
inline constexpr CLSID CLSID_ComParserAsx = {0xF8EEDADB, 0x7CEA, 0x4D20, {0xAB, 0xAB, 0xCE, 0x75, 0x46, 0x9A, 0x96, 0x7B}};
inline constexpr CLSID CLSID_ComParserSciCanRegEx = {0xD4DEEAD1, 0xED34, 0x4C3B, {0xB7, 0x5B, 0x07, 0xB8, 0xC9, 0xD3, 0x6C, 0x36}};
inline constexpr GUID  LIBID_ParserSciCanRegEx    = {0x5BAC21B1, 0xB864, 0x414D, {0x83, 0x16, 0x20, 0x61, 0x10, 0xA1, 0xA4, 0xCD}};
inline constexpr CLSID CLSID_ComParserSauterRegEx = {0xB6553A2F, 0xC925, 0x433F, {0x91, 0x3A, 0x81, 0xDA, 0x23, 0x61, 0xA0, 0x4C}};
inline constexpr GUID  LIBID_ParserSauterRegEx    = {0xCB9E3A59, 0xCA04, 0x42B2, {0xAE, 0xB9, 0x0F, 0x13, 0x29, 0x95, 0x84, 0x44}};
inline constexpr CLSID CLSID_ComParserSteelCoDs50 = {0x408CEF43, 0xEE2B, 0x4B74, {0x87, 0xD5, 0x73, 0x88, 0x23, 0x69, 0xE2, 0x16}};
inline constexpr CLSID CLSID_ComParserSteelCoDrs50 = {0xBF319D04, 0xB10E, 0x4BB3, {0x8C, 0xD6, 0x34, 0x52, 0x66, 0x36, 0x8E, 0x31}};
inline constexpr CLSID CLSID_ComParserBelimedRegEx = {0x4DE88E7A, 0x307B, 0x4027, {0xB4, 0x15, 0x31, 0x6F, 0x21, 0xC4, 0x5E, 0x10}};
inline constexpr GUID  LIBID_ParserBelimedRegEx    = {0x56C49951, 0x54E4, 0x4FA2, {0x8C, 0xDB, 0x61, 0x21, 0x0F, 0x23, 0x3C, 0xCD}};
inline constexpr CLSID CLSID_ComParserIcs = {0x2251564F, 0xD0E0, 0x49E6, {0xA3, 0xA1, 0x90, 0x1E, 0x47, 0x89, 0x64, 0x02}};
inline constexpr GUID  LIBID_ParserIcs    = {0x9A84D58A, 0x7A0C, 0x4229, {0xAA, 0x24, 0xC7, 0x4E, 0x16, 0x88, 0x3B, 0x34}};
inline constexpr CLSID CLSID_ComParserGetingeRegExPacs = {0x8D84AE18, 0x3669, 0x4954, {0x80, 0x44, 0xE6, 0x97, 0x01, 0xE3, 0xAD, 0x8E}};
inline constexpr GUID  LIBID_ParserGetingeRegEx         = {0x37705B19, 0xB4B1, 0x45AE, {0x81, 0x6D, 0x2F, 0x7C, 0xCC, 0xCF, 0x65, 0x89}};
inline constexpr CLSID CLSID_ComParserIcMedicalCde = {0x8203FC4C, 0x6F57, 0x431A, {0xA4, 0x88, 0x78, 0xE1, 0x52, 0xE7, 0xAB, 0x81}};
inline constexpr GUID  LIBID_ParserIcMedicalCde    = {0x2AD7C4B6, 0x8780, 0x4B44, {0x91, 0x08, 0x24, 0x85, 0x82, 0xF7, 0x60, 0x20}};
inline constexpr CLSID CLSID_ComParserJnjNx100 = {0xCB239EED, 0xAE3F, 0x47F8, {0xB0, 0xD3, 0x99, 0x44, 0xA8, 0x20, 0xAA, 0x8D}};
inline constexpr CLSID CLSID_ComParserTbtPlusTeam = {0x7C1B0E98, 0x87A2, 0x48C2, {0x84, 0xAF, 0xA2, 0xCB, 0x18, 0xA0, 0x3A, 0x99}};
inline constexpr CLSID CLSID_ComParserSironaDacTouchText = {0x1E3BD0D9, 0x886D, 0x47C7, {0xA4, 0x11, 0xD6, 0x70, 0x20, 0xF1, 0x59, 0xC5}};
inline constexpr CLSID CLSID_ComParserAtOsAwd = {0xB1555BD4, 0x5ED8, 0x402D, {0xB8, 0xB2, 0x14, 0xF8, 0x03, 0xC2, 0x61, 0xBF}};
inline constexpr CLSID CLSID_ComParserMelagGeneric = {0x81DB4AEE, 0xBFFF, 0x4F0A, {0xBE, 0x46, 0x77, 0x7A, 0xAE, 0x56, 0xFF, 0x8F}};
inline constexpr CLSID CLSID_ComParserMelagNetBox = {0x3AC99B84, 0x568F, 0x4D42, {0x94, 0x89, 0x9F, 0x19, 0x12, 0x57, 0xEA, 0x6D}};
inline constexpr CLSID CLSID_ComParserMelagPremium = {0x21AA7592, 0xE2DB, 0x4B8B, {0x96, 0x43, 0xC1, 0xC7, 0x50, 0xB2, 0xFA, 0x20}};
inline constexpr CLSID CLSID_ComParserMelagSeal = {0x80928521, 0x1E37, 0x4C03, {0x91, 0xF3, 0xF8, 0x22, 0x3E, 0x19, 0x45, 0x12}};
inline constexpr CLSID CLSID_ComParserXyGeneric = {0x5DDACCFA, 0xA5C2, 0x4624, {0x93, 0x1D, 0xAA, 0x5A, 0xDD, 0x29, 0x11, 0x62}};
inline constexpr GUID  LIBID_ParserXyGeneric    = {0xE182BEB1, 0x8B9D, 0x42E7, {0xA7, 0xBB, 0x7F, 0xDF, 0xC7, 0x12, 0x1B, 0xB5}};
inline constexpr CLSID CLSID_ComParserHolznerGeneric = {0xF933E6C4, 0xF372, 0x41CE, {0x9F, 0x05, 0x37, 0x13, 0x25, 0xC2, 0xB4, 0xFF}};
inline constexpr CLSID CLSID_ComParserMelagText = {0x1AAC2070, 0x3343, 0x427E, {0x9A, 0xD0, 0xA8, 0x92, 0x8A, 0x44, 0x1D, 0xE9}};
inline constexpr CLSID CLSID_ComParserDacGeneric = {0x7504DB26, 0x2E32, 0x443D, {0x8D, 0xF2, 0xFD, 0xCC, 0x89, 0x84, 0x1C, 0x26}};
inline constexpr GUID  LIBID_ParserDacGeneric    = {0xCDD4153E, 0xF353, 0x4698, {0x88, 0xAF, 0x9A, 0x34, 0xA7, 0x72, 0xFE, 0x95}};
inline constexpr CLSID CLSID_ComParserJnJGeneric = {0xACB7C151, 0x8817, 0x11DA, {0xAF, 0xFA, 0x00, 0xE0, 0x7D, 0x72, 0x66, 0xA6}};
inline constexpr GUID  LIBID_ParserJnJGeneric    = {0xACB7C141, 0x8817, 0x11DA, {0xAF, 0xFA, 0x00, 0xE0, 0x7D, 0x72, 0x66, 0xA6}};
inline constexpr CLSID CLSID_ComParserAeskulapText = {0xCED12226, 0x6835, 0x4C83, {0xB9, 0xF4, 0xCE, 0x4E, 0x3E, 0x68, 0x83, 0x71}};
inline constexpr GUID  LIBID_ParserAeskulapText    = {0xAAB36D31, 0xB774, 0x45B5, {0xA5, 0x65, 0xB5, 0x11, 0xAC, 0x84, 0x3C, 0x8C}};
inline constexpr CLSID CLSID_ComParserSatelecText = {0x3A706DFC, 0xB6C4, 0x4205, {0xA3, 0x2A, 0x05, 0x61, 0xA9, 0x06, 0x64, 0x1B}};
inline constexpr GUID  LIBID_ParserSatelecText    = {0x8BB8A932, 0x1ED1, 0x40F3, {0x97, 0xB6, 0x6D, 0x2F, 0x37, 0x55, 0xFB, 0xFA}};
inline constexpr CLSID CLSID_ComParserGetingeText = {0xCBFB4180, 0x3844, 0x4260, {0x85, 0xBE, 0xBE, 0x7E, 0xA8, 0x69, 0x82, 0x2E}};
inline constexpr GUID  LIBID_ParserGetingeText    = {0xD0AA91DE, 0x2872, 0x4183, {0x89, 0x62, 0x70, 0x21, 0x67, 0x58, 0x85, 0x82}};
inline constexpr CLSID CLSID_ComParserMediSafeGeneric = {0x217E9833, 0x47B0, 0x47D9, {0x92, 0xC7, 0xEB, 0x36, 0x6D, 0x74, 0x37, 0xAE}};
inline constexpr GUID  LIBID_ParserMediSafeGeneric    = {0x36905E1B, 0x17A7, 0x4DED, {0xAB, 0x57, 0xA9, 0xB6, 0xA5, 0x84, 0xA4, 0x13}};
inline constexpr CLSID CLSID_ComParserZaredPrfGeneric = {0xE579D9E5, 0xE71D, 0x4CEE, {0xAE, 0xC3, 0xAF, 0x23, 0xE1, 0x05, 0xFC, 0x2B}};
inline constexpr CLSID CLSID_ComParserHmcHv = {0xBFA8E2CE, 0x5128, 0x4495, {0xB4, 0x31, 0x01, 0xA1, 0xA5, 0x5A, 0x71, 0xD8}};
inline constexpr CLSID CLSID_ComParserHmcHg = {0x122F1768, 0xBEE6, 0x4938, {0xAB, 0x29, 0xA0, 0xC6, 0x63, 0xF3, 0x1E, 0x16}};
inline constexpr CLSID CLSID_ComParserFaroGeneric = {0x696507C2, 0xAD75, 0x4A21, {0x8F, 0xCC, 0x42, 0x4D, 0x27, 0xF2, 0xC2, 0xB4}};
inline constexpr CLSID CLSID_ComParserPmGeneric = {0xD6CC8F82, 0x6BEB, 0x44B4, {0x8C, 0xF5, 0x14, 0xE3, 0x75, 0xC4, 0x40, 0x12}};
inline constexpr CLSID CLSID_ComParserUlrichRegEx = {0xC68F4190, 0x5130, 0x48D1, {0x94, 0x51, 0xDA, 0x38, 0x64, 0xFE, 0xF1, 0x4E}};
inline constexpr GUID  LIBID_ParserUlrichRegEx    = {0x219E4FED, 0x8973, 0x45DC, {0x8A, 0xAD, 0xD2, 0x57, 0x16, 0x02, 0x99, 0xDF}};
inline constexpr CLSID CLSID_ComParserMtdStoma = {0x318E3C45, 0x0A57, 0x4E62, {0x95, 0x32, 0x5E, 0x8D, 0x93, 0xAA, 0x9D, 0x12}};
inline constexpr GUID  LIBID_ParserMtdStoma    = {0x42B07247, 0x705C, 0x4B51, {0xA6, 0xFE, 0xEC, 0x7F, 0xC2, 0x37, 0x5E, 0xB9}};
inline constexpr CLSID CLSID_ComParserTecnoGazRegEx = {0x00B4B295, 0x9B40, 0x4019, {0x8F, 0x37, 0x7F, 0x7C, 0x01, 0x6F, 0xAB, 0x91}};
inline constexpr GUID  LIBID_ParserTecnoGazRegEx    = {0x161232C1, 0xE8D8, 0x4042, {0xB7, 0x0B, 0xBC, 0x63, 0x0D, 0x10, 0x16, 0x0B}};
inline constexpr CLSID CLSID_ComParserNewMedRegEx = {0xD32E2CBD, 0xD3BA, 0x4D37, {0x81, 0x34, 0xF8, 0x3E, 0x3E, 0x06, 0x2A, 0x6A}};
inline constexpr GUID  LIBID_ParserNewMedRegEx    = {0x6BD2F83B, 0x876D, 0x455E, {0x97, 0x9F, 0x59, 0x68, 0x0F, 0xA3, 0x54, 0x16}};
inline constexpr CLSID CLSID_ComParserOlympusRegEx = {0x37D74521, 0x42D5, 0x4709, {0xB2, 0xA2, 0xB3, 0x78, 0x59, 0x9B, 0x87, 0x18}};
inline constexpr GUID  LIBID_ParserOlympusRegEx    = {0xB8604712, 0x2CEA, 0x46FD, {0x98, 0x12, 0xF8, 0xC1, 0x96, 0xE8, 0x44, 0x18}};
inline constexpr CLSID CLSID_ComParserWebecoRegEx = {0x202B3E3A, 0x0A12, 0x414A, {0xA6, 0xBB, 0x98, 0x50, 0xFE, 0xF1, 0x7F, 0xC4}};
inline constexpr GUID  LIBID_ParserWebecoRegEx    = {0xC14BD108, 0x6748, 0x4264, {0x90, 0xDE, 0x97, 0x7B, 0x23, 0xD2, 0x0D, 0xC2}};
inline constexpr CLSID CLSID_ComParserKsgRegEx = {0x4777D301, 0x7457, 0x4EC7, {0xB1, 0x8E, 0x31, 0x9C, 0xD4, 0xF1, 0x67, 0x2B}};
inline constexpr GUID  LIBID_ParserKsgRegEx    = {0x7FF3E65F, 0x9127, 0x477E, {0xAC, 0x34, 0x92, 0x60, 0x07, 0x68, 0x2E, 0x3C}};
inline constexpr CLSID CLSID_ComParserGetingeRegExWd = {0xD8BD2357, 0x58CC, 0x4CD0, {0x81, 0x8B, 0x5B, 0x7B, 0x56, 0xA6, 0x40, 0x47}};
inline constexpr CLSID CLSID_ComParserGetingeRegExGeDe = {0xE4A2D478, 0x0E0A, 0x4AF0, {0x81, 0xAD, 0x14, 0x97, 0x7D, 0x83, 0xF2, 0x42}};
// Parsers that device models name but no module provides yet: a class id
// without an identity row, so nothing registers it, and a device that names
// it gets no parser until the module comes and the row moves up.
inline constexpr CLSID CLSID_ComParserBhtAncient           = {0x77EEDFC6, 0xC9EA, 0x42B8, {0xBB, 0x2C, 0x23, 0x8B, 0xB3, 0x6A, 0x47, 0x12}};
inline constexpr CLSID CLSID_ComParserBhtGeneric           = {0xEF1E4536, 0x62D7, 0x48D5, {0x83, 0x1D, 0x0F, 0xDF, 0x45, 0x23, 0x74, 0xC9}};
inline constexpr CLSID CLSID_ComParserBhtXml               = {0x69A89044, 0xCCD6, 0x4191, {0x85, 0xC6, 0x27, 0xF2, 0xE0, 0x75, 0x92, 0xD1}};
inline constexpr CLSID CLSID_ComParserCantelEndoStore      = {0xE4A1BF05, 0x5DAC, 0x4CB8, {0x80, 0x94, 0x34, 0x04, 0x0A, 0xDF, 0x58, 0x68}};
inline constexpr CLSID CLSID_ComParserCeflaGeneric         = {0x77F9EEB0, 0x4652, 0x4E3A, {0xA6, 0xFA, 0xCE, 0x9C, 0x8A, 0xAA, 0xFF, 0xD3}};
inline constexpr CLSID CLSID_ComParserCisaXml              = {0xBEC7DC95, 0xC0A8, 0x475F, {0x81, 0x2E, 0x48, 0x53, 0x4F, 0x3C, 0x6E, 0x97}};
inline constexpr CLSID CLSID_ComParserDuerrGeneric         = {0x5B3E1327, 0x5608, 0x4B54, {0x82, 0xCB, 0xBA, 0x8A, 0xCB, 0xFA, 0x6B, 0x16}};
inline constexpr CLSID CLSID_ComParserDuerrHc50            = {0x6A6BE38F, 0x7769, 0x4F6E, {0xB2, 0x49, 0xEC, 0xFE, 0x54, 0x31, 0x72, 0x86}};
inline constexpr CLSID CLSID_ComParserDuerrHc90            = {0x0F07242F, 0xD97C, 0x4BC0, {0x91, 0xA2, 0x51, 0xF4, 0xAD, 0x30, 0xEF, 0xCC}};
inline constexpr CLSID CLSID_ComParserEndoTechnikDryMaster = {0x5A6E38DE, 0x3F5A, 0x4613, {0x9C, 0x37, 0x6C, 0x04, 0xF4, 0x62, 0xD4, 0xB5}};
inline constexpr CLSID CLSID_ComParserEntrhalDira          = {0x25FC50C8, 0x3582, 0x4C08, {0x9D, 0x47, 0xCC, 0xA2, 0xEB, 0xA4, 0x77, 0x02}};
inline constexpr CLSID CLSID_ComParserEntrhalSeal          = {0x316EE3AC, 0x75A0, 0x40D5, {0xBA, 0x96, 0x12, 0x23, 0x26, 0x57, 0x67, 0xC5}};
inline constexpr CLSID CLSID_ComParserEnviroFalkOsmose     = {0x2B1C956D, 0x1DA4, 0x4748, {0x98, 0x01, 0x28, 0xEC, 0x30, 0x10, 0xA4, 0x9A}};
inline constexpr CLSID CLSID_ComParserEurondaGeneric       = {0x6E992DA2, 0xB808, 0x4B24, {0xBC, 0x59, 0xE5, 0xE7, 0xB2, 0xAC, 0xED, 0x92}};
inline constexpr CLSID CLSID_ComParserEurondaNextE9        = {0x87135707, 0x455A, 0x402A, {0xA1, 0x71, 0xFD, 0x08, 0x17, 0x15, 0x6F, 0x43}};
inline constexpr CLSID CLSID_ComParserEurondaOvo           = {0x8BA21801, 0x436E, 0x447C, {0xB0, 0xAE, 0x12, 0x75, 0xBA, 0x5D, 0x33, 0x99}};
inline constexpr CLSID CLSID_ComParserEurondaSeal          = {0xC954B432, 0x8226, 0x47BB, {0x8F, 0xBB, 0x92, 0x93, 0x93, 0xDE, 0x51, 0x2C}};
inline constexpr CLSID CLSID_ComParserGetingeSterilizer    = {0xF6D8621F, 0x916E, 0x4A80, {0xAE, 0x9B, 0x7D, 0x0F, 0x6E, 0x5A, 0x37, 0x8A}};
inline constexpr CLSID CLSID_ComParserHawoDiy              = {0xC4B3511F, 0x88DB, 0x4308, {0xA8, 0x25, 0x4B, 0x6E, 0x0B, 0x96, 0x02, 0xAE}};
inline constexpr CLSID CLSID_ComParserHawoGeneric          = {0xD3AC78AE, 0x10E7, 0x416D, {0xAB, 0x90, 0x70, 0xBB, 0x98, 0x54, 0xA6, 0xE6}};
inline constexpr CLSID CLSID_ComParserHawoUsb              = {0x47C1EC5A, 0xBABF, 0x4F71, {0x9C, 0xA8, 0x65, 0x5B, 0x88, 0x92, 0x7B, 0xF4}};
inline constexpr CLSID CLSID_ComParserHawoValiPak          = {0x9DFC1870, 0x0E29, 0x4274, {0xA2, 0x69, 0xB5, 0x27, 0x3A, 0xB8, 0xDD, 0x95}};
inline constexpr CLSID CLSID_ComParserHeraeusGeneric       = {0xD3CE1A5F, 0xD5BF, 0x4D8F, {0x95, 0x37, 0xBE, 0xD7, 0x85, 0xF7, 0x26, 0xEF}};
inline constexpr CLSID CLSID_ComParserHolznerXml           = {0x8405A685, 0x67ED, 0x4D07, {0x9B, 0xA8, 0x6F, 0x81, 0x9C, 0xA3, 0xF0, 0x79}};
inline constexpr CLSID CLSID_ComParserHpMedOpc             = {0x4F44735E, 0x27FD, 0x4DA5, {0x9D, 0x7A, 0x16, 0x97, 0x78, 0x6D, 0x1C, 0x3D}};
inline constexpr CLSID CLSID_ComParserHplGeneric           = {0x702A911B, 0x3CDC, 0x4CBB, {0xBD, 0x85, 0xDF, 0x70, 0xBC, 0xDE, 0xF3, 0x7B}};
inline constexpr CLSID CLSID_ComParserJnJSterradNx         = {0xB83430D6, 0x7055, 0x4C03, {0xAA, 0x33, 0x92, 0x4D, 0xEF, 0x27, 0x5A, 0x78}};
inline constexpr CLSID CLSID_ComParserMelagHtml            = {0xC9CD1218, 0x8A7D, 0x4BBD, {0x9A, 0x99, 0x0F, 0x77, 0xFD, 0x5C, 0xA6, 0x44}};
inline constexpr CLSID CLSID_ComParserMelagSeal2           = {0xD9286CBE, 0xD7A5, 0x41EC, {0x80, 0x2F, 0x5A, 0xCC, 0x81, 0xCE, 0x3F, 0x54}};
inline constexpr CLSID CLSID_ComParserMelagSeal3           = {0x079CD23D, 0xCDA9, 0x4CDF, {0x88, 0xAD, 0xEF, 0x99, 0x2B, 0x6A, 0xF9, 0x47}};
inline constexpr CLSID CLSID_ComParserMmmXml               = {0x0371F2F4, 0xDAE6, 0x4295, {0xA4, 0x2C, 0x8C, 0x5F, 0xB9, 0x5E, 0xC5, 0xE0}};
inline constexpr CLSID CLSID_ComParserMocomGeneric         = {0x298D8A9C, 0x3FD8, 0x4D24, {0xAF, 0x17, 0x9B, 0x07, 0x05, 0x81, 0x97, 0xDC}};
inline constexpr CLSID CLSID_ComParserOlympusEtd           = {0x7CA58E83, 0xE3D9, 0x45AB, {0x86, 0x01, 0xEA, 0x8D, 0xEE, 0x81, 0xA9, 0x12}};
inline constexpr CLSID CLSID_ComParserReverseOsmosis       = {0x1FA61388, 0x9F10, 0x45C7, {0x8A, 0xE8, 0xCC, 0x12, 0x54, 0x57, 0xAE, 0x93}};
inline constexpr CLSID CLSID_ComParserSciCanHydrim         = {0x5EE32913, 0x5573, 0x4912, {0x8A, 0xCE, 0xFE, 0x1A, 0xDC, 0xBF, 0x9B, 0x4E}};
inline constexpr CLSID CLSID_ComParserSciCanStatim         = {0xD5850EAE, 0x89D8, 0x475D, {0xBB, 0x5B, 0xAA, 0xBF, 0xD3, 0x3B, 0x77, 0x78}};
inline constexpr CLSID CLSID_ComParserShpLaboklav          = {0x70176F41, 0x2C5C, 0x4401, {0x96, 0x8A, 0xF7, 0x9A, 0xB0, 0xF9, 0xD0, 0x35}};
inline constexpr CLSID CLSID_ComParserSironaDacMk4         = {0xD8F2ABEF, 0xEBEF, 0x497A, {0xB2, 0xE3, 0xAF, 0xAE, 0x07, 0x76, 0x8A, 0x02}};
inline constexpr CLSID CLSID_ComParserSironaGeneric        = {0x4FE7C45B, 0x5913, 0x46AA, {0xB5, 0x5A, 0xD2, 0x79, 0x4C, 0xA1, 0xA2, 0xE1}};
inline constexpr CLSID CLSID_ComParserSteelCoDsDa          = {0x8B122A9D, 0xBE88, 0x4566, {0x9A, 0x2A, 0x1B, 0x66, 0xC5, 0xEE, 0xE3, 0xA3}};
inline constexpr CLSID CLSID_ComParserSteelcoDataLive      = {0x8CEC1DFC, 0xF985, 0x4402, {0xBE, 0x44, 0x18, 0x52, 0xDC, 0x38, 0x31, 0x40}};
inline constexpr CLSID CLSID_ComParserSystecOpc            = {0x6E69358F, 0x613A, 0x4929, {0x98, 0xC4, 0x5A, 0x3E, 0x8D, 0x78, 0x21, 0xBA}};
inline constexpr CLSID CLSID_ComParserTecnoGazRest         = {0x5C7A294A, 0x9D33, 0x4935, {0xAF, 0x93, 0x17, 0xE2, 0x55, 0xFC, 0xD0, 0xD4}};
inline constexpr CLSID CLSID_ComParserThermoIms            = {0x20F76352, 0x2CBE, 0x4D62, {0x87, 0x3F, 0xF3, 0x39, 0x60, 0x36, 0x0D, 0x73}};
inline constexpr CLSID CLSID_ComParserTuttnauerByteBus     = {0xF2B6C47F, 0xEE2A, 0x4B74, {0x8B, 0xEA, 0xC1, 0x90, 0x0A, 0x97, 0x9E, 0xB0}};
inline constexpr CLSID CLSID_ComParserTuttnauerCat         = {0x3FABBA8C, 0x84A8, 0x44E4, {0xAE, 0xC9, 0x85, 0x65, 0xF6, 0x58, 0x2A, 0xCD}};
inline constexpr CLSID CLSID_ComParserTuttnauerPcs         = {0x2CB9F98F, 0x213A, 0x43FA, {0x85, 0x60, 0xDA, 0xE2, 0x55, 0xEB, 0x97, 0xA7}};
inline constexpr CLSID CLSID_ComParserVavevovizuGeneric    = {0xB7DE78A2, 0xB33C, 0x4496, {0xAE, 0xCA, 0xD6, 0x8D, 0x97, 0xC9, 0x87, 0xF5}};
inline constexpr CLSID CLSID_ComParserWebecoAx             = {0x66F061EB, 0xF9CC, 0x4870, {0x96, 0xD7, 0xB3, 0xE3, 0x30, 0x45, 0xF8, 0x14}};
inline constexpr CLSID CLSID_ComParserWebecoGeneric        = {0x7509309B, 0xF28C, 0x44D1, {0x93, 0xF0, 0x84, 0xF3, 0x2F, 0xB1, 0x35, 0xFA}};
inline constexpr CLSID CLSID_ComParserWhRsData             = {0x6F8FC5D5, 0x2F3B, 0x4BA0, {0xA2, 0xF1, 0x0C, 0x0E, 0xC0, 0x24, 0xA3, 0x44}};
inline constexpr CLSID CLSID_ComParserWnHAssistina         = {0x1E758082, 0x171D, 0x4FA9, {0x93, 0x57, 0xBA, 0xAD, 0x91, 0x24, 0x9D, 0x0C}};
inline constexpr CLSID CLSID_ComParserWnHGeneric           = {0xB65E4154, 0x065D, 0x4540, {0xBC, 0x27, 0x07, 0x23, 0x40, 0x1D, 0xDF, 0xDA}};
inline constexpr CLSID CLSID_ComParserWnHLiLa              = {0x376DABA7, 0x1C04, 0x4FA1, {0x87, 0x73, 0x34, 0x7D, 0x40, 0xCF, 0xF2, 0x94}};
inline constexpr CLSID CLSID_ComParserZaredDgsXml          = {0x6B758A83, 0xD64E, 0x420A, {0xA0, 0xA8, 0xD8, 0xA1, 0x42, 0xDC, 0x74, 0x54}};
inline constexpr CLSID CLSID_ComParserZaredKs              = {0xC7A19410, 0x7105, 0x47FD, {0x88, 0x8F, 0x78, 0x66, 0x49, 0xD4, 0xC6, 0x94}};
inline constexpr CLSID CLSID_ComParserZaredKsXml           = {0x2927F5D4, 0xBE85, 0x4BEF, {0x86, 0xCE, 0x7C, 0x12, 0x93, 0xB0, 0x0E, 0x9F}};
inline constexpr CLSID CLSID_ComParserZaredSerial          = {0x0DFAB033, 0x3979, 0x4923, {0x89, 0x87, 0x6B, 0x4B, 0x24, 0xAD, 0xBD, 0x3C}};
inline constexpr CLSID CLSID_ComParserZaredXkm             = {0xD1C97C1F, 0x32DA, 0x4542, {0x98, 0x04, 0xB0, 0x23, 0x3E, 0x7D, 0xEE, 0xB4}};
inline constexpr CLSID CLSID_ComParserZaredXml             = {0x839A6590, 0xC442, 0x4C23, {0xB6, 0xAE, 0x28, 0x4C, 0xC9, 0x56, 0xF7, 0x57}};
inline constexpr CLSID CLSID_ComParserZirbusGeneric        = {0x6A15AF3E, 0x13F8, 0x4125, {0xA9, 0x24, 0xCB, 0x84, 0x4C, 0xFB, 0xB9, 0x3A}};
// clang-format on

namespace kelo::parsers {

inline constexpr ClassIdentity kParserTuttnauerEdge = {
    &CLSID_ComParserTuttnauerEdge, "Quorvane.Kelo.Parser.Tuttnauer.Edge.1", "Quorvane.Kelo.Parser.Tuttnauer.Edge",
    "Quorvane Kelo Parser Tuttnauer Edge Class", &LIBID_ParserTuttnauerEdge};

inline constexpr ClassIdentity kParserLautenschlaegerGeneric = {
    &CLSID_ComParserLautenschlaegerGeneric, "Quorvane.Kelo.Parser.Lautenschlaeger.Generic.1",
    "Quorvane.Kelo.Parser.Lautenschlaeger.Generic", "Quorvane Kelo Parser Lautenschlaeger Generic Class"};

inline constexpr ClassIdentity kParserQuorvaneDemo = {
    &CLSID_ComParserQuorvaneDemo, "Quorvane.Kelo.Parser.Quorvane.Demo.1", "Quorvane.Kelo.Parser.Quorvane.Demo",
    "Quorvane Kelo Parser Quorvane Demo Class"};

inline constexpr ClassIdentity kParserQuorvaneRegEx = {
    &CLSID_ComParserQuorvaneRegEx, "Quorvane.Kelo.Parser.Quorvane.RegEx.1", "Quorvane.Kelo.Parser.Quorvane.RegEx",
    "Quorvane Kelo Parser Quorvane RegEx Class", &LIBID_ParserQuorvaneRegEx};

inline constexpr ClassIdentity kParserTuttnauerRegEx = {
    &CLSID_ComParserTuttnauerRegEx, "Quorvane.Kelo.Parser.Tuttnauer.RegEx.1", "Quorvane.Kelo.Parser.Tuttnauer.RegEx",
    "Quorvane Kelo Parser Tuttnauer RegEx Class", &LIBID_ParserTuttnauerRegEx};

inline constexpr ClassIdentity kParserSmg = {
    &CLSID_ComParserSmg, "Quorvane.Kelo.Parser.Smeg.Smg.1", "Quorvane.Kelo.Parser.Smeg.Smg",
    "Quorvane Kelo Parser Smeg Smg Class", &LIBID_ParserSmg};

inline constexpr ClassIdentity kParserSmegWd = {
    &CLSID_ComParserSmegWd, "Quorvane.Kelo.Parser.Smeg.Wd.1", "Quorvane.Kelo.Parser.Smeg.Wd",
    "Quorvane Kelo Parser Smeg Wd Class"};

inline constexpr ClassIdentity kParserFaroRegEx = {
    &CLSID_ComParserFaroRegEx, "Quorvane.Kelo.Parser.Faro.RegEx.1", "Quorvane.Kelo.Parser.Faro.RegEx",
    "Quorvane Kelo Parser Faro RegEx Class", &LIBID_ParserFaroRegEx};

inline constexpr ClassIdentity kParserFaroNisea = {
    &CLSID_ComParserFaroNisea, "Quorvane.Kelo.Parser.Faro.Nisea.1", "Quorvane.Kelo.Parser.Faro.Nisea",
    "Quorvane Kelo Parser Faro Nisea Class"};

inline constexpr ClassIdentity kParserFaroVapoorize = {
    &CLSID_ComParserFaroVapoorize, "Quorvane.Kelo.Parser.Faro.Vapoorize.1", "Quorvane.Kelo.Parser.Faro.Vapoorize",
    "Quorvane Kelo Parser Faro Vapoorize Class"};

inline constexpr ClassIdentity kParserCertoClavSteri24 = {
    &CLSID_ComParserCertoClavSteri24, "Quorvane.Kelo.Parser.CertoClav.Steri24.1", "Quorvane.Kelo.Parser.CertoClav.Steri24",
    "Quorvane Kelo Parser CertoClav Steri24 Class"};

inline constexpr ClassIdentity kParserBandelinTrison = {
    &CLSID_ComParserBandelinTrison, "Quorvane.Kelo.Parser.Bandelin.Trison.1", "Quorvane.Kelo.Parser.Bandelin.Trison",
    "Quorvane Kelo Parser Bandelin Trison Class"};

inline constexpr ClassIdentity kParserAsx = {
    &CLSID_ComParserAsx, "Quorvane.Kelo.Parser.Aeskulap.Asx.1", "Quorvane.Kelo.Parser.Aeskulap.Asx",
    "Quorvane Kelo Parser Aeskulap Asx Class"};

inline constexpr ClassIdentity kParserSciCanRegEx = {
    &CLSID_ComParserSciCanRegEx, "Quorvane.Kelo.Parser.SciCan.RegEx.1", "Quorvane.Kelo.Parser.SciCan.RegEx",
    "Quorvane Kelo Parser SciCan RegEx Class", &LIBID_ParserSciCanRegEx};

inline constexpr ClassIdentity kParserSauterRegEx = {
    &CLSID_ComParserSauterRegEx, "Quorvane.Kelo.Parser.Sauter.RegEx.1", "Quorvane.Kelo.Parser.Sauter.RegEx",
    "Quorvane Kelo Parser Sauter RegEx Class", &LIBID_ParserSauterRegEx};

inline constexpr ClassIdentity kParserSteelCoDs50 = {
    &CLSID_ComParserSteelCoDs50, "Quorvane.Kelo.Parser.SteelCo.Ds50.1", "Quorvane.Kelo.Parser.SteelCo.Ds50",
    "Quorvane Kelo Parser SteelCo Ds50 Class"};

inline constexpr ClassIdentity kParserSteelCoDrs50 = {
    &CLSID_ComParserSteelCoDrs50, "Quorvane.Kelo.Parser.SteelCo.Drs50.1", "Quorvane.Kelo.Parser.SteelCo.Drs50",
    "Quorvane Kelo Parser SteelCo Drs50 Class"};

inline constexpr ClassIdentity kParserBelimedRegEx = {
    &CLSID_ComParserBelimedRegEx, "Quorvane.Kelo.Parser.Belimed.RegEx.1", "Quorvane.Kelo.Parser.Belimed.RegEx",
    "Quorvane Kelo Parser Belimed RegEx Class", &LIBID_ParserBelimedRegEx};

inline constexpr ClassIdentity kParserIcs = {
    &CLSID_ComParserIcs, "Quorvane.Kelo.Parser.Belimed.Ics.1", "Quorvane.Kelo.Parser.Belimed.Ics",
    "Quorvane Kelo Parser Belimed Ics Class", &LIBID_ParserIcs};

inline constexpr ClassIdentity kParserGetingeRegExPacs = {
    &CLSID_ComParserGetingeRegExPacs, "Quorvane.Kelo.Parser.Getinge.RegEx.Pacs.1",
    "Quorvane.Kelo.Parser.Getinge.RegEx.Pacs", "Quorvane Kelo Parser Getinge RegEx Pacs Class", &LIBID_ParserGetingeRegEx};

inline constexpr ClassIdentity kParserIcMedicalCde = {
    &CLSID_ComParserIcMedicalCde, "Quorvane.Kelo.Parser.IcMedical.Cde.1", "Quorvane.Kelo.Parser.IcMedical.Cde",
    "Quorvane Kelo Parser IcMedical Cde Class", &LIBID_ParserIcMedicalCde};

inline constexpr ClassIdentity kParserJnjNx100 = {
    &CLSID_ComParserJnjNx100, "Quorvane.Kelo.Parser.JnJ.Nx100.1", "Quorvane.Kelo.Parser.JnJ.Nx100",
    "Quorvane Kelo Parser JnJ Nx100 Class"};

inline constexpr ClassIdentity kParserTbtPlusTeam = {
    &CLSID_ComParserTbtPlusTeam, "Quorvane.Kelo.Parser.TbtMedical.PlusTeam.1", "Quorvane.Kelo.Parser.TbtMedical.PlusTeam",
    "Quorvane Kelo Parser TbtMedical PlusTeam Class"};

inline constexpr ClassIdentity kParserSironaDacTouchText = {
    &CLSID_ComParserSironaDacTouchText, "Quorvane.Kelo.Parser.Sirona.DacTouchText.1",
    "Quorvane.Kelo.Parser.Sirona.DacTouchText", "Quorvane Kelo Parser Sirona DacTouchText Class"};

inline constexpr ClassIdentity kParserAtOsAwd = {
    &CLSID_ComParserAtOsAwd, "Quorvane.Kelo.Parser.AtOs.Awd.1", "Quorvane.Kelo.Parser.AtOs.Awd",
    "Quorvane Kelo Parser AtOs Awd Class"};

inline constexpr ClassIdentity kParserMelagGeneric = {
    &CLSID_ComParserMelagGeneric, "Quorvane.Kelo.Parser.Melag.Generic.1", "Quorvane.Kelo.Parser.Melag.Generic",
    "Quorvane Kelo Parser Melag Generic Class"};

inline constexpr ClassIdentity kParserMelagNetBox = {
    &CLSID_ComParserMelagNetBox, "Quorvane.Kelo.Parser.Melag.NetBox.1", "Quorvane.Kelo.Parser.Melag.NetBox",
    "Quorvane Kelo Parser Melag NetBox Class"};

inline constexpr ClassIdentity kParserMelagPremium = {
    &CLSID_ComParserMelagPremium, "Quorvane.Kelo.Parser.Melag.Premium.1", "Quorvane.Kelo.Parser.Melag.Premium",
    "Quorvane Kelo Parser Melag Premium Class"};

inline constexpr ClassIdentity kParserMelagSeal = {
    &CLSID_ComParserMelagSeal, "Quorvane.Kelo.Parser.Melag.Seal.1", "Quorvane.Kelo.Parser.Melag.Seal",
    "Quorvane Kelo Parser Melag Seal Class"};

inline constexpr ClassIdentity kParserXyGeneric = {
    &CLSID_ComParserXyGeneric, "Quorvane.Kelo.Parser.Promotion.Generic.1", "Quorvane.Kelo.Parser.Promotion.Generic",
    "Quorvane Kelo Parser Promotion Generic Class", &LIBID_ParserXyGeneric};

inline constexpr ClassIdentity kParserHolznerGeneric = {
    &CLSID_ComParserHolznerGeneric, "Quorvane.Kelo.Parser.Holzner.Generic.1", "Quorvane.Kelo.Parser.Holzner.Generic",
    "Quorvane Kelo Parser Holzner Generic Class"};
inline constexpr ClassIdentity kParserMelagText = {
    &CLSID_ComParserMelagText, "Quorvane.Kelo.Parser.Melag.Text.1", "Quorvane.Kelo.Parser.Melag.Text",
    "Quorvane Kelo Parser Melag Text Class"};

inline constexpr ClassIdentity kParserDacGeneric = {
    &CLSID_ComParserDacGeneric, "Quorvane.Kelo.Parser.Sirona.Dac.1", "Quorvane.Kelo.Parser.Sirona.Dac",
    "Quorvane Kelo Parser Sirona DAC Class", &LIBID_ParserDacGeneric};

inline constexpr ClassIdentity kParserJnJGeneric = {
    &CLSID_ComParserJnJGeneric, "Quorvane.Kelo.Parser.JnJ.Generic.1", "Quorvane.Kelo.Parser.JnJ.Generic",
    "Quorvane Kelo Parser Johnson & Johnson Generic Class", &LIBID_ParserJnJGeneric};

inline constexpr ClassIdentity kParserAeskulapText = {
    &CLSID_ComParserAeskulapText, "Quorvane.Kelo.Parser.Aeskulap.Text.1", "Quorvane.Kelo.Parser.Aeskulap.Text",
    "Quorvane Kelo Parser Aeskulap Text Class", &LIBID_ParserAeskulapText};

inline constexpr ClassIdentity kParserSatelecText = {
    &CLSID_ComParserSatelecText, "Quorvane.Kelo.Parser.Satelec.Text.1", "Quorvane.Kelo.Parser.Satelec.Text",
    "Quorvane Kelo Parser Satelec Text Class", &LIBID_ParserSatelecText};

inline constexpr ClassIdentity kParserGetingeText = {
    &CLSID_ComParserGetingeText, "Quorvane.Kelo.Parser.Getinge.Text.1", "Quorvane.Kelo.Parser.Getinge.Text",
    "Quorvane Kelo Parser Getinge Text Class", &LIBID_ParserGetingeText};

inline constexpr ClassIdentity kParserMediSafeGeneric = {
    &CLSID_ComParserMediSafeGeneric, "Quorvane.Kelo.Parser.MediSafe.Generic.1", "Quorvane.Kelo.Parser.MediSafe.Generic",
    "Quorvane Kelo Parser MediSafe Generic Class", &LIBID_ParserMediSafeGeneric};

inline constexpr ClassIdentity kParserZaredPrfGeneric = {
    &CLSID_ComParserZaredPrfGeneric, "Quorvane.Kelo.Parser.ZaredPrf.Generic.1", "Quorvane.Kelo.Parser.ZaredPrf.Generic",
    "Quorvane Kelo Parser ZaredPrf Generic Class"};

inline constexpr ClassIdentity kParserHmcHv = {
    &CLSID_ComParserHmcHv, "Quorvane.Kelo.Parser.Hmc.Hv.1", "Quorvane.Kelo.Parser.Hmc.Hv",
    "Quorvane Kelo Parser Hmc Hv Class"};

inline constexpr ClassIdentity kParserHmcHg = {
    &CLSID_ComParserHmcHg, "Quorvane.Kelo.Parser.Hmc.Hg.1", "Quorvane.Kelo.Parser.Hmc.Hg",
    "Quorvane Kelo Parser Hmc Hg Class"};

inline constexpr ClassIdentity kParserFaroGeneric = {
    &CLSID_ComParserFaroGeneric, "Quorvane.Kelo.Parser.Faro.Generic.1", "Quorvane.Kelo.Parser.Faro.Generic",
    "Quorvane Kelo Parser Faro Generic Class"};

inline constexpr ClassIdentity kParserPmGeneric = {
    &CLSID_ComParserPmGeneric, "Quorvane.Kelo.Parser.PrestigeMedical.Generic.1",
    "Quorvane.Kelo.Parser.PrestigeMedical.Generic", "Quorvane Kelo Parser PrestigeMedical Generic Class"};
inline constexpr ClassIdentity kParserUlrichRegEx = {
    &CLSID_ComParserUlrichRegEx, "Quorvane.Kelo.Parser.Ulrich.RegEx.1", "Quorvane.Kelo.Parser.Ulrich.RegEx",
    "Quorvane Kelo Parser Ulrich RegEx Class", &LIBID_ParserUlrichRegEx};

inline constexpr ClassIdentity kParserMtdStoma = {
    &CLSID_ComParserMtdStoma, "Quorvane.Kelo.Parser.Mtd.Stoma.1", "Quorvane.Kelo.Parser.Mtd.Stoma",
    "Quorvane Kelo Parser Mtd Stoma Class", &LIBID_ParserMtdStoma};

inline constexpr ClassIdentity kParserTecnoGazRegEx = {
    &CLSID_ComParserTecnoGazRegEx, "Quorvane.Kelo.Parser.TecnoGaz.RegEx.1", "Quorvane.Kelo.Parser.TecnoGaz.RegEx",
    "Quorvane Kelo Parser TecnoGaz RegEx Class", &LIBID_ParserTecnoGazRegEx};

inline constexpr ClassIdentity kParserNewMedRegEx = {
    &CLSID_ComParserNewMedRegEx, "Quorvane.Kelo.Parser.NewMed.RegEx.1", "Quorvane.Kelo.Parser.NewMed.RegEx",
    "Quorvane Kelo Parser NewMed RegEx Class", &LIBID_ParserNewMedRegEx};

inline constexpr ClassIdentity kParserOlympusRegEx = {
    &CLSID_ComParserOlympusRegEx, "Quorvane.Kelo.Parser.Olympus.RegEx.1", "Quorvane.Kelo.Parser.Olympus.RegEx",
    "Quorvane Kelo Parser Olympus RegEx Class", &LIBID_ParserOlympusRegEx};

inline constexpr ClassIdentity kParserWebecoRegEx = {
    &CLSID_ComParserWebecoRegEx, "Quorvane.Kelo.Parser.Webeco.RegEx.1", "Quorvane.Kelo.Parser.Webeco.RegEx",
    "Quorvane Kelo Parser Webeco RegEx Class", &LIBID_ParserWebecoRegEx};

inline constexpr ClassIdentity kParserKsgRegEx = {
    &CLSID_ComParserKsgRegEx, "Quorvane.Kelo.Parser.Ksg.RegEx.1", "Quorvane.Kelo.Parser.Ksg.RegEx",
    "Quorvane Kelo Parser Ksg RegEx Class", &LIBID_ParserKsgRegEx};

inline constexpr ClassIdentity kParserGetingeRegExWd = {
    &CLSID_ComParserGetingeRegExWd, "Quorvane.Kelo.Parser.Getinge.RegEx.Wd.1", "Quorvane.Kelo.Parser.Getinge.RegEx.Wd",
    "Quorvane Kelo Parser Getinge RegEx Wd Class", &LIBID_ParserGetingeRegEx};

inline constexpr ClassIdentity kParserGetingeRegExGeDe = {
    &CLSID_ComParserGetingeRegExGeDe, "Quorvane.Kelo.Parser.Getinge.RegEx.GeDe.1", "Quorvane.Kelo.Parser.Getinge.RegEx.GeDe",
    "Quorvane Kelo Parser Getinge RegEx GeDe Class", &LIBID_ParserGetingeRegEx};

// The "Parser" section (IParser::WriteParserInfo); its class text is compared exactly.
inline constexpr const char* kClassParserSection = "{E3DB2C09-0199-44E3-AEE7-126BC577A304}";
inline constexpr const char* kNameParserSection = "Parser";

}  // namespace kelo::parsers
