// Colors in drag and drop: the objects that source controls start drags with and the picture shown
// under the pointer. What a drag carries, and how a drop is decoded, is in color/ColorDragData.h.
#pragma once

#include "color/ColorDragData.h"

#include <QImage>
#include <QPointer>

namespace pg {

// Where the pointer sits on the drag picture: the middle of the (first) color square.
inline constexpr QPoint DragHotSpot(10, 10);

// Drag pictures, in logical pixels at the given device pixel ratio; transparent outside the squares.
// One color: a 16 x 16 square at (2, 2) with a black outline, 32 x 32 in all. A folder of n colors:
// squares at (2, 2 + 8 i) drawn from the last to the first, so they overlap by half and the first
// lies on top; max(130, 8 (n + 1) + 2) pixels high. An empty folder shows the folder cursor's
// artwork. Fills are the display colors as the current color-vision simulation sees them.
QImage ColorDragImage(const TNativeColor& color, qreal devicePixelRatio = 1.0);
QImage FolderDragImage(const TNativeColorArray& colors, qreal devicePixelRatio = 1.0);

// What a drag shows under the pointer: the picture cut to its painted part, with any transparent
// pixel left there laid over the window color, and the hot spot moved with it. X11 without a
// compositor shows a drag picture's transparent pixels as an opaque box.
struct TShownDragPicture
{
    QImage Image;
    QPoint HotSpot;
};
TShownDragPicture ShownDragPicture(const QImage& image);

// The drag of one color. Each source control keeps one and reuses it for every drag it starts.
class TColorDragObject
{
public:
    explicit TColorDragObject(QObject* source = nullptr);

    const TNativeColor& Color() const { return m_color; }
    // Stores a copy and rebuilds the drag picture.
    void SetColor(const TNativeColor& color);
    QObject* Source() const { return m_source; }
    void SetSource(QObject* source) { m_source = source; }

    const QImage& DragImage() const { return m_image; }
    QMimeData* CreateMimeData() const { return CreateColorMimeData(m_color); }

    // Runs the platform's drag loop from Source; IgnoreAction when there is no source or no color.
    Qt::DropAction Execute(Qt::DropActions actions = Qt::CopyAction, Qt::DropAction defaultAction = Qt::CopyAction);

private:
    TNativeColor m_color;
    QPointer<QObject> m_source;
    QImage m_image;
};

// The drag of a favorites folder: a copy of its colors and its name.
class TFolderDragObject
{
public:
    explicit TFolderDragObject(QObject* sourceList = nullptr);

    const TNativeColorArray& Colors() const { return m_colors; }
    // Stores a copy and rebuilds the drag picture.
    void SetColors(const TNativeColorArray& colors);
    const QString& FolderName() const { return m_folderName; }
    void SetFolderName(const QString& name) { m_folderName = name; }
    QObject* SourceList() const { return m_sourceList; }
    void SetSourceList(QObject* list) { m_sourceList = list; }

    const QImage& DragImage() const { return m_image; }
    QMimeData* CreateMimeData() const { return CreateFolderMimeData(m_colors, m_folderName); }

    // Runs the platform's drag loop from SourceList; IgnoreAction when there is no source list.
    Qt::DropAction Execute(Qt::DropActions actions = Qt::MoveAction, Qt::DropAction defaultAction = Qt::MoveAction);

private:
    TNativeColorArray m_colors;
    QString m_folderName;
    QPointer<QObject> m_sourceList;
    QImage m_image;
};

} // namespace pg
