#pragma once
// A program folder holding the demo price database as gPriceDb and, when asked, the demo update
// set as tmpPrice.mdb; the globals the merge reads are restored afterwards.

#include "platform/sql_database.h"
#include "support/test_support.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace price_update_fixture {

class PriceUpdateTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    QString file(const QString& name) const { return folder.file(name); }
    QString updatePath() const { return file(QStringLiteral("tmpPrice.mdb")); }
    // Places the demo update set as tmpPrice.mdb; edit runs on it first when given.
    void placeUpdate(const std::function<void(platform::SqlDatabase&)>& edit = {});
    void setLocalVersion(const QVariant& version);
    // Every table of the local database, row by row in stored order.
    QStringList dumpLocal();
    // Closes gPriceDb and opens it again (what a new start would see).
    void reopenLocal();

    testing_support::TempFolder folder;

private:
    QString mSavedAppPath;
    int mSavedDataVersion = 0;
    int mSavedLatest = 0;
};

} // namespace price_update_fixture
