// Commands about scheme documents.
#include "cli/CliCommon.h"
#include "files/SchemeFile.h"
#include "tools/ColorListModel.h"

#include <QFileInfo>
#include <QJsonArray>
#include <cstdio>

namespace pg::cli {

namespace {

QString FormatName(const TNativeColor& color)
{
    switch (color.Format) {
    case cfRGB:
        return QStringLiteral("RGB");
    case cfCMYK:
        return QStringLiteral("CMYK");
    default:
        return QStringLiteral("none");
    }
}

QString ComponentsText(const TNativeColor& color)
{
    QStringList parts;
    for (double value : color.Components)
        parts.append(QString::number(value, 'g', 9));
    return parts.join(QStringLiteral(", "));
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString ColorLine(const TNativeColor& color)
{
    return QStringLiteral("%1 (%2)  name %3").arg(FormatName(color), ComponentsText(color), Quoted(color.Name));
}

void PrintError(const QString& message)
{
    std::fprintf(stderr, "pigmentarium-cli read: %s\n", message.toUtf8().constData());
}

int RunRead(const QStringList& args)
{
    const TArguments a = ParseArguments(args, {}, {QStringLiteral("--json")});
    if (a.positional.size() != 1)
        throw TUsageError(QStringLiteral("Give exactly one scheme document"));
    const QString path = a.positional.front();
    if (!QFileInfo(path).isFile()) {
        PrintError(Quoted(path) + QStringLiteral(" cannot be found."));
        return 2;
    }

    TSchemeDocument document;
    TNativeColor baseColor;
    bool haveBase = false;
    QString reason;
    bool valid = false;
    try {
        valid = OpenSchemeFile(
            path, document,
            [&](const TNativeColor& color) {
                baseColor = color;
                haveBase = true;
            },
            &reason);
    } catch (const TSchemeFileError& error) {
        PrintError(error.Message());
        return 2;
    }
    if (!valid) {
        PrintError(InvalidSchemeFileMessage(path) +
                   (reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason)));
        return 2;
    }
    Q_ASSERT(haveBase);
    TColorListModel favorites;
    favorites.LoadDocumentItems(document.Items);

    if (a.Has(QStringLiteral("--json"))) {
        QJsonArray items;
        for (int i = 0; i < favorites.Count(); ++i) {
            if (const TColorListFolder* folder = favorites.Folder(i)) {
                items.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("folder")},
                                         {QStringLiteral("caption"), folder->Caption()},
                                         {QStringLiteral("expanded"), folder->Expanded()},
                                         {QStringLiteral("members"), folder->MemberCount()}});
                continue;
            }
            const TColorListColor* color = favorites.ColorItem(i);
            const int parent = favorites.ParentIndex(i);
            items.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("color")},
                                     {QStringLiteral("color"), ColorToJson(color->Color())},
                                     {QStringLiteral("caption"), color->Caption()},
                                     {QStringLiteral("expanded"), color->Expanded()},
                                     {QStringLiteral("folder"), parent >= 0 ? QJsonValue(parent) : QJsonValue()}});
        }
        PrintJson(QJsonObject{{QStringLiteral("base"), ColorToJson(baseColor)}, {QStringLiteral("items"), items}});
        return 0;
    }

    PrintLine(QStringLiteral("base color: %1").arg(ColorLine(baseColor)));
    PrintLine(QStringLiteral("items: %1").arg(favorites.Count()));
    for (int i = 0; i < favorites.Count(); ++i) {
        const TColorListItem* item = favorites.Item(i);
        const QString expanded = item->Expanded() ? QStringLiteral("expanded") : QStringLiteral("collapsed");
        if (const TColorListFolder* folder = favorites.Folder(i)) {
            PrintLine(QStringLiteral("%1  folder %2  %3  members %4")
                          .arg(i)
                          .arg(Quoted(folder->Caption()), expanded)
                          .arg(folder->MemberCount()));
        } else {
            const TColorListColor* color = favorites.ColorItem(i);
            const QString indent = color->ParentFolder() != nullptr ? QStringLiteral("  ") : QString();
            PrintLine(QStringLiteral("%1  %2color %3  %4").arg(i).arg(indent, ColorLine(color->Color()), expanded));
        }
    }
    return 0;
}

const TCommandRegistration readCommand(QStringLiteral("read"), QStringLiteral("read FILE.pg [--json]"), RunRead);

} // namespace

} // namespace pg::cli
