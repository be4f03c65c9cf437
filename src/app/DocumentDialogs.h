// The questions the document commands ask the user: the file-open and file-save dialogs, the
// "Save Changes?" prompt and the error boxes. The document asks through this interface; the program
// answers with real dialogs (TDocumentDialogBoxes), tests with a script that shows nothing.
#pragma once

#include <QString>

namespace pg {

class TDocumentDialogs
{
public:
    enum TSaveAnswer
    {
        saYes,
        saNo,
        saCancel,
    };

    virtual ~TDocumentDialogs() = default;

    // The file-open dialog for scheme documents (the folder and the file must exist), starting in
    // startFolder (empty: the dialog's own choice). Returns the chosen path, or an empty string when
    // the user cancelled.
    virtual QString AskOpenFileName(const QString& startFolder) = 0;
    // The file-save dialog, starting in the folder of currentPath with its file name filled in, or in
    // startFolder for an untitled document; it adds ".pg" when no extension is typed and asks before an
    // existing file is replaced. Returns the chosen path, or an empty string on Cancel.
    virtual QString AskSaveFileName(const QString& startFolder, const QString& currentPath) = 0;
    // "Save Changes?" with Yes, No and Cancel and a question icon (a closed box counts as Cancel).
    virtual TSaveAnswer AskSave(const QString& text) = 0;
    // An error box with the title and text.
    virtual void ShowError(const QString& title, const QString& text) = 0;
};

} // namespace pg
