// A scheme document as a plain value: the base color and the favorites, in list order, as the document
// files store them. The favorites model loads and saves it; the file readers and writers fill and
// write it without knowing the model.
//
// Items are folders and colors. A color with InFolder set belongs to the folder whose block it
// continues (the folder right before it, or before that folder's other colors); where there is no
// such folder it is a top-level color.
#pragma once

#include "color/NativeColor.h"

#include <vector>

namespace pg {

struct TSchemeDocumentItem
{
    enum TKind
    {
        ikColor,
        ikFolder,
    };

    TKind Kind = ikColor;
    TNativeColor Color;    // a color item's color (its name is the item's caption)
    QString Caption;       // a folder's caption
    bool Expanded = false; // a folder open, a color shown with its values
    bool InFolder = false; // a color inside the folder before it

    static TSchemeDocumentItem MakeColor(const TNativeColor& color, bool expanded = false, bool inFolder = false)
    {
        return {ikColor, color, {}, expanded, inFolder};
    }
    static TSchemeDocumentItem MakeFolder(const QString& caption, bool expanded = true)
    {
        return {ikFolder, {}, caption, expanded, false};
    }
};
using TSchemeDocumentItems = std::vector<TSchemeDocumentItem>;

struct TSchemeDocument
{
    TNativeColor BaseColor; // empty when the document has none
    TSchemeDocumentItems Items;
};

} // namespace pg
