// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exit statuses of the program. A quiet run that fails writes its error-log line and ends
// with the status of that line; the log file stays the full record.
//
//   0        success (also the end of a quiet run whose steps all passed)
//   1        "Arquivo não encontrado", and any message that needs an answer while there is no
//            display to show it on
//   2        bad usage: an unknown option or a missing or bad value
//   3        "Erro de apagamento"
//   4        "Erro gravando dados"
//   5        "Erro gravando fuses"
//   6        "Erro de comparação de dados"
//   7        "Erro comparando IDs"
//   8        "Erro comparando fuses"
//   9        the file of --read could not be written (no error-log line: nothing failed on the
//            device; the reason goes to standard error)
//   10       "Chip errado no soquete": the chip answers with another part's device ID
//   11       "Nenhum chip responde": an empty socket, or a chip that does not answer
//   12       "Arquivo sem dados HEX": the program file is empty or holds no Intel HEX record
//   13       "Operação não concluída": a command that did not do its work (a verify whose supply
//            level cannot be set, a program run that stopped before its end)
//   14       a file the program writes could not be written (the settings file, the serial file,
//            the chip file of --chip-file, a saved HEX file); the reason goes to standard error,
//            and no temporary file is left. Only the serial file has an error-log line ("Erro
//            gravando arquivo de série"): it stops a Program before anything is written
//   15       the serial file stayed locked by another copy of the program
//   16       "Porta do programador indisponível": no programmer port could be opened, so no
//            device operation can run
//   17       "Chip protegido contra leitura": the part's configuration reads code protection on
//   18       "Arquivo maior que o chip": the program file holds content beyond the part's
//            memories (--yes programs what fits)
//   19       "Erro na palavra de calibração": a factory calibration word reads erased before a
//            Program, or could not be written back by an Erase
//   20       "Arquivo HEX inválido": a record of the program file is malformed (checksum, digit,
//            length, type); nothing of the file was taken
//   21       "Arquivo de série inválido": the serial file a run must use is missing, unreadable,
//            malformed or full
//   22       the production record could not be written (the device operations ran; no
//            error-log line, the reason goes to standard error)
//   23       --check-trace found a rule of the programming documents broken in the trace
//   128 + N  signal N ended a device operation

#include <string_view>

namespace vexor::session {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFileNotFound = 1;
inline constexpr int ExitNoAnswer = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitEraseError = 3;
inline constexpr int ExitWriteDataError = 4;
inline constexpr int ExitWriteFusesError = 5;
inline constexpr int ExitCompareDataError = 6;
inline constexpr int ExitCompareIdError = 7;
inline constexpr int ExitCompareFusesError = 8;
inline constexpr int ExitReadSaveError = 9;
inline constexpr int ExitWrongChip = 10;
inline constexpr int ExitNoChip = 11;
inline constexpr int ExitNotHexFile = 12;
inline constexpr int ExitNotDone = 13;
inline constexpr int ExitFileWriteError = 14;
inline constexpr int ExitSerialFileBusy = 15;
inline constexpr int ExitNoPort = 16;
inline constexpr int ExitCodeProtected = 17;
inline constexpr int ExitFileTooLarge = 18;
inline constexpr int ExitCalibrationError = 19;
inline constexpr int ExitBadHexRecord = 20;
inline constexpr int ExitSerialFileError = 21;
inline constexpr int ExitRecordWriteError = 22;
inline constexpr int ExitTraceRuleBroken = 23;
inline constexpr int ExitSignalBase = 128;

inline constexpr int SignalStatus(int signal) {
    return ExitSignalBase + signal;
}

// The lines of the error log.
enum class ErrorLine {
    EraseError,        // "Erro de apagamento"
    WriteDataError,    // "Erro gravando dados"
    WriteFusesError,   // "Erro gravando fuses"
    CompareDataError,  // "Erro de comparação de dados"
    CompareIdError,    // "Erro comparando IDs"
    CompareFusesError, // "Erro comparando fuses"
    FileNotFound,      // "Arquivo não encontrado"
    WrongChip,         // "Chip errado no soquete"
    NoChip,            // "Nenhum chip responde"
    NotHexFile,        // "Arquivo sem dados HEX"
    NotDone,           // "Operação não concluída"
    NoPort,            // "Porta do programador indisponível"
    CodeProtected,     // "Chip protegido contra leitura"
    FileTooLarge,      // "Arquivo maior que o chip"
    CalibrationError,  // "Erro na palavra de calibração"
    BadHexRecord,      // "Arquivo HEX inválido"
    SerialFileError,   // "Arquivo de série inválido"
    SerialWriteError,  // "Erro gravando arquivo de série"
};

// The text of the line (UTF-8) and its exit status.
std::string_view ErrorLineText(ErrorLine line);
int ErrorLineStatus(ErrorLine line);

// The exit-status table as --help prints it, one status per line.
std::string_view ExitStatusHelp();

} // namespace vexor::session
