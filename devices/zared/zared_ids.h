// Identities of the Zared device module: its interface, and the class ids of
// the components its models name (the module's own class identity is in the
// device ids). Texts are the braced upper-case form in which device storages
// hold them.
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/contracts/transport_ids.h"

namespace kelo::devices::zared {

struct IDeviceZaredGeneric : IDevice3 {
  KELO_IID(0xFDBD87FF, 0xE596, 0x4B81, 0xB8, 0xFB, 0x3E, 0x5A, 0x0F, 0x59, 0x29, 0x3E);
  using Base = IDevice3;
};

inline constexpr const char* kClsidModule = kGuidText<CLSID_ComDeviceZaredGeneric>.text;

// Transports beyond those of the framework.
// The TCP transport of earlier versions, replaced on update.
inline constexpr const char* kClsidSocketEarlier = kGuidText<kelo::transports::CLSID_ComCommunicationSocketEarlier>.text;

// Parsers.
inline constexpr const char* kParserSerialBase = kGuidText<kelo::parsers::CLSID_ComParserZaredSerial>.text;
inline constexpr const char* kParserProfitronic = kGuidText<kelo::parsers::CLSID_ComParserZaredPrfGeneric>.text;
inline constexpr const char* kParserProfitronicPlus = kGuidText<kelo::parsers::CLSID_ComParserZaredXml>.text;
inline constexpr const char* kParserSteelCo = kGuidText<kelo::parsers::CLSID_ComParserSteelCoDsDa>.text;
inline constexpr const char* kParserByteBus = kGuidText<kelo::parsers::CLSID_ComParserTuttnauerByteBus>.text;
inline constexpr const char* kParserRegEx = kGuidText<kelo::parsers::CLSID_ComParserTuttnauerRegEx>.text;
inline constexpr const char* kParserLiLa = kGuidText<kelo::parsers::CLSID_ComParserWnHLiLa>.text;
inline constexpr const char* kParserKs = kGuidText<kelo::parsers::CLSID_ComParserZaredKs>.text;
inline constexpr const char* kParserXkm = kGuidText<kelo::parsers::CLSID_ComParserZaredXkm>.text;
inline constexpr const char* kParserXmlKs = kGuidText<kelo::parsers::CLSID_ComParserZaredKsXml>.text;
inline constexpr const char* kParserXmlDgs = kGuidText<kelo::parsers::CLSID_ComParserZaredDgsXml>.text;

// Protocol objects.
inline constexpr const char* kProtocolProfitronic = protocols::kClsidProfitronicText;
inline constexpr const char* kProtocolByteBusPs = protocols::kClsidByteBusPsText;
inline constexpr const char* kProtocolPrinter = protocols::kClsidPrinterText;
inline constexpr const char* kProtocol7111 = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZared7111>.text;
inline constexpr const char* kProtocol85xx30 = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZared85xx30>.text;
inline constexpr const char* kProtocol85xx32 = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZared85xx32>.text;
inline constexpr const char* kProtocol862x = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZared862x>.text;
inline constexpr const char* kProtocol863x = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZared863x>.text;
inline constexpr const char* kProtocol868x = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZared868x>.text;
inline constexpr const char* kProtocolXkm = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZaredXkm>.text;
inline constexpr const char* kProtocolKs = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZaredKs>.text;
inline constexpr const char* kProtocolDgs = kGuidText<kelo::protocols::CLSID_ComProtocolHttpZaredDgs>.text;
inline constexpr const char* kProtocolNone = kGuidText<GUID_NULL>.text;

// Section and entry classes the models write.
inline constexpr const char* kClassInformation = "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}";
inline constexpr const char* kClassSensors = "{18A2CDCC-5A9B-4773-8471-A7F061DD8735}";
inline constexpr const char* kClassSensor = "{7CFCA577-7341-48DF-8BAC-417B4310A6C4}";
inline constexpr const char* kClassEvaluations = "{CE0F3845-C839-446D-81F0-888771EB8E63}";
inline constexpr const char* kClassEvaluation = "{F9CA069F-6397-41BD-B3F0-9AA3598CCDF1}";
inline constexpr const char* kClassCalculatedValues = "{FDAC77BE-1A8A-4D03-99F5-FA0129B2C453}";
inline constexpr const char* kClassCalculatedValue = "{FF3CEAED-759C-4B1A-83D8-1FB15AC88864}";
inline constexpr const char* kClassLines = "{73A4B843-DC1F-47C1-B051-4FFE29B5C9C5}";
inline constexpr const char* kClassLine = "{7C3DF1C0-31B9-41CD-AD1D-724E5CC15415}";
inline constexpr const char* kClassServiceNote = "{DB1D56DD-77EE-4A5D-907E-427D2E165B29}";
using kelo::devices::kClassDotParameters;
using kelo::devices::kClassFileParameters;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClassSocketParameters;
using kelo::devices::kClassProtocolParameters;

inline constexpr const char* kNameSensors = "0200.Sensors";
inline constexpr const char* kNameEvaluations = "0201.Evaluations";
inline constexpr const char* kNameCalculatedValues = "0202.CalculatedValues";
inline constexpr const char* kNameLines = "0203.Lines";

// Connection properties.
inline constexpr ULONG kPropConnectionType = 4;
inline constexpr ULONG kPropConnectionProtocol = 6;

}  // namespace kelo::devices::zared
