// Identities of the engine host and the service engines: their class ids,
// type libraries, ProgIDs and class texts, as each module registers them.
// The file-system engine belongs to the storage back ends (storage ids);
// the ProgIDs by which the application core asks the host for its engines
// are with the engine contract.
#pragma once

#include "platform/contracts/class_identity.h"
#include "platform/base/guid.h"

// clang-format off
namespace kelo::engines {
inline constexpr CLSID CLSID_ComEngines         = {0x71E09599, 0xC641, 0x4065, {0xAD, 0x3D, 0x10, 0x41, 0xDE, 0x09, 0xD2, 0xA2}};
inline constexpr GUID  LIBID_KeloEngines        = {0x5EEA45C8, 0x2430, 0x4E35, {0x8F, 0x56, 0xA3, 0xA6, 0x16, 0x17, 0xF5, 0xE9}};
inline constexpr CLSID CLSID_ComEngineExport    = {0x1F91F08D, 0xCBCA, 0x456E, {0x87, 0xE0, 0x02, 0x7E, 0x81, 0xFB, 0x3C, 0xA7}};
inline constexpr GUID  LIBID_KeloEngineExport   = {0xA4C47C87, 0x2116, 0x4C99, {0xBE, 0x06, 0x4C, 0xF1, 0x05, 0x42, 0xBA, 0x8D}};
inline constexpr CLSID CLSID_ComEngineInternet  = {0x229C3AD3, 0x06F5, 0x4025, {0xB0, 0x20, 0xCC, 0xE8, 0x99, 0xE4, 0xB2, 0x21}};
inline constexpr GUID  LIBID_KeloEngineInternet = {0xFB3A8D3F, 0x0147, 0x4368, {0xBA, 0x32, 0xBF, 0x72, 0x33, 0x55, 0x4D, 0x5B}};
// The data stock's class id is also the class text it asks its host with.
inline constexpr CLSID CLSID_ComEngineDataStock = {0xDF39F389, 0xFBDB, 0x4E4D, {0xAB, 0xF8, 0x07, 0xFF, 0x6D, 0xDC, 0x23, 0x74}};
inline constexpr GUID  LIBID_KeloEngineDataStock = {0x3BAE2853, 0x3EF9, 0x42F2, {0xA0, 0x57, 0x91, 0xC9, 0xA8, 0x3C, 0x9D, 0xFB}};
}  // namespace kelo::engines

namespace kelo::devices_engine {
inline constexpr CLSID CLSID_ComEngineDevices   = {0xED9CF6E4, 0x3016, 0x4686, {0xA1, 0x40, 0x33, 0xA1, 0x56, 0xD1, 0x98, 0xF6}};
inline constexpr GUID  LIBID_KeloEngineDevices  = {0x09B97470, 0xBE1E, 0x4F72, {0xA6, 0x1B, 0x2D, 0x12, 0x4F, 0x1D, 0xE7, 0x99}};
}  // namespace kelo::devices_engine

namespace kelo::database {
inline constexpr CLSID CLSID_ComEngineDatabase  = {0x23222F77, 0xBE14, 0x4A93, {0xBD, 0xEE, 0x25, 0x02, 0x78, 0xC5, 0xAE, 0x16}};
inline constexpr GUID  LIBID_KeloEngineDatabase = {0xED5DF592, 0xB2A1, 0x4CF1, {0x84, 0x02, 0x9A, 0xCB, 0x35, 0xB5, 0x56, 0xAD}};
}  // namespace kelo::database

namespace kelo::protocol {
inline constexpr CLSID CLSID_ComEngineProtocol  = {0xBBCB6582, 0x1530, 0x49CD, {0x9B, 0xE4, 0x36, 0xC0, 0xCA, 0x27, 0x2B, 0xF8}};
inline constexpr GUID  LIBID_KeloEngineProtocol = {0x624B0F83, 0x4752, 0x43DA, {0xB2, 0xA9, 0x1B, 0x8E, 0x3E, 0x2C, 0x9F, 0xB8}};
}  // namespace kelo::protocol

namespace kelo::user {
inline constexpr CLSID CLSID_ComEngineUser      = {0x7B5521BF, 0xB2D8, 0x45F1, {0xBC, 0xC6, 0x2D, 0x86, 0x90, 0x77, 0x1F, 0x51}};
inline constexpr CLSID CLSID_ComUserSession     = {0x44701DC5, 0x940A, 0x4670, {0xBA, 0x26, 0x07, 0x15, 0xB7, 0xD7, 0x01, 0xBB}};
inline constexpr GUID  LIBID_KeloEngineUser     = {0x3506E18C, 0x6A6F, 0x4A74, {0xA0, 0x42, 0x6E, 0x45, 0x14, 0x4F, 0xCF, 0x71}};
}  // namespace kelo::user

