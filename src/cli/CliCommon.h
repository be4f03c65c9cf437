// Shared pieces of the command-line tool: argument parsing, the JSON color object and errors.
#pragma once

#include "color/NativeColor.h"

#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace pg::cli {

// Invalid input: main prints the message on standard error and exits with code 2.
class TUsageError : public std::runtime_error
{
public:
    explicit TUsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// "#abc", "#aabbcc", "aabbcc", "rgb(R,G,B)" with 0..255, or "cmyk(C,M,Y,K)" with percentages 0..100.
// Throws TUsageError for anything else.
TNativeColor ParseColorArgument(const QString& text);
// The color object every command prints with --json.
QJsonObject ColorToJson(const TNativeColor& color);
// The same facts as readable lines, indented by prefix.
QString ColorToText(const TNativeColor& color, const QString& prefix = {});

// Options left after the command name: flags ("--json"), options with a value ("--mode 3") and
// positional arguments, in order.
struct TArguments
{
    QStringList positional;
    QStringList flags;
    QHash<QString, QString> values;

    bool Has(const QString& flag) const { return flags.contains(flag); }
    QString Value(const QString& name, const QString& fallback = {}) const { return values.value(name, fallback); }
};
// valueOptions are the options that take a value; any other "--x" is a flag. Unknown flags are refused.
TArguments ParseArguments(const QStringList& args, const QStringList& valueOptions, const QStringList& knownFlags);

// Control characters from files and names never reach the terminal as such: tab, line feed and
// carriage return print as \t, \n and \r, other C0 and C1 controls, DEL, the line and paragraph
// separators and the bidirectional controls as \xHH or \u{HHHH}. A backslash prints as itself.
QString EscapeControls(const QString& text);
// One line of plain output on standard output / standard error, controls escaped.
// "--wheel ryb" (the default) or "--wheel rgb"; throws TUsageError for anything else.
TWheelMode ParseWheelMode(const TArguments& a);

void PrintLine(const QString& text);
void PrintErrorLine(const QString& text);
void PrintJson(const QJsonValue& value);

using TCommand = std::function<int(const QStringList& args)>;
struct TCommandInfo
{
    QString name;
    QString usage;
    TCommand run;
};
// Each command file registers itself with a static TCommandRegistration.
std::vector<TCommandInfo>& Commands();
struct TCommandRegistration
{
    TCommandRegistration(const QString& name, const QString& usage, TCommand run);
};

} // namespace pg::cli
