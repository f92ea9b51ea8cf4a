#pragma once
// The workbench fans an end left on disk, placed by the next start: an end that ran the cart
// window's closing placed its bench fan; one that did not (a kill, a crash, a power cut) left the
// fan's lines in [Group Cursor] with the placing's input kept beside them. The start places each
// such fan in its project, as that closing would have placed it, before anything reads or empties
// the bench lines, and says once which fan went into which project.

#include <QList>
#include <QString>
#include <cstdint>

namespace platform {
class SqlDatabase;
}

// One fan an end left on a workbench and what became of it.
struct LeftBenchFan {
    int32_t orderId = 0;
    QString project;
    QString fan;
    // The fan line's tag, empty when it has none.
    QString tag;
    // Placed under this group; when not placed, why.
    bool placed = false;
    int32_t groupId = 0;
    QString error;
};

// Places every saved project's bench fan in its cart (the lines and the input deleted in the
// placing's transaction) and writes the project's stored totals; the bench rows of a project that
// no longer exists are deleted. A fan that cannot be placed keeps its rows and is reported.
QList<LeftBenchFan> PlaceFansLeftOnWorkbench(platform::SqlDatabase& db);

// The one box's text naming each fan and its project; empty when there were none.
QString LeftBenchFansMessage(const QList<LeftBenchFan>& fans);

// Plugs the placing into the start (runs once the price database is open, before a waiting price
// update is merged): the fans placed and the box shown.
void InstallWorkbenchRecovery();
