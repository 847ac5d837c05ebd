#include "platform/instance_lock.h"

#include "platform/user_prompts.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::InstanceLock(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    int rc = 0;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_state = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        m_state = State::HeldElsewhere;
    } else {
        m_error = errno; // a file system without locks, for one
    }
    ::close(m_fd);
    m_fd = -1;
}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0) {
        ::close(m_fd); // lets the lock go
    }
}

std::unique_ptr<InstanceLock> LockProgramFolder(const QString& path, UserPrompts& prompts) {
    auto lock = std::make_unique<InstanceLock>(path);
    switch (lock->GetState()) {
    case InstanceLock::State::Held:
        break;
    case InstanceLock::State::HeldElsewhere:
        prompts.ShowMessage(nullptr,
                            QStringLiteral("GARAGIONA è già aperto: usare la finestra già "
                                           "aperta, che tiene le ultime modifiche."),
                            QStringLiteral("GARAGIONA"), UserPrompts::Icon::Exclamation);
        return nullptr;
    case InstanceLock::State::Unusable:
        prompts.ShowMessage(
            nullptr,
            QStringLiteral("Impossibile usare il file di blocco %1: %2.\n"
                           "GARAGIONA si apre comunque, ma senza blocco: non avviarne una "
                           "seconda copia finché %1 non sarà eliminato o reso scrivibile.")
                .arg(path, QString::fromLocal8Bit(std::strerror(lock->Error()))),
            QStringLiteral("GARAGIONA"), UserPrompts::Icon::Exclamation);
        break;
    }
    return lock;
}
