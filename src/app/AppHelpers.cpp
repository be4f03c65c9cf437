#include "app/AppHelpers.h"

#include <QCryptographicHash>

namespace pg {

TStringArray SplitString(const QString& separator, const QString& text)
{
    if (separator.isEmpty())
        return {text};
    return text.split(separator, Qt::KeepEmptyParts);
}

bool IsInteger(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

QString MD5Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace pg
