// What the Zared families write about the device beside its records: the
// texts of the device-information section (the device's message and alarm)
// and the protocol parameters the family's protocol reads on its next run.
// Each call opens the sections afresh through the parser's device store
// and keeps nothing; each answers false when the parser, its store, the
// section or the write is missing.
#pragma once

#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_lines.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers { class CStoreDeviceInformation; }

namespace kelo::parsers::zared_report {

CStoreProtocolParameters* GetProtocolParameterSection(CComParser* parser);
CStoreDeviceInformation* GetDeviceInformationSection(CComParser* parser);

// The session token (30), sealed by the store's secret writer: it never
// stands in clear in the storage, a trace or a message. A value that is not
// a text stores nothing.
bool SetSessionParameter(CComParser* parser, const VARIANT& token);
// The last cycle read (40), as its text.
bool SetLastCycleParameter(CComParser* parser, const VARIANT& cycle);
// Whether the next run asks for everything the device holds (50).
bool SetInitialRequestParameter(CComParser* parser, long initial);
// The device's message (22) and alarm (16): written, with a change
// notification, only when the stored text differs; true without writing
// when it matches.
bool SetInformationMessage(CComParser* parser, const char* text);
bool SetInformationAlarm(CComParser* parser, const char* text);

}  // namespace kelo::parsers::zared_report
