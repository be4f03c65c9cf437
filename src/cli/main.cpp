// pigmentarium-cli: the program's color model on the command line.
#include "cli/CliCommon.h"
#include "color/ColorManagement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

void PrintUsage(FILE* stream)
{
    std::fputs("Usage: pigmentarium-cli COMMAND [ARGUMENTS]\n\nCommands:\n", stream);
    auto commands = pg::cli::Commands();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& command : commands)
        std::fprintf(stream, "  %s\n", command.usage.toUtf8().constData());
    std::fputs("\nColors: #rgb, #rrggbb, rrggbb, rgb(R,G,B) with 0..255, cmyk(C,M,Y,K) in percent.\n", stream);
}

} // namespace

int main(int argc, char* argv[])
{
    // Commands that lay out text (preview layouts) need a GUI application; the tool never shows a
    // window, so those run on the off-screen platform whatever the session offers.
    const bool drawsText = argc > 1 && (std::strcmp(argv[1], "preview") == 0 || std::strcmp(argv[1], "layers") == 0);
    if (drawsText)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app =
        drawsText ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    pg::SetErrorReporter([](const QString& message) { pg::cli::PrintErrorLine(message); });

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.front() == QStringLiteral("--help") || args.front() == QStringLiteral("-h")) {
        PrintUsage(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const auto& command : pg::cli::Commands()) {
        if (command.name != name)
            continue;
        if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
            std::fprintf(stdout, "Usage: pigmentarium-cli %s\n", command.usage.toUtf8().constData());
            return 0;
        }
        pg::InitColorManagement();
        pg::SetDefaultWorkingProfiles();
        try {
            return command.run(args);
        } catch (const pg::cli::TUsageError& error) {
            pg::cli::PrintErrorLine(
                QStringLiteral("pigmentarium-cli %1: %2").arg(name, QString::fromUtf8(error.what())));
            std::fprintf(stderr, "Usage: pigmentarium-cli %s\n", command.usage.toUtf8().constData());
            return 2;
        }
    }
    pg::cli::PrintErrorLine(QStringLiteral("pigmentarium-cli: unknown command \"%1\"").arg(name));
    std::fputc('\n', stderr);
    PrintUsage(stderr);
    return 2;
}
