#include "online/GalleryReply.h"

#include "color/ColorLib.h"

#include <QLocale>
#include <QUrl>
#include <algorithm>
#include <pugixml.hpp>

namespace pg {

namespace {

QString Text(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

QString SafeAddress(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? url.toString() : QString();
}

} // namespace

TGalleryReply ParseGalleryReply(const QByteArray& body)
{
    TGalleryReply reply;
    pugi::xml_document document;
    const auto parsed = document.load_buffer(body.constData(), static_cast<size_t>(body.size()), pugi::parse_default,
                                             pugi::encoding_utf8);
    const pugi::xml_node root = document.document_element();
    if (!parsed || !root)
        return reply;
    if (std::string_view(root.name()) == "error") {
        reply.Kind = TGalleryReply::grError;
        reply.ErrorText = Text(root).trimmed();
        return reply;
    }
    if (const pugi::xml_node total = root.child("meta").child("totalResults")) {
        bool ok = false;
        const int value = Text(total).trimmed().toInt(&ok);
        if (!ok || value < 0)
            return reply;
        reply.Total = value;
    }
    for (const pugi::xml_node palette : root.child("palettes").children("palette")) {
        TScheme scheme;
        scheme.URL = SafeAddress(Text(palette.child("url")));
        scheme.Title = Text(palette.child("title"));
        for (const pugi::xml_node color : palette.child("colors").children("color")) {
            const QString hex = Text(color.child("hex")).trimmed();
            const TColor rgb = IsValidHex(hex) ? HexToColor(hex) : TColor(0);
            scheme.Colors.push_back(RGBToNativeColor(rgb, cfRGB, Text(color.child("title"))));
        }
        reply.Schemes.push_back(std::move(scheme));
    }
    reply.Kind = reply.Schemes.empty() ? TGalleryReply::grNoPalettes : TGalleryReply::grPalettes;
    return reply;
}

QString FormatCount(int value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value);
}

QString GalleryShowingStatus(int start, int count, int total)
{
    const int first = std::min(start + 1, total);
    const int last = std::min(start + count, total);
    return QStringLiteral("Showing schemes %1 - %2 of %3")
        .arg(FormatCount(first), FormatCount(last), FormatCount(total));
}

} // namespace pg
