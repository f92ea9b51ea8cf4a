// The last section of the workbench tree build: carbon filters, disconnect switches, the
// variable-frequency drives and the user group, which ends the tree's lines.

#include "cart/frm_cart.h"
#include "cart/frm_cart_tree_columns.h"
#include "cart/model_list.h"
#include "cart/workbench_tree.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QComboBox>
#include <QFile>
#include <QSet>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Carbon filters and switches are offered to every series that takes them. The price list indexes
// such an item under each series it suits: the item is one line of the tree all the same, the
// first of its index rows in the list order.
QList<QSqlRecord> AccessoryOptions(const QString& kindColumn, const QString& exclusions)
{
    const QString price = TreePriceField();
    const QList<QSqlRecord> rows
        = gPriceDb->rows(QStringLiteral(
            "Select [Options].[Part Number] as [Option Part], [Description], [Multiplier], [Exclusive], "
            "[DS Box], [DS Cover], [Option Index].[%1] as [Price] from [Option Index] inner join "
            "[Options] on [Options].[Part Number]=[Option Index].[Part Number] where [Options].[%2] and "
            "[%3]%4 order by [List Order], [Option Index].[%1], [Description]")
                             .arg(price, TreeCountryField(), kindColumn, exclusions));
    QList<QSqlRecord> items;
    QSet<QString> listed;
    for (const QSqlRecord& row : rows) {
        const QString part = platform::textOf(row.value(QStringLiteral("Option Part")));
        if (listed.contains(part))
            continue;
        listed.insert(part);
        items << row;
    }
    return items;
}

TreeItem& AppendGroupLine(int16_t& line, const QString& category, const QString& caption)
{
    TreeItem& item = AppendTreeLine(line);
    item.Category = category;
    item.Caption = caption;
    item.Level = 1;
    item.InTree = true;
    return item;
}

TreeItem& AppendAccessoryOption(int16_t& line, const QSqlRecord& row)
{
    using platform::textOf;
    TreeItem& item = AppendTreeLine(line);
    item.Category = QStringLiteral("OPTION");
    item.ListPrice = TreePriceOf(row.value(QStringLiteral("Price")));
    item.Caption = TreePriceCaption(textOf(row.value(QStringLiteral("Description"))),
        vb::Val(textOf(row.value(QStringLiteral("Multiplier")))), item.ListPrice);
    item.Selectable = true;
    item.Level = 2;
    item.HasCheckBox = true;
    item.PartNumber = textOf(row.value(QStringLiteral("Option Part")));
    item.InTree = true;
    item.ExclusiveGroup = textOf(row.value(QStringLiteral("Exclusive")));
    return item;
}

// The cheapest drive of the make for the motor (the smallest among equally priced ones), as the
// caption shows it; empty when the table has none.
QString PricedDriveCaption(const QString& make, int volts, int phase, float motorHp)
{
    using platform::textOf;
    // The horsepower goes in as its Single figure, so that 1/3 HP finds a 0.33 HP drive.
    const QList<QSqlRecord> drives = gPriceDb->rows(
        QStringLiteral(
            "Select [Voltage Out], [HP], [%1] as [Price] from [VFDs] where [Make]=? and [Voltage Out]=? "
            "and [Phase In]=? and [HP]>=? Order by [%1] ASC, [HP] ASC, rowid")
            .arg(TreePriceField()),
        { make, volts, phase, vb::Val(vb::CStrSingle(motorHp)) });
    if (drives.isEmpty())
        return {};
    const QSqlRecord& drive = drives.first();
    return make + QLatin1Char(' ') + vb::CStr(vb::Val(textOf(drive.value(QStringLiteral("Voltage Out")))))
        + QStringLiteral(" Volts - ") + vb::CStr(vb::Val(textOf(drive.value(QStringLiteral("HP")))))
        + QStringLiteral("HP: ")
        + vb::Format(
            TreePriceOf(drive.value(QStringLiteral("Price"))).toDouble(), QStringLiteral("Currency"));
}

} // namespace

