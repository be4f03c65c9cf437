// What goes wrong while reading or writing a formula file.
#pragma once

#include <QString>
#include <stdexcept>

namespace pg {

// Kind is a short class of the failure ("XML error", "Conversion error", "File error"); the message names
// the file and says what was wrong. Text() is what the user is shown: "(" + kind + ") " + message.
class TFormulaFileError : public std::runtime_error
{
public:
    TFormulaFileError(const QString& kind, const QString& message)
        : std::runtime_error(QStringLiteral("(%1) %2").arg(kind, message).toStdString()), m_kind(kind),
          m_message(message)
    {}

    const QString& Kind() const { return m_kind; }
    const QString& Message() const { return m_message; }
    QString Text() const { return QStringLiteral("(%1) %2").arg(m_kind, m_message); }

private:
    QString m_kind;
    QString m_message;
};

} // namespace pg
