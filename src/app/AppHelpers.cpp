#include "app/AppHelpers.h"

#include <QGuiApplication>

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

bool IsMouseButtonUp()
{
    if (!qGuiApp)
        return true;
    return !(QGuiApplication::mouseButtons() & Qt::LeftButton);
}

} // namespace pg
