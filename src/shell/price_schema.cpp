#include "shell/price_schema.h"

using platform::FieldType;

namespace {

// The widest text column of the price/order database holds 255 characters; codes and names get 50, as the
// upgrade's own text columns do.
constexpr int kCodeSize = 50;
constexpr int kTextSize = 255;

PriceColumn make(const char* name, FieldType type, int size = 0, PriceKey key = PriceKey::None)
{
    PriceColumn column;
    column.name = QLatin1String(name);
    column.type = type;
    column.size = size;
    column.key = key;
    return column;
}

PriceColumn withDefault(PriceColumn column, const QString& literal);

PriceColumn text(const char* name, int size = kCodeSize)
{
    return make(name, FieldType::Text, size);
}
PriceColumn longText(const char* name)
{
    return make(name, FieldType::Memo);
}
// A Yes/No is stored as 0 or -1 and never as Null: a new row reads No.
PriceColumn yesNo(const char* name)
{
    return withDefault(make(name, FieldType::YesNo), QStringLiteral("0"));
}
PriceColumn currency(const char* name)
{
    return make(name, FieldType::Currency);
}
PriceColumn number(const char* name)
{
    return make(name, FieldType::Double);
}
PriceColumn single(const char* name)
{
    return make(name, FieldType::Single);
}
PriceColumn longInt(const char* name)
{
    return make(name, FieldType::Long);
}
PriceColumn integer(const char* name)
{
    return make(name, FieldType::Integer);
}
PriceColumn date(const char* name)
{
    return make(name, FieldType::Date);
}
PriceColumn autoNumber(const char* name)
{
    return make(name, FieldType::Counter, 0, PriceKey::AutoNumber);
}
PriceColumn rowNumber(const char* name)
{
    return make(name, FieldType::Counter, 0, PriceKey::RowNumber);
}

PriceColumn withDefault(PriceColumn column, const QString& literal)
{
    column.defaultValue = literal;
    return column;
}

QString quoted(const QString& literal)
{
    return QLatin1Char('\'') + QString(literal).replace("'", "''") + '\'';
}

QList<PriceColumn> priceColumns()
{
    return { currency("US Price"), currency("Canada Price") };
}

PriceTable seriesTable()
{
    return { "Series",
        { text("Series"), text("Notes", kTextSize), yesNo("Drives"), yesNo("Show Shaft"), yesNo("ShowPhase"),
            yesNo("Subgroups"), text("Include"), text("Exclude"), text("SeriesURL", 254),
            text("CurvesURL", 254), text("CADURL", 254), text("CatalogueURL", 254),
            text("InstallationGuideURL", 254), yesNo("Carbon Filters"), yesNo("No DS Box"),
            yesNo("No DS Cover"), yesNo("No DS Enclosure"), yesNo("No Disconnect Switch"),
            yesNo("Obsolete") } };
}

PriceTable blowersTable()
{
    PriceTable table { "Blowers",
        { rowNumber("Blower ID"), text("Series"), text("Model"), text("Description", kTextSize),
            text("Part Number"), text("CW Part Number"), text("Insulated Part Number"),
            yesNo("Submittal Motor Info"), text("Submittal Motor Watts"), text("Submittal Motor Voltage"),
            text("Submittal Motor Type"), text("Submittal Motor HP"), text("Submittal Motor Frame"),
            text("Submittal Motor Part Number"), text("Submittal Motor RPM"), yesNo("US"),
            yesNo("Canada") } };
    table.columns += priceColumns();
    table.columns += { number("Minimum HP"), number("Maximum HP"), yesNo("Motor"), yesNo("Drives"),
        yesNo("Mounting"), yesNo("VFD"), number("Shaft Diameter"), currency("Wheel Size"),
        integer("SubModel"), yesNo("Phase1"), yesNo("Phase3_208"), yesNo("Phase3_575"), number("Net Weight"),
        number("Ship Weight"), text("Graphic File", kTextSize), yesNo("Obsolete") };
    return table;
}

PriceTable motorsTable()
{
    // The type, phase and voltage flags are named like the entries of the workbench lists, so
    // that a query can select by "[" + entry + "]".
    PriceTable table { "Motors",
        { text("Part Number"), text("Description", kTextSize), number("HP"), text("Frame"), text("Voltage"),
            yesNo("115"), yesNo("200"), yesNo("208"), yesNo("230"), yesNo("380"), yesNo("460"), yesNo("575"),
            yesNo("Trivoltage"), yesNo("1 Phase"), yesNo("3 Phase"), yesNo("ODP"), yesNo("TEFC"),
            yesNo("ODP Two Speed"), yesNo("Explosion Proof"), yesNo("Premium Efficiency"), yesNo("1200 RPM"),
            yesNo("3450 RPM"), text("Include"), text("Exclude"), number("Net Weight"),
            number("Ship Weight") } };
    table.columns += priceColumns();
    table.columns += yesNo("Obsolete");
    return table;
}

PriceTable mountingTable()
{
    PriceTable table { "Mounting", { text("Part Number"), number("Minimum HP"), number("Maximum HP") } };
    table.columns += priceColumns();
    table.columns += yesNo("Obsolete");
    return table;
}

PriceTable platformsTable()
{
    PriceTable table { "Platforms",
        { text("Series"), text("Model"), text("Platform Part Number"), number("Min HP"), number("Max HP"),
            yesNo("Not Assembled") } };
    table.columns += priceColumns();
    return table;
}

// [Parts] and [Part Index] are read joined on [Part Number]: every other name lies in one of
// the two only. The price-list flags [US] and [Canada] stay with the item, the exclusive group
// with the index row.
PriceTable partsTable()
{
    PriceTable table { "Parts",
        { text("Part Number"), text("Description", kTextSize), longText("Notes"),
            text("Graphic File", kTextSize), number("Net Weight"), number("Ship Weight") } };
    table.columns += priceColumns();
    table.columns += { yesNo("US"), yesNo("Canada"), yesNo("Obsolete") };
    return table;
}

PriceTable partIndexTable()
{
    return { "Part Index",
        { text("Series"), text("Model"), text("Part Number"), number("Multiplier"), text("Exclusive"),
            yesNo("Obsolete") } };
}

// [Options] and [Option Index] likewise; [Exclusive] is the name of the exclusive group
// (empty for none).
PriceTable optionsTable()
{
    return { "Options",
        { text("Part Number"), text("Description", kTextSize), longText("Notes"),
            text("Graphic File", kTextSize), yesNo("Carbon Filter"), yesNo("Disconnect Switch"),
            yesNo("DS Box"), yesNo("DS Cover"), yesNo("DS Enclosure"), yesNo("By Wheel Size"),
            currency("Min Wheel Size"), currency("Max Wheel Size"), longInt("Multiple Quantity"),
            integer("List Order"), yesNo("US"), yesNo("Canada"), yesNo("Obsolete") } };
}

PriceTable optionIndexTable()
{
    PriceTable table { "Option Index",
        { rowNumber("Option Index ID"), text("Series"), text("Model"), text("Part Number"),
            text("Reference") } };
    table.columns += priceColumns();
    table.columns += { number("Multiplier"), number("Net Weight"), number("Ship Weight"), text("Exclusive"),
        yesNo("Obsolete") };
    return table;
}

PriceTable vfdsTable()
{
    PriceTable table { "VFDs",
        { text("Part Number"), text("Make"), number("HP"), number("Voltage Out"), number("Phase In"),
            number("Phase Out") } };
    table.columns += priceColumns();
    return table;
}

QList<PriceTable> catalogueTables()
{
    return { seriesTable(), blowersTable(), motorsTable(), mountingTable(), platformsTable(), partsTable(),
        partIndexTable(), optionsTable(), optionIndexTable(), vfdsTable(),
        { "Volume Pricing",
            { text("Part Number"), yesNo("Canada Pricing"), number("Minimum Quantity"),
                number("Maximum Quantity"), currency("Price") } },
        { "Cross Reference",
            { longInt("Number"), text("Tarno Series"), text("Manufacturer"),
                text("Manufacturer Series", kTextSize), longText("Notes") } },
        { "Not Mounted", { text("Model"), number("HP") } }, { "Models", { text("Series"), text("Model") } } };
}

// Products sold without a performance selection: the columns every family table shares,
// followed by the family's data-sheet columns. Data-sheet entries that carry units or ranges
// ("24 ft", "208-230") are text; single quantities are numbers.
PriceTable productTable(const char* name, const QList<PriceColumn>& sheet)
{
    PriceTable table { name,
        { text("Series"), text("Model"), longInt("Order"), yesNo("Shade"), yesNo("Header"),
            text("Submittal", kTextSize), integer("Pages") } };
    table.columns += sheet;
    return table;
}

QList<PriceTable> productTables()
{
    return { productTable("HVLS Fans",
                 { text("Diameter"), text("Nominal Motor"), text("Volts"), text("Phase"), number("Max RPM"),
                     text("FLA"), text("Area of Influence"), text("Noise Level"), text("Effective Diameter"),
                     text("Weight") }),
        productTable("Bucket Fans",
            { text("Description", kTextSize), text("RPM"), number("Sones"), number("Max Watts"),
                number("Max Amps"), text("Airflow"), text("Ceiling Height"), text("Motor"),
                number("Airflow 3"), number("Airflow 6"), number("Airflow 10"), number("Airflow 13"),
                number("Airflow 15"), number("Airflow 20"), number("Airflow 23"), number("Airflow 25"),
                number("Airflow 30"), number("Airflow 33"), number("Airflow 35") }),
        productTable("Bathroom Fans", { number("CFM_0"), number("CFM_02"), number("Watts"), number("Sone") }),
        productTable("Industrial Ceiling Fans",
            { text("Notes", kTextSize), text("Colour"), text("Fan Size"), number("Max RPM"),
                number("High Watts"), text("Airflow"), text("Downrod Length"), number("High Amps") }),
        productTable("Inline Fans",
            { text("Type"), text("Duct Diameter"), number("CFM_0"), number("CFM_02"), number("CFM_05"),
                number("CFM_1"), number("CFM_15"), number("Watts"), number("Amps"), number("RPM"),
                number("Sones"), number("Weight") }),
        productTable("BLQ Fans",
            { number("SP"), number("CFM"), number("Watts"), number("Sone"), text("Power"),
                text("Duct Diameter"), text("Bathroom Size") }),
        productTable("BSZ Fans",
            { integer("Number of Speeds"), text("Voltage"), text("Frequency"), number("CFM"), number("HP"),
                number("Thrust"), number("RPM"), text("Operating Temperature") }),
        productTable("Korvim Fans",
            { number("RPM"), number("CFM"), number("CFM/Watt"), number("Watts"), number("Amps"),
                text("Efficiency") }) };
}

PriceTable ordersTable()
{
    return { "Orders",
        { autoNumber("Order ID"), text("Reference"), date("Date"), date("Order Created"),
            date("Ship By Date"), date("Ship After Date"), yesNo("Active"), yesNo("System"),
            single("Multiplier"), single("Mark Up"), longInt("MarkUp Method"), integer("Valid Days"),
            text("Terms", kTextSize), text("Freight Notes", kTextSize), currency("Freight"),
            yesNo("Motor 1725"), yesNo("Motor 60 Cycle"), longText("Order From"), longText("Ship To"),
            text("Ship Via", kTextSize), text("Purchase Order", kTextSize),
            text("Other Instructions", kTextSize), text("Company", kTextSize), text("Contact", kTextSize),
            text("Project Name", kTextSize), text("Project Number", kTextSize), text("Location", kTextSize),
            text("Engineer", kTextSize), text("Architect", kTextSize), longText("Contractor"),
            longText("Submitted By"), longText("Quotation Notes"), currency("Tarno List"),
            currency("Tarno Cost"), currency("Tarno Quote"), currency("Non Tarno Cost"),
            currency("Non Tarno Quote"), currency("Total Cost"), currency("Total Quote"),
            // The fingerprint of the lines as the order last went out by e-mail.
            text("Emailed Order", kTextSize) } };
}

PriceTable orderDetailsTable()
{
    return { "Order Details",
        { autoNumber("Order Detail ID"), longInt("Order ID"), longInt("Group ID"), text("Type"),
            text("Code", kTextSize), text("Item Name", kTextSize), text("Group Name", kTextSize),
            text("Series"), text("Notes", kTextSize), longText("User Notes"), text("Tag", kTextSize),
            number("Tag Quantity"), number("Quantity"), currency("Price"), currency("Cost"),
            currency("Quote"), currency("Extended"), single("Unit Weight"), single("Ship Weight"),
            longInt("Volts"), text("Frame", kTextSize), number("RPM"), number("CFM"), number("SP"),
            number("SE"), number("HP"), number("BHP"), number("Altitude"), number("Temperature"),
            number("Calculated Motor HP"), text("Belt"), text("Blower Pulley"), text("Motor Pulley"),
            text("Bushing"), text("Platform"), number("Turns Open"), number("Motor Position"),
            number("Motor RPM"), text("Shaft Diameter"), yesNo("Direct Drive"), text("DD Sound"),
            text("DD Motor Phase"), yesNo("Hide Drives"), yesNo("Hide Motor"), integer("Report Order"),
            // The plenum-fan answers the fan was selected with (Null: none): the outlet duct loss
            // in in. wg at the line's airflow and the wall-proximity factors of its wheel size.
            number("Plenum Outlet Loss"), number("Plenum RPM Factor"), number("Plenum BHP Factor") } };
}

// The bench lines: every column but [Order] is also a column of [Order Details], because
// copying options from a cart fan fills the bench row column by column from the cart line.
PriceTable groupCursorTable()
{
    return { "Group Cursor",
        { autoNumber("Order"), longInt("Order Id"), longInt("Group ID"), text("Type"),
            text("Code", kTextSize), text("Item Name", kTextSize), currency("Price"), number("Cost"),
            currency("Quote"), number("Quantity"), number("Extended"), number("Unit Weight"),
            number("Ship Weight"), text("Notes", kTextSize), text("Tag", kTextSize), longText("User Notes"),
            integer("Volts"), integer("RPM"), text("Frame", kTextSize), number("CFM"), number("SP"),
            number("HP"), number("SE"), number("Shaft Diameter") } };
}

PriceTable benchPlacingTable()
{
    // What the placing of a project's bench fan reads besides its lines (the boxes of the
    // workbench, its motor and drive), kept as one text, so that a start can place a fan that an
    // end left on the bench.
    return { "Bench Placing", { longInt("Order Id"), longText("Placing") } };
}

PriceTable cartProjectTable()
{
    // The project the cart has open while it was never named, so that a start after a hard end
    // keeps it as the cart's closing at the system's end keeps it, and deletes only the other
    // temporary projects.
    return { "Cart Project", { longInt("Order Id") } };
}

QList<PriceTable> projectTables()
{
    return { ordersTable(), orderDetailsTable(),
        { "Orders - Non Tarno Items",
            { autoNumber("Notes ID"), longInt("Order ID"), withDefault(number("Quantity"), "1"),
                text("Notes", kTextSize), currency("Cost"), currency("Quote"), currency("Price") } },
        groupCursorTable(), benchPlacingTable(), cartProjectTable(),
        { "Zephal Transfer",
            { autoNumber("Trans Id"), longInt("Order Id"), text("Series"), text("Model"), single("CFM"),
                single("SP"), single("RPM"), single("HP"), single("SE"), text("Motor HP"), text("Platform"),
                text("Motor Type"), text("Motor Phase"), integer("Motor Volts"), text("Motor RPM"),
                text("Blower Pulley"), text("Motor Pulley"), text("Bushing"), text("Belt"),
                number("Position"), text("Motor Position"), number("Turns Open"), integer("Frame"),
                number("Shaft Diameter"), text("Rotation", 3), text("Discharge", 3) } } };
}

// A new [Settings] row: list prices shown (multiplier 100 = none entered), no mark-up,
// Method A, quotations valid 30 days, terms left to each quote, animations without sound,
// no motor carried over, and the price data of the shipped release.
PriceTable settingsTable()
{
    const QString noTerms = quoted(QStringLiteral("None, I will set them for each quote"));
    return { "Settings",
        { withDefault(single("Multiplier"), "100"), withDefault(single("Mark Up"), "0"),
            withDefault(longInt("MarkUp Method"), "0"), withDefault(text("Terms", kTextSize), noTerms),
            withDefault(text("Freight Terms", kTextSize), noTerms), withDefault(integer("Valid Days"), "30"),
            withDefault(integer("Sound"), "2"), yesNo("Motor"),
            withDefault(longInt("MDB Data Version"), "1202"), yesNo("Canada Pricing"), text("Web User Name"),
            text("Web Password") } };
}

QList<PriceTable> allTables()
{
    QList<PriceTable> tables = catalogueTables();
    tables += productTables();
    tables += projectTables();
    tables += settingsTable();
    return tables;
}

QString bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

struct Trigger {
    const char* name;
    const char* childTable;
    const char* childColumn;
};

const Trigger kOrderDeleteTriggers[] = {
    { "Orders delete Order Details", "Order Details", "Order ID" },
    { "Orders delete Non Tarno Items", "Orders - Non Tarno Items", "Order ID" },
    { "Orders delete Group Cursor", "Group Cursor", "Order Id" },
    { "Orders delete Bench Placing", "Bench Placing", "Order Id" },
    { "Orders delete Cart Project", "Cart Project", "Order Id" },
};

} // namespace

