// Colors in drag and drop: the objects that source controls start drags with, the picture shown
// under the pointer, and the rule by which drop targets decide what they were given.
//
// A drag carries the colors in full under ColorDragMimeType, plus text/plain ("#rrggbb", one line per
// color for a folder) and, for one color, application/x-color, so that other programs receive
// something useful. Drops from other programs count as a color when they are hexadecimal text
// ("#abc", "#aabbcc", "abc", "aabbcc") or an application/x-color.
#pragma once

#include "color/NativeColor.h"

#include <QImage>
#include <QPointer>

class QMimeData;

namespace pg {

inline constexpr const char* ColorDragMimeType = "application/x-pigmentarium-colors";

// Where the pointer sits on the drag picture: the middle of the (first) color square.
inline constexpr QPoint DragHotSpot(10, 10);

enum class TColorDragKind
{
    None,   // nothing a color target can use
    Color,  // one color
    Folder, // a favorites folder with its colors (possibly none) and name
};

struct TColorDragContent
{
    TColorDragKind Kind = TColorDragKind::None;
    TNativeColorArray Colors; // exactly one for a color
    QString FolderName;

    // The dragged color of a color drag; EmptyNativeColor for anything else.
    TNativeColor Color() const;
};

// The payload of a one-color drag / a folder drag. The caller owns the result (QDrag takes it).
QMimeData* CreateColorMimeData(const TNativeColor& color);
QMimeData* CreateFolderMimeData(const TNativeColorArray& colors, const QString& folderName);

// What a drop carries. Program data decides alone when present (a damaged payload gives None);
// otherwise application/x-color, then hexadecimal text, count as a color.
TColorDragContent DecodeColorDrag(const QMimeData* mime);

// The acceptance rule of every drop target: exactly the color drags. Only the favorites list passes
// acceptFolders, and it takes folders only from itself (compare the drop event's source()).
bool AcceptsColorDrag(const QMimeData* mime, bool acceptFolders = false);
// The color a drop carries; EmptyNativeColor unless it is a color drag.
TNativeColor DroppedColor(const QMimeData* mime);

// Drag pictures, in logical pixels at the given device pixel ratio; transparent outside the squares.
// One color: a 16 x 16 square at (2, 2) with a black outline, 32 x 32 in all. A folder of n colors:
// squares at (2, 2 + 8 i) drawn from the last to the first, so they overlap by half and the first
// lies on top; max(130, 8 (n + 1) + 2) pixels high. An empty folder shows the folder cursor's
// artwork. Fills are the display colors as the current color-vision simulation sees them.
QImage ColorDragImage(const TNativeColor& color, qreal devicePixelRatio = 1.0);
QImage FolderDragImage(const TNativeColorArray& colors, qreal devicePixelRatio = 1.0);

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
