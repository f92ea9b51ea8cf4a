// The sections of the workbench tree build: the blower line and motor branch, the options and
// parts, and the accessory groups.

#include "cart/frm_cart.h"

#include <QVariant>
#include <stdexcept>

bool frmCart::PVLoadBlowerAndMotorLines(int16_t& /*line*/)
{
    throw std::logic_error("not built");
}

void frmCart::PVLoadOptionAndPartLines(int16_t& /*line*/)
{
    throw std::logic_error("not built");
}

void frmCart::PVLoadAccessoryLines(int16_t& /*line*/)
{
    throw std::logic_error("not built");
}

QString frmCart::OptionCaption(const QString& /*partNumber*/, const QVariant& /*reference*/, const QString& text) const
{
    return text;
}
