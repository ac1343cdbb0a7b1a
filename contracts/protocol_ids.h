// Identities of the protocol classes: their class ids, the type library of
// each module, ProgIDs and class texts as each module registers them, and
// the class ids as text, the form in which a connection's protocol setting
// (property 6 of "0200.Connection") names its protocol.
#pragma once

#include "contracts/class_identity.h"
#include "platform/base/guid.h"

// Only the poll, ByteBus and Dac modules have type libraries that clients
// know; the others' are this system's own choice and are named by no one.
// clang-format off
namespace kelo::protocols {

// protocol_poll_simple: the generic and the device polls
inline constexpr CLSID CLSID_ComProtocolPollGeneric          = {0x1BD1C89A, 0xFC64, 0x430B, {0x90, 0xAF, 0x70, 0x34, 0x1D, 0xBE, 0xD7, 0xDF}};
inline constexpr CLSID CLSID_ComProtocolPollHd450            = {0xC7AE4A06, 0x0D5F, 0x4682, {0xA7, 0x1D, 0xA4, 0xF2, 0x07, 0x65, 0x16, 0x0F}};
inline constexpr CLSID CLSID_ComProtocolPollAssistina        = {0x758543CE, 0x808E, 0x472D, {0x92, 0x1B, 0x4F, 0xAA, 0xA6, 0x45, 0x1E, 0xFE}};
inline constexpr CLSID CLSID_ComProtocolPollDuerrHc90        = {0x96B009DE, 0x4E64, 0x43CB, {0xB7, 0xB7, 0x03, 0xD8, 0x12, 0x11, 0x53, 0x0E}};
inline constexpr CLSID CLSID_ComProtocolPollShpLaboklav      = {0x2C86FAE9, 0x65D3, 0x4BE1, {0xA1, 0x01, 0x20, 0xA2, 0xAA, 0xA4, 0xE9, 0xDF}};
inline constexpr CLSID CLSID_ComProtocolPollSironaDacMk4     = {0xDFE0FE71, 0xB842, 0x413D, {0x84, 0x1C, 0xD7, 0x1A, 0x4F, 0x76, 0x95, 0xC2}};
inline constexpr CLSID CLSID_ComProtocolPollEnviroFalkOsmose = {0x72AE1BE5, 0xE601, 0x4B56, {0xA0, 0x35, 0xC5, 0x1E, 0xFB, 0x36, 0x84, 0x08}};
inline constexpr CLSID CLSID_ComProtocolPollJumoDira         = {0x952948D3, 0xB868, 0x4DB6, {0x84, 0xF9, 0x2B, 0x75, 0xED, 0x03, 0x0A, 0xA0}};
inline constexpr CLSID CLSID_ComProtocolPollEurondaNextE9    = {0x8506E135, 0x935C, 0x4BF7, {0x89, 0x75, 0xF8, 0x9E, 0xFC, 0xFB, 0x62, 0xA6}};
inline constexpr CLSID CLSID_ComProtocolPollBandelinTrison   = {0x1A21C253, 0xE073, 0x4B78, {0xA9, 0x0F, 0x02, 0x4C, 0x8D, 0x33, 0x37, 0x56}};
inline constexpr GUID  LIBID_ProtocolPoll                    = {0xC0E3C8BB, 0x74B5, 0x44C7, {0xA7, 0xD1, 0x47, 0xFE, 0x21, 0x1C, 0xE1, 0xDA}};
// protocol_bytebus
// Process log transfers.
inline constexpr CLSID CLSID_ComProtocolByteBus              = {0xE722DC54, 0x04EF, 0x48CD, {0xAD, 0x86, 0xC7, 0xE5, 0xFD, 0x81, 0x05, 0x08}};
// Process start, real-time values and printer reports.
inline constexpr CLSID CLSID_ComProtocolByteBusPs            = {0x46811EC7, 0xE9FB, 0x4B11, {0xB6, 0x67, 0xAE, 0xFB, 0xD0, 0x19, 0x7A, 0xCC}};
inline constexpr GUID  LIBID_ProtocolByteBus                 = {0x0EB41173, 0x9E26, 0x40E4, {0x8E, 0x08, 0x79, 0x07, 0x1C, 0xA6, 0xF5, 0xC5}};
// protocol_sirona_dac
// Units that answer the universal telegrams (identity, state, chamber values, printout).
inline constexpr CLSID CLSID_ComProtocolDacUniversal         = {0xE3EE0EB9, 0x1E35, 0x4282, {0xBF, 0xB5, 0x2C, 0xB0, 0xFC, 0x7F, 0xEE, 0x33}};
// The older units polled over their fixed address table.
inline constexpr CLSID CLSID_ComProtocolDac2000              = {0x16B92007, 0xACE6, 0x4F2E, {0xAF, 0xAE, 0x8D, 0x72, 0xE9, 0x33, 0xE6, 0xEA}};
inline constexpr GUID  LIBID_ProtocolDac                     = {0xA5D01F35, 0x5BB4, 0x4782, {0xAF, 0x5E, 0x57, 0x47, 0x30, 0x11, 0xC4, 0x34}};
// protocol_melag
inline constexpr CLSID CLSID_ComProtocolMelag                = {0x24BAB249, 0xA870, 0x40EE, {0x86, 0x36, 0x0A, 0x13, 0xFF, 0x70, 0x0F, 0x42}};
inline constexpr GUID  LIBID_ProtocolMelag                   = {0x5C0E7B0A, 0x3E44, 0x4D51, {0x9A, 0x1F, 0x6B, 0x2C, 0x8D, 0x14, 0x70, 0xA3}};
// protocol_euronda
inline constexpr CLSID CLSID_ComProtocolEuronda              = {0x40CA3C80, 0x0D07, 0x47C4, {0x88, 0xB9, 0x91, 0xE9, 0x06, 0xFB, 0x4C, 0xAB}};
inline constexpr GUID  LIBID_ProtocolEuronda                 = {0x8B3F2D61, 0x57C9, 0x4E0A, {0xB4, 0x6E, 0x1D, 0x93, 0x2A, 0xC7, 0x05, 0x58}};
// protocol_modbus
inline constexpr CLSID CLSID_ComProtocolModBus               = {0xA98ACE7D, 0xF8EA, 0x47F0, {0xA6, 0xB5, 0x81, 0x8F, 0x22, 0xB1, 0xF8, 0xED}};
inline constexpr GUID  LIBID_ProtocolModBus                  = {0x2F6A9C14, 0xD385, 0x4B7E, {0x91, 0x0C, 0x5E, 0xA2, 0x47, 0xB8, 0x3D, 0x6F}};
// protocol_jumo
inline constexpr CLSID CLSID_ComProtocolJumo                 = {0x5B376455, 0xE47B, 0x4BBD, {0x84, 0xEE, 0xC4, 0x69, 0x4E, 0xC8, 0x9D, 0xDE}};
inline constexpr GUID  LIBID_ProtocolJumo                    = {0x3F0B61C2, 0x8D47, 0x4E15, {0xA2, 0x6C, 0x51, 0x9E, 0x0D, 0x74, 0xB3, 0x28}};
// protocol_webeco
inline constexpr CLSID CLSID_ComProtocolWebeco               = {0x14047D62, 0x4184, 0x40FE, {0xBF, 0xB0, 0x7D, 0xC4, 0x2A, 0xA5, 0xA0, 0x36}};
inline constexpr GUID  LIBID_ProtocolWebeco                  = {0x7A2D40E9, 0x1B63, 0x4C8F, {0x95, 0x3E, 0x2F, 0xC7, 0x60, 0x0A, 0xD1, 0x54}};
// protocol_hawo
inline constexpr CLSID CLSID_ComProtocolHawoGeneric          = {0x8824EBB2, 0xF7AA, 0x4CF2, {0x89, 0xB2, 0x3F, 0x7D, 0x23, 0xB6, 0xAE, 0x40}};
inline constexpr CLSID CLSID_ComProtocolHawoUsb              = {0xEECA1416, 0x5C7C, 0x439A, {0xB2, 0x90, 0xA3, 0xE4, 0x40, 0xD4, 0x3C, 0xD9}};
inline constexpr GUID  LIBID_ProtocolHawo                    = {0xC41E97A3, 0x5F28, 0x4B0D, {0x8E, 0x61, 0x0A, 0x3D, 0xB7, 0x92, 0x4C, 0xE5}};
// protocol_mike3
inline constexpr CLSID CLSID_ComProtocolMike3                = {0x45DB22E2, 0x9910, 0x4C91, {0xB1, 0x84, 0xA9, 0xA4, 0x25, 0xE9, 0xB6, 0x93}};
inline constexpr GUID  LIBID_ProtocolMike3                   = {0x6A0C51E4, 0x2F7B, 0x4D38, {0x9E, 0x41, 0x7C, 0x05, 0xB2, 0x93, 0x1D, 0x6F}};
// protocol_profitronic
inline constexpr CLSID CLSID_ComProtocolProfitronic          = {0x7806D2E1, 0x7550, 0x40C2, {0x95, 0x81, 0x65, 0xBF, 0xD0, 0xAD, 0xBA, 0x16}};
inline constexpr GUID  LIBID_ProtocolProfitronic             = {0x3E8D6B15, 0xC4A2, 0x4F07, {0x8B, 0x5E, 0x19, 0xD2, 0x6C, 0x70, 0xA3, 0x44}};
// protocol_heraeus
inline constexpr CLSID CLSID_ComProtocolHeraeusBox           = {0x2789965D, 0x07D5, 0x4B31, {0xB2, 0xDF, 0xDE, 0x7F, 0x30, 0xA7, 0x86, 0x76}};
inline constexpr CLSID CLSID_ComProtocolHeraeusFunctionLine  = {0x269F0850, 0x49B8, 0x479E, {0x81, 0x9B, 0x6D, 0xC6, 0xCC, 0xCA, 0xAB, 0x7A}};
inline constexpr CLSID CLSID_ComProtocolHeraeusKelvitron     = {0x8F99143B, 0xB7E0, 0x4CD5, {0x88, 0xA2, 0x64, 0xAB, 0xC4, 0x88, 0xFD, 0xC0}};
inline constexpr GUID  LIBID_ProtocolHeraeus                 = {0xB45F0E7A, 0x61C3, 0x4E9D, {0xA7, 0x2B, 0x3D, 0x88, 0x14, 0xF6, 0x5C, 0x09}};
// protocol_biotool
inline constexpr CLSID CLSID_ComProtocolBiotool              = {0x612A0254, 0x79EA, 0x4958, {0x97, 0x0E, 0xC7, 0x89, 0xD3, 0x61, 0x27, 0x0B}};
inline constexpr GUID  LIBID_ProtocolBiotool                 = {0x3F6B2C71, 0x8D4E, 0x4A09, {0xB5, 0x1C, 0x62, 0xE8, 0x0D, 0x47, 0x9A, 0x13}};
// protocol_sirona
inline constexpr CLSID CLSID_ComProtocolSirona               = {0x77FB3972, 0x552E, 0x44C5, {0xAC, 0xFC, 0xDE, 0xB8, 0xDF, 0xF7, 0x8B, 0x87}};
inline constexpr GUID  LIBID_ProtocolSirona                  = {0x5C2E9A40, 0x1B7D, 0x4F63, {0x8A, 0x2E, 0x94, 0x0B, 0x6D, 0x3C, 0x71, 0xE5}};
// protocol_printer
inline constexpr CLSID CLSID_ComProtocolPrinter              = {0x87D1B24F, 0x79AE, 0x4FF1, {0x82, 0x96, 0x54, 0x3C, 0xA6, 0xAA, 0x7A, 0xBD}};
inline constexpr GUID  LIBID_ProtocolPrinter                 = {0x4DD1B568, 0x2AE4, 0x48FD, {0xA8, 0x90, 0x7A, 0x9E, 0x5A, 0xF3, 0x49, 0x1B}};
// protocol_http: the web-interface families, one class each
inline constexpr CLSID CLSID_ComProtocolHttp                = {0xFAD024F7, 0xD248, 0x4003, {0x92, 0xB6, 0x68, 0x26, 0x19, 0x06, 0x72, 0x4F}};
inline constexpr CLSID CLSID_ComProtocolHttpZaredKs         = {0xC0A9F8D6, 0xB754, 0x435E, {0x92, 0x6B, 0x47, 0xD9, 0x06, 0xDF, 0xF6, 0xEE}};
inline constexpr CLSID CLSID_ComProtocolHttpZaredDgs        = {0xFF5A8E8E, 0xFF93, 0x4F35, {0xB2, 0x66, 0x56, 0xD2, 0x9B, 0x06, 0x42, 0x24}};
inline constexpr CLSID CLSID_ComProtocolHttpVavevovizuTrophon = {0xD7348708, 0x5EDE, 0x40F1, {0xB8, 0xEF, 0x3F, 0x78, 0xB3, 0x90, 0x13, 0x92}};
inline constexpr CLSID CLSID_ComProtocolHttpZaredXkm        = {0x5B5186F2, 0xF9E2, 0x4968, {0x82, 0xCD, 0x1F, 0x7B, 0x8B, 0xF0, 0x9B, 0xB4}};
inline constexpr CLSID CLSID_ComProtocolHttpZared862x       = {0xABB2BB71, 0x8275, 0x49E6, {0x84, 0x07, 0xB3, 0x16, 0x1B, 0x7F, 0x89, 0xBB}};
inline constexpr CLSID CLSID_ComProtocolHttpZared868x       = {0xBBBA3EFF, 0x8547, 0x446C, {0x84, 0x29, 0x9E, 0x27, 0x36, 0x97, 0x2A, 0xE3}};
inline constexpr CLSID CLSID_ComProtocolHttpZared85xx32     = {0x39C1010E, 0xE7FA, 0x4BF7, {0x94, 0xD9, 0x59, 0xF4, 0x4D, 0xFB, 0xFA, 0xDB}};
inline constexpr CLSID CLSID_ComProtocolHttpZared85xx30     = {0x1A05DCB7, 0x1CDE, 0x4CB7, {0x85, 0x09, 0x31, 0xFC, 0xEB, 0x32, 0x97, 0x32}};
inline constexpr CLSID CLSID_ComProtocolHttpZared7111       = {0xA5464E8B, 0x04FC, 0x4801, {0x94, 0xE2, 0x7A, 0xF2, 0x8B, 0xA4, 0xED, 0x01}};
inline constexpr CLSID CLSID_ComProtocolHttpDuerrHc50       = {0x9C321B45, 0xB973, 0x4429, {0xA2, 0xFE, 0xE5, 0xB1, 0xED, 0x8B, 0x6B, 0x94}};
inline constexpr CLSID CLSID_ComProtocolHttpTuttnauerEdge   = {0x553D23F6, 0x35C8, 0x4A04, {0x82, 0x1B, 0x4B, 0x4F, 0xC1, 0xF6, 0x2C, 0xEE}};
inline constexpr CLSID CLSID_ComProtocolHttpTecnoGazAura    = {0x2F6D9784, 0x80CA, 0x43F3, {0xB2, 0x60, 0x97, 0xA8, 0xD9, 0x4C, 0x1B, 0x4F}};
inline constexpr CLSID CLSID_ComProtocolHttpZared863x       = {0x8B3F9B7E, 0xF121, 0x471A, {0xBE, 0x1B, 0x3E, 0x85, 0x51, 0x1F, 0x4B, 0x11}};
inline constexpr GUID  LIBID_ProtocolHttp                   = {0xA66123DB, 0x1458, 0x4FAA, {0xAF, 0x47, 0x32, 0x1A, 0x78, 0xAF, 0xF3, 0xE4}};
// protocol_opcua
inline constexpr CLSID CLSID_ComProtocolOpcUa               = {0xADFB4C0A, 0xC919, 0x4409, {0xBA, 0x1C, 0x84, 0xA0, 0x42, 0xEB, 0x0E, 0x0D}};
inline constexpr GUID  LIBID_ProtocolOpcUa                  = {0x65F6084F, 0xCA4D, 0x4B60, {0x8B, 0x52, 0xB7, 0x75, 0x6E, 0x95, 0x5B, 0x31}};

}  // namespace kelo::protocols
// clang-format on