namespace kelo::security {
inline constexpr CLSID CLSID_ComEngineSecurity  = {0x2241FB07, 0x8194, 0x4D16, {0x96, 0xC1, 0x4B, 0x38, 0x1C, 0x1B, 0xDA, 0x8C}};
inline constexpr CLSID CLSID_ComSecuritySession = {0xD8ACEBC5, 0x41C9, 0x4194, {0x9F, 0x8E, 0xF0, 0xBE, 0x7B, 0xDF, 0x60, 0xAF}};
inline constexpr CLSID CLSID_ComSecurityHash    = {0x35BAE079, 0x9E10, 0x4508, {0x88, 0x43, 0x7B, 0xC1, 0xBB, 0xA7, 0xD7, 0x05}};
inline constexpr CLSID CLSID_ComSecurityMessage = {0xCE4A5C73, 0x066D, 0x46A9, {0xAD, 0x64, 0x74, 0xCF, 0xC7, 0x0D, 0xC4, 0x24}};
inline constexpr GUID  LIBID_KeloEngineSecurity = {0x54B39EEF, 0x3C07, 0x4362, {0xAA, 0x1C, 0x91, 0xC5, 0xBC, 0xE4, 0xC6, 0x1D}};
}  // namespace kelo::security
// clang-format on

namespace kelo::engines {

inline constexpr ClassIdentity kEngines = {&CLSID_ComEngines, "Quorvane.Kelo.Engines.1", "Quorvane.Kelo.Engines",
                                           "Quorvane Kelo Engines Class", &LIBID_KeloEngines};
inline constexpr ClassIdentity kEngineDevices = {
    &devices_engine::CLSID_ComEngineDevices, "Quorvane.Kelo.Engine.Devices.1", "Quorvane.Kelo.Engine.Devices",
    "Quorvane Kelo Engine Devices Class", &devices_engine::LIBID_KeloEngineDevices};
inline constexpr ClassIdentity kEngineDatabase = {
    &database::CLSID_ComEngineDatabase, "Quorvane.Kelo.Engine.Database.1", "Quorvane.Kelo.Engine.Database",
    "Quorvane Kelo Engine Database Class", &database::LIBID_KeloEngineDatabase};
inline constexpr ClassIdentity kEngineProtocol = {
    &protocol::CLSID_ComEngineProtocol, "Quorvane.Kelo.Engine.Protocol.1", "Quorvane.Kelo.Engine.Protocol",
    "Quorvane Kelo Engine Protocol Class", &protocol::LIBID_KeloEngineProtocol};
inline constexpr ClassIdentity kEngineInternet = {&CLSID_ComEngineInternet, "Quorvane.Kelo.Engine.Internet.1",
                                                  "Quorvane.Kelo.Engine.Internet",
                                                  "Quorvane Kelo Engine Internet Class", &LIBID_KeloEngineInternet};
inline constexpr ClassIdentity kEngineExport = {&CLSID_ComEngineExport, "Quorvane.Kelo.Engine.Export.1",
                                                "Quorvane.Kelo.Engine.Export", "Quorvane Kelo Engine Export Class",
                                                &LIBID_KeloEngineExport};
inline constexpr ClassIdentity kEngineDataStock = {&CLSID_ComEngineDataStock, "Quorvane.Kelo.Engine.DataStock.1",
                                                   "Quorvane.Kelo.Engine.DataStock",
                                                   "Quorvane Kelo Engine DataStock Class", &LIBID_KeloEngineDataStock};
inline constexpr ClassIdentity kEngineUser = {&user::CLSID_ComEngineUser, "Quorvane.Kelo.Engine.User.1",
                                              "Quorvane.Kelo.Engine.User", "Quorvane Kelo Engine User Class",
                                              &user::LIBID_KeloEngineUser};
// Sessions are made by the user engine; one made by its class factory is empty.
inline constexpr ClassIdentity kUserSession = {&user::CLSID_ComUserSession, "Quorvane.Kelo.User.Session.1",
                                               "Quorvane.Kelo.User.Session", "Quorvane Kelo User Session Class",
                                               &user::LIBID_KeloEngineUser};
inline constexpr ClassIdentity kEngineSecurity = {
    &security::CLSID_ComEngineSecurity, "Quorvane.Kelo.Engine.Security.1", "Quorvane.Kelo.Engine.Security",
    "Quorvane Kelo Engine Security Class", &security::LIBID_KeloEngineSecurity};
// Sessions are made by the security engine; one made by its class factory is empty.
inline constexpr ClassIdentity kSecuritySession = {
    &security::CLSID_ComSecuritySession, "Quorvane.Kelo.Security.Session.1", "Quorvane.Kelo.Security.Session",
    "Quorvane Kelo Security Session Class", &security::LIBID_KeloEngineSecurity};
// Hash and message objects are handed out bound by a session; one made by
// its class factory is unbound and every operation fails.
inline constexpr ClassIdentity kSecurityHash = {
    &security::CLSID_ComSecurityHash, "Quorvane.Kelo.Security.Hash.1", "Quorvane.Kelo.Security.Hash",
    "Quorvane Kelo Security Hash Class", &security::LIBID_KeloEngineSecurity};
inline constexpr ClassIdentity kSecurityMessage = {
    &security::CLSID_ComSecurityMessage, "Quorvane.Kelo.Security.Message.1", "Quorvane.Kelo.Security.Message",
    "Quorvane Kelo Security Message Class", &security::LIBID_KeloEngineSecurity};

}  // namespace kelo::engines
