// Identities of the parser classes: their class ids, type libraries, ProgIDs
// and class texts as each module registers them, and the section in which
// every parser describes itself below a device storage.
#pragma once

#include "contracts/class_identity.h"
#include "platform/base/guid.h"

// clang-format off
namespace kelo::parsers {

// Holds the COM identities of the parser classes in two layers, as constants with no code that
// runs. The first block spells out the raw class, type library and interface ids. The second
// builds ClassIdentity rows, each from the address of a class id, two ProgIDs, a class text and,
// where the class has a library, the address of that library's id. A row can only point at ids
// declared above it. Interface ids stay out of the rows, so code that needs one names its
// constant. Two texts for the parser section of a device storage close the header.
inline constexpr CLSID CLSID_ComParserTuttnauerEdge = {0x52A48984, 0x610F, 0x4EB6, {0xAB, 0x5D, 0xB7, 0x0A, 0xCE, 0x13, 0xF4, 0xBC}};
// The registry's text form of a GUID is these parts in order: the three numbers, then the eight
// bytes split two and six. This one reads {71A35555-143E-4C79-A689-64C2976C5FC9}. Leading zeros
// must be kept, so a byte 0x05 becomes 05 in the text.
inline constexpr GUID  LIBID_ParserTuttnauerEdge    = {0x71A35555, 0x143E, 0x4C79, {0xA6, 0x89, 0x64, 0xC2, 0x97, 0x6C, 0x5F, 0xC9}};
// The interface id of the TuttnauerEdge group under another short name. A search for the class
// name does not find it, and no row refers to it, so its place beside the class is what shows the
// pairing.
inline constexpr IID   IID_IParserTue = {0xB01F6CE3, 0xD193, 0x4E0B, {0xA5, 0x8B, 0xF8, 0x0A, 0x3E, 0x06, 0x7B, 0xF0}};
// No type library id is declared for this class, so its row further down stops after the class
// text. The same holds for the other groups that consist of a class id and an interface id only.
inline constexpr CLSID CLSID_ComParserLautenschlaegerGeneric = {0x86C6825C, 0xD80D, 0x403C, {0xAD, 0xFD, 0x83, 0x44, 0x76, 0x70, 0x08, 0x4B}};
// On Windows CLSID and IID are both names for GUID, so the compiler accepts an interface id where
// a class id is expected. The prefix of the constant is what keeps the roles apart.
inline constexpr IID   IID_IParserLautenschlaegerGeneric = {0xA74F5D7D, 0x2A70, 0x4DB7, {0xA3, 0xC0, 0xBE, 0xE4, 0x38, 0xBD, 0x0C, 0x4F}};
// A class id is also kept outside the program, in the registry of a machine where the module is
// registered and wherever a device names its parser. A new value therefore makes a new class, and
// old entries go on naming the old one.
inline constexpr CLSID CLSID_ComParserQuorvaneDemo = {0xC90D3596, 0x083F, 0x4E99, {0xA6, 0xB8, 0xDA, 0x5A, 0xBE, 0xE3, 0x46, 0xA2}};
inline constexpr IID   IID_IParserQuorvaneDemo = {0xC978DC6B, 0x058C, 0x4047, {0xAB, 0x57, 0x48, 0x30, 0xAB, 0xFF, 0x49, 0x25}};
// Shares the fourth part of its ProgID with the QuorvaneDemo, QuorvaneSm and
// QuorvaneManuallyOperated classes, but its type library is used by its own row only.
inline constexpr CLSID CLSID_ComParserQuorvaneRegEx = {0xCBBC31DD, 0xAF6F, 0x4686, {0x92, 0xB9, 0x03, 0x4A, 0xC5, 0x43, 0x29, 0x23}};
// Declared as GUID because COM has no separate type name for a library id. A row takes its address
// as the fifth item, which may be left out.
inline constexpr GUID  LIBID_ParserQuorvaneRegEx    = {0xF7ABC955, 0xF0C6, 0x47F1, {0xA7, 0xC9, 0x44, 0xF8, 0xF8, 0x25, 0x23, 0x82}};
inline constexpr IID   IID_IParserQuorvaneRegEx = {0x36D4A5F5, 0x6F70, 0x4AD3, {0x95, 0x9A, 0xE5, 0x9B, 0xC4, 0x27, 0x33, 0x60}};
// Five class ids start with Tuttnauer. Edge, RegEx and ByteBus have a library each, while Cat and
// Pcs near the end of the block share LIBID_ParserTuttnauerSystec.
inline constexpr CLSID CLSID_ComParserTuttnauerRegEx = {0x4499180A, 0x08F0, 0x498D, {0xB4, 0x34, 0x36, 0xD2, 0x05, 0xFA, 0x77, 0xDA}};
inline constexpr GUID  LIBID_ParserTuttnauerRegEx    = {0x5A4B13BF, 0x3FE9, 0x43BB, {0x8F, 0x9D, 0x84, 0xB2, 0xC8, 0xF8, 0x53, 0xBF}};
inline constexpr IID   IID_IParserTuttnauerRegEx = {0x9C893FD0, 0xE091, 0x4C7C, {0xAE, 0x70, 0x05, 0x58, 0xF1, 0xEE, 0xBA, 0x07}};
// The constants of this group leave out a name part that the texts carry: the ProgID in the row
// has Smeg before Smg.
inline constexpr CLSID CLSID_ComParserSmg = {0xD40A0DAE, 0x921F, 0x4708, {0x9A, 0x4E, 0x9B, 0x50, 0x7D, 0x42, 0x5C, 0x1E}};
inline constexpr GUID  LIBID_ParserSmg    = {0x28526809, 0x6343, 0x4D13, {0x95, 0x88, 0xB2, 0x62, 0x33, 0x56, 0xBF, 0xF3}};
inline constexpr IID   IID_IParserSmg = {0xA437BD3B, 0x0F09, 0x48BA, {0xB0, 0x2F, 0x53, 0x87, 0xC0, 0x08, 0x8A, 0x44}};
// Has no library, and its row does not borrow LIBID_ParserSmg although both ProgIDs have the same
// fourth part. A common name prefix says nothing here about a common library.
inline constexpr CLSID CLSID_ComParserSmegWd = {0x771B0994, 0xEDD5, 0x4D82, {0xB5, 0x7A, 0x3D, 0x00, 0xDC, 0xBB, 0x43, 0xFF}};
inline constexpr IID   IID_IParserSmegWd = {0xB7EF42ED, 0x6F83, 0x4070, {0x87, 0x5B, 0x08, 0xE6, 0xD3, 0xF2, 0xA4, 0x30}};
// Of the four Faro classes this is the one with a type library; Nisea, Vapoorize and Generic are
// described without one.
inline constexpr CLSID CLSID_ComParserFaroRegEx = {0x9192B499, 0xD729, 0x4E2C, {0x81, 0xBC, 0x06, 0x3F, 0x98, 0x02, 0xA1, 0x52}};
inline constexpr GUID  LIBID_ParserFaroRegEx    = {0x48F77C42, 0xF5EF, 0x451E, {0x90, 0xB8, 0x65, 0x94, 0x4A, 0xD3, 0xAB, 0x80}};
// Belongs to the FaroRegEx group by its place; the name does not say so. Renaming the constant
// would touch the code that uses it, but not the value that COM clients hold.
inline constexpr IID   IID_IParserFax = {0x3BB3027D, 0x1501, 0x4F95, {0x93, 0xF1, 0x5E, 0xD6, 0x7A, 0xEE, 0xB3, 0x91}};
inline constexpr CLSID CLSID_ComParserFaroNisea = {0x7C89B1BE, 0xC9FA, 0x4E03, {0x82, 0x69, 0xD3, 0x2A, 0xEC, 0xA8, 0xC8, 0x47}};
inline constexpr IID   IID_IParserFaroNisea = {0xA9643F57, 0x30D1, 0x45A9, {0x99, 0x0C, 0x8B, 0x4B, 0xEF, 0x35, 0x95, 0x96}};
// The ProgID repeats this spelling, and a ProgID is looked up as text, so other letters there
// would make a different name.
inline constexpr CLSID CLSID_ComParserFaroVapoorize = {0xDB8D668A, 0xF557, 0x483F, {0xB9, 0x0F, 0x97, 0x0A, 0x02, 0xE7, 0x3E, 0x49}};
inline constexpr IID   IID_IParserFaroVapoorize = {0x44755B60, 0x8300, 0x450C, {0xA9, 0x76, 0x70, 0x78, 0xBE, 0x4B, 0x76, 0xE1}};
// The ProgID ends in Steri24.1, which is version 1 of Steri24 and not a number 24.1.
inline constexpr CLSID CLSID_ComParserCertoClavSteri24 = {0xC12B60AF, 0x1150, 0x4E7B, {0x83, 0xB5, 0xA9, 0xEE, 0x1C, 0x19, 0x0E, 0x4E}};
inline constexpr IID   IID_IParserCertoClavSteri24 = {0x04D830DE, 0x6B8F, 0x46DB, {0x82, 0xCD, 0x87, 0xA4, 0x5A, 0x6A, 0x4A, 0x7A}};
inline constexpr CLSID CLSID_ComParserBandelinTrison = {0xD0EC8D41, 0x7968, 0x4BA1, {0x91, 0xFD, 0x99, 0x84, 0xFD, 0xE5, 0x64, 0x77}};
inline constexpr IID   IID_IParserBandelinTrison = {0xE0659384, 0x6458, 0x4931, {0xBE, 0x31, 0xAD, 0x73, 0xC9, 0x82, 0xE8, 0xE1}};
// The ProgID files this class under the same fourth part as AeskulapText, but the two are
// separate: AeskulapText has a type library and this one has none.
inline constexpr CLSID CLSID_ComParserAsx = {0xF8EEDADB, 0x7CEA, 0x4D20, {0xAB, 0xAB, 0xCE, 0x75, 0x46, 0x9A, 0x96, 0x7B}};
inline constexpr IID   IID_IParserAsx = {0x93410BCA, 0x27A8, 0x4187, {0xA5, 0x1D, 0x89, 0xAA, 0xE6, 0x9B, 0x91, 0xBD}};
// Two more SciCan class ids, Hydrim and Statim, stand near the end of the block without a library,
// an interface or a row.
inline constexpr CLSID CLSID_ComParserSciCanRegEx = {0xD4DEEAD1, 0xED34, 0x4C3B, {0xB7, 0x5B, 0x07, 0xB8, 0xC9, 0xD3, 0x6C, 0x36}};
inline constexpr GUID  LIBID_ParserSciCanRegEx    = {0x5BAC21B1, 0xB864, 0x414D, {0x83, 0x16, 0x20, 0x61, 0x10, 0xA1, 0xA4, 0xCD}};
inline constexpr IID   IID_IParserSciCanRegEx = {0x51776D00, 0x3B8E, 0x4940, {0xA1, 0xB8, 0x56, 0x46, 0x24, 0x15, 0xE8, 0xA5}};
inline constexpr CLSID CLSID_ComParserSauterRegEx = {0xB6553A2F, 0xC925, 0x433F, {0x91, 0x3A, 0x81, 0xDA, 0x23, 0x61, 0xA0, 0x4C}};
inline constexpr GUID  LIBID_ParserSauterRegEx    = {0xCB9E3A59, 0xCA04, 0x42B2, {0xAE, 0xB9, 0x0F, 0x13, 0x29, 0x95, 0x84, 0x44}};
inline constexpr IID   IID_IParserSauterRegEx = {0xE836566C, 0x1585, 0x44F4, {0xB5, 0x04, 0xEB, 0xD0, 0x5B, 0x50, 0xC5, 0xD7}};
// Ds50 and Drs50 differ by one letter but have unrelated ids. A mix-up between the two compiles,
// since both are CLSID constants, and would put the id of one class under the ProgID of the other.
inline constexpr CLSID CLSID_ComParserSteelCoDs50 = {0x408CEF43, 0xEE2B, 0x4B74, {0x87, 0xD5, 0x73, 0x88, 0x23, 0x69, 0xE2, 0x16}};
inline constexpr IID   IID_IParserSteelCoDs50 = {0x627E9127, 0x1751, 0x4109, {0x9F, 0xC9, 0xB6, 0xF2, 0x1D, 0xE1, 0xF1, 0x80}};
inline constexpr CLSID CLSID_ComParserSteelCoDrs50 = {0xBF319D04, 0xB10E, 0x4BB3, {0x8C, 0xD6, 0x34, 0x52, 0x66, 0x36, 0x8E, 0x31}};
inline constexpr IID   IID_IParserSteelCoDrs50 = {0xB7F9CF36, 0x29E3, 0x400E, {0x8D, 0x89, 0xBA, 0xD5, 0xBD, 0xDF, 0x9B, 0x7A}};
inline constexpr CLSID CLSID_ComParserBelimedRegEx = {0x4DE88E7A, 0x307B, 0x4027, {0xB4, 0x15, 0x31, 0x6F, 0x21, 0xC4, 0x5E, 0x10}};
inline constexpr GUID  LIBID_ParserBelimedRegEx    = {0x56C49951, 0x54E4, 0x4FA2, {0x8C, 0xDB, 0x61, 0x21, 0x0F, 0x23, 0x3C, 0xCD}};
inline constexpr IID   IID_IParserBelimedRegEx = {0x2FF1770B, 0x5133, 0x4C08, {0xBC, 0x28, 0x6A, 0x97, 0x64, 0x4F, 0x89, 0x57}};
// The row places this class beside BelimedRegEx by the fourth part of its ProgID, a part the
// constant does not carry. Each of the two has its own library and interface.
inline constexpr CLSID CLSID_ComParserIcs = {0x2251564F, 0xD0E0, 0x49E6, {0xA3, 0xA1, 0x90, 0x1E, 0x47, 0x89, 0x64, 0x02}};
inline constexpr GUID  LIBID_ParserIcs    = {0x9A84D58A, 0x7A0C, 0x4229, {0xAA, 0x24, 0xC7, 0x4E, 0x16, 0x88, 0x3B, 0x34}};
inline constexpr IID   IID_IParserIcs = {0x830263A2, 0x78C3, 0x45E2, {0x99, 0x14, 0xDC, 0xEA, 0x7C, 0xFC, 0xA3, 0xB6}};
// One of three classes around one library: Pacs here, Wd and GeDe further down after the Ksg
// group. The class id and the texts are what tell their rows apart.
inline constexpr CLSID CLSID_ComParserGetingeRegExPacs = {0x8D84AE18, 0x3669, 0x4954, {0x80, 0x44, 0xE6, 0x97, 0x01, 0xE3, 0xAD, 0x8E}};
// The name carries no variant because three rows take this address. A change of the value reaches
// the Pacs, Wd and GeDe rows together.
inline constexpr GUID  LIBID_ParserGetingeRegEx         = {0x37705B19, 0xB4B1, 0x45AE, {0x81, 0x6D, 0x2F, 0x7C, 0xCC, 0xCF, 0x65, 0x89}};
// The single interface id declared for the three GetingeRegEx classes. It names no variant; to
// know which of the three is meant, code has to look at the class id.
inline constexpr IID   IID_IParserGetingeRegEx = {0x21400BDC, 0x72CD, 0x487B, {0xB4, 0x1D, 0xDE, 0x5D, 0x40, 0x4A, 0xE3, 0xC8}};
inline constexpr CLSID CLSID_ComParserIcMedicalCde = {0x8203FC4C, 0x6F57, 0x431A, {0xA4, 0x88, 0x78, 0xE1, 0x52, 0xE7, 0xAB, 0x81}};
inline constexpr GUID  LIBID_ParserIcMedicalCde    = {0x2AD7C4B6, 0x8780, 0x4B44, {0x91, 0x08, 0x24, 0x85, 0x82, 0xF7, 0x60, 0x20}};
inline constexpr IID   IID_IParserIcMedicalCde = {0xD9702858, 0x2D13, 0x466B, {0xB8, 0x77, 0xA6, 0x86, 0xDE, 0x13, 0xFD, 0x0B}};
// Written Jnj here, but JnJ in the JnJGeneric and JnJSterradNx constants and in the ProgIDs of all
// three. C++ names are case-sensitive, so a search that minds case finds one spelling and misses
// the other.
inline constexpr CLSID CLSID_ComParserJnjNx100 = {0xCB239EED, 0xAE3F, 0x47F8, {0xB0, 0xD3, 0x99, 0x44, 0xA8, 0x20, 0xAA, 0x8D}};
inline constexpr IID   IID_IParserJnjNx100 = {0x92E892A5, 0x3237, 0x41F5, {0xB0, 0x17, 0xB8, 0xA5, 0xCC, 0xE6, 0xFF, 0xA0}};
// Two name parts run together: the ProgID in the row has TbtMedical as its fourth part and
// PlusTeam as its fifth.
inline constexpr CLSID CLSID_ComParserTbtPlusTeam = {0x7C1B0E98, 0x87A2, 0x48C2, {0x84, 0xAF, 0xA2, 0xCB, 0x18, 0xA0, 0x3A, 0x99}};
inline constexpr IID   IID_IParserTbtPlusTeam = {0x1B148791, 0x558A, 0x4F4E, {0x8A, 0xE5, 0xC5, 0x79, 0xEB, 0xD5, 0x59, 0x55}};
// Four classes have Sirona as the fourth part of their ProgID. This one has no type library; the
// Mk4, Dac and Generic ones have one each.
inline constexpr CLSID CLSID_ComParserSironaDacTouchText = {0x1E3BD0D9, 0x886D, 0x47C7, {0xA4, 0x11, 0xD6, 0x70, 0x20, 0xF1, 0x59, 0xC5}};
inline constexpr IID   IID_IParserSironaDacTouchText = {0xF5EAB499, 0x12A0, 0x48DF, {0xB7, 0xD3, 0x48, 0x5A, 0x07, 0x6F, 0x99, 0x28}};
inline constexpr CLSID CLSID_ComParserAtOsAwd = {0xB1555BD4, 0x5ED8, 0x402D, {0xB8, 0xB2, 0x14, 0xF8, 0x03, 0xC2, 0x61, 0xBF}};
inline constexpr IID   IID_IParserAtOsAwd = {0xD2439989, 0xFB59, 0x4768, {0xB4, 0xC8, 0x48, 0x10, 0xF6, 0x7E, 0xB9, 0x05}};
// Eight Melag classes are spread over the block. Generic, NetBox, Premium, Seal and Text have no
// type library; Html, Seal2 and Seal3 have one each.
inline constexpr CLSID CLSID_ComParserMelagGeneric = {0x81DB4AEE, 0xBFFF, 0x4F0A, {0xBE, 0x46, 0x77, 0x7A, 0xAE, 0x56, 0xFF, 0x8F}};
inline constexpr IID   IID_IParserMelagGeneric = {0xCCF4EE71, 0x3A18, 0x42F8, {0x92, 0xC6, 0x84, 0x26, 0x44, 0xA3, 0x26, 0xF6}};
inline constexpr CLSID CLSID_ComParserMelagNetBox = {0x3AC99B84, 0x568F, 0x4D42, {0x94, 0x89, 0x9F, 0x19, 0x12, 0x57, 0xEA, 0x6D}};
inline constexpr IID   IID_IParserMelagNetBox = {0xDC5C3607, 0x8C7B, 0x44C6, {0x8E, 0xAB, 0x9F, 0x46, 0x24, 0xA4, 0x05, 0x47}};
inline constexpr CLSID CLSID_ComParserMelagPremium = {0x21AA7592, 0xE2DB, 0x4B8B, {0x96, 0x43, 0xC1, 0xC7, 0x50, 0xB2, 0xFA, 0x20}};
inline constexpr IID   IID_IParserMelagPremium = {0x3227EA40, 0x0D80, 0x4D5B, {0x83, 0x0F, 0x69, 0xAD, 0x57, 0xDB, 0xAD, 0x3A}};
// Seal2 and Seal3 further down are not later versions of this class in the COM sense. Each has its
// own class id, interface id and version-independent ProgID, and each is version 1 of itself, so a
// lookup of Seal does not lead to them.
inline constexpr CLSID CLSID_ComParserMelagSeal = {0x80928521, 0x1E37, 0x4C03, {0x91, 0xF3, 0xF8, 0x22, 0x3E, 0x19, 0x45, 0x12}};
inline constexpr IID   IID_IParserMelagSeal = {0x3D82C242, 0x682D, 0x4CE2, {0xBA, 0xC4, 0xC1, 0x3A, 0x42, 0xC7, 0x60, 0xA1}};
// XyGeneric occurs in the C++ names only. The ProgIDs and the class text say Promotion, so that is
// the word to look for in a registry.
inline constexpr CLSID CLSID_ComParserXyGeneric = {0x5DDACCFA, 0xA5C2, 0x4624, {0x93, 0x1D, 0xAA, 0x5A, 0xDD, 0x29, 0x11, 0x62}};
inline constexpr GUID  LIBID_ParserXyGeneric    = {0xE182BEB1, 0x8B9D, 0x42E7, {0xA7, 0xBB, 0x7F, 0xDF, 0xC7, 0x12, 0x1B, 0xB5}};
inline constexpr IID   IID_IParserXyGeneric = {0x67688308, 0xA361, 0x4DC9, {0xB0, 0x11, 0xA7, 0xC5, 0x81, 0x43, 0x28, 0x33}};
// Separate from HolznerXml further down, which has its own class and interface ids and also a
// library; this class has none.
inline constexpr CLSID CLSID_ComParserHolznerGeneric = {0xF933E6C4, 0xF372, 0x41CE, {0x9F, 0x05, 0x37, 0x13, 0x25, 0xC2, 0xB4, 0xFF}};
inline constexpr IID   IID_IParserHolznerGeneric = {0x9511D21F, 0x9CD2, 0x44FF, {0x95, 0xDA, 0x95, 0x00, 0xDB, 0x8A, 0x70, 0x54}};
inline constexpr CLSID CLSID_ComParserMelagText = {0x1AAC2070, 0x3343, 0x427E, {0x9A, 0xD0, 0xA8, 0x92, 0x8A, 0x44, 0x1D, 0xE9}};
inline constexpr IID   IID_IParserMelagText = {0x5B7FDF14, 0x0677, 0x4C5E, {0xBD, 0xA3, 0x7C, 0x36, 0x3A, 0x66, 0x26, 0xED}};
// DacGeneric is the name in the constants only. The ProgID has Dac as its last part before the
// version, with no Generic in it.
inline constexpr CLSID CLSID_ComParserDacGeneric = {0x7504DB26, 0x2E32, 0x443D, {0x8D, 0xF2, 0xFD, 0xCC, 0x89, 0x84, 0x1C, 0x26}};
inline constexpr GUID  LIBID_ParserDacGeneric    = {0xCDD4153E, 0xF353, 0x4698, {0x88, 0xAF, 0x9A, 0x34, 0xA7, 0x72, 0xFE, 0x95}};
inline constexpr IID   IID_IParserDacGeneric = {0x7ED66F6A, 0x7551, 0x469F, {0xA2, 0x10, 0x3A, 0x46, 0xA9, 0x23, 0xAA, 0x78}};
// The class, library and interface ids of this group are equal except in the first number, which
// ends in 151, 141 and 150. A search has to take in that whole number: ACB7C15 fits both the class
// and the interface.
inline constexpr CLSID CLSID_ComParserJnJGeneric = {0xACB7C151, 0x8817, 0x11DA, {0xAF, 0xFA, 0x00, 0xE0, 0x7D, 0x72, 0x66, 0xA6}};
inline constexpr GUID  LIBID_ParserJnJGeneric    = {0xACB7C141, 0x8817, 0x11DA, {0xAF, 0xFA, 0x00, 0xE0, 0x7D, 0x72, 0x66, 0xA6}};
inline constexpr IID   IID_IParserJnJGeneric = {0xACB7C150, 0x8817, 0x11DA, {0xAF, 0xFA, 0x00, 0xE0, 0x7D, 0x72, 0x66, 0xA6}};
inline constexpr CLSID CLSID_ComParserAeskulapText = {0xCED12226, 0x6835, 0x4C83, {0xB9, 0xF4, 0xCE, 0x4E, 0x3E, 0x68, 0x83, 0x71}};
inline constexpr GUID  LIBID_ParserAeskulapText    = {0xAAB36D31, 0xB774, 0x45B5, {0xA5, 0x65, 0xB5, 0x11, 0xAC, 0x84, 0x3C, 0x8C}};
inline constexpr IID   IID_IParserAeskulapText = {0x96D21C4C, 0x1135, 0x45E4, {0x8E, 0x4B, 0x50, 0x03, 0xBC, 0x6A, 0xCE, 0xBE}};
inline constexpr CLSID CLSID_ComParserSatelecText = {0x3A706DFC, 0xB6C4, 0x4205, {0xA3, 0x2A, 0x05, 0x61, 0xA9, 0x06, 0x64, 0x1B}};
inline constexpr GUID  LIBID_ParserSatelecText    = {0x8BB8A932, 0x1ED1, 0x40F3, {0x97, 0xB6, 0x6D, 0x2F, 0x37, 0x55, 0xFB, 0xFA}};
inline constexpr IID   IID_IParserSatelecText = {0xCF5975D0, 0xEF58, 0x4BC9, {0x97, 0xF8, 0x59, 0xAD, 0x8A, 0xA8, 0x38, 0xDB}};
// Not part of the library that the three GetingeRegEx classes share; this class has a library and
// an interface of its own.
inline constexpr CLSID CLSID_ComParserGetingeText = {0xCBFB4180, 0x3844, 0x4260, {0x85, 0xBE, 0xBE, 0x7E, 0xA8, 0x69, 0x82, 0x2E}};
inline constexpr GUID  LIBID_ParserGetingeText    = {0xD0AA91DE, 0x2872, 0x4183, {0x89, 0x62, 0x70, 0x21, 0x67, 0x58, 0x85, 0x82}};
inline constexpr IID   IID_IParserGetingeText = {0xB8356ACF, 0xBBD5, 0x4895, {0xB6, 0x6C, 0x56, 0x18, 0x19, 0xBA, 0x54, 0x7D}};
inline constexpr CLSID CLSID_ComParserMediSafeGeneric = {0x217E9833, 0x47B0, 0x47D9, {0x92, 0xC7, 0xEB, 0x36, 0x6D, 0x74, 0x37, 0xAE}};
inline constexpr GUID  LIBID_ParserMediSafeGeneric    = {0x36905E1B, 0x17A7, 0x4DED, {0xAB, 0x57, 0xA9, 0xB6, 0xA5, 0x84, 0xA4, 0x13}};
inline constexpr IID   IID_IParserMediSafeGeneric = {0xAC9EB599, 0x9D86, 0x4B54, {0xA6, 0x91, 0x41, 0xF3, 0x6E, 0x6D, 0xB4, 0x6D}};
// The fourth part of this ProgID is ZaredPrf, while the Ks, Xml, Dgs and Xkm rows have Zared
// there. A search for Zared followed by a dot therefore misses this class.
inline constexpr CLSID CLSID_ComParserZaredPrfGeneric = {0xE579D9E5, 0xE71D, 0x4CEE, {0xAE, 0xC3, 0xAF, 0x23, 0xE1, 0x05, 0xFC, 0x2B}};
inline constexpr IID   IID_IParserZaredPrfGeneric = {0x84C72136, 0xC2D9, 0x44E7, {0x96, 0xEF, 0xA9, 0x2D, 0xDA, 0xC9, 0x25, 0x18}};
// Hv and Hg differ in the last letter only, in the constants, the ProgIDs and the class texts
// alike. Their ids have unrelated values and are the surer thing to compare.
inline constexpr CLSID CLSID_ComParserHmcHv = {0xBFA8E2CE, 0x5128, 0x4495, {0xB4, 0x31, 0x01, 0xA1, 0xA5, 0x5A, 0x71, 0xD8}};
inline constexpr IID   IID_IParserHmcHv = {0xBD425CBB, 0x271F, 0x4351, {0xBE, 0x55, 0x70, 0x11, 0xCA, 0x71, 0x08, 0x04}};
inline constexpr CLSID CLSID_ComParserHmcHg = {0x122F1768, 0xBEE6, 0x4938, {0xAB, 0x29, 0xA0, 0xC6, 0x63, 0xF3, 0x1E, 0x16}};
inline constexpr IID   IID_IParserHmcHg = {0xC35EA180, 0x0B11, 0x4DA9, {0xA3, 0x73, 0x47, 0x53, 0xB7, 0x17, 0x66, 0x4F}};
// The class text in the row writes Sm out in words, while the ProgID keeps Sm. A lookup by ProgID
// needs the short form.
inline constexpr CLSID CLSID_ComParserQuorvaneSm = {0x54B3F37D, 0xFF03, 0x4C38, {0x82, 0x0A, 0x53, 0x75, 0xD0, 0x0F, 0x15, 0x60}};
inline constexpr GUID  LIBID_ParserQuorvaneSm    = {0x62936288, 0x9548, 0x4047, {0x8F, 0xFA, 0x02, 0xF7, 0x79, 0x89, 0xB2, 0xC4}};
inline constexpr IID   IID_IParserQuorvaneSm = {0xD409CAC6, 0x82AB, 0x499C, {0xA5, 0xA5, 0x56, 0xF0, 0x5B, 0x71, 0xF7, 0xF6}};
inline constexpr CLSID CLSID_ComParserFaroGeneric = {0x696507C2, 0xAD75, 0x4A21, {0x8F, 0xCC, 0x42, 0x4D, 0x27, 0xF2, 0xC2, 0xB4}};
inline constexpr IID   IID_IParserFaroGeneric = {0x5439DD4C, 0x9A79, 0x40FF, {0x96, 0xA1, 0xD5, 0x8D, 0xDF, 0xC3, 0x61, 0x5C}};
// Pm is short in the constants alone. The ProgIDs and the class text give the full words, so a
// registry search for Pm does not find this class.
inline constexpr CLSID CLSID_ComParserPmGeneric = {0xD6CC8F82, 0x6BEB, 0x44B4, {0x8C, 0xF5, 0x14, 0xE3, 0x75, 0xC4, 0x40, 0x12}};
inline constexpr IID   IID_IParserPmGeneric = {0x369D2E44, 0x06EB, 0x4276, {0xBB, 0xD6, 0x75, 0x66, 0xE5, 0x38, 0x35, 0x89}};
// RegEx is a part of the class name in groups such as this one and no link between them: the
// Ulrich, NewMed, Olympus and Ksg classes have a library and an interface each.
inline constexpr CLSID CLSID_ComParserUlrichRegEx = {0xC68F4190, 0x5130, 0x48D1, {0x94, 0x51, 0xDA, 0x38, 0x64, 0xFE, 0xF1, 0x4E}};
inline constexpr GUID  LIBID_ParserUlrichRegEx    = {0x219E4FED, 0x8973, 0x45DC, {0x8A, 0xAD, 0xD2, 0x57, 0x16, 0x02, 0x99, 0xDF}};
inline constexpr IID   IID_IParserUlrichRegEx = {0xC17629A2, 0x9C31, 0x4B3A, {0xB8, 0x59, 0xAB, 0x40, 0xD9, 0x11, 0x05, 0x82}};
inline constexpr CLSID CLSID_ComParserMtdStoma = {0x318E3C45, 0x0A57, 0x4E62, {0x95, 0x32, 0x5E, 0x8D, 0x93, 0xAA, 0x9D, 0x12}};
inline constexpr GUID  LIBID_ParserMtdStoma    = {0x42B07247, 0x705C, 0x4B51, {0xA6, 0xFE, 0xEC, 0x7F, 0xC2, 0x37, 0x5E, 0xB9}};
inline constexpr IID   IID_IParserMtdStoma = {0xD212CE30, 0x3A4B, 0x4AA2, {0x86, 0xD0, 0xBE, 0xCD, 0xE5, 0x52, 0xF2, 0x21}};
// TecnoGazRest further down is a second class with its own class, library and interface ids, so
// registering one of them says nothing about the other.
inline constexpr CLSID CLSID_ComParserTecnoGazRegEx = {0x00B4B295, 0x9B40, 0x4019, {0x8F, 0x37, 0x7F, 0x7C, 0x01, 0x6F, 0xAB, 0x91}};
inline constexpr GUID  LIBID_ParserTecnoGazRegEx    = {0x161232C1, 0xE8D8, 0x4042, {0xB7, 0x0B, 0xBC, 0x63, 0x0D, 0x10, 0x16, 0x0B}};
inline constexpr IID   IID_IParserTecnoGazRegEx = {0x433A3B9E, 0xCCC1, 0x40FD, {0xA5, 0xC1, 0xBB, 0xC1, 0xFE, 0x1B, 0x1E, 0x3B}};
inline constexpr CLSID CLSID_ComParserNewMedRegEx = {0xD32E2CBD, 0xD3BA, 0x4D37, {0x81, 0x34, 0xF8, 0x3E, 0x3E, 0x06, 0x2A, 0x6A}};
inline constexpr GUID  LIBID_ParserNewMedRegEx    = {0x6BD2F83B, 0x876D, 0x455E, {0x97, 0x9F, 0x59, 0x68, 0x0F, 0xA3, 0x54, 0x16}};
inline constexpr IID   IID_IParserNewMedRegEx = {0x1670C0A9, 0x56EC, 0x4863, {0x99, 0xDD, 0x34, 0x61, 0x62, 0xCA, 0x33, 0x86}};
inline constexpr CLSID CLSID_ComParserOlympusRegEx = {0x37D74521, 0x42D5, 0x4709, {0xB2, 0xA2, 0xB3, 0x78, 0x59, 0x9B, 0x87, 0x18}};
inline constexpr GUID  LIBID_ParserOlympusRegEx    = {0xB8604712, 0x2CEA, 0x46FD, {0x98, 0x12, 0xF8, 0xC1, 0x96, 0xE8, 0x44, 0x18}};
inline constexpr IID   IID_IParserOlympusRegEx = {0xF87C711C, 0x0A55, 0x4023, {0x9E, 0xB1, 0xA0, 0x9D, 0x20, 0x95, 0x92, 0xF2}};
// Three Webeco class ids exist. RegEx and Generic have a library and an interface each, while Ax
// near the end of the block is a class id alone.
inline constexpr CLSID CLSID_ComParserWebecoRegEx = {0x202B3E3A, 0x0A12, 0x414A, {0xA6, 0xBB, 0x98, 0x50, 0xFE, 0xF1, 0x7F, 0xC4}};
inline constexpr GUID  LIBID_ParserWebecoRegEx    = {0xC14BD108, 0x6748, 0x4264, {0x90, 0xDE, 0x97, 0x7B, 0x23, 0xD2, 0x0D, 0xC2}};
inline constexpr IID   IID_IParserWebecoRegEx = {0x72228B01, 0xC330, 0x4FDD, {0x8C, 0xE0, 0x0C, 0xE7, 0x16, 0xD3, 0x4B, 0x4C}};
inline constexpr CLSID CLSID_ComParserKsgRegEx = {0x4777D301, 0x7457, 0x4EC7, {0xB1, 0x8E, 0x31, 0x9C, 0xD4, 0xF1, 0x67, 0x2B}};
inline constexpr GUID  LIBID_ParserKsgRegEx    = {0x7FF3E65F, 0x9127, 0x477E, {0xAC, 0x34, 0x92, 0x60, 0x07, 0x68, 0x2E, 0x3C}};
inline constexpr IID   IID_IParserKsgRegEx = {0x02BBD9E4, 0xBE73, 0x4468, {0x82, 0x0A, 0x04, 0x3A, 0x99, 0x14, 0x54, 0x64}};
// No library or interface line stands beside this id because the Pacs group above declares both.
// The row takes LIBID_ParserGetingeRegEx.
inline constexpr CLSID CLSID_ComParserGetingeRegExWd = {0xD8BD2357, 0x58CC, 0x4CD0, {0x81, 0x8B, 0x5B, 0x7B, 0x56, 0xA6, 0x40, 0x47}};
// Last of the three classes around LIBID_ParserGetingeRegEx. One more variant would need a new
// class id and new ProgIDs, but could point to the same library.
inline constexpr CLSID CLSID_ComParserGetingeRegExGeDe = {0xE4A2D478, 0x0E0A, 0x4AF0, {0x81, 0xAD, 0x14, 0x97, 0x7D, 0x83, 0xF2, 0x42}};
// Three more classes have WnH in their ProgID: Assistina, LiLa and RsData, whose constants begin
// with Wh instead.
inline constexpr CLSID CLSID_ComParserWnHGeneric = {0xB65E4154, 0x065D, 0x4540, {0xBC, 0x27, 0x07, 0x23, 0x40, 0x1D, 0xDF, 0xDA}};
inline constexpr GUID  LIBID_ParserWnHGeneric    = {0x95CE9A69, 0x898F, 0x422F, {0xB9, 0x62, 0x3E, 0x67, 0x6A, 0xFC, 0x46, 0x6E}};
inline constexpr IID   IID_IParserWnHGeneric = {0x1A754024, 0x62C4, 0x4202, {0x88, 0x95, 0x46, 0x14, 0xC1, 0x2B, 0x9C, 0xCE}};
// The constants say Wh, the ProgID says WnH and the class text joins two letters with an
// ampersand. No fixed rule turns one spelling into another, so each has to be written out.
inline constexpr CLSID CLSID_ComParserWhRsData = {0x6F8FC5D5, 0x2F3B, 0x4BA0, {0xA2, 0xF1, 0x0C, 0x0E, 0xC0, 0x24, 0xA3, 0x44}};
inline constexpr GUID  LIBID_ParserWhRsData    = {0x985FC7EC, 0x072E, 0x4AA5, {0x8B, 0x77, 0xA3, 0x25, 0xD1, 0xAA, 0xBF, 0x52}};
inline constexpr IID   IID_IParserWhRsData     = {0x51776D00, 0x3B8E, 0x4940, {0xA1, 0xB8, 0x56, 0x46, 0x24, 0x15, 0xE8, 0xA5}};
// The three BHT classes share one type library; the Xml class answers the
// Generic class's interface.
inline constexpr CLSID CLSID_ComParserBhtGeneric = {0xEF1E4536, 0x62D7, 0x48D5, {0x83, 0x1D, 0x0F, 0xDF, 0x45, 0x23, 0x74, 0xC9}};
// Uses the library of the Generic class but has an interface id of its own, IID_IParserBhtAncient.
inline constexpr CLSID CLSID_ComParserBhtAncient = {0x77EEDFC6, 0xC9EA, 0x42B8, {0xBB, 0x2C, 0x23, 0x8B, 0xB3, 0x6A, 0x47, 0x12}};
// Neither a library nor an interface constant carries the Xml name, so a search for BhtXml ends at
// this id and its row.
inline constexpr CLSID CLSID_ComParserBhtXml     = {0x69A89044, 0xCCD6, 0x4191, {0x85, 0xC6, 0x27, 0xF2, 0xE0, 0x75, 0x92, 0xD1}};
inline constexpr GUID  LIBID_ParserBhtGeneric    = {0xA6F0A8CF, 0xD0D1, 0x4234, {0x98, 0x8C, 0xE8, 0xEA, 0xFE, 0x0E, 0xFC, 0xFA}};
inline constexpr IID   IID_IParserBhtGeneric     = {0xFECF0DB1, 0x31C2, 0x4D0D, {0x8D, 0x73, 0xF1, 0x99, 0xB8, 0xC6, 0xA2, 0xBF}};
inline constexpr IID   IID_IParserBhtAncient     = {0xA1B9642D, 0x4A64, 0x49D6, {0x91, 0xB3, 0x6B, 0xE3, 0xEE, 0x6F, 0xD4, 0xF7}};
inline constexpr CLSID CLSID_ComParserMocomGeneric = {0x298D8A9C, 0x3FD8, 0x4D24, {0xAF, 0x17, 0x9B, 0x07, 0x05, 0x81, 0x97, 0xDC}};
inline constexpr GUID  LIBID_ParserMocomGeneric    = {0xCA1671A9, 0x6D33, 0x4B1C, {0x82, 0x65, 0xFA, 0x88, 0x61, 0x5B, 0xDC, 0x22}};
// Goes with the MocomGeneric class and library above; the shortened name hides it from a search
// for Mocom.
inline constexpr IID   IID_IParserMcGeneric = {0x4C3FA932, 0x713F, 0x45F9, {0x8C, 0x13, 0xD0, 0x10, 0x4B, 0x79, 0xCE, 0xE3}};
inline constexpr CLSID CLSID_ComParserHeraeusGeneric = {0xD3CE1A5F, 0xD5BF, 0x4D8F, {0x95, 0x37, 0xBE, 0xD7, 0x85, 0xF7, 0x26, 0xEF}};
inline constexpr GUID  LIBID_ParserHeraeusGeneric    = {0xBD86BC22, 0xEBCB, 0x4921, {0x82, 0x5E, 0x27, 0x7E, 0xAE, 0xA6, 0x30, 0x0C}};
inline constexpr IID   IID_IParserHeraeusGeneric = {0xC7510EA4, 0x3CD5, 0x429C, {0xA3, 0x65, 0x98, 0xE7, 0x70, 0x1E, 0xCA, 0xBC}};
inline constexpr CLSID CLSID_ComParserThermoIms = {0x20F76352, 0x2CBE, 0x4D62, {0x87, 0x3F, 0xF3, 0x39, 0x60, 0x36, 0x0D, 0x73}};
inline constexpr GUID  LIBID_ParserThermoIms    = {0x35FC313A, 0x518A, 0x48C5, {0x8C, 0x41, 0x93, 0x2D, 0x77, 0x74, 0xAF, 0x21}};
inline constexpr IID   IID_IParserThermoIms = {0x6FB25F11, 0xA9F6, 0x4E56, {0xB3, 0x61, 0x90, 0x13, 0x59, 0x0B, 0xEB, 0x7D}};
inline constexpr CLSID CLSID_ComParserCeflaGeneric = {0x77F9EEB0, 0x4652, 0x4E3A, {0xA6, 0xFA, 0xCE, 0x9C, 0x8A, 0xAA, 0xFF, 0xD3}};
inline constexpr GUID  LIBID_ParserCeflaGeneric    = {0xFB3B0FC4, 0x5B40, 0x46C7, {0x91, 0x35, 0x06, 0x3E, 0xDD, 0x4F, 0x26, 0x9D}};
inline constexpr IID   IID_IParserCeflaGeneric = {0x7B143066, 0xD7A3, 0x45E2, {0x9F, 0x71, 0xB1, 0x8C, 0x94, 0x4F, 0x9C, 0x9D}};
inline constexpr CLSID CLSID_ComParserWebecoGeneric = {0x7509309B, 0xF28C, 0x44D1, {0x93, 0xF0, 0x84, 0xF3, 0x2F, 0xB1, 0x35, 0xFA}};
inline constexpr GUID  LIBID_ParserWebecoGeneric    = {0xCCFBF02B, 0x4F81, 0x4619, {0xBD, 0xFB, 0x25, 0x17, 0x75, 0xAF, 0x7B, 0x9C}};
inline constexpr IID   IID_IParserWebecoGeneric = {0x0AB0423C, 0x0860, 0x4C92, {0x84, 0xDB, 0x2B, 0x44, 0xAE, 0x9C, 0x46, 0x76}};
inline constexpr CLSID CLSID_ComParserHamoModBus = {0x9F57EE3F, 0xD484, 0x4C72, {0x90, 0x74, 0x51, 0x88, 0xAF, 0x10, 0xA6, 0x39}};
inline constexpr GUID  LIBID_ParserHamoModBus    = {0x50DE820A, 0xA02A, 0x406A, {0x9E, 0x02, 0xE5, 0xFF, 0xFB, 0xA8, 0xBF, 0x62}};
inline constexpr IID   IID_IParserHamoModBus = {0x34B6F2F9, 0x36B8, 0x4D80, {0x95, 0x5A, 0x9B, 0x86, 0xDD, 0xB5, 0xD4, 0xD8}};
inline constexpr CLSID CLSID_ComParserJumoGeneric = {0xB0756119, 0xE81C, 0x49C3, {0xB4, 0xD0, 0x8B, 0x65, 0xE2, 0x1D, 0x4C, 0x22}};
inline constexpr GUID  LIBID_ParserJumoGeneric    = {0x9F65E628, 0x61D2, 0x4AF6, {0xB5, 0x06, 0xCF, 0x0D, 0x69, 0x2F, 0xBC, 0x2A}};
inline constexpr IID   IID_IParserJumoGeneric = {0xBDCD6387, 0x804A, 0x47F1, {0xB7, 0xA9, 0x7B, 0xE5, 0x37, 0x89, 0x20, 0x51}};
inline constexpr CLSID CLSID_ComParserEnviroFalkOsmose = {0x2B1C956D, 0x1DA4, 0x4748, {0x98, 0x01, 0x28, 0xEC, 0x30, 0x10, 0xA4, 0x9A}};
inline constexpr GUID  LIBID_ParserEnviroFalkOsmose    = {0x19F26E2F, 0xA7C6, 0x45F5, {0x9E, 0xC0, 0x10, 0x73, 0x8A, 0xBF, 0xA3, 0x1D}};
// The class and library ids put EnviroFalk before Osmose, as the ProgID does; this name turns the
// two around.
inline constexpr IID   IID_IParserOsmoseEnviroFalk = {0x2A13C168, 0x4A2E, 0x4458, {0x89, 0x52, 0x99, 0xA9, 0xFF, 0x15, 0x15, 0x24}};
// Euronda covers four class ids, NextE9, Generic, Seal and Ovo, each with its own library and
// interface.
inline constexpr CLSID CLSID_ComParserEurondaNextE9 = {0x87135707, 0x455A, 0x402A, {0xA1, 0x71, 0xFD, 0x08, 0x17, 0x15, 0x6F, 0x43}};
inline constexpr GUID  LIBID_ParserEurondaNextE9    = {0xAC3ECD7B, 0x8709, 0x4A48, {0xBE, 0x3C, 0x2E, 0x15, 0x9D, 0x8B, 0x9E, 0x84}};
inline constexpr IID   IID_IParserEurondaNextE9 = {0x06D94253, 0x56B6, 0x466A, {0xA5, 0xEB, 0x33, 0x27, 0x7B, 0x43, 0xA6, 0x76}};
inline constexpr CLSID CLSID_ComParserSironaGeneric = {0x4FE7C45B, 0x5913, 0x46AA, {0xB5, 0x5A, 0xD2, 0x79, 0x4C, 0xA1, 0xA2, 0xE1}};
inline constexpr GUID  LIBID_ParserSironaGeneric    = {0xA690F725, 0xE2E0, 0x4357, {0x9C, 0x58, 0x10, 0x5C, 0x6F, 0xB6, 0x24, 0xA7}};
inline constexpr IID   IID_IParserSironaGeneric = {0xF59C1852, 0x8CEC, 0x4790, {0x98, 0x3B, 0x5D, 0x56, 0x26, 0xD6, 0xD3, 0xAB}};
// Nx here and Nx100 higher up are different classes with unrelated ids. This one has a type
// library, JnjNx100 has none.
inline constexpr CLSID CLSID_ComParserJnJSterradNx = {0xB83430D6, 0x7055, 0x4C03, {0xAA, 0x33, 0x92, 0x4D, 0xEF, 0x27, 0x5A, 0x78}};
inline constexpr GUID  LIBID_ParserJnJSterradNx    = {0xE0A6E593, 0x0F5C, 0x449B, {0xAE, 0xF2, 0xA7, 0x9A, 0xE2, 0x2A, 0xD1, 0x96}};
inline constexpr IID   IID_IParserJnJSterradNx    = {0xAAFFFE96, 0xDBE6, 0x4C9F, {0x88, 0xFA, 0x60, 0x11, 0x1B, 0xA9, 0x1A, 0x12}};
inline constexpr CLSID CLSID_ComParserEurondaGeneric = {0x6E992DA2, 0xB808, 0x4B24, {0xBC, 0x59, 0xE5, 0xE7, 0xB2, 0xAC, 0xED, 0x92}};
inline constexpr GUID  LIBID_ParserEurondaGeneric    = {0xD16B2CBF, 0x3D57, 0x44EE, {0x95, 0xCE, 0x5E, 0x63, 0x06, 0x51, 0x54, 0x9B}};
inline constexpr IID   IID_IParserEurondaGeneric = {0x588BF616, 0x032E, 0x437F, {0x91, 0xA1, 0xBE, 0x29, 0x1F, 0x01, 0x0F, 0x7B}};
inline constexpr CLSID CLSID_ComParserBiotoolGeneric = {0x88D6B4E4, 0xC9A2, 0x481A, {0xB4, 0x80, 0xB2, 0x6C, 0xFA, 0xF2, 0xCA, 0x10}};
inline constexpr GUID  LIBID_ParserBiotoolGeneric    = {0xC39F86C9, 0x3992, 0x48BB, {0xAA, 0xFC, 0x37, 0x86, 0x4F, 0x9F, 0x82, 0x01}};
inline constexpr IID   IID_IParserBiotoolGeneric = {0xB6BCBD06, 0x7E57, 0x4783, {0x92, 0x18, 0x36, 0x81, 0x9F, 0xF0, 0xD8, 0xF9}};
// Not one of the Hawo classes that share LIBID_ParserHawoGeneric: Usb brings its own library and
// interface.
inline constexpr CLSID CLSID_ComParserHawoUsb = {0x47C1EC5A, 0xBABF, 0x4F71, {0x9C, 0xA8, 0x65, 0x5B, 0x88, 0x92, 0x7B, 0xF4}};
inline constexpr GUID  LIBID_ParserHawoUsb    = {0x78FC9FC4, 0xADA2, 0x463D, {0x9A, 0x33, 0x99, 0x79, 0x20, 0xD8, 0x95, 0x9A}};
inline constexpr IID   IID_IParserHawoUsb = {0xAF31C5C1, 0x8E29, 0x45BF, {0xA6, 0xF0, 0xA5, 0x2B, 0x6A, 0x1C, 0xA6, 0xF8}};
// Seal is a name part in several groups, among them this one, Melag and Euronda. The fourth part
// of the ProgID keeps them apart, so Seal by itself is not a unique key.
inline constexpr CLSID CLSID_ComParserEntrhalSeal = {0x316EE3AC, 0x75A0, 0x40D5, {0xBA, 0x96, 0x12, 0x23, 0x26, 0x57, 0x67, 0xC5}};
inline constexpr GUID  LIBID_ParserEntrhalSeal    = {0xAB9338E7, 0xA5AB, 0x4A51, {0xBA, 0xB3, 0x98, 0xDB, 0xD5, 0xC0, 0xFF, 0xAA}};
inline constexpr IID   IID_IParserEntrhalSeal = {0x19F64AED, 0xE03B, 0x425F, {0x80, 0xE1, 0x95, 0x36, 0x0F, 0x09, 0x58, 0x70}};
// Has a counterpart further down, ZaredKsXml. The two share no id, so a device that names this
// class id does not mean the other class.
inline constexpr CLSID CLSID_ComParserZaredKs = {0xC7A19410, 0x7105, 0x47FD, {0x88, 0x8F, 0x78, 0x66, 0x49, 0xD4, 0xC6, 0x94}};
inline constexpr GUID  LIBID_ParserZaredKs    = {0x1BCC3D24, 0x71BE, 0x44C2, {0x8E, 0xAE, 0xB5, 0x2A, 0x71, 0xC5, 0x50, 0x28}};
inline constexpr IID   IID_IParserZaredKs = {0x38A8A93A, 0x5804, 0x4677, {0x90, 0xCA, 0xD2, 0x6B, 0x55, 0xD2, 0x9F, 0x2C}};
inline constexpr CLSID CLSID_ComParserEurondaSeal = {0xC954B432, 0x8226, 0x47BB, {0x8F, 0xBB, 0x92, 0x93, 0x93, 0xDE, 0x51, 0x2C}};
inline constexpr GUID  LIBID_ParserEurondaSeal    = {0xC6819B05, 0xBFD2, 0x459A, {0x91, 0xDD, 0xA4, 0x4B, 0x22, 0x14, 0x23, 0x0C}};
inline constexpr IID   IID_IParserEurondaSeal = {0x1080E0A7, 0x8FF0, 0x4CC7, {0x82, 0x35, 0x48, 0x3F, 0x73, 0x8C, 0xC1, 0x97}};
// Seal2 has a type library where Seal has none, so the row of one cannot be turned into the row of
// the other by changing the name alone.
inline constexpr CLSID CLSID_ComParserMelagSeal2 = {0xD9286CBE, 0xD7A5, 0x41EC, {0x80, 0x2F, 0x5A, 0xCC, 0x81, 0xCE, 0x3F, 0x54}};
inline constexpr GUID  LIBID_ParserMelagSeal2    = {0xD00EC0E0, 0xD4B9, 0x4D9E, {0x93, 0xD3, 0x68, 0x5C, 0x87, 0x2A, 0x50, 0x6D}};
inline constexpr IID   IID_IParserMelagSeal2 = {0x6EECEFFD, 0xCFED, 0x464E, {0xBC, 0x95, 0xED, 0x38, 0x1B, 0x7F, 0xA2, 0xF9}};
// Dira and Seal have the same fourth part in their ProgIDs but separate libraries and interfaces.
inline constexpr CLSID CLSID_ComParserEntrhalDira = {0x25FC50C8, 0x3582, 0x4C08, {0x9D, 0x47, 0xCC, 0xA2, 0xEB, 0xA4, 0x77, 0x02}};
inline constexpr GUID  LIBID_ParserEntrhalDira    = {0x7A491BC1, 0xCE3A, 0x4DC8, {0xA7, 0x95, 0xE9, 0x3A, 0xF1, 0x8A, 0x8D, 0x94}};
inline constexpr IID   IID_IParserEntrhalDira = {0x2989C592, 0xBCA3, 0x4FE9, {0x8E, 0xC7, 0xE7, 0x4B, 0x55, 0xD3, 0x68, 0xD5}};

inline constexpr CLSID CLSID_ComParserHawoGeneric = {0xD3AC78AE, 0x10E7, 0x416D, {0xAB, 0x90, 0x70, 0xBB, 0x98, 0x54, 0xA6, 0xE6}};
inline constexpr CLSID CLSID_ComParserHawoDiy     = {0xC4B3511F, 0x88DB, 0x4308, {0xA8, 0x25, 0x4B, 0x6E, 0x0B, 0x96, 0x02, 0xAE}};
inline constexpr CLSID CLSID_ComParserHawoValiPak = {0x9DFC1870, 0x0E29, 0x4274, {0xA2, 0x69, 0xB5, 0x27, 0x3A, 0xB8, 0xDD, 0x95}};
inline constexpr GUID  LIBID_ParserHawoGeneric    = {0xDBFB484F, 0xCC96, 0x498D, {0xA5, 0xCB, 0x44, 0x3E, 0xD5, 0x6D, 0xE0, 0x2B}};
// The three Duerr classes have one interface between them; the Hawo Generic, Diy and ValiPak
// classes have one library between them but an interface id each.
inline constexpr IID   IID_IParserHawoGeneric     = {0xF32834DE, 0xAD5F, 0x4DA3, {0x80, 0xF1, 0xA0, 0xEE, 0xAE, 0x05, 0xA1, 0xCC}};
inline constexpr IID   IID_IParserHawoDiy         = {0x44BA77A6, 0xF46A, 0x4FA5, {0xB6, 0x4F, 0x07, 0x64, 0x53, 0x2F, 0x10, 0xD4}};
inline constexpr IID   IID_IParserHawoValiPak     = {0x3414CFCA, 0x9FA4, 0x490F, {0xA7, 0xB8, 0x32, 0x4B, 0xAB, 0xDD, 0x21, 0x47}};
// The constant says KsXml, the ProgID says Xml.Ks. In a sorted list of ProgIDs this class
// therefore stands among the Zared.Xml names and not beside Zared.Ks.
inline constexpr CLSID CLSID_ComParserZaredKsXml = {0x2927F5D4, 0xBE85, 0x4BEF, {0x86, 0xCE, 0x7C, 0x12, 0x93, 0xB0, 0x0E, 0x9F}};
inline constexpr GUID  LIBID_ParserZaredKsXml    = {0x400320C7, 0x345E, 0x45F3, {0xB3, 0x10, 0x7C, 0x95, 0x7A, 0xB1, 0x7D, 0xFD}};
inline constexpr IID   IID_IParserZaredKsXml = {0x8382E8A7, 0x4D8F, 0x4471, {0x9B, 0x18, 0x29, 0xA7, 0x53, 0x4A, 0x4B, 0xA5}};
// Written Steelco with a small c in the constants and the texts, while the Ds50, Drs50 and DsDa
// ids write SteelCo. Registry keys are found without regard to case, but C++ names are not.
inline constexpr CLSID CLSID_ComParserSteelcoDataLive = {0x8CEC1DFC, 0xF985, 0x4402, {0xBE, 0x44, 0x18, 0x52, 0xDC, 0x38, 0x31, 0x40}};
inline constexpr GUID  LIBID_ParserSteelcoDataLive    = {0xDAEE6602, 0x9417, 0x49F1, {0xAE, 0x1B, 0x86, 0x58, 0xDA, 0xAB, 0xEE, 0xD0}};
inline constexpr IID   IID_IParserSteelcoDataLive = {0x5E4CCDE0, 0x6FD0, 0x4A91, {0xB8, 0xA8, 0x84, 0xAD, 0x9C, 0x04, 0x2A, 0x39}};

inline constexpr CLSID CLSID_ComParserHolznerXml = {0x8405A685, 0x67ED, 0x4D07, {0x9B, 0xA8, 0x6F, 0x81, 0x9C, 0xA3, 0xF0, 0x79}};
inline constexpr GUID  LIBID_ParserHolznerXml    = {0xA0DB4E25, 0xC15E, 0x4413, {0x98, 0x79, 0x1E, 0xD8, 0xA9, 0xDB, 0x50, 0x22}};
inline constexpr IID   IID_IParserHolznerXml = {0xEB1F369F, 0x791D, 0x4145, {0x9E, 0xC7, 0xDB, 0x6E, 0x54, 0xF5, 0xAC, 0xB6}};

inline constexpr CLSID CLSID_ComParserTecnoGazRest = {0x5C7A294A, 0x9D33, 0x4935, {0xAF, 0x93, 0x17, 0xE2, 0x55, 0xFC, 0xD0, 0xD4}};
inline constexpr GUID  LIBID_ParserTecnoGazRest    = {0x8215660B, 0xA6C2, 0x475F, {0xAB, 0x7E, 0x93, 0x9C, 0x74, 0x80, 0xE5, 0x0F}};
// The interface id of the TecnoGazRest group, though its name gives only Rest.
// IID_IParserTecnoGazRegEx is a different value and belongs to the RegEx class.
inline constexpr IID   IID_IParserRest = {0x75459F07, 0x97C2, 0x4021, {0x93, 0x49, 0x30, 0x18, 0x47, 0x07, 0xBE, 0xF7}};

inline constexpr CLSID CLSID_ComParserVavevovizuGeneric = {0xB7DE78A2, 0xB33C, 0x4496, {0xAE, 0xCA, 0xD6, 0x8D, 0x97, 0xC9, 0x87, 0xF5}};
inline constexpr GUID  LIBID_ParserVavevovizuGeneric    = {0x70D58A65, 0xB432, 0x4620, {0xAE, 0xC0, 0x40, 0x9E, 0x14, 0x22, 0x03, 0xF2}};
inline constexpr IID   IID_IParserVavevovizuGeneric = {0x16883749, 0xB7AD, 0x49FF, {0xBB, 0x7D, 0x48, 0xA1, 0x94, 0x63, 0xE7, 0xD0}};
inline constexpr CLSID CLSID_ComParserCantelEndoStore = {0xE4A1BF05, 0x5DAC, 0x4CB8, {0x80, 0x94, 0x34, 0x04, 0x0A, 0xDF, 0x58, 0x68}};
inline constexpr GUID  LIBID_ParserCantelEndoStore    = {0x70E81324, 0x57E1, 0x4D29, {0xBF, 0x98, 0x70, 0xA1, 0x8C, 0x13, 0x63, 0x33}};
inline constexpr IID   IID_IParserCantelEndoStore = {0x1B8A667F, 0xBF2F, 0x425F, {0x99, 0x2B, 0x0B, 0x2B, 0xB6, 0x47, 0x1D, 0x93}};
inline constexpr CLSID CLSID_ComParserMelagHtml = {0xC9CD1218, 0x8A7D, 0x4BBD, {0x9A, 0x99, 0x0F, 0x77, 0xFD, 0x5C, 0xA6, 0x44}};
inline constexpr GUID  LIBID_ParserMelagHtml    = {0x137F45FF, 0x1242, 0x4EF4, {0xB7, 0xE4, 0x7E, 0x7E, 0x75, 0xA8, 0xF1, 0x19}};
inline constexpr IID   IID_IParserMelagHtml     = {0x6598F5FE, 0x7E50, 0x40ED, {0xBD, 0xAE, 0xB0, 0xB4, 0x3D, 0xEE, 0xD5, 0xF2}};
// The ProgID keeps LiLa, while the class text has two words with a slash in its place. No library
// id goes with this class.
inline constexpr CLSID CLSID_ComParserWnHLiLa = {0x376DABA7, 0x1C04, 0x4FA1, {0x87, 0x73, 0x34, 0x7D, 0x40, 0xCF, 0xF2, 0x94}};
inline constexpr IID   IID_IParserWnHLiLa    = {0xB9395E64, 0x5A87, 0x4989, {0x8D, 0x29, 0xDC, 0xA1, 0x81, 0x9E, 0x9B, 0x09}};
// Xml ends the names of the Cisa, Mmm, Holzner, Bht and some Zared classes without a library
// common to them. This one has no library at all.
inline constexpr CLSID CLSID_ComParserCisaXml = {0xBEC7DC95, 0xC0A8, 0x475F, {0x81, 0x2E, 0x48, 0x53, 0x4F, 0x3C, 0x6E, 0x97}};
inline constexpr IID   IID_IParserCisaXml     = {0x143D9A52, 0xAC9F, 0x42DE, {0xB4, 0xB2, 0x91, 0x68, 0x5C, 0x19, 0x44, 0x69}};
inline constexpr CLSID CLSID_ComParserMmmXml = {0x0371F2F4, 0xDAE6, 0x4295, {0xA4, 0x2C, 0x8C, 0x5F, 0xB9, 0x5E, 0xC5, 0xE0}};
inline constexpr GUID  LIBID_ParserMmmXml    = {0x6DB43A33, 0xABC4, 0x4D96, {0xBA, 0x15, 0x0B, 0xC5, 0xCB, 0x21, 0xE8, 0x4B}};
inline constexpr IID   IID_IParserMmmXml     = {0xE152836E, 0x8FDF, 0x4A40, {0x98, 0x17, 0x4B, 0xEE, 0x42, 0xFC, 0xCD, 0xEC}};
inline constexpr CLSID CLSID_ComParserTuttnauerByteBus = {0xF2B6C47F, 0xEE2A, 0x4B74, {0x8B, 0xEA, 0xC1, 0x90, 0x0A, 0x97, 0x9E, 0xB0}};
inline constexpr GUID  LIBID_ParserTuttnauerByteBus    = {0x3B1078B1, 0xCB36, 0x4B92, {0x83, 0x3A, 0x83, 0x9F, 0x6C, 0xF5, 0xD5, 0x96}};
inline constexpr IID   IID_IParserTuttnauerByteBus     = {0x598B66CE, 0xE2A5, 0x441B, {0xA3, 0xDE, 0x23, 0x52, 0xC1, 0x1D, 0xEA, 0x34}};
inline constexpr CLSID CLSID_ComParserMatachanaEh = {0x69589FAB, 0x54F8, 0x4E59, {0xB3, 0x7C, 0x1D, 0xCB, 0x73, 0x04, 0xDD, 0x73}};
inline constexpr IID   IID_IParserMatachanaEh     = {0xC2C71ABE, 0x5362, 0x4C87, {0x91, 0x6F, 0x4D, 0x0C, 0xF9, 0xF4, 0xA0, 0xAF}};
// The Dürr classes share one type library and one interface.
inline constexpr CLSID CLSID_ComParserDuerrGeneric = {0x5B3E1327, 0x5608, 0x4B54, {0x82, 0xCB, 0xBA, 0x8A, 0xCB, 0xFA, 0x6B, 0x16}};
// Hc50 and Hc90 are told apart by class id and texts only: both rows hold the same library address
// as the Generic row.
inline constexpr CLSID CLSID_ComParserDuerrHc50 = {0x6A6BE38F, 0x7769, 0x4F6E, {0xB2, 0x49, 0xEC, 0xFE, 0x54, 0x31, 0x72, 0x86}};
inline constexpr CLSID CLSID_ComParserDuerrHc90 = {0x0F07242F, 0xD97C, 0x4BC0, {0x91, 0xA2, 0x51, 0xF4, 0xAD, 0x30, 0xEF, 0xCC}};
inline constexpr GUID  LIBID_ParserDuerrGeneric = {0x7E89512C, 0x9B46, 0x440E, {0x9A, 0xBF, 0xDE, 0xC0, 0xDC, 0x76, 0x53, 0x0C}};
inline constexpr IID   IID_IParserDuerrGeneric  = {0xFB7E3404, 0xE85F, 0x43E5, {0x97, 0xB4, 0x08, 0x1D, 0xE6, 0xF4, 0xCA, 0x2F}};
inline constexpr CLSID CLSID_ComParserMelagSeal3 = {0x079CD23D, 0xCDA9, 0x4CDF, {0x88, 0xAD, 0xEF, 0x99, 0x2B, 0x6A, 0xF9, 0x47}};
inline constexpr GUID  LIBID_ParserMelagSeal3    = {0x6B9658C0, 0xB5FA, 0x4D46, {0x88, 0xEF, 0xDC, 0x6E, 0x86, 0xA0, 0xA7, 0xD5}};
inline constexpr IID   IID_IParserMelagSeal3     = {0x16B0ECC0, 0x9048, 0x4341, {0x96, 0xC9, 0x6C, 0x03, 0xC3, 0xC3, 0x26, 0xDC}};

inline constexpr CLSID CLSID_ComParserHpMedOpc = {0x4F44735E, 0x27FD, 0x4DA5, {0x9D, 0x7A, 0x16, 0x97, 0x78, 0x6D, 0x1C, 0x3D}};
inline constexpr GUID  LIBID_ParserHpMedOpc    = {0x041F2CE1, 0xB787, 0x4B73, {0xB4, 0xDA, 0x92, 0x61, 0xD9, 0xE6, 0x8C, 0x15}};
inline constexpr IID   IID_IParserHpMedOpc     = {0xC19C1DD3, 0x43AE, 0x4F21, {0x9C, 0x38, 0xD2, 0xBA, 0x04, 0x87, 0x5E, 0x8C}};
// Systec is a name part here and has nothing to do with LIBID_ParserTuttnauerSystec, which the Cat
// and Pcs rows use. HpMedOpc above ends in the same word as this class but has its own library.
inline constexpr CLSID CLSID_ComParserSystecOpc = {0x6E69358F, 0x613A, 0x4929, {0x98, 0xC4, 0x5A, 0x3E, 0x8D, 0x78, 0x21, 0xBA}};
inline constexpr GUID  LIBID_ParserSystecOpc    = {0xB568118B, 0x6F31, 0x4573, {0x8E, 0x2E, 0x1D, 0xCB, 0x48, 0x4A, 0xE3, 0x45}};
inline constexpr IID   IID_IParserSystecOpc     = {0xF6F95ECF, 0x9157, 0x493F, {0x9D, 0xD2, 0x30, 0xA3, 0x73, 0xCB, 0x19, 0x7E}};

inline constexpr CLSID CLSID_ComParserShpLaboklav = {0x70176F41, 0x2C5C, 0x4401, {0x96, 0x8A, 0xF7, 0x9A, 0xB0, 0xF9, 0xD0, 0x35}};
inline constexpr GUID  LIBID_ParserShpLaboklav    = {0xA9B818A2, 0xBEF6, 0x4510, {0x8E, 0x70, 0xAF, 0x71, 0xDC, 0x93, 0x03, 0x3C}};
// Drops the Shp part that the class and library ids have, so it is found under Laboklav only.
inline constexpr IID   IID_IParserLaboklav        = {0xDC6DD153, 0x0692, 0x40C7, {0xB5, 0x1A, 0x26, 0xDA, 0x35, 0x3E, 0x95, 0x6B}};
inline constexpr CLSID CLSID_ComParserWnHAssistina = {0x1E758082, 0x171D, 0x4FA9, {0x93, 0x57, 0xBA, 0xAD, 0x91, 0x24, 0x9D, 0x0C}};
inline constexpr GUID  LIBID_ParserWnHAssistina    = {0xD250F987, 0xF496, 0x4F96, {0xAF, 0xFF, 0x20, 0x46, 0x30, 0x6D, 0xAD, 0x4F}};
inline constexpr IID   IID_IParserWnHAssistina     = {0x476C2719, 0x05AE, 0x4B84, {0x8F, 0xCF, 0xA2, 0xCE, 0x0D, 0x76, 0xFF, 0x4D}};
// The constants and the class text contain Dac, but the ProgID goes from Sirona straight to Mk4.
// Building the ProgID from the name of the constant would give a text that no row holds.
inline constexpr CLSID CLSID_ComParserSironaDacMk4 = {0xD8F2ABEF, 0xEBEF, 0x497A, {0xB2, 0xE3, 0xAF, 0xAE, 0x07, 0x76, 0x8A, 0x02}};
inline constexpr GUID  LIBID_ParserSironaDacMk4    = {0xC0413E94, 0xB760, 0x4574, {0xBA, 0x54, 0x81, 0xDD, 0x4D, 0x56, 0x4B, 0x76}};
inline constexpr IID   IID_IParserSironaDacMk4     = {0xADD5D01A, 0xE31A, 0x47B3, {0xB5, 0xAD, 0xAB, 0xAB, 0xFC, 0x17, 0xC5, 0x74}};
inline constexpr CLSID CLSID_ComParserMeikoMike3 = {0x7302BC3D, 0x766B, 0x4B6F, {0xAA, 0x6D, 0x1B, 0xBB, 0x85, 0x98, 0x3A, 0x82}};
inline constexpr GUID  LIBID_ParserMeikoMike3    = {0x627FE7D4, 0xDE71, 0x4A95, {0xBA, 0x04, 0xBE, 0x78, 0xF0, 0x7B, 0x15, 0xFA}};
inline constexpr IID   IID_IParserMeikoMike3     = {0x73AA237D, 0x43DE, 0x4018, {0x80, 0xAF, 0x54, 0x96, 0x2E, 0xAC, 0x88, 0x5F}};
inline constexpr CLSID CLSID_ComParserEndoTechnikDryMaster = {0x5A6E38DE, 0x3F5A, 0x4613, {0x9C, 0x37, 0x6C, 0x04, 0xF4, 0x62, 0xD4, 0xB5}};
inline constexpr GUID  LIBID_ParserEndoTechnikDryMaster    = {0xC27F0B80, 0xFA06, 0x4FA6, {0x93, 0x20, 0x92, 0x87, 0x51, 0xB6, 0xEE, 0x8C}};
// Goes with the EndoTechnikDryMaster class and library above; the name leaves out EndoTechnik.
inline constexpr IID   IID_IParserDryMaster                = {0xD3A04058, 0x4BAB, 0x4540, {0xAF, 0x80, 0xED, 0x3E, 0x43, 0xD5, 0x2E, 0xA0}};
inline constexpr CLSID CLSID_ComParserQuorvaneManuallyOperated = {0x2C1AC55D, 0xC8B2, 0x472A, {0x99, 0xBE, 0x3E, 0x87, 0x67, 0x82, 0x11, 0x61}};
inline constexpr GUID  LIBID_ParserQuorvaneManuallyOperated    = {0x2DD2BF0D, 0x5139, 0x4789, {0xB3, 0x6B, 0xF6, 0x08, 0xDC, 0xB7, 0xAF, 0x96}};
inline constexpr IID   IID_IParserQuorvaneManuallyOperated     = {0xB928B10D, 0xBEA8, 0x4D4B, {0x80, 0x1E, 0xA0, 0xC2, 0xB3, 0x24, 0xD9, 0x31}};
inline constexpr CLSID CLSID_ComParserEurondaOvo = {0x8BA21801, 0x436E, 0x447C, {0xB0, 0xAE, 0x12, 0x75, 0xBA, 0x5D, 0x33, 0x99}};
inline constexpr GUID  LIBID_ParserEurondaOvo    = {0xB0D54124, 0x9AA3, 0x461D, {0x87, 0xE4, 0x3E, 0x83, 0x04, 0xF1, 0x4B, 0xD4}};
inline constexpr IID   IID_IParserEurondaOvo     = {0x71A2E2DF, 0xFCDB, 0x4917, {0xB3, 0x53, 0x72, 0x39, 0xB8, 0x7A, 0xC8, 0x69}};
// Parsers that device models name but no module provides yet: a class id
// without an identity row, so nothing registers it, and a device that names
// it gets no parser until the module comes and the row moves up.
inline constexpr CLSID CLSID_ComParserGetingeSterilizer    = {0xF6D8621F, 0x916E, 0x4A80, {0xAE, 0x9B, 0x7D, 0x0F, 0x6E, 0x5A, 0x37, 0x8A}};
// kParserHplGeneric below describes this class, with the library id that follows here.
inline constexpr CLSID CLSID_ComParserHplGeneric           = {0x702A911B, 0x3CDC, 0x4CBB, {0xBD, 0x85, 0xDF, 0x70, 0xBC, 0xDE, 0xF3, 0x7B}};
inline constexpr GUID  LIBID_ParserHplGeneric              = {0xA0014507, 0x3E4D, 0x4F7C, {0x91, 0x6A, 0xA6, 0xB2, 0xE1, 0x38, 0x8B, 0x56}};
inline constexpr IID   IID_IParserHplGeneric               = {0x9B942EAC, 0x7CE3, 0x49B1, {0x80, 0xC6, 0x80, 0x6D, 0x50, 0xC1, 0x4A, 0xC3}};
// A class id by itself: no library, interface or row bears this name. OlympusRegEx is a separate
// class and does not stand in for it.
inline constexpr CLSID CLSID_ComParserOlympusEtd           = {0x7CA58E83, 0xE3D9, 0x45AB, {0x86, 0x01, 0xEA, 0x8D, 0xEE, 0x81, 0xA9, 0x12}};
// Also a class id alone. EnviroFalkOsmose, the other name with osmosis in it, is a different class
// with its own library and row.
inline constexpr CLSID CLSID_ComParserReverseOsmosis       = {0x1FA61388, 0x9F10, 0x45C7, {0x8A, 0xE8, 0xCC, 0x12, 0x54, 0x57, 0xAE, 0x93}};
// The row kParserSciCanRegEx does not cover Hydrim or the Statim id that follows. It points at one
// class id, so each of these needs a row of its own before it can be described through
// ClassIdentity.
inline constexpr CLSID CLSID_ComParserSciCanHydrim         = {0x5EE32913, 0x5573, 0x4912, {0x8A, 0xCE, 0xFE, 0x1A, 0xDC, 0xBF, 0x9B, 0x4E}};
inline constexpr CLSID CLSID_ComParserSciCanStatim         = {0xD5850EAE, 0x89D8, 0x475D, {0xBB, 0x5B, 0xAA, 0xBF, 0xD3, 0x3B, 0x77, 0x78}};
// Joins Ds50 and Drs50 in name only; neither of their rows reaches this id.
inline constexpr CLSID CLSID_ComParserSteelCoDsDa          = {0x8B122A9D, 0xBE88, 0x4566, {0x9A, 0x2A, 0x1B, 0x66, 0xC5, 0xEE, 0xE3, 0xA3}};
inline constexpr CLSID CLSID_ComParserTuttnauerCat         = {0x3FABBA8C, 0x84A8, 0x44E4, {0xAE, 0xC9, 0x85, 0x65, 0xF6, 0x58, 0x2A, 0xCD}};
inline constexpr CLSID CLSID_ComParserTuttnauerPcs         = {0x2CB9F98F, 0x213A, 0x43FA, {0x85, 0x60, 0xDA, 0xE2, 0x55, 0xEB, 0x97, 0xA7}};
// Neither Cat nor Pcs appears in this name, although it is the library of both. Each of the two
// keeps an interface id of its own.
inline constexpr GUID  LIBID_ParserTuttnauerSystec       = {0x54928E71, 0xE5EA, 0x474C, {0x91, 0x89, 0x27, 0xFC, 0x80, 0x1A, 0x92, 0xFC}};
inline constexpr IID   IID_IParserTuttnauerCat           = {0x23FD9B06, 0x882C, 0x4352, {0x8A, 0x5F, 0x29, 0x4F, 0x06, 0xA8, 0x58, 0x36}};
inline constexpr IID   IID_IParserTuttnauerPcs           = {0x852B4A0D, 0xE9E5, 0x4D1B, {0x82, 0xD9, 0x60, 0xBE, 0xD7, 0x53, 0x10, 0xF9}};
inline constexpr CLSID CLSID_ComParserWebecoAx             = {0x66F061EB, 0xF9CC, 0x4870, {0x96, 0xD7, 0xB3, 0xE3, 0x30, 0x45, 0xF8, 0x14}};
// Has an interface id and a row, kParserZaredDgsXml, but no library, so the row ends with the
// class text.
inline constexpr CLSID CLSID_ComParserZaredDgsXml          = {0x6B758A83, 0xD64E, 0x420A, {0xA0, 0xA8, 0xD8, 0xA1, 0x42, 0xDC, 0x74, 0x54}};
inline constexpr IID   IID_IParserZaredDgsXml            = {0x96B9F13A, 0xDBB7, 0x466C, {0x84, 0x71, 0xA4, 0x5E, 0x19, 0xA9, 0x85, 0x06}};
// No row goes with this id, which means it has no ProgID here either: the class is known by its id
// alone.
inline constexpr CLSID CLSID_ComParserZaredSerial          = {0x0DFAB033, 0x3979, 0x4923, {0x89, 0x87, 0x6B, 0x4B, 0x24, 0xAD, 0xBD, 0x3C}};
inline constexpr CLSID CLSID_ComParserZaredXkm             = {0xD1C97C1F, 0x32DA, 0x4542, {0x98, 0x04, 0xB0, 0x23, 0x3E, 0x7D, 0xEE, 0xB4}};
inline constexpr GUID  LIBID_ParserZaredXkm             = {0x2B5BBBC8, 0x7A9D, 0x48BC, {0x84, 0x09, 0x6D, 0x3D, 0x9D, 0x48, 0x38, 0x82}};
// Shortened to Xkm, where the class and library ids say ZaredXkm.
inline constexpr IID   IID_IParserXkm                   = {0x2B3BF67A, 0xBBB2, 0x40B8, {0x9E, 0xA6, 0x9A, 0xB4, 0x44, 0x86, 0x98, 0x45}};
// The ProgID of this class, ending in Zared.Xml, is also the beginning of the Ks and Dgs ones.
// These names have to be compared whole, since a prefix match finds all three.
inline constexpr CLSID CLSID_ComParserZaredXml             = {0x839A6590, 0xC442, 0x4C23, {0xB6, 0xAE, 0x28, 0x4C, 0xC9, 0x56, 0xF7, 0x57}};
inline constexpr IID   IID_IParserZaredXml               = {0xE673BFA5, 0xF283, 0x4CA1, {0x81, 0x6D, 0x55, 0xFF, 0xFE, 0x6A, 0x00, 0x0E}};
// A full group with a library, an interface and the row kParserZirbusGeneric, while ids close by
// such as ZaredSerial stand alone.
inline constexpr CLSID CLSID_ComParserZirbusGeneric        = {0x6A15AF3E, 0x13F8, 0x4125, {0xA9, 0x24, 0xCB, 0x84, 0x4C, 0xFB, 0xB9, 0x3A}};
inline constexpr GUID  LIBID_ParserZirbusGeneric       = {0xB446C0E0, 0x5C25, 0x4D85, {0xBB, 0x98, 0x59, 0x9C, 0x86, 0xFD, 0xCF, 0x99}};
inline constexpr IID   IID_IParserZirbusGeneric         = {0xEC4CC1DF, 0xDCD3, 0x425C, {0xB0, 0xAB, 0xB7, 0x2C, 0xBB, 0x7B, 0xE6, 0x99}};

}  // namespace kelo::parsers
// clang-format on

