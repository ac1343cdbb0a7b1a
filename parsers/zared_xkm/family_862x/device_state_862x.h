// What the 862x family shows of the device beside its records: the state
// (status and remaining program time) as the device's message, the results
// of the device login, the pairing and the user login as its alarm. Each
// runs once when its data set has been read; each writes only when the
// text differs from the one shown, so a device polled every few seconds
// sends no stream of changes.
#pragma once

#include <string>

namespace kelo::parsers::zared_xkm::family_862x {

class CTokenAssemblyZared862x;

void ShowState(CTokenAssemblyZared862x& assembly);
// code: the headers data set (55 device login, 57 pairing, 59 user login).
void ShowLoginResult(CTokenAssemblyZared862x& assembly, long code);

// The device's remaining time as the state shows it: "PT1H23M" gives
// "1:23:", "PT0H05M30S" gives "5:30".
std::string RemainingTimeText(const std::string& text);

}  // namespace kelo::parsers::zared_xkm::family_862x
