#pragma once
// Copying the pricing projects of another installation's price/order database into ours: each
// project that has cart lines, with its lines and its other-maker items, under new keys and
// with its fan groups renumbered from 1. The first-run migration brings an earlier version's
// projects along with it; the project finder's "Import All" does the same for a file the user
// picks.

#include <QString>

// Copies from the price/order database file at the path, opened read-only, into gPriceDb. A path naming our
// own database (without regard to case, or the same file by another path) is refused with "Source and
// destination locations must be different"; the end is "Import Projects Complete.". Fields are matched by
// name against our columns; a source field that our table lacks, or a value our column refuses, is a failure.
// Each project is copied whole or not at all: a failure is shown with ShowError, ends the copy and keeps the
// projects copied before it. Never throws.
void ImportProjectsFromDatabase(const QString& path);
