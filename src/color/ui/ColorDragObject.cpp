#include "color/ui/ColorDragObject.h"

#include "color/ColorBlindSim.h"
#include "color/ColorLib.h"
#include "widgets/Cursors.h"

#include <QColor>
#include <QDataStream>
#include <QDrag>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace pg {

namespace {

// Payload layout (QDataStream, Qt 6.0 encoding): magic, version, kind, folder name, color count,
// then per color its name, format, components, display components and XYZ - the whole record, so
// a dropped color is the very value that was dragged.
constexpr quint32 PayloadMagic = 0x50474344; // "PGCD"
constexpr quint8 PayloadVersion = 1;
constexpr quint32 MaxDisplayChannels = 4;

constexpr int SquareSize = 16;
constexpr int SquareOrigin = 2; // both coordinates of the first square's top-left corner
constexpr int FolderStep = 8;   // squares of a folder overlap by half
constexpr int PictureWidth = 32;
constexpr int MinFolderHeight = 130;
constexpr QPoint FolderArtworkOffset(-6, -8);

QByteArray EncodePayload(TColorDragKind kind, const TNativeColorArray& colors, const QString& folderName)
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
    return true;
}

// Program data from the mime payload; None for anything damaged or of another version. The color
// count is never trusted: reading stops at the first record that is not all there.
TColorDragContent DecodePayload(const QByteArray& bytes)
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

// The square's fill: the color as this monitor shows it, through the color-vision simulation.
QColor SquareFill(const TNativeColor& color)
{
    const TColor display = NativeColorToDisplayRGB(color);
    if (display == NoColor)
        return QColor(Qt::black);
    const TColor seen = ColorBlindSim().Simulate(display);
    return QColor(RedOf(seen), GreenOf(seen), BlueOf(seen));
}

QImage NewPicture(int height, qreal dpr)
{
    if (!(dpr > 0))
        dpr = 1.0;
    QImage image(QSize(int(std::ceil(PictureWidth * dpr)), int(std::ceil(height * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

void PaintSquare(QPainter& painter, int top, const TNativeColor& color)
{
    const QRect square(SquareOrigin, top, SquareSize, SquareSize);
    painter.fillRect(square, Qt::black);
    painter.fillRect(square.adjusted(1, 1, -1, -1), SquareFill(color));
}

qreal SourcePixelRatio(const QObject* source)
{
    if (const auto* widget = qobject_cast<const QWidget*>(source))
        return widget->devicePixelRatioF();
    if (qGuiApp && qGuiApp->primaryScreen())
        return qGuiApp->primaryScreen()->devicePixelRatio();
    return 1.0;
}

Qt::DropAction RunDrag(QObject* source, QMimeData* mime, const QImage& image, Qt::DropActions actions,
                       Qt::DropAction defaultAction)
{
    // QDrag deletes itself (and the mime data) once the drag is over.
    auto* drag = new QDrag(source);
    drag->setMimeData(mime);
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(DragHotSpot);
    return drag->exec(actions, defaultAction);
}

} // namespace

TNativeColor TColorDragContent::Color() const
{
    return Kind == TColorDragKind::Color && !Colors.empty() ? Colors.front() : EmptyNativeColor;
}

QMimeData* CreateColorMimeData(const TNativeColor& color)
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(ColorDragMimeType), EncodePayload(TColorDragKind::Color, {color}, {}));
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
    mime->setData(QString::fromLatin1(ColorDragMimeType), EncodePayload(TColorDragKind::Folder, colors, folderName));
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
        return DecodePayload(mime->data(programType));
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

QImage ColorDragImage(const TNativeColor& color, qreal devicePixelRatio)
{
    QImage image = NewPicture(PictureWidth, devicePixelRatio);
    QPainter painter(&image);
    PaintSquare(painter, SquareOrigin, color);
    return image;
}

QImage FolderDragImage(const TNativeColorArray& colors, qreal devicePixelRatio)
{
    const int count = int(colors.size());
    const int stackHeight = (count + 1) * FolderStep + SquareOrigin;
    QImage image = NewPicture(std::max(MinFolderHeight, stackHeight), devicePixelRatio);
    QPainter painter(&image);
    if (colors.empty()) {
        const QPixmap folder = CustomCursor(crFolder).pixmap();
        if (!folder.isNull())
            painter.drawPixmap(FolderArtworkOffset, folder);
        return image;
    }
    // Last first, so every square covers the lower half of the one after it.
    for (int i = count - 1; i >= 0; --i)
        PaintSquare(painter, SquareOrigin + FolderStep * i, colors[std::size_t(i)]);
    return image;
}

TColorDragObject::TColorDragObject(QObject* source) : m_source(source) {}

void TColorDragObject::SetColor(const TNativeColor& color)
{
    m_color = color;
    m_image = ColorDragImage(m_color, SourcePixelRatio(m_source));
}

Qt::DropAction TColorDragObject::Execute(Qt::DropActions actions, Qt::DropAction defaultAction)
{
    if (!m_source || IsEmptyNativeColor(m_color))
        return Qt::IgnoreAction;
    if (m_image.isNull())
        m_image = ColorDragImage(m_color, SourcePixelRatio(m_source));
    return RunDrag(m_source, CreateMimeData(), m_image, actions, defaultAction);
}

TFolderDragObject::TFolderDragObject(QObject* sourceList) : m_sourceList(sourceList) {}

void TFolderDragObject::SetColors(const TNativeColorArray& colors)
{
    m_colors = colors;
    m_image = FolderDragImage(m_colors, SourcePixelRatio(m_sourceList));
}

Qt::DropAction TFolderDragObject::Execute(Qt::DropActions actions, Qt::DropAction defaultAction)
{
    if (!m_sourceList)
        return Qt::IgnoreAction;
    if (m_image.isNull())
        m_image = FolderDragImage(m_colors, SourcePixelRatio(m_sourceList));
    return RunDrag(m_sourceList, CreateMimeData(), m_image, actions, defaultAction);
}

} // namespace pg
