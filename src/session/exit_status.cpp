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
           "  14       a file could not be written (settings, serial file, chip file, saved HEX)\n"
           "  15       the serial file stayed locked by another copy of the program\n"
           "  23       --check-trace found a rule of the programming documents broken in the trace\n"
           "  128+N    signal N ended a device operation\n";
}

} // namespace vexor::session