void frmCart::PVLoadAccessoryLines(int16_t& line)
{
    using platform::boolOf;
    const QList<QSqlRecord> seriesRows = gPriceDb->rows(
        QStringLiteral("Select * from [Series] where [Series]=? order by rowid"), { mTreeModelRow.Series });
    const bool hasSeriesRow = !seriesRows.isEmpty();
    const auto seriesFlag = [&](const char* column) {
        return hasSeriesRow && boolOf(seriesRows.first().value(QLatin1String(column)));
    };

    if (seriesFlag("Carbon Filters")) {
        const QList<QSqlRecord> filters = AccessoryOptions(QStringLiteral("Carbon Filter"), QString());
        if (!filters.isEmpty())
            AppendGroupLine(line, QStringLiteral("CARB"), QStringLiteral("Carbon Filter Sections"));
        for (const QSqlRecord& row : filters)
            AppendAccessoryOption(line, row);
    }

    if (!seriesFlag("No Disconnect Switch") && !mTreeModelRow.Model.startsWith(QLatin1String("VJN090"))) {
        // Fixed fragments only: the series decides which of them apply.
        QString exclusions;
        if (seriesFlag("No DS Box"))
            exclusions += QStringLiteral(" and not [DS Box]");
        if (seriesFlag("No DS Cover"))
            exclusions += QStringLiteral(" and not [DS Cover]");
        if (seriesFlag("No DS Enclosure"))
            exclusions += QStringLiteral(" and not [DS Enclosure]");
        const QList<QSqlRecord> switches = AccessoryOptions(QStringLiteral("Disconnect Switch"), exclusions);
        if (!switches.isEmpty())
            AppendGroupLine(line, QStringLiteral("DCON"),
                QStringLiteral(
                    "Disconnect Switches: For switches noting no enclosure, you must also select an "
                    "enclosure or provide a NEMA 1 enclosure"));
        mDsBoxLine = 0;
        mDsCoverLine = 0;
        for (const QSqlRecord& row : switches) {
            TreeItem& item = AppendAccessoryOption(line, row);
            item.NeedsBoxAndCover
                = item.PartNumber == QLatin1String("BRG115") || item.PartNumber == QLatin1String("BRG120");
            if (boolOf(row.value(QStringLiteral("DS Box"))))
                mDsBoxLine = line;
            if (boolOf(row.value(QStringLiteral("DS Cover"))))
                mDsCoverLine = line;
        }
    }

    if (mTreeModelRow.Vfd) {
        AppendGroupLine(line, QStringLiteral("VFD"),
            QStringLiteral("Variable Frequency Drive for 3 Phase 1HP plus motor options only"));
        ModelMotorCode code;
        code.Series = mTreeModelRow.Series;
        code.Model = cboList->currentText();
        DecodeMotorisedModel(code);
        const bool twoLines = code.IsMotorised && code.MultiVoltage;
        // The makes in name order, so that the drive lines do not move between builds.
        const QList<QSqlRecord> makes = gPriceDb->rows(
            QStringLiteral("Select distinct [Make] from [VFDs] where [Make]<>'' order by [Make]"));
        const auto appendDrive
            = [&](const QString& make, const QString& caption, int16_t voltsOut, int16_t volts) {
                  TreeItem& item = AppendTreeLine(line);
                  item.Category = QStringLiteral("VFD");
                  item.Caption = caption;
                  if (code.IsMotorised) {
                      const QString priced = PricedDriveCaption(make, volts, code.Phase, code.MotorHp);
                      if (!priced.isEmpty())
                          item.Caption = priced;
                  }
                  item.Selectable = true;
                  item.Level = 2;
                  item.HasCheckBox = true;
                  item.InTree = true;
                  // Every drive line carries the same group, so that one drive at most is ticked.
                  item.ExclusiveGroup = QStringLiteral("False");
                  item.VfdMake = make;
                  item.VfdVoltsOut = voltsOut;
              };
        for (const QSqlRecord& row : makes) {
            const QString make = platform::textOf(row.value(0));
            if (twoLines) {
                appendDrive(make, make + QStringLiteral(" 230 Volts Out"), 230, 230);
                appendDrive(make, make + QStringLiteral(" 460 Volts Out"), 460, 460);
            } else {
                appendDrive(make, make, 0, code.Volts);
            }
        }
    }

    // Only the marker file's presence counts.
    if (QFile::exists(platform::resolvePath(gDataPath, QStringLiteral("UserAddedItems.dat")))) {
        AppendGroupLine(line, QStringLiteral("USER"), QStringLiteral("User Added Options"));
        gTreeMarkers.UserGroupLine = line;
        TreeItem& add = AppendTreeLine(line);
        add.Category = QStringLiteral("USER");
        add.Caption = QStringLiteral("<- Click Checkbox to Add New User Option");
        add.Selectable = true;
        add.Level = 2;
        add.HasCheckBox = true;
        add.InTree = true;
        add.ExclusiveGroup = QStringLiteral("False");
        add.AddUserOptionLine = true;
    }

    gTreeItemCount = line;
}
