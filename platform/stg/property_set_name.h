// Names of the streams and storages that hold property sets, and the format
// identifiers that have names of their own.
#pragma once

#include "platform/stg/property_set_storage.h"

inline constexpr FMTID FMTID_SummaryInformation = {
    0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};
inline constexpr FMTID FMTID_DocSummaryInformation = {
    0xD5CDD502, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}};
inline constexpr FMTID FMTID_UserDefinedProperties = {
    0xD5CDD505, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}};

// Writes the element name of the set rfmtid (with its leading character 5 and
// a terminating zero) into oszName, which holds CCH_MAX_PROPSTG_NAME + 1
// characters. The user-defined properties share the document summary stream.
KELO_STG_API HRESULT FmtIdToPropStgName(const FMTID* pfmtid, LPOLESTR oszName);

// The inverse: accepts the well-known names and the 26-character coding in
// any case, with or without the leading character 5. Anything else gives
// STG_E_INVALIDNAME.
KELO_STG_API HRESULT PropStgNameToFmtId(const LPOLESTR oszName, FMTID* pfmtid);
