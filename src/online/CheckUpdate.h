// Asking the update server for the newest release's number, only when the user asks for it.
#pragma once

#include <QByteArray>
#include <QString>

namespace pg {

// The running program's version times 100, as the update file writes it.
inline constexpr int RunningVersionNumber = 210;

// The update file's whole body as a decimal integer (digits only, nothing around them); -1 otherwise.
int ParseVersionBody(const QByteArray& body);

class TCheckUpdate
{
public:
    // Fetches the address with caches bypassed and waits at most timeoutMs in all (connecting,
    // sending and receiving) while running a local event loop. The body as an integer, or -1 for an
    // empty or non-integer body, a network error, an HTTP error or the time running out.
    int GetLatestVersion(const QString& address, int timeoutMs = 5000);
};

enum class TUpdateVerdict
{
    Failed,
    Latest,
    Newer,
};
TUpdateVerdict UpdateVerdict(int latest);

} // namespace pg
