#include "support/SettingsGuard.h"

TColorManagementGuard::TColorManagementGuard()
    : m_rgb(pg::ProfileName(pg::cfRGB)), m_cmyk(pg::ProfileName(pg::cfCMYK)), m_intent(pg::RenderingIntent()),
      m_blackPoint(pg::BlackPointCompensation())
{}

TColorManagementGuard::~TColorManagementGuard()
{
    pg::SetRenderingIntent(m_intent, true);
    pg::SetBlackPointCompensation(m_blackPoint, true);
    try {
        if (pg::ProfileName(pg::cfRGB) != m_rgb)
            pg::SetColorProfile(m_rgb, pg::cfRGB);
        if (pg::ProfileName(pg::cfCMYK) != m_cmyk)
            pg::SetColorProfile(m_cmyk, pg::cfCMYK);
    } catch (const pg::TColorError&) {
        // The profile a test started with is gone (a rescan of another folder): keep what is set.
    }
}