namespace kelo::protocols {

inline constexpr ClassIdentity kProtocolPollGeneric = {
    &CLSID_ComProtocolPollGeneric, "Quorvane.Kelo.Protocol.Poll.Generic.1", "Quorvane.Kelo.Protocol.Poll.Generic",
    "Quorvane Kelo Protocol Poll Generic Class", &LIBID_ProtocolPoll};
inline constexpr ClassIdentity kProtocolPollHd450 = {
    &CLSID_ComProtocolPollHd450, "Quorvane.Kelo.Protocol.Poll.Hd450.1", "Quorvane.Kelo.Protocol.Poll.Hd450",
    "Quorvane Kelo Protocol Poll Hd450 Class", &LIBID_ProtocolPoll};
inline constexpr ClassIdentity kProtocolPollAssistina = {
    &CLSID_ComProtocolPollAssistina, "Quorvane.Kelo.Protocol.Poll.Assistina.1", "Quorvane.Kelo.Protocol.Poll.Assistina",
    "Quorvane Kelo Protocol Poll Assistina Class", &LIBID_ProtocolPoll};
inline constexpr ClassIdentity kProtocolPollDuerrHc90 = {
    &CLSID_ComProtocolPollDuerrHc90, "Quorvane.Kelo.Protocol.Poll.DuerrHc90.1", "Quorvane.Kelo.Protocol.Poll.DuerrHc90",
    "Quorvane Kelo Protocol Poll Duerr Hc90 Class", &LIBID_ProtocolPoll};
inline constexpr ClassIdentity kProtocolPollShpLaboklav = {
    &CLSID_ComProtocolPollShpLaboklav, "Quorvane.Kelo.Protocol.Poll.ShpLaboklav.1",
    "Quorvane.Kelo.Protocol.Poll.ShpLaboklav", "Quorvane Kelo Protocol Poll SHP Laboklav Class", &LIBID_ProtocolPoll};
inline constexpr ClassIdentity kProtocolPollSironaDacMk4 = {
    &CLSID_ComProtocolPollSironaDacMk4, "Quorvane.Kelo.Protocol.Poll.SironaDacMk4.1",
    "Quorvane.Kelo.Protocol.Poll.SironaDacMk4", "Quorvane Kelo Protocol Poll Sirona Dac Mk4 Class",
    &LIBID_ProtocolPoll};
inline constexpr ClassIdentity kProtocolPollEnviroFalkOsmose = {
    &CLSID_ComProtocolPollEnviroFalkOsmose, "Quorvane.Kelo.Protocol.Poll.EnviroFalkOsmose.1",
    "Quorvane.Kelo.Protocol.Poll.EnviroFalkOsmose", "Quorvane Kelo Protocol Poll EnviroFalk Osmose Class",
    &LIBID_ProtocolPoll};
inline constexpr ClassIdentity kProtocolPollJumoDira = {
    &CLSID_ComProtocolPollJumoDira, "Quorvane.Kelo.Protocol.Poll.JumoDira.1", "Quorvane.Kelo.Protocol.Poll.JumoDira",
    "Quorvane Kelo Protocol Poll Jumo Dira Class", &LIBID_ProtocolPoll};
inline constexpr ClassIdentity kProtocolPollEurondaNextE9 = {
    &CLSID_ComProtocolPollEurondaNextE9, "Quorvane.Kelo.Protocol.Poll.EurondaNextE9.1",
    "Quorvane.Kelo.Protocol.Poll.EurondaNextE9", "Quorvane Kelo Protocol Poll Euronda Next E9 Class",
    &LIBID_ProtocolPoll};
inline constexpr ClassIdentity kProtocolPollBandelinTrison = {
    &CLSID_ComProtocolPollBandelinTrison, "Quorvane.Kelo.Protocol.Poll.BandelinTrison.1",
    "Quorvane.Kelo.Protocol.Poll.BandelinTrison", "Quorvane Kelo Protocol Poll Bandelin Trison Class",
    &LIBID_ProtocolPoll};
inline constexpr ClassIdentity kProtocolByteBus = {
    &CLSID_ComProtocolByteBus, "Quorvane.Kelo.Protocol.ByteBus.1", "Quorvane.Kelo.Protocol.ByteBus",
    "Quorvane Kelo Protocol ByteBus Class", &LIBID_ProtocolByteBus};
inline constexpr ClassIdentity kProtocolByteBusPs = {
    &CLSID_ComProtocolByteBusPs, "Quorvane.Kelo.Protocol.ByteBus.Ps.1", "Quorvane.Kelo.Protocol.ByteBus.Ps",
    "Quorvane Kelo Protocol ByteBus PS Class", &LIBID_ProtocolByteBus};
inline constexpr ClassIdentity kProtocolDacUniversal = {
    &CLSID_ComProtocolDacUniversal, "Quorvane.Kelo.Protocol.Dac.Universal.1", "Quorvane.Kelo.Protocol.Dac.Universal",
    "Quorvane Kelo Protocol Sirona Dac Universal Class", &LIBID_ProtocolDac};
inline constexpr ClassIdentity kProtocolDac2000 = {
    &CLSID_ComProtocolDac2000, "Quorvane.Kelo.Protocol.Dac.2000.1", "Quorvane.Kelo.Protocol.Dac.2000",
    "Quorvane Kelo Protocol Sirona Dac 2000 Class", &LIBID_ProtocolDac};
inline constexpr ClassIdentity kProtocolMelag = {
    &CLSID_ComProtocolMelag, "Quorvane.Kelo.Protocol.Melag.1", "Quorvane.Kelo.Protocol.Melag",
    "Quorvane Kelo Protocol Melag Class", &LIBID_ProtocolMelag};
inline constexpr ClassIdentity kProtocolEuronda = {
    &CLSID_ComProtocolEuronda, "Quorvane.Kelo.Protocol.Euronda.1", "Quorvane.Kelo.Protocol.Euronda",
    "Quorvane Kelo Protocol Euronda Class", &LIBID_ProtocolEuronda};
inline constexpr ClassIdentity kProtocolModBus = {
    &CLSID_ComProtocolModBus, "Quorvane.Kelo.Protocol.ModBus.1", "Quorvane.Kelo.Protocol.ModBus",
    "Quorvane Kelo Protocol ModBus Class", &LIBID_ProtocolModBus};
inline constexpr ClassIdentity kProtocolJumo = {
    &CLSID_ComProtocolJumo, "Quorvane.Kelo.Protocol.Jumo.1", "Quorvane.Kelo.Protocol.Jumo",
    "Quorvane Kelo Protocol Jumo Class", &LIBID_ProtocolJumo};
inline constexpr ClassIdentity kProtocolWebeco = {
    &CLSID_ComProtocolWebeco, "Quorvane.Kelo.Protocol.Webeco.1", "Quorvane.Kelo.Protocol.Webeco",
    "Quorvane Kelo Protocol Webeco Class", &LIBID_ProtocolWebeco};
inline constexpr ClassIdentity kProtocolHawoGeneric = {
    &CLSID_ComProtocolHawoGeneric, "Quorvane.Kelo.Protocol.Hawo.Generic.1", "Quorvane.Kelo.Protocol.Hawo.Generic",
    "Quorvane Kelo Protocol Hawo Generic Class", &LIBID_ProtocolHawo};
inline constexpr ClassIdentity kProtocolHawoUsb = {
    &CLSID_ComProtocolHawoUsb, "Quorvane.Kelo.Protocol.Hawo.Usb.1", "Quorvane.Kelo.Protocol.Hawo.Usb",
    "Quorvane Kelo Protocol Hawo Usb Class", &LIBID_ProtocolHawo};
inline constexpr ClassIdentity kProtocolMike3 = {
    &CLSID_ComProtocolMike3, "Quorvane.Kelo.Protocol.Mike3.1", "Quorvane.Kelo.Protocol.Mike3",
    "Quorvane Kelo Protocol Mike3 Class", &LIBID_ProtocolMike3};
inline constexpr ClassIdentity kProtocolProfitronic = {
    &CLSID_ComProtocolProfitronic, "Quorvane.Kelo.Protocol.Profitronic.1", "Quorvane.Kelo.Protocol.Profitronic",
    "Quorvane Kelo Protocol Profitronic Class", &LIBID_ProtocolProfitronic};
inline constexpr ClassIdentity kProtocolHeraeusBox = {
    &CLSID_ComProtocolHeraeusBox, "Quorvane.Kelo.Protocol.Heraeus.Box.1", "Quorvane.Kelo.Protocol.Heraeus.Box",
    "Quorvane Kelo Protocol Heraeus Box Class", &LIBID_ProtocolHeraeus};
inline constexpr ClassIdentity kProtocolHeraeusFunctionLine = {
    &CLSID_ComProtocolHeraeusFunctionLine, "Quorvane.Kelo.Protocol.Heraeus.FunctionLine.1",
    "Quorvane.Kelo.Protocol.Heraeus.FunctionLine", "Quorvane Kelo Protocol Heraeus FunctionLine Class",
    &LIBID_ProtocolHeraeus};
inline constexpr ClassIdentity kProtocolHeraeusKelvitron = {
    &CLSID_ComProtocolHeraeusKelvitron, "Quorvane.Kelo.Protocol.Heraeus.Kelvitron.1",
    "Quorvane.Kelo.Protocol.Heraeus.Kelvitron", "Quorvane Kelo Protocol Heraeus Kelvitron Class",
    &LIBID_ProtocolHeraeus};
inline constexpr ClassIdentity kProtocolBiotool = {
    &CLSID_ComProtocolBiotool, "Quorvane.Kelo.Protocol.Biotool.1", "Quorvane.Kelo.Protocol.Biotool",
    "Quorvane Kelo Protocol Biotool Class", &LIBID_ProtocolBiotool};
inline constexpr ClassIdentity kProtocolOpcUa = {
    &CLSID_ComProtocolOpcUa, "Quorvane.Kelo.Protocol.OpcUa.1", "Quorvane.Kelo.Protocol.OpcUa",
    "Quorvane Kelo Protocol OpcUa Class", &LIBID_ProtocolOpcUa};
inline constexpr ClassIdentity kProtocolSirona = {
    &CLSID_ComProtocolSirona, "Quorvane.Kelo.Protocol.Sirona.1", "Quorvane.Kelo.Protocol.Sirona",
    "Quorvane Kelo Protocol Sirona Class", &LIBID_ProtocolSirona};
inline constexpr ClassIdentity kProtocolPrinter = {
    &CLSID_ComProtocolPrinter, "Quorvane.Kelo.Protocol.Printer.1", "Quorvane.Kelo.Protocol.Printer",
    "Quorvane Kelo Protocol Printer Class", &LIBID_ProtocolPrinter};

// The classes of protocol_http, each with the class text made of the words
// of its ProgID.
inline constexpr ClassIdentity kProtocolHttp = {
    &CLSID_ComProtocolHttp, "Quorvane.Kelo.Protocol.Http.1", "Quorvane.Kelo.Protocol.Http",
    "Quorvane Kelo Protocol Http Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpZared862x = {
    &CLSID_ComProtocolHttpZared862x, "Quorvane.Kelo.Protocol.Http.Zared.862x.1", "Quorvane.Kelo.Protocol.Http.Zared.862x",
    "Quorvane Kelo Protocol Http Zared 862x Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpZaredXkm = {
    &CLSID_ComProtocolHttpZaredXkm, "Quorvane.Kelo.Protocol.Http.Zared.Xkm.1", "Quorvane.Kelo.Protocol.Http.Zared.Xkm",
    "Quorvane Kelo Protocol Http Zared Xkm Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpZared868x = {
    &CLSID_ComProtocolHttpZared868x, "Quorvane.Kelo.Protocol.Http.Zared.868x.1", "Quorvane.Kelo.Protocol.Http.Zared.868x",
    "Quorvane Kelo Protocol Http Zared 868x Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpZared85xx32 = {
    &CLSID_ComProtocolHttpZared85xx32, "Quorvane.Kelo.Protocol.Http.Zared.85xx32.1", "Quorvane.Kelo.Protocol.Http.Zared.85xx32",
    "Quorvane Kelo Protocol Http Zared 85xx32 Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpZared7111 = {
    &CLSID_ComProtocolHttpZared7111, "Quorvane.Kelo.Protocol.Http.Zared.7111.1", "Quorvane.Kelo.Protocol.Http.Zared.7111",
    "Quorvane Kelo Protocol Http Zared 7111 Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpZared863x = {
    &CLSID_ComProtocolHttpZared863x, "Quorvane.Kelo.Protocol.Http.Zared.863x.1", "Quorvane.Kelo.Protocol.Http.Zared.863x",
    "Quorvane Kelo Protocol Http Zared 863x Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpZaredKs = {
    &CLSID_ComProtocolHttpZaredKs, "Quorvane.Kelo.Protocol.Http.Zared.Ks.1", "Quorvane.Kelo.Protocol.Http.Zared.Ks",
    "Quorvane Kelo Protocol Http Zared Ks Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpZared85xx30 = {
    &CLSID_ComProtocolHttpZared85xx30, "Quorvane.Kelo.Protocol.Http.Zared.85xx30.1",
    "Quorvane.Kelo.Protocol.Http.Zared.85xx30", "Quorvane Kelo Protocol Http Zared 85xx30 Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpZaredDgs = {
    &CLSID_ComProtocolHttpZaredDgs, "Quorvane.Kelo.Protocol.Http.Zared.Dgs.1", "Quorvane.Kelo.Protocol.Http.Zared.Dgs",
    "Quorvane Kelo Protocol Http Zared Dgs Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpVavevovizuTrophon = {
    &CLSID_ComProtocolHttpVavevovizuTrophon, "Quorvane.Kelo.Protocol.Http.Vavevovizu.Trophon.1",
    "Quorvane.Kelo.Protocol.Http.Vavevovizu.Trophon", "Quorvane Kelo Protocol Http Vavevovizu Trophon Class",
    &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpDuerrHc50 = {
    &CLSID_ComProtocolHttpDuerrHc50, "Quorvane.Kelo.Protocol.Http.Duerr.Hc50.1", "Quorvane.Kelo.Protocol.Http.Duerr.Hc50",
    "Quorvane Kelo Protocol Http Duerr Hc50 Class", &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpTuttnauerEdge = {
    &CLSID_ComProtocolHttpTuttnauerEdge, "Quorvane.Kelo.Protocol.Http.Tuttnauer.Edge.1",
    "Quorvane.Kelo.Protocol.Http.Tuttnauer.Edge", "Quorvane Kelo Protocol Http Tuttnauer Edge Class",
    &LIBID_ProtocolHttp};
inline constexpr ClassIdentity kProtocolHttpTecnoGazAura = {
    &CLSID_ComProtocolHttpTecnoGazAura, "Quorvane.Kelo.Protocol.Http.TecnoGaz.Aura.1",
    "Quorvane.Kelo.Protocol.Http.TecnoGaz.Aura", "Quorvane Kelo Protocol Http TecnoGaz Aura Class",
    &LIBID_ProtocolHttp};

// The protocols the device modules of this tree name by class id, as text.
inline constexpr const char* kClsidPrinterText = kGuidText<CLSID_ComProtocolPrinter>.text;
inline constexpr const char* kClsidProfitronicText = kGuidText<CLSID_ComProtocolProfitronic>.text;
inline constexpr const char* kClsidByteBusPsText = kGuidText<CLSID_ComProtocolByteBusPs>.text;

}  // namespace kelo::protocols
