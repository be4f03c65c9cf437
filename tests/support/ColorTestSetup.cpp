#include "support/ColorTestSetup.h"

#include "color/ColorManagement.h"

void UseProfileFolder(const QString& folder)
{
    qputenv("PIGMENTARIUM_ICC_PATH", folder.toLocal8Bit());
    pg::InitColorManagement();
    pg::SetDefaultWorkingProfiles();
}

void Rescan(const QString& folders)
{
    pg::ShutdownColorManagement();
    UseProfileFolder(folders);
}
