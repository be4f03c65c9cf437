#include "app/AppHelpers.h"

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

} // namespace pg
