#include "datafile/system_error_text.h"

#include <cerrno>
#include <cstring>

std::string SystemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return "il file non esiste";
    case EACCES:
    case EPERM:
        return "accesso negato";
    case EISDIR:
        return "al suo posto c'è una cartella";
    case EROFS:
        return "il disco è di sola lettura";
    case ENOSPC:
    case EDQUOT:
        return "il disco è pieno";
    case EIO:
        return "errore di lettura o scrittura del disco";
    default:
        return std::strerror(error);
    }
}
