// Identities of the parser framework: the properties of its own section of
// the device storage (whose class and name are with the parser ids), the
// parser categories (from the component categories) and the string-table ids
// every parser module carries. The sections and properties of records are
// the record format's.
#pragma once

#include "platform/contracts/component_categories.h"
#include "platform/contracts/parser_ids.h"
#include "platform/base/guid.h"
#include "platform/base/wintypes.h"
#include "record_format/device_information.h"

namespace kelo::parsers {

// Properties of the "Parser" sub-storage of a device storage.
inline constexpr ULONG kPropertyParserClsid = 3;
inline constexpr ULONG kPropertyParserFlags = 4;
// Bit of the parser flags: a Connected state that times out asks the
// transport to re-establish its link.
inline constexpr ULONG kParserFlagReconnectOnTimeout = 1;

// Values of UnitLinkState (the record format's device-information link
// state) as the parser sees them.
enum UnitLinkState : ULONG {
  kLinkStopped = 1,
  kLinkNotAvailable = 2,
  kLinkDisconnected = 3,
  kLinkConnected = 4,
  kLinkRecording = 5,
  kLinkMissing = kelo::record_format::information::kLinkState.absent,  // no section or property
};

// Component categories of every parser class.
inline constexpr const CATID& CATID_KeloComponent = kelo::storage::CATID_KeloComponent;

// String-table ids every parser module carries.
enum ParserStringId : UINT {
  IDS_PARSER_MODULE_NAME = 100,
  IDS_PARSER_STATE_NAMES = 1104,
  IDS_PARSER_CAPTION_PARAMETERS = 20100,
  IDS_PARSER_CAPTION_START = 20101,
  IDS_PARSER_CAPTION_END = 20102,
  IDS_PARSER_CAPTION_DURATION = 20103,
  IDS_PARSER_CAPTION_STATE = 20104,
  IDS_PARSER_CAPTION_PROGRAM = 20105,
  IDS_PARSER_CAPTION_RESULT = 20106,
  IDS_PARSER_CAPTION_FAULT_CODE = 20107,
  IDS_PARSER_CAPTION_LOAD_NUMBER = 20110,
  IDS_PARSER_FORMAT_START = 20201,
  IDS_PARSER_FORMAT_END = 20202,
  IDS_PARSER_FORMAT_TIME = 20203,
  IDS_PARSER_FORMAT_SPAN_DAYS = 20204,
  IDS_PARSER_FORMAT_DURATION = 20205,
  IDS_PARSER_FORMAT_SPAN = 20206,
};

// Locale ids of the sample texts: a point or no comma reads as en-US, a
// comma without point as de-DE.
inline constexpr LCID kLocaleEnUs = 0x409;
inline constexpr LCID kLocaleDeDe = 0x407;

}  // namespace kelo::parsers
