#include "app/ui/DocumentDialogs.h"

#include "files/SchemeFile.h"

#include <QFileDialog>
#include <QFileInfo>

namespace pg {

namespace {

void PrepareDialog(QFileDialog& dialog)
{
    dialog.setNameFilter(QString::fromLatin1(SchemeFileFilter));
    dialog.setDefaultSuffix(QString::fromLatin1(SchemeFileExtension));
}

} // namespace

QString TDocumentDialogs::AskOpenFileName(QWidget* parent)
{
    QFileDialog dialog(parent);
    PrepareDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TDocumentDialogs::AskSaveFileName(QWidget* parent, const QString& currentPath)
{
    QFileDialog dialog(parent);
    PrepareDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!currentPath.isEmpty()) {
        const QFileInfo current(currentPath);
        dialog.setDirectory(current.absolutePath());
        dialog.selectFile(current.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QMessageBox::StandardButton TDocumentDialogs::AskSave(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Save Changes?"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (answer == QMessageBox::Yes || answer == QMessageBox::No)
        return QMessageBox::StandardButton(answer);
    return QMessageBox::Cancel;
}

void TDocumentDialogs::ShowError(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace pg
