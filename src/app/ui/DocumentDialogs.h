// The questions the document commands ask the user: the file-open and file-save dialogs, the
// "Save Changes?" prompt and the error boxes. The main window asks through one of these objects; tests
// hand it a subclass that answers without showing anything.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace pg {

class TDocumentDialogs
{
public:
    virtual ~TDocumentDialogs() = default;

    // The file-open dialog for scheme documents (the folder and the file must exist). Returns the
    // chosen path, or an empty string when the user cancelled.
    virtual QString AskOpenFileName(QWidget* parent);
    // The file-save dialog, starting in the folder of currentPath with its file name filled in (both
    // empty for an untitled document), adding ".pg" when no extension is typed and asking before an
    // existing file is replaced. Returns the chosen path, or an empty string on Cancel.
    virtual QString AskSaveFileName(QWidget* parent, const QString& currentPath);
    // "Save Changes?" with Yes, No and Cancel and a question icon; returns the button pressed (a
    // closed box counts as Cancel).
    virtual QMessageBox::StandardButton AskSave(QWidget* parent, const QString& text);
    // An error box with the title and text.
    virtual void ShowError(QWidget* parent, const QString& title, const QString& text);
};

} // namespace pg
