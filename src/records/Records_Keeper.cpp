/*
 * Has the bank commit at once on a pause or a quit.
 */
#include "src/records/Records_Keeper.h"

#include "src/records/RecordsBank.h"

void Records_Keeper::on_application_pause(bool paused) {
    if (paused) RecordsBank::bank_now();
}

void Records_Keeper::on_application_quit() { RecordsBank::bank_now(); }
