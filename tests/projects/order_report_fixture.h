#pragma once
// The order report's tests: a copy of the demo folder with its projects removed, a catalogue
// motor and option-index rows of our own, and a project written line by line. The report is run
// as the cart runs it: a counting run, then the run whose pages the test reads.

#include "cart/cart_globals.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/sql_database.h"
#include "projects/rpt_order.h"
#include "shell/globals.h"
#include "support/demo_template.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QVariantMap>
#include <cmath>
#include <gtest/gtest.h>

namespace testing_support {

class OrderReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(OpenDemoCopy(mTemp).isEmpty());
        gPriceDb->execute(QStringLiteral("delete from [Orders]"));
        gImperialUnits = true;
        insert(QStringLiteral("Motors"),
            { { "Part Number", "TM-150-3" }, { "HP", 1.5 }, { "3 Phase", -1 }, { "Voltage", "208-230/460" },
                { "Frame", "145T" }, { "Description", "TEFC Premium" } });
        insert(QStringLiteral("Motors"),
            { { "Part Number", "TM-033-1" }, { "HP", 0.333 }, { "3 Phase", 0 }, { "Voltage", "115" },
                { "Frame", "" }, { "Description", "ODP" } });
        insert(QStringLiteral("Option Index"),
            { { "Part Number", "OPT-GUARD" }, { "Model", "TB-200" }, { "Series", "TB" },
                { "Reference", "BG-200" } });
        insert(QStringLiteral("Option Index"),
            { { "Part Number", "OPT-DAMPER" }, { "Model", "TB-999" }, { "Series", "TB" },
                { "Reference", "BDD-TB" } });
    }

    qint64 insert(const QString& table, const QVariantMap& fields)
    {
        QList<std::pair<QString, QVariant>> row;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row.append({ it.key(), it.value() });
        gPriceDb->insertRow(table, row);
        return gPriceDb->lastInsertId();
    }

    // A project with its shipping fields; it becomes the open project.
    qint64 project(const QVariantMap& more = {})
    {
        QVariantMap fields { { "Reference", "Harbour Lofts" },
            { "Order Created", QDateTime(QDate(2026, 12, 9), QTime(14, 5)) },
            { "Ship By Date", QDate(2027, 1, 15) }, { "Ship After Date", QDate(2027, 1, 4) },
            { "Multiplier", 45 }, { "Motor 1725", -1 }, { "Motor 60 Cycle", -1 },
            { "Purchase Order", "HL-7781" }, { "Order From", "Northwind Mechanical" },
            { "Ship To", "Harbour Lofts site" }, { "Ship Via", "Best way" },
            { "Other Instructions", "Call before delivery" }, { "Total Cost", 1234.5 }, { "System", 0 },
            { "Active", -1 } };
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        gOrderId = int32_t(insert(QStringLiteral("Orders"), fields));
        return gOrderId;
    }

    // A project of the demo folder, its order and lines as the demo holds them, copied into this
    // emptied copy; it becomes the open project.
    void demoProject(const QString& reference)
    {
        const QString demo = QStringLiteral("demo");
        gPriceDb->attach(
            QDir(demoFolderTemplate()).filePath(QStringLiteral("zephal.dta/Database/zepprice.mdb")), demo);
        gPriceDb->execute(
            QStringLiteral("insert into [Orders] select * from demo.[Orders] where [Reference]=?"),
            { reference });
        gPriceDb->execute(
            QStringLiteral("insert into [Order Details] select d.* from demo.[Order Details] d "
                           "join demo.[Orders] o on o.[Order ID]=d.[Order ID] where o.[Reference]=?"),
            { reference });
        gPriceDb->detach(demo);
        gOrderId = gPriceDb
                       ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                           { reference })
                       .toInt();
    }

    // One cart line; [Extended] is price x quantity unless given.
    void line(int group, const QString& type, const QString& code, const QString& name, double quantity,
        const QVariant& price, const QVariantMap& more = {})
    {
        QVariantMap fields { { "Order ID", gOrderId }, { "Group ID", group }, { "Type", type },
            { "Code", code }, { "Item Name", name }, { "Quantity", quantity }, { "Price", price },
            { "Extended", price.isNull() ? QVariant() : QVariant(price.toDouble() * quantity) } };
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        insert(QStringLiteral("Order Details"), fields);
    }

    // A fan line with its duty.
    void fan(int group, const QString& model, double quantity, double price, const QVariantMap& more = {})
    {
        QVariantMap fields { { "Series", "TB" }, { "CFM", 4200 }, { "SP", 1.25 }, { "BHP", 1.31 },
            { "RPM", 1180 }, { "Tag", QStringLiteral("EF-%1").arg(group) } };
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        line(group, QStringLiteral("BLOWERS"), QStringLiteral("P-") + model, model, quantity, price, fields);
    }

    // The rows the cart hands the order: the project beside each of its lines.
    static platform::ReportRecords records()
    {
        QSqlQuery query
            = gPriceDb->select(QStringLiteral("Select * from [Orders] left join [Order Details] on "
                                              "[Orders].[Order id]=[Order details].[Order id] "
                                              "where [Orders].[Order Id]=? order by [Group Id], [Item Name]"),
                { gOrderId });
        return platform::ReportRecords::fromQuery(query);
    }

    // The counting run, then the printed run on a fresh object.
    std::unique_ptr<rptOrder> runOrder(const QString& shipWeight = QStringLiteral("1234.6"))
    {
        gReportPageCount = 0;
        const platform::ReportRecords rows = records();
        {
            rptOrder count(shipWeight);
            count.setRecords(rows);
            count.run();
        }
        auto report = std::make_unique<rptOrder>(shipWeight);
        report->setRecords(rows);
        report->run();
        return report;
    }

    // The text of the first item a control drew on the page; "<none>" when it drew none.
    static QString text(const platform::Page& page, const QString& control)
    {
        const platform::PageItem* item = find(page, control);
        return item ? item->text : QStringLiteral("<none>");
    }

    static const platform::PageItem* find(const platform::Page& page, const QString& control)
    {
        for (const platform::PageItem& item : page.items) {
            if (item.name == control)
                return &item;
        }
        return nullptr;
    }

    // The order's pages as a reader of its PDF finds them, one text a page; each page must carry
    // "Page: n of N" and the purchase order.
    QStringList orderPdfPages(const rptOrder& report, const QString& purchaseOrder) const
    {
        const QString pdf = mTemp.file(QStringLiteral("order.pdf"));
        QString error;
        if (!platform::WritePdf(report.pages(), pdf, report.caption, &error)) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        const int pages = pdfPageCount(pdf);
        EXPECT_EQ(pages, report.pageCount());
        QStringList texts;
        for (int p = 1; p <= pages; ++p) {
            SCOPED_TRACE(p);
            texts << pdfPageText(pdf, p);
            EXPECT_TRUE(texts.last().contains(QStringLiteral("Page: %1 of %2").arg(p).arg(pages)));
            EXPECT_TRUE(texts.last().contains(purchaseOrder));
        }
        return texts;
    }

    // An option's part number longer than its column, with no break in it.
    static QString longPartNumber() { return QStringLiteral("ADK316SSGASKETEDACCESSDOORKIT0024XQJ"); }

    // A one-fan project whose damper option's description is longer than its column, followed by
    // a short option and one whose part number is longer than its column (longPartNumber); returns
    // the long description.
    QString projectWithALongOption()
    {
        const QString longName
            = QStringLiteral("Outlet Damper - factory fitted and wired, with stainless hardware, "
                             "gaskets and the maker's installation sheet");
        project();
        fan(1, QStringLiteral("TB-200"), 1, 1000);
        line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-DAMPER"), longName, 1, 120);
        line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-COAT"), QStringLiteral("Special Coating"), 1,
            30);
        line(1, QStringLiteral("OPTION"), longPartNumber(), QStringLiteral("Access Door"), 1, 45);
        return longName;
    }

    // The named item prints whole on one line inside its box, as a reader of the printed page finds
    // it: the page is written to a PDF, and the words poppler reads there for the item's text must
    // follow one another on one line within the item's box. The widths are those of the fonts in
    // the file, not the measure the layout fitted the text with.
    bool printsWholeOnOneLine(const platform::Page& page, const QString& control) const
    {
        const platform::PageItem* item = find(page, control);
        if (!item)
            return false;
        const QString path = mTemp.file(control + QStringLiteral(".pdf"));
        QString error;
        if (!platform::WritePdf({ page }, path, control, &error)) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        const QList<PdfWord> words = pdfPageWords(path, 1);
        const QStringList wanted = item->text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The item's box in points, with a point's room for rounding.
        const QRectF box = QRectF(item->rect.topLeft() / 20, item->rect.size() / 20).adjusted(-1, -1, 1, 1);
        // The same text may stand elsewhere on the page too: the run within the box counts.
        for (qsizetype first = 0; !wanted.isEmpty() && first + wanted.size() <= words.size(); ++first) {
            bool whole = true;
            for (qsizetype i = 0; i < wanted.size() && whole; ++i) {
                const PdfWord& word = words[first + i];
                whole = word.text == wanted[i] && box.contains(word.box)
                    && std::abs(word.box.top() - words[first].box.top()) <= 0.5;
            }
            if (whole)
                return true;
        }
        return false; // not printed as one run of its words in its box: cut, or broken over lines
    }

    // The item of the control that shows `text` prints every word of it, in order, inside its
    // box, read back from the page's PDF: wrapped onto further lines if need be, never cut; with
    // `wordsBreak`, a word longer than the line goes on on the next.
    bool printsWholeInItsBox(const platform::Page& page, const QString& control, const QString& text,
        bool wordsBreak = false) const
    {
        const platform::PageItem* item = nullptr;
        for (const platform::PageItem& candidate : page.items)
            if (candidate.name == control && candidate.text == text)
                item = &candidate;
        if (!item)
            return false;
        const QString path = mTemp.file(control + QStringLiteral("-whole.pdf"));
        QString error;
        if (!platform::WritePdf({ page }, path, control, &error)) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        const QRectF box = QRectF(item->rect.topLeft() / 20, item->rect.size() / 20).adjusted(-1, -1, 1, 1);
        QStringList inside;
        for (const PdfWord& word : pdfPageWords(path, 1))
            if (box.contains(word.box))
                inside << word.text;
        if (wordsBreak)
            return inside.join(QString()) == QString(text).remove(QLatin1Char(' '));
        return inside == text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    static QStringList texts(const platform::Page& page, const QString& control)
    {
        QStringList result;
        for (const platform::PageItem& item : page.items) {
            if (item.name == control)
                result << item.text;
        }
        return result;
    }

    TempFolder mTemp;
};

} // namespace testing_support