namespace kelo::parsers {

// The items are, in order, the address of the class id, the ProgID with its version, the ProgID
// without it, the class text and the address of the library id. Here the first ProgID ends in
// Edge.1 and the second in Edge; the trailing .1 is the whole difference. Both are plain texts to
// the compiler, so swapping them would go unnoticed at build time.
inline constexpr ClassIdentity kParserTuttnauerEdge = {
    &CLSID_ComParserTuttnauerEdge, "Quorvane.Kelo.Parser.Tuttnauer.Edge.1", "Quorvane.Kelo.Parser.Tuttnauer.Edge",
    "Quorvane Kelo Parser Tuttnauer Edge Class", &LIBID_ParserTuttnauerEdge};

// Ends after the class text. The library item then keeps what ClassIdentity gives to an omitted
// last item, so code that reads it has to allow for a class without a library.
inline constexpr ClassIdentity kParserLautenschlaegerGeneric = {
    &CLSID_ComParserLautenschlaegerGeneric, "Quorvane.Kelo.Parser.Lautenschlaeger.Generic.1",
    "Quorvane.Kelo.Parser.Lautenschlaeger.Generic", "Quorvane Kelo Parser Lautenschlaeger Generic Class"};

// The row is given the address of the id and not its value. That holds because the ids are
// namespace-scope constants that live as long as the program, and inline makes them the same
// object in every source file.
inline constexpr ClassIdentity kParserQuorvaneDemo = {
    &CLSID_ComParserQuorvaneDemo, "Quorvane.Kelo.Parser.Quorvane.Demo.1", "Quorvane.Kelo.Parser.Quorvane.Demo",
    "Quorvane Kelo Parser Quorvane Demo Class"};

// constexpr has the compiler build the row, so other static objects can read it during startup
// without depending on the order in which source files are initialised.
inline constexpr ClassIdentity kParserQuorvaneRegEx = {
    &CLSID_ComParserQuorvaneRegEx, "Quorvane.Kelo.Parser.Quorvane.RegEx.1", "Quorvane.Kelo.Parser.Quorvane.RegEx",
    "Quorvane Kelo Parser Quorvane RegEx Class", &LIBID_ParserQuorvaneRegEx};

// The fourth and fifth parts of the ProgID, here Tuttnauer and RegEx, each occur in several rows;
// only together do they name one class.
inline constexpr ClassIdentity kParserTuttnauerRegEx = {
    &CLSID_ComParserTuttnauerRegEx, "Quorvane.Kelo.Parser.Tuttnauer.RegEx.1", "Quorvane.Kelo.Parser.Tuttnauer.RegEx",
    "Quorvane Kelo Parser Tuttnauer RegEx Class", &LIBID_ParserTuttnauerRegEx};

// Ties the short constant name Smg to texts with Smeg before it. Both ProgIDs need that part,
// since clients look a class up by the whole text.
inline constexpr ClassIdentity kParserSmg = {
    &CLSID_ComParserSmg, "Quorvane.Kelo.Parser.Smeg.Smg.1", "Quorvane.Kelo.Parser.Smeg.Smg",
    "Quorvane Kelo Parser Smeg Smg Class", &LIBID_ParserSmg};

inline constexpr ClassIdentity kParserSmegWd = {
    &CLSID_ComParserSmegWd, "Quorvane.Kelo.Parser.Smeg.Wd.1", "Quorvane.Kelo.Parser.Smeg.Wd",
    "Quorvane Kelo Parser Smeg Wd Class"};

// Nothing here leads to IID_IParserFax. A caller that creates the class by ProgID still has to
// name the interface it wants.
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

// The constants do not carry the fourth part of this ProgID, so the row is the place that ties Asx
// to it.
inline constexpr ClassIdentity kParserAsx = {
    &CLSID_ComParserAsx, "Quorvane.Kelo.Parser.Aeskulap.Asx.1", "Quorvane.Kelo.Parser.Aeskulap.Asx",
    "Quorvane Kelo Parser Aeskulap Asx Class"};

inline constexpr ClassIdentity kParserSciCanRegEx = {
    &CLSID_ComParserSciCanRegEx, "Quorvane.Kelo.Parser.SciCan.RegEx.1", "Quorvane.Kelo.Parser.SciCan.RegEx",
    "Quorvane Kelo Parser SciCan RegEx Class", &LIBID_ParserSciCanRegEx};

inline constexpr ClassIdentity kParserSauterRegEx = {
    &CLSID_ComParserSauterRegEx, "Quorvane.Kelo.Parser.Sauter.RegEx.1", "Quorvane.Kelo.Parser.Sauter.RegEx",
    "Quorvane Kelo Parser Sauter RegEx Class", &LIBID_ParserSauterRegEx};

// A new row made from a copy of this one needs a new class id, both ProgIDs and the class text
// changed together. With a ProgID left over, two classes would claim one name, and the later
// registration would overwrite the earlier.
inline constexpr ClassIdentity kParserSteelCoDs50 = {
    &CLSID_ComParserSteelCoDs50, "Quorvane.Kelo.Parser.SteelCo.Ds50.1", "Quorvane.Kelo.Parser.SteelCo.Ds50",
    "Quorvane Kelo Parser SteelCo Ds50 Class"};

inline constexpr ClassIdentity kParserSteelCoDrs50 = {
    &CLSID_ComParserSteelCoDrs50, "Quorvane.Kelo.Parser.SteelCo.Drs50.1", "Quorvane.Kelo.Parser.SteelCo.Drs50",
    "Quorvane Kelo Parser SteelCo Drs50 Class"};

inline constexpr ClassIdentity kParserBelimedRegEx = {
    &CLSID_ComParserBelimedRegEx, "Quorvane.Kelo.Parser.Belimed.RegEx.1", "Quorvane.Kelo.Parser.Belimed.RegEx",
    "Quorvane Kelo Parser Belimed RegEx Class", &LIBID_ParserBelimedRegEx};

// The fourth part is the same as in the BelimedRegEx row; the fifth, Ics, keeps the two registry
// keys apart.
inline constexpr ClassIdentity kParserIcs = {
    &CLSID_ComParserIcs, "Quorvane.Kelo.Parser.Belimed.Ics.1", "Quorvane.Kelo.Parser.Belimed.Ics",
    "Quorvane Kelo Parser Belimed Ics Class", &LIBID_ParserIcs};

// The variant makes this ProgID one part longer than that of the GetingeText row. Code that wants
// the version has to take what follows the last dot and not a part at a fixed position.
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

// DacTouchText is one part of the ProgID. Dots separate the parts; capitals do not.
inline constexpr ClassIdentity kParserSironaDacTouchText = {
    &CLSID_ComParserSironaDacTouchText, "Quorvane.Kelo.Parser.Sirona.DacTouchText.1",
    "Quorvane.Kelo.Parser.Sirona.DacTouchText", "Quorvane Kelo Parser Sirona DacTouchText Class"};

inline constexpr ClassIdentity kParserAtOsAwd = {
    &CLSID_ComParserAtOsAwd, "Quorvane.Kelo.Parser.AtOs.Awd.1", "Quorvane.Kelo.Parser.AtOs.Awd",
    "Quorvane Kelo Parser AtOs Awd Class"};

// Generic is an ordinary name part and no fallback: nothing in the rows sends a lookup for another
// Melag class here.
inline constexpr ClassIdentity kParserMelagGeneric = {
    &CLSID_ComParserMelagGeneric, "Quorvane.Kelo.Parser.Melag.Generic.1", "Quorvane.Kelo.Parser.Melag.Generic",
    "Quorvane Kelo Parser Melag Generic Class"};

inline constexpr ClassIdentity kParserMelagNetBox = {
    &CLSID_ComParserMelagNetBox, "Quorvane.Kelo.Parser.Melag.NetBox.1", "Quorvane.Kelo.Parser.Melag.NetBox",
    "Quorvane Kelo Parser Melag NetBox Class"};

inline constexpr ClassIdentity kParserMelagPremium = {
    &CLSID_ComParserMelagPremium, "Quorvane.Kelo.Parser.Melag.Premium.1", "Quorvane.Kelo.Parser.Melag.Premium",
    "Quorvane Kelo Parser Melag Premium Class"};

// Compare Seal.1 here with Seal2.1 and Seal3.1 below: the digit after the dot is the version, the
// digit before it belongs to the name.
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

// The class text has DAC in capitals, the ProgIDs have Dac. In COM the class text is a description
// for people and not a key for lookups.
inline constexpr ClassIdentity kParserDacGeneric = {
    &CLSID_ComParserDacGeneric, "Quorvane.Kelo.Parser.Sirona.Dac.1", "Quorvane.Kelo.Parser.Sirona.Dac",
    "Quorvane Kelo Parser Sirona DAC Class", &LIBID_ParserDacGeneric};

// The class text contains an ampersand and whole words, while the ProgIDs keep to JnJ. Text put
// into XML needs that ampersand escaped; the ProgIDs can go in as they are.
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

inline constexpr ClassIdentity kParserQuorvaneSm = {
    &CLSID_ComParserQuorvaneSm, "Quorvane.Kelo.Parser.Quorvane.Sm.1", "Quorvane.Kelo.Parser.Quorvane.Sm",
    "Quorvane Kelo Parser Quorvane Sensor Module Class", &LIBID_ParserQuorvaneSm};

// The ids of this row come from the last group of the block above, while the rows around it use
// earlier ones. The position of a row carries no meaning, because code picks rows by name. The
// class text writes H+P where the ProgIDs write Hpl.
inline constexpr ClassIdentity kParserHplGeneric = {
    &CLSID_ComParserHplGeneric, "Quorvane.Kelo.Parser.Hpl.Generic.1", "Quorvane.Kelo.Parser.Hpl.Generic",
    "Quorvane Kelo Parser H+P Generic Class", &LIBID_ParserHplGeneric};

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

// The one Olympus class with a ProgID; OlympusEtd has a class id but no row.
inline constexpr ClassIdentity kParserOlympusRegEx = {
    &CLSID_ComParserOlympusRegEx, "Quorvane.Kelo.Parser.Olympus.RegEx.1", "Quorvane.Kelo.Parser.Olympus.RegEx",
    "Quorvane Kelo Parser Olympus RegEx Class", &LIBID_ParserOlympusRegEx};

inline constexpr ClassIdentity kParserWebecoRegEx = {
    &CLSID_ComParserWebecoRegEx, "Quorvane.Kelo.Parser.Webeco.RegEx.1", "Quorvane.Kelo.Parser.Webeco.RegEx",
    "Quorvane Kelo Parser Webeco RegEx Class", &LIBID_ParserWebecoRegEx};

inline constexpr ClassIdentity kParserKsgRegEx = {
    &CLSID_ComParserKsgRegEx, "Quorvane.Kelo.Parser.Ksg.RegEx.1", "Quorvane.Kelo.Parser.Ksg.RegEx",
    "Quorvane Kelo Parser Ksg RegEx Class", &LIBID_ParserKsgRegEx};

// Gives the same library address as the Pacs row, while the class id, both ProgIDs and the class
// text are its own. Rows may share the library item, but the class id and the ProgIDs have to be
// distinct for each class.
inline constexpr ClassIdentity kParserGetingeRegExWd = {
    &CLSID_ComParserGetingeRegExWd, "Quorvane.Kelo.Parser.Getinge.RegEx.Wd.1", "Quorvane.Kelo.Parser.Getinge.RegEx.Wd",
    "Quorvane Kelo Parser Getinge RegEx Wd Class", &LIBID_ParserGetingeRegEx};

inline constexpr ClassIdentity kParserGetingeRegExGeDe = {
    &CLSID_ComParserGetingeRegExGeDe, "Quorvane.Kelo.Parser.Getinge.RegEx.GeDe.1", "Quorvane.Kelo.Parser.Getinge.RegEx.GeDe",
    "Quorvane Kelo Parser Getinge RegEx GeDe Class", &LIBID_ParserGetingeRegEx};

// SHP is in capitals in the class text and Shp in the ProgIDs, so the class text cannot be made
// from a ProgID by turning dots into spaces.
inline constexpr ClassIdentity kParserShpLaboklav = {
    &CLSID_ComParserShpLaboklav, "Quorvane.Kelo.Parser.Shp.Laboklav.1", "Quorvane.Kelo.Parser.Shp.Laboklav",
    "Quorvane Kelo Parser SHP Laboklav Class", &LIBID_ParserShpLaboklav};

inline constexpr ClassIdentity kParserWnHAssistina = {
    &CLSID_ComParserWnHAssistina, "Quorvane.Kelo.Parser.WnH.Assistina.1", "Quorvane.Kelo.Parser.WnH.Assistina",
    "Quorvane Kelo Parser WnH Assistina Class", &LIBID_ParserWnHAssistina};

inline constexpr ClassIdentity kParserSironaDacMk4 = {
    &CLSID_ComParserSironaDacMk4, "Quorvane.Kelo.Parser.Sirona.Mk4.1", "Quorvane.Kelo.Parser.Sirona.Mk4",
    "Quorvane Kelo Parser Sirona Dac Mk4 Class", &LIBID_ParserSironaDacMk4};

inline constexpr ClassIdentity kParserMeikoMike3 = {
    &CLSID_ComParserMeikoMike3, "Quorvane.Kelo.Parser.Meiko.Mike3.1", "Quorvane.Kelo.Parser.Meiko.Mike3",
    "Quorvane Kelo Parser Meiko Mike3 Class", &LIBID_ParserMeikoMike3};

inline constexpr ClassIdentity kParserWnHGeneric = {
    &CLSID_ComParserWnHGeneric, "Quorvane.Kelo.Parser.WnH.Generic.1", "Quorvane.Kelo.Parser.WnH.Generic",
    "Quorvane Kelo Parser WnH Generic Class", &LIBID_ParserWnHGeneric};

// The compiler checks the library item by its type only. The address of any GUID constant fits
// there, even that of a class id, so a wrong prefix shows up only when the library is looked for.
inline constexpr ClassIdentity kParserHpMedOpc = {
    &CLSID_ComParserHpMedOpc, "Quorvane.Kelo.Parser.HpMed.Opc.1", "Quorvane.Kelo.Parser.HpMed.Opc",
    "Quorvane Kelo Parser HpMed Opc Class", &LIBID_ParserHpMedOpc};

inline constexpr ClassIdentity kParserSystecOpc = {
    &CLSID_ComParserSystecOpc, "Quorvane.Kelo.Parser.Systec.Opc.1", "Quorvane.Kelo.Parser.Systec.Opc",
    "Quorvane Kelo Parser Systec Opc Class", &LIBID_ParserSystecOpc};

// The fourth part is the same as in the WnHGeneric, Assistina and LiLa rows, whatever the
// constants are called; RsData in the fifth part makes the ProgID distinct.
inline constexpr ClassIdentity kParserWhRsData = {
    &CLSID_ComParserWhRsData, "Quorvane.Kelo.Parser.WnH.RsData.1", "Quorvane.Kelo.Parser.WnH.RsData",
    "Quorvane Kelo Parser W&H RsData Class", &LIBID_ParserWhRsData};

// First of three rows with this library id. The registry keeps a type library under its own id, so
// registering it for each of the three classes writes the same entry.
inline constexpr ClassIdentity kParserBhtGeneric = {
    &CLSID_ComParserBhtGeneric, "Quorvane.Kelo.Parser.Bht.Generic.1", "Quorvane.Kelo.Parser.Bht.Generic",
    "Quorvane Kelo Parser Bht Generic Class", &LIBID_ParserBhtGeneric};

// LIBID_ParserBhtGeneric is the library to name here: no library id with Ancient in its name is
// declared.
inline constexpr ClassIdentity kParserBhtAncient = {
    &CLSID_ComParserBhtAncient, "Quorvane.Kelo.Parser.Bht.Ancient.1", "Quorvane.Kelo.Parser.Bht.Ancient",
    "Quorvane Kelo Parser Bht Ancient Class", &LIBID_ParserBhtGeneric};

// The row cannot show that this class answers the Generic interface, because rows hold no
// interface id; that link is noted beside the ids.
inline constexpr ClassIdentity kParserBhtXml = {
    &CLSID_ComParserBhtXml, "Quorvane.Kelo.Parser.Bht.Xml.1", "Quorvane.Kelo.Parser.Bht.Xml",
    "Quorvane Kelo Parser Bht Xml Class", &LIBID_ParserBhtGeneric};

// Spelled with ue in the constants, the ProgIDs and the class text, so a search with the umlaut
// finds none of the three Duerr rows.
inline constexpr ClassIdentity kParserDuerrGeneric = {
    &CLSID_ComParserDuerrGeneric, "Quorvane.Kelo.Parser.Duerr.Generic.1", "Quorvane.Kelo.Parser.Duerr.Generic",
    "Quorvane Kelo Parser Duerr Generic Class", &LIBID_ParserDuerrGeneric};

// Hc90 stands before Hc50 here but after it among the ids. When the two are edited side by side,
// go by the name and not by the order.
inline constexpr ClassIdentity kParserDuerrHc90 = {
    &CLSID_ComParserDuerrHc90, "Quorvane.Kelo.Parser.Duerr.Hc90.1", "Quorvane.Kelo.Parser.Duerr.Hc90",
    "Quorvane Kelo Parser Duerr Hc90 Class", &LIBID_ParserDuerrGeneric};

inline constexpr ClassIdentity kParserDuerrHc50 = {
    &CLSID_ComParserDuerrHc50, "Quorvane.Kelo.Parser.Duerr.Hc50.1", "Quorvane.Kelo.Parser.Duerr.Hc50",
    "Quorvane Kelo Parser Duerr Hc50 Class", &LIBID_ParserDuerrGeneric};

inline constexpr ClassIdentity kParserMelagSeal3 = {
    &CLSID_ComParserMelagSeal3, "Quorvane.Kelo.Parser.Melag.Seal3.1", "Quorvane.Kelo.Parser.Melag.Seal3",
    "Quorvane Kelo Parser Melag Seal3 Class", &LIBID_ParserMelagSeal3};

inline constexpr ClassIdentity kParserMocomGeneric = {
    &CLSID_ComParserMocomGeneric, "Quorvane.Kelo.Parser.Mocom.Generic.1", "Quorvane.Kelo.Parser.Mocom.Generic",
    "Quorvane Kelo Parser Mocom Generic Class", &LIBID_ParserMocomGeneric};

// The Cat and Pcs classes share one type library.
inline constexpr ClassIdentity kParserTuttnauerCat = {
    &CLSID_ComParserTuttnauerCat, "Quorvane.Kelo.Parser.Tuttnauer.Cat.1", "Quorvane.Kelo.Parser.Tuttnauer.Cat",
    "Quorvane Kelo Parser Tuttnauer Cat Class", &LIBID_ParserTuttnauerSystec};

// A Cat left over in any of the first four items would still compile, and the library item gives
// no hint, as it is the same in both rows.
inline constexpr ClassIdentity kParserTuttnauerPcs = {
    &CLSID_ComParserTuttnauerPcs, "Quorvane.Kelo.Parser.Tuttnauer.Pcs.1", "Quorvane.Kelo.Parser.Tuttnauer.Pcs",
    "Quorvane Kelo Parser Tuttnauer Pcs Class", &LIBID_ParserTuttnauerSystec};

// The generic, Diy and ValiPak classes share one type library.
inline constexpr ClassIdentity kParserHawoGeneric = {
    &CLSID_ComParserHawoGeneric, "Quorvane.Kelo.Parser.Hawo.Generic.1", "Quorvane.Kelo.Parser.Hawo.Generic",
    "Quorvane Kelo Parser Hawo Generic Class", &LIBID_ParserHawoGeneric};

inline constexpr ClassIdentity kParserHawoDiy = {
    &CLSID_ComParserHawoDiy, "Quorvane.Kelo.Parser.Hawo.Diy.1", "Quorvane.Kelo.Parser.Hawo.Diy",
    "Quorvane Kelo Parser Hawo Diy Class", &LIBID_ParserHawoGeneric};

// Removing the registration of the library for one of the Generic, Diy and ValiPak classes takes
// it from the other two as well, because the registry holds it once under its id.
inline constexpr ClassIdentity kParserHawoValiPak = {
    &CLSID_ComParserHawoValiPak, "Quorvane.Kelo.Parser.Hawo.ValiPak.1", "Quorvane.Kelo.Parser.Hawo.ValiPak",
    "Quorvane Kelo Parser Hawo ValiPak Class", &LIBID_ParserHawoGeneric};

inline constexpr ClassIdentity kParserHeraeusGeneric = {
    &CLSID_ComParserHeraeusGeneric, "Quorvane.Kelo.Parser.Heraeus.Generic.1", "Quorvane.Kelo.Parser.Heraeus.Generic",
    "Quorvane Kelo Parser Heraeus Generic Class", &LIBID_ParserHeraeusGeneric};

inline constexpr ClassIdentity kParserThermoIms = {
    &CLSID_ComParserThermoIms, "Quorvane.Kelo.Parser.Thermo.Ims.1", "Quorvane.Kelo.Parser.Thermo.Ims",
    "Quorvane Kelo Parser Thermo Ims Class", &LIBID_ParserThermoIms};

inline constexpr ClassIdentity kParserCeflaGeneric = {
    &CLSID_ComParserCeflaGeneric, "Quorvane.Kelo.Parser.Cefla.Generic.1", "Quorvane.Kelo.Parser.Cefla.Generic",
    "Quorvane Kelo Parser Cefla Generic Class", &LIBID_ParserCeflaGeneric};

// Generic and RegEx both exist under this fourth part. Neither row refers to the other, so which
// class is meant depends on the class id or the whole ProgID.
inline constexpr ClassIdentity kParserWebecoGeneric = {
    &CLSID_ComParserWebecoGeneric, "Quorvane.Kelo.Parser.Webeco.Generic.1", "Quorvane.Kelo.Parser.Webeco.Generic",
    "Quorvane Kelo Parser Webeco Generic Class", &LIBID_ParserWebecoGeneric};

inline constexpr ClassIdentity kParserHamoModBus = {
    &CLSID_ComParserHamoModBus, "Quorvane.Kelo.Parser.Hamo.ModBus.1", "Quorvane.Kelo.Parser.Hamo.ModBus",
    "Quorvane Kelo Parser Hamo ModBus Class", &LIBID_ParserHamoModBus};

inline constexpr ClassIdentity kParserJumoGeneric = {
    &CLSID_ComParserJumoGeneric, "Quorvane.Kelo.Parser.Jumo.Generic.1", "Quorvane.Kelo.Parser.Jumo.Generic",
    "Quorvane Kelo Parser Jumo Generic Class", &LIBID_ParserJumoGeneric};

inline constexpr ClassIdentity kParserEnviroFalkOsmose = {
    &CLSID_ComParserEnviroFalkOsmose, "Quorvane.Kelo.Parser.EnviroFalk.Osmose.1",
    "Quorvane.Kelo.Parser.EnviroFalk.Osmose", "Quorvane Kelo Parser EnviroFalk Osmose Class",
    &LIBID_ParserEnviroFalkOsmose};

inline constexpr ClassIdentity kParserEurondaNextE9 = {
    &CLSID_ComParserEurondaNextE9, "Quorvane.Kelo.Parser.Euronda.NextE9.1", "Quorvane.Kelo.Parser.Euronda.NextE9",
    "Quorvane Kelo Parser Euronda NextE9 Class", &LIBID_ParserEurondaNextE9};

// Not the row for DacGeneric, which also has Sirona in its ProgID: this one ends in
// Sirona.Generic, that one in Sirona.Dac.
inline constexpr ClassIdentity kParserSironaGeneric = {
    &CLSID_ComParserSironaGeneric, "Quorvane.Kelo.Parser.Sirona.Generic.1", "Quorvane.Kelo.Parser.Sirona.Generic",
    "Quorvane Kelo Parser Sirona Generic Class", &LIBID_ParserSironaGeneric};

inline constexpr ClassIdentity kParserJnJSterradNx = {
    &CLSID_ComParserJnJSterradNx, "Quorvane.Kelo.Parser.JnJ.SterradNx.1", "Quorvane.Kelo.Parser.JnJ.SterradNx",
    "Quorvane Kelo Parser JnJ SterradNx Class", &LIBID_ParserJnJSterradNx};

inline constexpr ClassIdentity kParserEurondaGeneric = {
    &CLSID_ComParserEurondaGeneric, "Quorvane.Kelo.Parser.Euronda.Generic.1", "Quorvane.Kelo.Parser.Euronda.Generic",
    "Quorvane Kelo Parser Euronda Generic Class", &LIBID_ParserEurondaGeneric};

inline constexpr ClassIdentity kParserBiotoolGeneric = {
    &CLSID_ComParserBiotoolGeneric, "Quorvane.Kelo.Parser.Biotool.Generic.1", "Quorvane.Kelo.Parser.Biotool.Generic",
    "Quorvane Kelo Parser Biotool Generic Class", &LIBID_ParserBiotoolGeneric};

// Points to LIBID_ParserHawoUsb, so registering or removing the library of the other three Hawo
// rows leaves this class alone.
inline constexpr ClassIdentity kParserHawoUsb = {
    &CLSID_ComParserHawoUsb, "Quorvane.Kelo.Parser.Hawo.Usb.1", "Quorvane.Kelo.Parser.Hawo.Usb",
    "Quorvane Kelo Parser Hawo Usb Class", &LIBID_ParserHawoUsb};

inline constexpr ClassIdentity kParserEntrhalSeal = {
    &CLSID_ComParserEntrhalSeal, "Quorvane.Kelo.Parser.Entrhal.Seal.1", "Quorvane.Kelo.Parser.Entrhal.Seal",
    "Quorvane Kelo Parser Entrhal Seal Class", &LIBID_ParserEntrhalSeal};

// Ks is the fifth part of this ProgID, but the sixth in the ZaredKsXml row, where Xml comes before
// it.
inline constexpr ClassIdentity kParserZaredKs = {
    &CLSID_ComParserZaredKs, "Quorvane.Kelo.Parser.Zared.Ks.1", "Quorvane.Kelo.Parser.Zared.Ks",
    "Quorvane Kelo Parser Zared Ks Class", &LIBID_ParserZaredKs};

inline constexpr ClassIdentity kParserEurondaOvo = {
    &CLSID_ComParserEurondaOvo, "Quorvane.Kelo.Parser.Euronda.Ovo.1", "Quorvane.Kelo.Parser.Euronda.Ovo",
    "Quorvane Kelo Parser Euronda Ovo Class", &LIBID_ParserEurondaOvo};

inline constexpr ClassIdentity kParserEurondaSeal = {
    &CLSID_ComParserEurondaSeal, "Quorvane.Kelo.Parser.Euronda.Seal.1", "Quorvane.Kelo.Parser.Euronda.Seal",
    "Quorvane Kelo Parser Euronda Seal Class", &LIBID_ParserEurondaSeal};

inline constexpr ClassIdentity kParserZirbusGeneric = {
    &CLSID_ComParserZirbusGeneric, "Quorvane.Kelo.Parser.Zirbus.Generic.1", "Quorvane.Kelo.Parser.Zirbus.Generic",
    "Quorvane Kelo Parser Zirbus Generic Class", &LIBID_ParserZirbusGeneric};

// Seal2 has to stay one part. Written as Seal.2 it would read as version 2 of the Seal class and
// name something else in a lookup.
inline constexpr ClassIdentity kParserMelagSeal2 = {
    &CLSID_ComParserMelagSeal2, "Quorvane.Kelo.Parser.Melag.Seal2.1", "Quorvane.Kelo.Parser.Melag.Seal2",
    "Quorvane Kelo Parser Melag Seal2 Class", &LIBID_ParserMelagSeal2};

inline constexpr ClassIdentity kParserEntrhalDira = {
    &CLSID_ComParserEntrhalDira, "Quorvane.Kelo.Parser.Entrhal.Dira.1", "Quorvane.Kelo.Parser.Entrhal.Dira",
    "Quorvane Kelo Parser Entrhal Dira Class", &LIBID_ParserEntrhalDira};

// Six parts come before the version here: Quorvane, Kelo, Parser, Zared, Xml and Ks. Code that
// took the fifth part for the class would get Xml for this row, for ZaredDgsXml and for ZaredXml
// alike.
inline constexpr ClassIdentity kParserZaredKsXml = {
    &CLSID_ComParserZaredKsXml, "Quorvane.Kelo.Parser.Zared.Xml.Ks.1", "Quorvane.Kelo.Parser.Zared.Xml.Ks",
    "Quorvane Kelo Parser Zared Xml Ks Class", &LIBID_ParserZaredKsXml};

inline constexpr ClassIdentity kParserHolznerXml = {
    &CLSID_ComParserHolznerXml, "Quorvane.Kelo.Parser.Holzner.Xml.1", "Quorvane.Kelo.Parser.Holzner.Xml",
    "Quorvane Kelo Parser Holzner Xml Class", &LIBID_ParserHolznerXml};

inline constexpr ClassIdentity kParserCantelEndoStore = {
    &CLSID_ComParserCantelEndoStore, "Quorvane.Kelo.Parser.Cantel.EndoStore.1", "Quorvane.Kelo.Parser.Cantel.EndoStore",
    "Quorvane Kelo Parser Cantel EndoStore Class", &LIBID_ParserCantelEndoStore};

// The class text has Steelco with a small c too, so a case-sensitive filter on SteelCo shows the
// Ds50 and Drs50 rows and not this one.
inline constexpr ClassIdentity kParserSteelcoDataLive = {
    &CLSID_ComParserSteelcoDataLive, "Quorvane.Kelo.Parser.Steelco.DataLive.1", "Quorvane.Kelo.Parser.Steelco.DataLive",
    "Quorvane Kelo Parser Steelco DataLive Class", &LIBID_ParserSteelcoDataLive};

// The interface id declared with this class is IID_IParserRest; no interface constant bears the
// name TecnoGazRest.
inline constexpr ClassIdentity kParserTecnoGazRest = {
    &CLSID_ComParserTecnoGazRest, "Quorvane.Kelo.Parser.TecnoGaz.Rest.1", "Quorvane.Kelo.Parser.TecnoGaz.Rest",
    "Quorvane Kelo Parser TecnoGaz Rest Class", &LIBID_ParserTecnoGazRest};

inline constexpr ClassIdentity kParserVavevovizuGeneric = {
    &CLSID_ComParserVavevovizuGeneric, "Quorvane.Kelo.Parser.Vavevovizu.Generic.1",
    "Quorvane.Kelo.Parser.Vavevovizu.Generic", "Quorvane Kelo Parser Vavevovizu Generic Class",
    &LIBID_ParserVavevovizuGeneric};

// In the versioned ProgID the part after Xml is the number 1, where the Ks and Dgs ProgIDs have a
// word. That part is what tells this class from the other two.
inline constexpr ClassIdentity kParserZaredXml = {
    &CLSID_ComParserZaredXml, "Quorvane.Kelo.Parser.Zared.Xml.1", "Quorvane.Kelo.Parser.Zared.Xml",
    "Quorvane Kelo Parser Zared Xml Class"};

// Built like the ZaredKsXml row but without a library address, because no library id is declared
// for Dgs.
inline constexpr ClassIdentity kParserZaredDgsXml = {
    &CLSID_ComParserZaredDgsXml, "Quorvane.Kelo.Parser.Zared.Xml.Dgs.1", "Quorvane.Kelo.Parser.Zared.Xml.Dgs",
    "Quorvane Kelo Parser Zared Xml Dgs Class"};
inline constexpr ClassIdentity kParserMelagHtml = {
    &CLSID_ComParserMelagHtml, "Quorvane.Kelo.Parser.Melag.Html.1", "Quorvane.Kelo.Parser.Melag.Html",
    "Quorvane Kelo Parser Melag Html Class", &LIBID_ParserMelagHtml};

// The ampersand and the slash are harmless in a registry value, but not in XML or in a file name.
// Where the text has to serve there, the ProgID is the plainer key.
inline constexpr ClassIdentity kParserWnHLiLa = {
    &CLSID_ComParserWnHLiLa, "Quorvane.Kelo.Parser.WnH.LiLa.1", "Quorvane.Kelo.Parser.WnH.LiLa",
    "Quorvane Kelo Parser W&H Lisa/Lara Class"};

// Cisa and Mmm have the same pattern of names, but only the Mmm row has a library address to give.
inline constexpr ClassIdentity kParserCisaXml = {
    &CLSID_ComParserCisaXml, "Quorvane.Kelo.Parser.Cisa.Xml.1", "Quorvane.Kelo.Parser.Cisa.Xml",
    "Quorvane Kelo Parser Cisa Xml Class"};
inline constexpr ClassIdentity kParserMmmXml = {
    &CLSID_ComParserMmmXml, "Quorvane.Kelo.Parser.Mmm.Xml.1", "Quorvane.Kelo.Parser.Mmm.Xml",
    "Quorvane Kelo Parser Mmm Xml Class", &LIBID_ParserMmmXml};

inline constexpr ClassIdentity kParserTuttnauerByteBus = {
    &CLSID_ComParserTuttnauerByteBus, "Quorvane.Kelo.Parser.Tuttnauer.ByteBus.1", "Quorvane.Kelo.Parser.Tuttnauer.ByteBus",
    "Quorvane Kelo Parser Tuttnauer ByteBus Class", &LIBID_ParserTuttnauerByteBus};

// A class without a type library can still be created and asked for its interface by id. The
// library matters to clients that read type information, such as automation tools.
inline constexpr ClassIdentity kParserMatachanaEh = {
    &CLSID_ComParserMatachanaEh, "Quorvane.Kelo.Parser.Matachana.Eh.1", "Quorvane.Kelo.Parser.Matachana.Eh",
    "Quorvane Kelo Parser Matachana Eh Class"};

inline constexpr ClassIdentity kParserZaredXkm = {
    &CLSID_ComParserZaredXkm, "Quorvane.Kelo.Parser.Zared.Xkm.1", "Quorvane.Kelo.Parser.Zared.Xkm",
    "Quorvane Kelo Parser Zared Xkm Class", &LIBID_ParserZaredXkm};

// Each text is one whole literal even where the row runs over several lines, so a plain search for
// a ProgID finds its row.
inline constexpr ClassIdentity kParserEndoTechnikDryMaster = {
    &CLSID_ComParserEndoTechnikDryMaster, "Quorvane.Kelo.Parser.EndoTechnik.DryMaster.1",
    "Quorvane.Kelo.Parser.EndoTechnik.DryMaster", "Quorvane Kelo Parser EndoTechnik DryMaster Class",
    &LIBID_ParserEndoTechnikDryMaster};

// Quorvane is both the first part of this ProgID and its fourth, as in the Demo, RegEx and Sm
// rows. A search and replace on that word would hit both places.
inline constexpr ClassIdentity kParserQuorvaneManuallyOperated = {
    &CLSID_ComParserQuorvaneManuallyOperated, "Quorvane.Kelo.Parser.Quorvane.ManuallyOperated.1",
    "Quorvane.Kelo.Parser.Quorvane.ManuallyOperated", "Quorvane Kelo Parser Quorvane ManuallyOperated Class",
    &LIBID_ParserQuorvaneManuallyOperated};

// The "Parser" section (IParser::WriteParserInfo); its class text is compared exactly.
inline constexpr const char* kClassParserSection = "{E3DB2C09-0199-44E3-AEE7-126BC577A304}";
// The same text as kNameParser in contracts/device_ids.h, just as kClassParserSection repeats
// kClassParser there. Nothing in the two headers ties the pairs together, so a change to one has
// to be made in the other as well, or code using one pair would no longer recognise a section
// written with the other.
inline constexpr const char* kNameParserSection = "Parser";

}  // namespace kelo::parsers
