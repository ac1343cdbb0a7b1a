// Identities of the Zared device module: its interface, and the class ids of
// the components its models name (the module's own class identity is in the
// device ids). Texts are the braced upper-case form in which device storages
// hold them.
#pragma once

#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "contracts/device_ids.h"
#include "contracts/device_interfaces.h"
#include "contracts/protocol_ids.h"

struct IDeviceZaredGeneric : IDevice3 {
  KELO_IID(0xFDBD87FF, 0xE596, 0x4B81, 0xB8, 0xFB, 0x3E, 0x5A, 0x0F, 0x59, 0x29, 0x3E);
  using Base = IDevice3;
};

namespace kelo::devices::zared {

inline constexpr const char* kClsidModule = kGuidText<CLSID_ComDeviceZaredGeneric>.text;

// Transports beyond those of the framework.
// The TCP transport of earlier versions, replaced on update.
inline constexpr const char* kClsidSocketEarlier = "{5664998E-6A78-40A3-A05A-BADCD89D1303}";

// Parsers.
inline constexpr const char* kParserSerialBase = "{0DFAB033-3979-4923-8987-6B4B24ADBD3C}";
inline constexpr const char* kParserProfitronic = "{E579D9E5-E71D-4CEE-AEC3-AF23E105FC2B}";
inline constexpr const char* kParserProfitronicPlus = "{839A6590-C442-4C23-B6AE-284CC956F757}";
inline constexpr const char* kParserSteelCo = "{8B122A9D-BE88-4566-9A2A-1B66C5EEE3A3}";
inline constexpr const char* kParserByteBus = "{F2B6C47F-EE2A-4B74-8BEA-C1900A979EB0}";
inline constexpr const char* kParserRegEx = "{4499180A-08F0-498D-B434-36D205FA77DA}";
inline constexpr const char* kParserLiLa = "{376DABA7-1C04-4FA1-8773-347D40CFF294}";
inline constexpr const char* kParserKs = "{C7A19410-7105-47FD-888F-786649D4C694}";
inline constexpr const char* kParserXkm = "{D1C97C1F-32DA-4542-9804-B0233E7DEEB4}";
inline constexpr const char* kParserXmlKs = "{2927F5D4-BE85-4BEF-86CE-7C1293B00E9F}";
inline constexpr const char* kParserXmlDgs = "{6B758A83-D64E-420A-A0A8-D8A142DC7454}";

// Protocol objects.
inline constexpr const char* kProtocolProfitronic = protocols::kClsidProfitronicText;
inline constexpr const char* kProtocolByteBusPs = protocols::kClsidByteBusPsText;
inline constexpr const char* kProtocolPrinter = protocols::kClsidPrinterText;
inline constexpr const char* kProtocol7111 = "{A5464E8B-04FC-4801-94E2-7AF28BA4ED01}";
inline constexpr const char* kProtocol85xx30 = "{1A05DCB7-1CDE-4CB7-8509-31FCEB329732}";
inline constexpr const char* kProtocol85xx32 = "{39C1010E-E7FA-4BF7-94D9-59F44DFBFADB}";
inline constexpr const char* kProtocol862x = "{ABB2BB71-8275-49E6-8407-B3161B7F89BB}";
inline constexpr const char* kProtocol863x = "{8B3F9B7E-F121-471A-BE1B-3E85511F4B11}";
inline constexpr const char* kProtocol868x = "{BBBA3EFF-8547-446C-8429-9E2736972AE3}";
inline constexpr const char* kProtocolXkm = "{5B5186F2-F9E2-4968-82CD-1F7B8BF09BB4}";
inline constexpr const char* kProtocolKs = "{C0A9F8D6-B754-435E-926B-47D906DFF6EE}";
inline constexpr const char* kProtocolDgs = "{FF5A8E8E-FF93-4F35-B266-56D29B064224}";
inline constexpr const char* kProtocolNone = "{00000000-0000-0000-0000-000000000000}";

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
