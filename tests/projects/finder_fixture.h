#pragma once
// The finder's tests: a copy of the demo program folder with its databases open and, unless a
// test wants the demo's own projects, an [Orders] table emptied of them (the delete triggers take
// their lines along), so that each test lists only the projects it writes. An input-box seam that
// also records what each box offered.

#include "cart/cart_globals.h"
#include "platform/clock.h"
#include "platform/dialog_service.h"
#include "platform/gui/data_control.h"
#include "platform/sql_database.h"
#include "projects/frm_find_order.h"
#include "shell/globals.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDateTime>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <optional>

namespace testing_support {

// Answers the input boxes from a script: a value types it, std::nullopt accepts what the box
// offers; with no answer left the box is cancelled. Records each box's caption and offer.
class ScriptedInputs : public platform::RecordingDialogService {
public:
    bool inputBox(const QString& prompt, const QString& caption, QString& value) override
    {
        calls.append(QStringLiteral("input:") + prompt);
        captions.append(caption);
        offered.append(value);
        if (answers.empty())
            return false;
        const std::optional<QString> answer = answers.front();
        answers.pop_front();
        if (answer)
            value = *answer;
        return true;
    }

    std::deque<std::optional<QString>> answers;
    QStringList offered;
    QStringList captions;
};

class FinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(OpenDemoCopy(mTemp).isEmpty());
        gGridHeadColor = 0x00C0FFC0;
        if (!keepDemoProjects())
            gPriceDb->execute(QStringLiteral("delete from [Orders]"));
        mInputs = std::make_shared<ScriptedInputs>();
        platform::setDialogService(mInputs);
    }

    void TearDown() override
    {
        if (frmFindOrder::isLoaded())
            frmFindOrder::instance()->unload();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::setClockOverride(QDateTime());
    }

    virtual bool keepDemoProjects() const { return false; }

    qint64 insert(const QString& table, const QVariantMap& fields)
    {
        QList<std::pair<QString, QVariant>> row;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            row.append({ it.key(), it.value() });
        gPriceDb->insertRow(table, row);
        return gPriceDb->lastInsertId();
    }

    // A saved, active project dated at the given day (noon), with any other fields.
    int32_t addProject(
        const QString& reference, const QString& company, const QDate& day, QVariantMap fields = {})
    {
        fields.insert(QStringLiteral("Reference"), reference);
        fields.insert(QStringLiteral("Company"), company);
        fields.insert(QStringLiteral("Date"), QDateTime(day, QTime(12, 0)));
        for (const char* flag : { "Active", "System" })
            if (!fields.contains(QLatin1String(flag)))
                fields.insert(QLatin1String(flag), QLatin1String(flag) == QLatin1String("Active") ? -1 : 0);
        return int32_t(insert(QStringLiteral("Orders"), fields));
    }

    int32_t addLine(int32_t orderId, int32_t groupId, const QString& type, const QString& code)
    {
        return int32_t(insert(QStringLiteral("Order Details"),
            { { "Order ID", orderId }, { "Group ID", groupId }, { "Type", type }, { "Code", code },
                { "Item Name", code }, { "Quantity", 2 }, { "Price", 125.5 } }));
    }

    int32_t addItem(int32_t orderId, const QString& notes)
    {
        return int32_t(insert(QStringLiteral("Orders - Non Tarno Items"),
            { { "Order ID", orderId }, { "Quantity", 3 }, { "Notes", notes }, { "Cost", 40 },
                { "Quote", 52 } }));
    }

    int count(const QString& sql, const QVariantList& values = {})
    {
        return gPriceDb->scalar(sql, values).toInt();
    }

    // The references the grid lists, top to bottom.
    QStringList listed(frmFindOrder* form)
    {
        QStringList references;
        const platform::RecordSource rows = form->datOrders->clone();
        for (int row = 0; row < form->datOrders->rowCount(); ++row)
            references << rows.valueAt(row, QStringLiteral("Reference")).toString();
        return references;
    }

    TempFolder mTemp;
    std::shared_ptr<ScriptedInputs> mInputs;
};

} // namespace testing_support
