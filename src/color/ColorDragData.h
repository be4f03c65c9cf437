// Colors in drag and drop, as data: the payload a drag carries and the rule by which drop targets
// decide what they were given.
//
// A drag carries the colors in full under ColorDragMimeType, plus text/plain ("#rrggbb", one line per
// color for a folder) and, for one color, application/x-color, so that other programs receive
// something useful. Drops from other programs count as a color when they are hexadecimal text
// ("#abc", "#aabbcc", "abc", "aabbcc") or an application/x-color.
#pragma once

#include "color/NativeColor.h"

#include <QByteArray>

class QMimeData;

namespace pg {

inline constexpr const char* ColorDragMimeType = "application/x-pigmentarium-colors";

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

// The program's own payload alone: the bytes stored under ColorDragMimeType, and what they carry
// (None for anything damaged or of another version).
QByteArray EncodeColorDragPayload(TColorDragKind kind, const TNativeColorArray& colors, const QString& folderName);
TColorDragContent DecodeColorDragPayload(const QByteArray& bytes);

} // namespace pg
