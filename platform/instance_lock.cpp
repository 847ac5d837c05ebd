#include "platform/instance_lock.h"

#include "platform/user_prompts.h"

#include <QFile>

#include <cstring>
#include <filesystem>

bool TellLockState(const InstanceLock& lock, const QString& path, UserPrompts& prompts,
                   const std::function<bool()>& summon) {
    switch (lock.GetState()) {
    case InstanceLock::State::Held:
        break;
    case InstanceLock::State::HeldElsewhere:
        if (summon && summon()) {
            return false; // the open window is in front: nothing to say
        }
        prompts.ShowMessage(nullptr,
                            QStringLiteral("GARAGIONA è già aperto: usare la finestra già "
                                           "aperta, che tiene le ultime modifiche."),
                            QStringLiteral("GARAGIONA"), UserPrompts::Icon::Exclamation);
        return false;
    case InstanceLock::State::Unusable:
        prompts.ShowMessage(
            nullptr,
            QStringLiteral("Impossibile usare il file di blocco %1: %2.\n"
                           "GARAGIONA si apre comunque, ma senza blocco: non avviarne una "
                           "seconda copia finché %1 non sarà eliminato o reso scrivibile.")
                .arg(path, QString::fromLocal8Bit(std::strerror(lock.Error()))),
            QStringLiteral("GARAGIONA"), UserPrompts::Icon::Exclamation);
        break;
    }
    return true;
}

std::unique_ptr<InstanceLock> LockProgramFolder(const QString& path, UserPrompts& prompts) {
    auto lock = std::make_unique<InstanceLock>(
        std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (!TellLockState(*lock, path, prompts)) {
        return nullptr;
    }
    return lock;
}
