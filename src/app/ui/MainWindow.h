// The main window: the hub that owns the base color and the document and links
// every panel.
#pragma once

#include <QMainWindow>

namespace pg {

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    // Opens a scheme document; askToSave asks first whether to save a changed
    // current document. Returns true when the document was opened.
    bool OpenDocument(const QString& path, bool askToSave);
    // A second instance handed a document over: open it when the file exists, and
    // come to the front.
    void DocumentHandedOver(const QString& path);

    QString DocumentPath() const { return m_documentPath; }

private:
    QString m_documentPath;
};

} // namespace pg
