#include "color/ui/ColorCopyMenu.h"

#include "color/ColorFormats.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace pg {

QString PlainMenuText(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // A menu would take a tab as the start of a shortcut column and cannot show line breaks; they are
    // shown as spaces (the entry still copies them).
    escaped.replace(QLatin1Char('\t'), QStringLiteral("    "));
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    escaped.replace(QLatin1Char('\n'), QLatin1Char(' '));
    escaped.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return escaped;
}

void FillCopyMenu(QMenu* menu, const TNativeColor& color, const TCopyMenuHandler& handler)
{
    if (!menu)
        return;
    menu->clear();
    const TStringArray* templates = ColorFormatList(color.Format);
    if (!templates || templates->isEmpty()) {
        QAction* entry = menu->addAction(QString::fromLatin1(DefineColorFormatsText));
        entry->setEnabled(false);
        return;
    }
    for (const QString& templateText : *templates) {
        const QString text = ExpandColorFormat(color, templateText);
        QAction* entry = menu->addAction(PlainMenuText(text));
        // The caption is escaped for display; the entry keeps the real text beside it.
        entry->setData(text);
        if (handler)
            QObject::connect(entry, &QAction::triggered, menu, [handler, entry] { handler(entry); });
    }
}

void FillCopyMenu(QMenu* menu, const TNativeColor& color)
{
    FillCopyMenu(menu, color, &CopyEntryToClipboard);
}

QString CopyEntryText(const QAction* entry)
{
    return entry ? entry->data().toString() : QString();
}

void CopyEntryToClipboard(QAction* entry)
{
    if (!entry || !QGuiApplication::clipboard())
        return;
    QGuiApplication::clipboard()->setText(CopyEntryText(entry));
}

bool CopyColorToClipboard(const TNativeColor& color)
{
    const TStringArray* templates = ColorFormatList(color.Format);
    if (!templates || templates->isEmpty() || !QGuiApplication::clipboard())
        return false;
    QGuiApplication::clipboard()->setText(ExpandColorFormat(color, templates->front()));
    return true;
}

} // namespace pg
