#pragma once
// Copying the pricing projects of another installation's price/order database into ours: each
// project with its lines and its other-maker items, under new keys and with its fan groups
// renumbered from 1. The first-run migration brings an earlier version's
// projects along with it; the project finder's "Import All" does the same for a file the user
// picks.

#include <QString>

// Who asks for the copy: the project finder's Import All, which its user can ask again, or the first start's
// migration, which runs once and so names the earlier installation's file for the finder's Import All.
enum class ProjectCopyCaller { ProjectFinder, FirstRun };

// The box a copy ends with: its text, and whether it is an error box (else information).
struct ProjectCopyEnd {
    QString text;
    bool failed = false;
};

// Copies from the price/order database file at the path, opened read-only (a change its program left
// unfinished is rolled back on a private copy, never in its files), into gPriceDb, and says
// nothing: the end comes back for its caller to show when it has put the screen right again. A path
// naming our own database (without regard to case, or the same file by another path) is refused
// with "Source and destination locations must be different"; the end is "Import Projects
// Complete.". A project with lines comes across (a temporary cart with its flag, which our end
// then deletes), and so does one of other makers' items alone that is no temporary cart: our end
// keeps it as a quotation. Fields are matched by name against our columns; texts are
// copied whole, as the other installation stored them. The copy is one transaction: a refusal of
// the machine (a full disk, our database read-only or held by another program, the source held by
// another program or a read of it the disk fails) leaves nothing of it, so that the same copy again
// brings every project once; a refusal of the source names the source, and so does a source
// damaged where every project is read (nothing is copied then). A source field that our
// table lacks, a value our column refuses, or a damaged project of the source ends the copy keeping
// the whole projects before that project. Every failure names what to do. Never throws.
ProjectCopyEnd CopyProjectsFromDatabase(
    const QString& path, ProjectCopyCaller caller = ProjectCopyCaller::ProjectFinder);

// Shows the end: an error with ShowError, else an information box.
void SayProjectCopyEnd(const ProjectCopyEnd& end);

// The copy, then its box.
void ImportProjectsFromDatabase(
    const QString& path, ProjectCopyCaller caller = ProjectCopyCaller::ProjectFinder);
