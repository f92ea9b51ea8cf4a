#pragma once
// Small services that the cart and its neighbours share: the next fan-group number of a
// project, the motor filter of a series' include and exclude codes, the default motor of a
// handed-over fan, and the filling of a preparer list from a table of names.

#include "cart/core/cart_types.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <cstdint>

class QComboBox;
class QSqlQuery;

namespace platform {
class SqlDatabase;
}

// The group number a new fan group of the project gets: one more than the highest [Group ID]
// of its [Order Details] rows, 1 when it has none. Gaps left by deleted groups are not reused.
// A database error throws platform::DbError.
int32_t NextGroupId(platform::SqlDatabase& db, int32_t orderId);

// Whether the project has cart lines ([Order Details] rows): a project without any is not worth
// a name when it closes. Throws platform::DbError.
bool ProjectHasCartLines(platform::SqlDatabase& db, int32_t orderId);

// Whether the project still has its [Orders] row. Throws platform::DbError.
bool ProjectExists(platform::SqlDatabase& db, int32_t orderId);
// Removes what is stored under a project whose [Orders] row is gone (cart lines, other makers'
// items, bench lines), as deleting the project takes them along: nothing can show them, and no
// line is kept without its project. All or nothing; throws platform::DbError.
void RemoveLinesOfMissingProject(platform::SqlDatabase& db, int32_t orderId);

// What the project's cart lines hold, as one digest.
// Order: the lines of the order the maker receives, in the order of the rows: every value of every [Order
// Details] row of the project by what it says, so that two digests differ when a line was added,
// removed or changed. A number counts by its value, however the database keeps it (1725 and
// 1725.0), and an empty text counts as no text, as the pages print them. Left out are the columns
// the documents keep for themselves: [Report Order] (the grouped quotation numbers the fans each
// time it prints) and the submittal's do-not-print choices [Hide Drives] and [Hide Motor].
// Stored: the digest marks of earlier versions were made of, kept so that such a mark still
// reads: every value but [Report Order] with the type the database kept it as.
// Throws platform::DbError.
enum class CartDigest { Order, Stored };
QByteArray CartLinesDigest(platform::SqlDatabase& db, int32_t orderId, CartDigest kind = CartDigest::Order);

// The order the maker receives, as one digest: its lines (CartLinesDigest, Order) and the project's
// fields the order prints: purchase order, order date, From, Ship To, Ship Via, both shipping dates,
// other instructions, reference, the multiplier of the net cost and the two motor boxes of the
// pricing warning. A value counts as the lines' values do. Throws platform::DbError.
QByteArray SentOrderDigest(platform::SqlDatabase& db, int32_t orderId);
// The mark an order e-mailed keeps in [Orders].[Emailed Order]: SentOrderDigest as hex.
QString SentOrderMark(platform::SqlDatabase& db, int32_t orderId);
// A mark kept by an earlier version covers the lines only (either digest kind above). Opened with
// its lines as they were, the order is the one sent: the mark is made anew over the whole order,
// so that a field changed from now on makes it another order. Any other mark stays as it is.
// Throws platform::DbError.
void RenewEarlierSentOrderMark(platform::SqlDatabase& db, int32_t orderId);

// The condition on the [Include] or [Exclude] column of [Motors] for a series' code list (codes
// each ended by an underscore, "STD_"). mode is "Include" or "Exclude" in any case. Include:
// a motor's [Include] holds at least one of the codes ("STD_" when the list is empty). Exclude:
// its [Exclude] holds none of them; a Null [Exclude] counts as empty, so such a motor is never
// excluded. The result begins with " and " when not empty; every code is a bound value.
SqlCondition OptionFilterSql(const QString& mode, const QString& codeList);

// The default motor of a fan handed over from a selection: ODP single phase 1725 RPM at 115 V,
// 230 V above 3 HP (and above 2 HP for the VJNDB and VJNUB roof exhausters), and TEFC three
// phase 460 V for the direct-drive plenum series XQJDC, XQJDP and XQJDL at any power.
void MotorTypeText(MotorChoice& motor, const QString& series, float horsepower);

// Refills the list with the [Name] of every row of the query (positioned anywhere), in the
// query's order, Null as empty text. An inactive query or one without [Name] shows the error's
// text in a plain box; names added before it stay.
void FillContactList(QSqlQuery& names, QComboBox* list);

// Callers elsewhere ask these two; neither changes anything: the list keeps its look, and no
// rotation and discharge pair is special, so reports print the code itself.
void MarkComboBox(QComboBox* list, bool mark);
bool IsSpecialRotationDischarge(const QString& rotation, const QString& discharge);
