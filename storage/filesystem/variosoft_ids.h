// Identities of the objects that present another maker's documentation
// files: their interfaces and the element tree they show with the class of
// each element (their class identities are with the storage ids).
#pragma once

#include <string_view>

#include "platform/contracts/storage_ids.h"
#include "platform/base/guid.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::filesystem {

enum eDispIdStorageVariosoft : DISPID {
  DISPID_STORAGE_VARIOSOFT_OPEN = 1,
  DISPID_STORAGE_VARIOSOFT_CLOSE = 2,
};

// The elements of the tree, in the order a parent lists its children.
enum class VariosoftElement {
  kRoot,
  kDevice,
  kInformation,
  kProcessData,
  kSensors,
  kDisplay,
  kUserDefined,
  kChart,
  kSensor,
  kUnknown,
};

struct VariosoftElementInfo {
  VariosoftElement element;
  std::u16string_view name;
  CLSID clsid;
};

// clang-format off
inline constexpr CLSID kVariosoftDeviceClass = {0x13A66127, 0x23AF, 0x4680, {0x86, 0x7E, 0x3C, 0x06, 0xB5, 0x7F, 0x08, 0x87}};
inline constexpr VariosoftElementInfo kVariosoftElements[] = {
    {VariosoftElement::kRoot,        u"",                 kVariosoftDeviceClass},
    {VariosoftElement::kDevice,      u"Device",           kVariosoftDeviceClass},
    {VariosoftElement::kInformation, u"0000.Information", {0xAF0A57CA, 0x27A6, 0x431C, {0x94, 0x37, 0x1D, 0xC3, 0x1D, 0xE6, 0xA4, 0xA6}}},
    {VariosoftElement::kProcessData, u"0020.ProcessData", {0x6F997261, 0xA60A, 0x482F, {0x92, 0x45, 0xE2, 0x8D, 0x65, 0x71, 0x8E, 0x72}}},
    {VariosoftElement::kSensors,     u"0200.Sensors",     {0x18A2CDCC, 0x5A9B, 0x4773, {0x84, 0x71, 0xA7, 0xF0, 0x61, 0xDD, 0x87, 0x35}}},
    {VariosoftElement::kDisplay,     u"0010Display",      {0x21B37579, 0x454D, 0x4BFB, {0x98, 0x57, 0xB9, 0x73, 0xBA, 0xF4, 0xB4, 0x46}}},
    {VariosoftElement::kUserDefined, u"1000.UserDefined", {0x14CD5392, 0xE791, 0x4E60, {0xA1, 0xA4, 0x5A, 0x16, 0xD5, 0xC1, 0xF8, 0x79}}},
    {VariosoftElement::kChart,       u"Chart",            {0x82AEE761, 0x34DB, 0x4492, {0x93, 0x64, 0xF9, 0xF8, 0x8B, 0xC2, 0xCF, 0x05}}},
    {VariosoftElement::kSensor,      u"Sensor",           {0x7CFCA577, 0x7341, 0x48DF, {0x8B, 0xAC, 0x41, 0x7B, 0x43, 0x10, 0xA6, 0xC4}}},
};
// clang-format on

inline constexpr std::u16string_view kVariosoftSensorPrefix = u"Sensor";

struct IStorageVariosoft : IDispatch {
  KELO_IID(0x71FE80E9, 0xEABB, 0x41D1, 0xAC, 0xA2, 0xAE, 0x92, 0x37, 0xD7, 0x17, 0xF8);
  using Base = IDispatch;

  // Loads the whole file; E_FAIL when it is not a complete documentation file.
  virtual HRESULT Open(BSTR Filename) = 0;
  virtual HRESULT Close() = 0;
};

struct IStorageVariosoftProperties : IDispatch {
  KELO_IID(0xD680297F, 0x405C, 0x4965, 0xAF, 0x95, 0x3F, 0x27, 0x0C, 0x74, 0x89, 0xEB);
  using Base = IDispatch;
};

struct IStorageVariosoftEnumStatStg : IDispatch {
  KELO_IID(0x7DD5B2B4, 0xB30B, 0x4E00, 0xAD, 0x2E, 0xD0, 0x45, 0x38, 0x0B, 0xD0, 0x63);
  using Base = IDispatch;
};

struct IStorageVariosoftEnumStatPropStg : IDispatch {
  KELO_IID(0xCADC68EA, 0xD63B, 0x46B5, 0x9D, 0x06, 0x8D, 0x11, 0xD7, 0x6D, 0xC6, 0x1C);
  using Base = IDispatch;
};

struct IStorageVariosoftStream : IDispatch {
  KELO_IID(0x7EBA6457, 0xA2BD, 0x43B7, 0xB5, 0x3F, 0x3A, 0xBA, 0x1A, 0x94, 0xCD, 0x1E);
  using Base = IDispatch;
};

// Declared for clients; no Variosoft object has a connection point, nothing fires them.
// clang-format off
inline constexpr IID DIID__IStorageVariosoftEvents           = {0xBF168769, 0x0792, 0x46A3, {0xBB, 0x51, 0xA7, 0x66, 0x38, 0xB5, 0x10, 0x6F}};
inline constexpr IID DIID__IStorageVariosoftPropertiesEvents = {0xDF998CC8, 0xDF32, 0x4264, {0x9D, 0x3C, 0x7B, 0xA9, 0x76, 0x39, 0x03, 0x87}};
inline constexpr IID DIID__IStorageVariosoftStreamEvents     = {0x00E87250, 0x14EA, 0x4FC2, {0xB1, 0xF6, 0xB4, 0x80, 0x42, 0x95, 0xB1, 0x06}};
// clang-format on

}  // namespace kelo::filesystem
