// The gradient caption strip at the top of a side panel: a bold caption, optionally followed by a
// lighter description (the favorites show their color count there), with a context menu of its own.
#pragma once

#include <QWidget>

namespace pg {

class TPanelHeader : public QWidget
{
    Q_OBJECT
public:
    explicit TPanelHeader(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    QString Description() const { return m_description; }
    void SetDescription(const QString& description);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int HeaderHeight = 24;

Q_SIGNALS:
    // A right-click (or the menu key) on the header; globalPos is where the menu goes.
    void OnContextPopup(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString m_caption;
    QString m_description;
};

} // namespace pg