const PriceColumn* PriceTable::column(const QString& columnName) const
{
    for (const PriceColumn& c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const QList<PriceTable>& PriceDatabaseTables()
{
    static const QList<PriceTable> tables = allTables();
    return tables;
}

const PriceTable* PriceDatabaseTable(const QString& name)
{
    for (const PriceTable& table : PriceDatabaseTables())
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

const QList<PriceIndex>& PriceDatabaseIndexes()
{
    static const QList<PriceIndex> indexes = {
        { "Order ID", "Order Details", { "Order ID" } },
        { "ModelHP", "Not Mounted", { "Model", "HP" } },
        { "TarnoManufacturer", "Cross Reference", { "Tarno Series", "Manufacturer" } },
        { "Model", "Blowers", { "Model" } },
        { "Series Code", "Series", { "Series" } },
        { "Motor Part Number", "Motors", { "Part Number" } },
        { "Part Part Number", "Parts", { "Part Number" } },
        { "Part Index Part Number", "Part Index", { "Part Number" } },
        { "Option Part Number", "Options", { "Part Number" } },
        { "Option Index Part Number", "Option Index", { "Part Number" } },
        // Options are offered and priced under each model, so that the option index holds many
        // rows per option: each look-up of it has an index of exactly the columns it asks for
        // (a part number or a reference, each alone or under a series or a model), so that it
        // reads only its own rows, and in stored order, as a reading of the whole table gave them
        // ("the first row" is the same one). A look-up by series or model alone finds its rows
        // through the leading column.
        { "Option Index Reference", "Option Index", { "Reference" } },
        { "Option Index Series Reference", "Option Index", { "Series", "Reference" } },
        { "Option Index Model Reference", "Option Index", { "Model", "Reference" } },
        { "Option Index Series Part Number", "Option Index", { "Series", "Part Number" } },
        { "Option Index Model Part Number", "Option Index", { "Model", "Part Number" } },
        { "Group Cursor Order Id", "Group Cursor", { "Order Id" } },
        { "Non Tarno Order ID", "Orders - Non Tarno Items", { "Order ID" } },
    };
    return indexes;
}

QString PriceColumnDeclaration(const PriceColumn& column)
{
    switch (column.key) {
    case PriceKey::AutoNumber:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case PriceKey::RowNumber:
        return QStringLiteral("INTEGER PRIMARY KEY");
    case PriceKey::None:
        break;
    }
    QString declaration = platform::declaredType(column.type, column.size);
    const bool isText = column.type == FieldType::Text || column.type == FieldType::Memo;
    if (isText && !declaration.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive))
        declaration += QLatin1String(" COLLATE NOCASE");
    if (!column.defaultValue.isEmpty())
        declaration += QLatin1String(" DEFAULT ") + column.defaultValue;
    return declaration;
}

QString PriceTableStatement(const PriceTable& table)
{
    QStringList columns;
    for (const PriceColumn& column : table.columns)
        columns += bracketed(column.name) + QLatin1Char(' ') + PriceColumnDeclaration(column);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(bracketed(table.name), columns.join(QLatin1String(", ")));
}

void CreateOrderDeleteTriggers(platform::SqlDatabase& db)
{
    for (const Trigger& trigger : kOrderDeleteTriggers) {
        db.execute(
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER DELETE ON [Orders] "
                           "BEGIN DELETE FROM %2 WHERE %3 = old.[Order ID]; END")
                .arg(bracketed(QLatin1String(trigger.name)), bracketed(QLatin1String(trigger.childTable)),
                    bracketed(QLatin1String(trigger.childColumn))));
    }
}

void CreatePriceDatabaseIndexes(platform::SqlDatabase& db)
{
    for (const PriceIndex& index : PriceDatabaseIndexes()) {
        if (!db.hasTable(index.table))
            continue;
        QStringList columns;
        for (const QString& column : index.columns)
            columns += bracketed(column);
        db.execute(
            QStringLiteral("CREATE INDEX IF NOT EXISTS main.%1 ON %2 (%3)")
                .arg(bracketed(index.name), bracketed(index.table), columns.join(QLatin1String(", "))));
    }
}

void CreatePriceDatabaseSchema(platform::SqlDatabase& db)
{
    db.inTransaction([&] {
        for (const PriceTable& table : PriceDatabaseTables())
            db.execute(PriceTableStatement(table));
        CreatePriceDatabaseIndexes(db);
        CreateOrderDeleteTriggers(db);
    });
}
