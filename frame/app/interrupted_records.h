// What a crash of the program cut short on the record road: record files
// left under their birth names (kelo::sys::RecoverBirths) in the devices'
// record folders and among the local copies of the record cache. A record
// that was whole before its move is moved into place (a local copy then
// goes up with its cache entry); a birth file that never became a whole
// record goes, except the one that keeps a target's name taken for a local
// copy that is still to go up.
//
// Runs at the start, before the devices sink exists, so that no record of
// this process is being born meanwhile; a birth file that another process
// holds open stays.
#pragma once

namespace kelo::app {

// Answers how many record files it moved into place.
int RecoverInterruptedRecords();

}  // namespace kelo::app
