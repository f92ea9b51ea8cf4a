// The bench fan's belt drive and motor platform, selected unseen and priced.

#include "cart/frm_cart.h"

Currency frmCart::PriceDrivesAndPlatform(bool /*usPrice*/)
{
    return Currency();
}

QString frmCart::PartNumberAfterBackslash(const QString& text)
{
    const int slash = text.indexOf(QLatin1Char('\\'));
    return (slash < 0 ? text : text.mid(slash + 1)).trimmed();
}
