// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/exit_status.h"

namespace vexor::session {

std::string_view ErrorLineText(ErrorLine line) {
    switch (line) {
    case ErrorLine::EraseError:
        return "Erro de apagamento";
    case ErrorLine::WriteDataError:
        return "Erro gravando dados";
    case ErrorLine::WriteFusesError:
        return "Erro gravando fuses";
    case ErrorLine::CompareDataError:
        return "Erro de comparação de dados";
    case ErrorLine::CompareIdError:
        return "Erro comparando IDs";
    case ErrorLine::CompareFusesError:
        return "Erro comparando fuses";
    case ErrorLine::FileNotFound:
        return "Arquivo não encontrado";
    case ErrorLine::WrongChip:
        return "Chip errado no soquete";
    case ErrorLine::NoChip:
        return "Nenhum chip responde";
    case ErrorLine::NotHexFile:
        return "Arquivo sem dados HEX";
    case ErrorLine::NotDone:
        return "Operação não concluída";
    case ErrorLine::NoPort:
        return "Porta do programador indisponível";
    case ErrorLine::CodeProtected:
        return "Chip protegido contra leitura";
    case ErrorLine::FileTooLarge:
        return "Arquivo maior que o chip";
    case ErrorLine::CalibrationError:
        return "Erro na palavra de calibração";
    case ErrorLine::BadHexRecord:
        return "Arquivo HEX inválido";
    case ErrorLine::SerialFileError:
        return "Arquivo de série inválido";
    case ErrorLine::SerialWriteError:
        return "Erro gravando arquivo de série";
    }
    return {};
}

int ErrorLineStatus(ErrorLine line) {
    switch (line) {
    case ErrorLine::EraseError:
        return ExitEraseError;
    case ErrorLine::WriteDataError:
        return ExitWriteDataError;
    case ErrorLine::WriteFusesError:
        return ExitWriteFusesError;
    case ErrorLine::CompareDataError:
        return ExitCompareDataError;
    case ErrorLine::CompareIdError:
        return ExitCompareIdError;
    case ErrorLine::CompareFusesError:
        return ExitCompareFusesError;
    case ErrorLine::FileNotFound:
        return ExitFileNotFound;
    case ErrorLine::WrongChip:
        return ExitWrongChip;
    case ErrorLine::NoChip:
        return ExitNoChip;
    case ErrorLine::NotHexFile:
        return ExitNotHexFile;
    case ErrorLine::NotDone:
        return ExitNotDone;
    case ErrorLine::NoPort:
        return ExitNoPort;
    case ErrorLine::CodeProtected:
        return ExitCodeProtected;
    case ErrorLine::FileTooLarge:
        return ExitFileTooLarge;
    case ErrorLine::CalibrationError:
        return ExitCalibrationError;
    case ErrorLine::BadHexRecord:
        return ExitBadHexRecord;
    case ErrorLine::SerialFileError:
        return ExitSerialFileError;
    case ErrorLine::SerialWriteError:
        return ExitFileWriteError;
    }
    return ExitNoAnswer;
}

std::string_view ExitStatusHelp() {
    return "  0        success\n"
           "  1        \"Arquivo não encontrado\" (the program file cannot be opened in quiet mode), or a\n"
           "           message that needs an answer while there is no display (--yes answers the\n"
           "           questions)\n"
           "  2        bad usage; also a /D: device the catalogue lacks or cannot drive (\"not\n"
           "           supported\")\n"
           "  3        \"Erro de apagamento\" (a word was not blank before programming)\n"
           "  4        \"Erro gravando dados\" (a program or data word could not be written)\n"
           "  5        \"Erro gravando fuses\" (the configuration word could not be written)\n"
           "  6        \"Erro de comparação de dados\" (program memory differs from the image)\n"
           "  7        \"Erro comparando IDs\" (an ID word differs)\n"
           "  8        \"Erro comparando fuses\" (the configuration word differs)\n"
           "  9        the file of --read could not be written\n"
           "  10       \"Chip errado no soquete\" (the chip in the socket answers as another part; --yes\n"
           "           goes on anyway)\n"
           "  11       \"Nenhum chip responde\" (an empty socket, or a chip that does not answer; --yes\n"
           "           goes on anyway)\n"
           "  12       \"Arquivo sem dados HEX\" (the /F: file is empty or holds no Intel HEX record)\n"
           "  13       \"Operação não concluída\" (a command that did not do its work: /W stopped before\n"
           "           its end (no device, a question answered No), a verify whose supply level\n"
           "           cannot be set, a blank check or read that did not run)\n"
           "  14       a file could not be written (settings, serial file, chip file, saved HEX); a\n"
           "           serial file that cannot be advanced stops /W before anything is written\n"
           "           (\"Erro gravando arquivo de série\")\n"
           "  15       the serial file stayed locked by another copy of the program\n"
           "  16       \"Porta do programador indisponível\" (no programmer port could be opened, or it\n"
           "           failed during a device operation; the message says why and what to do)\n"
           "  17       \"Chip protegido contra leitura\" (the part's configuration has code protection on:\n"
           "           its program memory reads 0000h; erase it to program it)\n"
           "  18       \"Arquivo maior que o chip\" (the /F: file holds content beyond the part's program\n"
           "           memory or data EEPROM; --yes programs the part that fits)\n"
           "  19       \"Erro na palavra de calibração\" (a factory calibration word reads erased before\n"
           "           /W (--yes programs without it), or an erase could not write one back)\n"
           "  20       \"Arquivo HEX inválido\" (a record of the /F: file is malformed: its line and fault\n"
           "           are told; nothing of the file was taken)\n"
           "  21       \"Arquivo de série inválido\": the serial file a run must use is missing (with\n"
           "           --serial), unreadable, malformed or full, or the device cannot hold its number;\n"
           "           nothing was written\n"
           "  22       the production record (--record) could not be written; the device operations\n"
           "           ran and the reason went to standard error\n"
           "  23       --check-trace found a rule of the programming documents broken in the trace\n"
           "  128+N    signal N ended a device operation\n";
}

} // namespace vexor::session
