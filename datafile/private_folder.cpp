#include "datafile/private_folder.h"

#include "datafile/full_file_name.h"
#include "records/garagiona_error.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string LinkRefusalText(const fs::path& path) {
    return "Al posto di " + FullFileName(path) +
           " c'è un collegamento simbolico: GARAGIONA non lo segue, per non scrivere altrove. "
           "Per rimediare: mettere al suo posto il file o la cartella a cui porta.";
}

void CheckFolderClosedToOthers(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return;
    }
    const bool othersWrite = (info.st_mode & S_IWOTH) != 0;
    const bool strangersWrite = (info.st_mode & S_IWGRP) != 0 && info.st_gid != ::getegid();
    if (othersWrite || strangersWrite) {
        const std::string name = FullFileName(folder);
        throw GaragionaError("La cartella " + name +
                                 " può essere modificata da altri utenti: GARAGIONA non vi scrive. "
                                 "Per rimediare: chmod 700 " +
                                 name,
                             ErrorIcon::Exclamation);
    }
}

void EnsurePrivateFolder(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        return;
    }
    if (S_ISLNK(info.st_mode)) {
        throw GaragionaError(LinkRefusalText(folder));
    }
    if (!S_ISDIR(info.st_mode)) {
        return;
    }
    const std::string name = FullFileName(folder);
    if (info.st_uid != ::geteuid()) {
        throw GaragionaError("La cartella " + name +
                             " è di un altro utente: GARAGIONA non vi scrive. Per rimediare: "
                             "spostarla altrove, e GARAGIONA ne creerà una sua.");
    }
    if ((info.st_mode & 07777) != S_IRWXU && ::chmod(folder.c_str(), S_IRWXU) != 0) {
        throw GaragionaError("La cartella " + name +
                             " può essere letta o modificata da altri utenti: GARAGIONA non vi "
                             "scrive. Per rimediare: chmod 700 " +
                             name);
    }
}
