#pragma once
// The workbench fans an end left on disk, placed by the next start: an end that ran the cart
// window's closing placed its bench fan; one that did not (a kill, a crash, a power cut) left the
// fan's lines in [Group Cursor] with the placing's input kept beside them. The start places each
// such fan in its project, as that closing would have placed it, before anything reads or empties
// the bench lines, and says once which fan went into which project.

#include "platform/db_error.h"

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
    // Placed by putting its cart rows back as they stood before its move onto the workbench, which
    // the workbench had not completed.
    bool putBack = false;
    int32_t groupId = 0;
    QString error;
    // The lines carried this group, which the cart held: the fan went as a new group and may repeat
    // that one (0: it did not).
    int32_t repeatsGroup = 0;
    // The kept input did not fit the lines (damaged, edited, another fan's): placed without it.
    bool keptInputUnfit = false;
    // Rows kept to put the fan back as it stood (its cart rows before a move onto the bench, its
    // lines before a change) did not pass the check of what is written back: placed as its lines
    // stand.
    bool keptRowsUnfit = false;
    // The earlier release's input kept no drive basis, and the fan line's model or its motor's
    // frame is not in the catalogue: its drive may be priced without them.
    bool driveUnknown = false;
    // Placed without its duty (and, for a fan sold with drives, its drive), which the lines did not
    // hold and no input was kept for; a cart fan also without its entries of the cart grid.
    bool withoutDuty = false;
    bool withoutDrive = false;
    bool wasCartFan = false;
    // Not placed: its bench lines were gone, and what was kept beside them (the boxes typed, or
    // rows that do not fit) cannot make them again; kept on disk until its project's workbench
    // loads.
    bool linesGone = false;
    // Not placed, and its project holds nothing else (no line, no other maker's item): the end
    // keeps the project with the fan's workbench rows until the project is opened in Pricing.
    bool onlyFanOfProject = false;
};

// A start that cannot write what it must place (the price database's disk is full, the database
// may not be written, or another program holds it): the start's own words, and the fans placed
// before the refusal.
class LeftBenchFansStopped : public platform::DbError {
public:
    LeftBenchFansStopped(const platform::DbError& cannotStart, QList<LeftBenchFan> placed);
    QList<LeftBenchFan> placedBefore;
};

// Places every saved project's bench fan in its cart (the lines and the input deleted in the
// placing's transaction) and writes the project's stored totals; the bench rows of a project that
// no longer exists, or of none, are deleted. Each project is placed on its own: a fan that cannot
// be placed keeps its rows for the run and is reported, and the others are placed; lines put back
// as they stood before a change that leave the bench empty are no fan. Lines holding no fan line,
// or more than one, are not placed; an input kept without lines places its fan only from cart rows
// or lines it keeps, and is otherwise kept and reported. Lines never go into a group the cart
// holds, and a kept input that does not fit its lines is not used (the input rebuilt from the fan
// line and the catalogue). Each transaction begins as a writer's: another program's write is
// waited out as at any write. When the machine refuses the writes (a full disk, a database that
// may not be written, or one another program holds past the busy wait), before the first fan,
// inside one or at its commit, nothing more is placed: throws LeftBenchFansStopped, with the
// start's words; the fans placed before stay placed, and every other row stays for the next start.
QList<LeftBenchFan> PlaceFansLeftOnWorkbench(platform::SqlDatabase& db);

// The one box's text naming each fan and its project; empty when there were none.
QString LeftBenchFansMessage(const QList<LeftBenchFan>& fans);

// Plugs the placing into the start (runs once the price database is open, before a waiting price
// update is merged): the fans placed and the box shown. A start that cannot write what it must
// place stops there (the hook throws the start's words).
void InstallWorkbenchRecovery();
