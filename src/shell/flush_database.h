#pragma once
// Forces the pending writes of the price/order database to disk: called after large writes
// (projects copied in from another database) and before a report reads rows just written.

// Works on gPriceDb; never reports an error (a closed database is passed over).
void FlushDatabase();
