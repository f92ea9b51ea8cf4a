#pragma once
// Copying the pricing projects of another installation's price/order database into ours: each
// project that has cart lines, with its lines and its other-maker items, under new keys and
// with its fan groups renumbered from 1. The first-run migration brings an earlier version's
// projects along with it; the project finder's "Import All" does the same for a file the user
// picks.

#include <QString>

// Who asks for the copy: the project finder's Import All, which its user can ask again, or the first start's
// migration, which runs once and so names the earlier installation's file for the finder's Import All.
enum class ProjectCopyCaller { ProjectFinder, FirstRun };

// Copies from the price/order database file at the path, opened read-only, into gPriceDb. A path naming our
// own database (without regard to case, or the same file by another path) is refused with "Source and
// destination locations must be different"; the end is "Import Projects Complete.". Fields are matched by
// name against our columns; texts are copied whole, as the other installation stored them. The copy is one
// transaction: a write the machine refuses (a full disk, our database read-only or held by another program)
// leaves nothing of it, so that the same copy again brings every project once. A source field that our table
// lacks, or a value our column refuses, ends the copy keeping the whole projects before that project. Each
// failure is shown with ShowError, naming what to do. Never throws.
void ImportProjectsFromDatabase(
    const QString& path, ProjectCopyCaller caller = ProjectCopyCaller::ProjectFinder);
