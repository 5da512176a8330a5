// tanzuri-cli import-reg FILE.reg: brings the program's key from a .reg
// export, such as regedit's on Windows, into the game's stored branches, so
// that settings and high scores can move to this machine.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* IMPORT_REG_USAGE = "usage: tanzuri-cli import-reg FILE.reg";

// args: what follows "import-reg". The whole file is read and checked before
// anything is stored: it must be understood to the end, hold keys only under
// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, carry values only in the
// program's key and the keys below it, and delete nothing. Prints
// {"ok":true,"user":{"keys":K,"values":V},"machine":{"keys":K,"values":V}}
// (0) or {"ok":false,"error":"…"} (1); a usage error goes to standard
// error (2).
int RunImportRegCommand(const std::vector<std::string>& args);
