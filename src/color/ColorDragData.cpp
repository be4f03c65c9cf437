#include "color/ColorDragData.h"

#include "color/ColorLib.h"

#include <QColor>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <cmath>

namespace pg {

namespace {

// Payload layout (QDataStream, Qt 6.0 encoding): magic, version, kind, folder name, color count,
// then per color its name, format, components, display components and XYZ - the whole record, so
// a dropped color is the very value that was dragged.
constexpr quint32 PayloadMagic = 0x50474344; // "PGCD"
constexpr quint8 PayloadVersion = 1;
constexpr quint32 MaxDisplayChannels = 4;

bool ReadDoubles(QDataStream& in, TColorComponents& values, quint32 expectedCount, bool exact)
{
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || (exact ? count != expectedCount : count > expectedCount))
        return false;
    values.assign(count, 0.0);
    for (double& v : values) {
        in >> v;
        if (in.status() != QDataStream::Ok || !std::isfinite(v))
            return false;
    }
    return true;
}

bool ReadColor(QDataStream& in, TNativeColor& color)
{
    quint8 format = 0;
    in >> color.Name >> format;
    if (in.status() != QDataStream::Ok || !IsSupportedFormat(TColorFormat(format)))
        return false;
    color.Format = TColorFormat(format);
    if (!ReadDoubles(in, color.Components, quint32(FormatChannels(color.Format)), true))
        return false;
    if (!ReadDoubles(in, color.DisplayComponents, MaxDisplayChannels, false))
        return false;
    for (double& v : color.XYZ) {
        in >> v;
        if (in.status() != QDataStream::Ok || !std::isfinite(v))
            return false;
    }
    // Another program (or another version) can put anything here: components out of range are
    // clamped, and the derived values then computed again from them.
    bool clamped = false;
    const std::optional<TColorComponents> components = CheckedComponents(color.Components, color.Format, &clamped);
    if (!components)
        return false;
    if (clamped)
        color = MakeNativeColor(*components, color.Format, color.Name);
    return true;
}

TColorDragContent SingleColor(const TNativeColor& color)
{
    TColorDragContent content;
    content.Kind = TColorDragKind::Color;
    content.Colors.push_back(color);
    return content;
}

QString HashHex(const TNativeColor& color)
{
    return QLatin1Char('#') + NativeColorToHex(color);
}

} // namespace

QByteArray EncodeColorDragPayload(TColorDragKind kind, const TNativeColorArray& colors, const QString& folderName)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << PayloadMagic << PayloadVersion << quint8(kind) << folderName << quint32(colors.size());
    auto writeDoubles = [&out](const TColorComponents& values) {
        out << quint32(values.size());
        for (double v : values)
            out << v;
    };
    for (const TNativeColor& color : colors) {
        out << color.Name << quint8(color.Format);
        writeDoubles(color.Components);
        writeDoubles(color.DisplayComponents);
        out << color.XYZ[0] << color.XYZ[1] << color.XYZ[2];
    }
    return bytes;
}

// The color count is never trusted: reading stops at the first record that is not all there.
TColorDragContent DecodeColorDragPayload(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint8 version = 0;
    quint8 kind = 0;
    QString folderName;
    quint32 count = 0;
    in >> magic >> version >> kind >> folderName >> count;
    const TColorDragContent nothing;
    if (in.status() != QDataStream::Ok || magic != PayloadMagic || version != PayloadVersion)
        return nothing;
    if (kind != quint8(TColorDragKind::Color) && kind != quint8(TColorDragKind::Folder))
        return nothing;
    if (kind == quint8(TColorDragKind::Color) && count != 1)
        return nothing;
    TColorDragContent content;
    for (quint32 i = 0; i < count; ++i) {
        TNativeColor color;
        if (!ReadColor(in, color))
            return nothing;
        content.Colors.push_back(std::move(color));
    }
    content.Kind = TColorDragKind(kind);
    if (content.Kind == TColorDragKind::Folder)
        content.FolderName = folderName;
    return content;
}

TNativeColor TColorDragContent::Color() const
{
    return Kind == TColorDragKind::Color && !Colors.empty() ? Colors.front() : EmptyNativeColor;
}

QMimeData* CreateColorMimeData(const TNativeColor& color)
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(ColorDragMimeType), EncodeColorDragPayload(TColorDragKind::Color, {color}, {}));
    if (!IsEmptyNativeColor(color)) {
        mime->setText(HashHex(color));
        const TColor rgb = NativeColorToRGB(color);
        if (rgb != NoColor)
            mime->setColorData(QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)));
    }
    return mime;
}

QMimeData* CreateFolderMimeData(const TNativeColorArray& colors, const QString& folderName)
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(ColorDragMimeType),
                  EncodeColorDragPayload(TColorDragKind::Folder, colors, folderName));
    QStringList lines;
    for (const TNativeColor& color : colors)
        lines.append(HashHex(color));
    if (!lines.isEmpty())
        mime->setText(lines.join(QLatin1Char('\n')));
    return mime;
}

TColorDragContent DecodeColorDrag(const QMimeData* mime)
{
    if (!mime)
        return {};
    const QString programType = QString::fromLatin1(ColorDragMimeType);
    if (mime->hasFormat(programType))
        return DecodeColorDragPayload(mime->data(programType));
    if (mime->hasColor()) {
        const QColor color = qvariant_cast<QColor>(mime->colorData());
        if (color.isValid())
            return SingleColor(RGBToNativeColor(MakeColor(color.red(), color.green(), color.blue()), cfRGB));
    }
    if (mime->hasText()) {
        const QString text = mime->text().trimmed();
        if (IsValidHex(text))
            return SingleColor(RGBToNativeColor(HexToColor(text), cfRGB));
    }
    return {};
}

bool AcceptsColorDrag(const QMimeData* mime, bool acceptFolders)
{
    const TColorDragKind kind = DecodeColorDrag(mime).Kind;
    return kind == TColorDragKind::Color || (acceptFolders && kind == TColorDragKind::Folder);
}

TNativeColor DroppedColor(const QMimeData* mime)
{
    return DecodeColorDrag(mime).Color();
}

} // namespace pg
