#pragma once

class Invocation;

// Bringing data in from the command line, with the import code of the screens.
namespace import_commands {

// `pelm import readings FILE --type 电费 [--day 2026-12-10] [--dry-run]
// [--good-only] [--accept-jumps] [--errors FILE.xlsx]`: a filled reading sheet
// (.xlsx or .csv) taken in as fee records in one transaction, for an operator
// with the edit right of "各种费用收取". The refused rows are listed and written
// to an error workbook; nothing is stored while any row is refused unless
// --good-only. `pelm import buildings|rooms|owners FILE [--day D]`: an office's
// registers, with the edit right of the register's screen; an owner's opening
// balance ("期初欠款") is dated --day, the day of the switch.
int importFile(Invocation& invocation);

// `pelm reading-sheet --type 电费 [--building 一号楼] -o FILE.xlsx`: the reading
// sheet of a metered charge, for an operator who may browse "各种费用收取".
int readingSheet(Invocation& invocation);

} // namespace import_commands
