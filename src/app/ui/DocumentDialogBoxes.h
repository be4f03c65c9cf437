// The document's questions as real dialogs and message boxes, modal to the main window.
#pragma once

#include "app/DocumentDialogs.h"

#include <QPointer>
#include <QWidget>

namespace pg {

class TDocumentDialogBoxes : public TDocumentDialogs
{
public:
    explicit TDocumentDialogBoxes(QWidget* parent) : m_parent(parent) {}

    QString AskOpenFileName(const QString& startFolder) override;
    QString AskSaveFileName(const QString& startFolder, const QString& currentPath) override;
    TSaveAnswer AskSave(const QString& text) override;
    void ShowError(const QString& title, const QString& text) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace pg
