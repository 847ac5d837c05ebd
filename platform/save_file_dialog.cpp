#include "platform/save_file_dialog.h"

#include "platform/user_prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

QString AskSaveFile(UserPrompts& prompts, QWidget* parent, const SaveFileQuestion& question) {
    const QFileInfo proposed(question.proposed);
    const QString path = proposed.isAbsolute()
                             ? question.proposed
                             : QDir(DocumentsFolder()).filePath(question.proposed);
    QFileDialog files(parent, question.title, QFileInfo(path).absolutePath());
    files.setObjectName(question.objectName);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setFileMode(QFileDialog::AnyFile);
    files.setNameFilter(question.filter);
    files.setDefaultSuffix(question.suffix);
    files.selectFile(QFileInfo(path).fileName());
    if (prompts.RunModal(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) {
        return {};
    }
    return QFileInfo(files.selectedFiles().constFirst()).absoluteFilePath();
}
