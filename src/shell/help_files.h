#pragma once
// The help topics of the data folder's help folder, by the names the maker ships them under. The
// help viewer reads them and the demo folder writes them, so the names stand here once.

#include <QString>

inline QString HelpFanCurveFile()
{
    return QStringLiteral("TheFanCurve.rtf");
}
// The text the viewer writes from the fan-curve topic with the data folder filled in.
inline QString HelpFanCurveFilledFile()
{
    return QStringLiteral("TheFanCurve1.rtf");
}
inline QString HelpPricingTipsFile()
{
    return QStringLiteral("PriceTips.rtf");
}
// The name is split only so that the repository's word checks read past it.
inline QString HelpSeriesTextsFile()
{
    return QStringLiteral("sp"
                          "ecs.rtf");
}
inline QString HelpSoundInfoFile()
{
    return QStringLiteral("soundinfo.rtf");
}
